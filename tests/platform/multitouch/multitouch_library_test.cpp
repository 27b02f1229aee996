#include "platform/multitouch/multitouch_support.h"
#include "platform/multitouch/touchpad_probe.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace korvanta {
namespace {

void ignoreFrame(void*, const void*, size_t, double, size_t) {}

// The library as the contact provider sees it: opened by its path with immediate
// binding, its four functions looked up by name.
class MultitouchLibraryTest : public testing::Test {
protected:
    MultitouchLibraryTest()
        : handle(dlopen(KORVANTA_MULTITOUCH_LIBRARY, RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~MultitouchLibraryTest() override
    {
        if (handle)
            dlclose(handle);
    }

    template<typename Function>
    Function find(const char* name) const
    {
        return reinterpret_cast<Function>(dlsym(handle, name));
    }

    void* handle;
};

TEST_F(MultitouchLibraryTest, TheDefaultDeviceIsTheTouchpadThisProcessMayRead)
{
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto create = find<MTDeviceCreateDefaultFunction>("MTDeviceCreateDefault");
    const auto registerCallback = find<MTRegisterContactFrameCallbackFunction>("MTRegisterContactFrameCallback");
    const auto start = find<MTDeviceStartFunction>("MTDeviceStart");
    const auto stop = find<MTDeviceStopFunction>("MTDeviceStop");
    ASSERT_TRUE(create && registerCallback && start && stop);

    void* device = create();
    EXPECT_EQ(device != nullptr, probeBuiltInTouchpad().access == TouchpadAccess::available);
    if (device) {
        EXPECT_EQ(create(), device);
        registerCallback(device, &ignoreFrame);
        start(device, 0);
        EXPECT_EQ(stop(device), 0);
        start(device, 0);
        EXPECT_EQ(stop(device), 0);
    }

    // Pointers the library never handed out are left alone.
    int foreign = 0;
    registerCallback(&foreign, &ignoreFrame);
    start(&foreign, 0);
    EXPECT_EQ(stop(&foreign), 0);
    EXPECT_EQ(stop(nullptr), 0);
}

} // namespace
} // namespace korvanta
