#include "engine/multitouch_support_contact_provider.h"

#include "platform/multitouch/touch_frame_assembler.h"
#include "platform/multitouch/touch_record.h"
#include "platform/multitouch/touchpad_probe.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstring>

namespace korvanta {

namespace {

// Our library hands over at most one record for each slot it reads (fingers it
// only counts fill slots the pad lacks); a frame keeps every one of them.
static_assert(TouchFrameAssembler::maximumSlots <= static_cast<int>(maximumTouchSamples));
static_assert(TouchFrameAssembler::maximumToolFingers <= TouchFrameAssembler::maximumSlots);

using CreateDefaultFunction = void* (*)();
using ContactCallback = void (*)(void*, const void*, std::size_t, double, std::size_t);
using RegisterCallbackFunction = void (*)(void*, ContactCallback);
using StartFunction = void (*)(void*, int);

// The one link from the library's callback to the provider that listens.
struct CallbackTarget {
    std::mutex lock;
    std::weak_ptr<MultitouchSupportContactProvider> provider;
};

CallbackTarget& callbackTarget()
{
    static CallbackTarget target;
    return target;
}

void contactCallback(void*, const void* touches, std::size_t count, double timestamp, std::size_t)
{
    std::shared_ptr<MultitouchSupportContactProvider> provider;
    {
        CallbackTarget& target = callbackTarget();
        std::lock_guard lock(target.lock);
        provider = target.provider.lock();
    }
    if (provider)
        provider->receive(touches, count, timestamp);
}

// The library finds no touchpad it may read; tell the user when one is there
// but closed to this user, since that is theirs to mend.
QString noTouchpadReason(TouchpadAccess access)
{
    if (access == TouchpadAccess::permissionDenied)
        return QStringLiteral("The built-in touchpad cannot be read: add your user to the \u201Cinput\u201D group "
                              "and log in again.");
    return QStringLiteral("No built-in touchpad was found.");
}

} // namespace

QString MultitouchSupportContactProvider::defaultLibraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libkorvanta-multitouch.so");
}

std::shared_ptr<MultitouchSupportContactProvider> MultitouchSupportContactProvider::create(QString libraryPath,
                                                                                          Probe probe)
{
    if (!probe)
        probe = [] { return probeBuiltInTouchpad().access; };
    return std::shared_ptr<MultitouchSupportContactProvider>(
        new MultitouchSupportContactProvider(std::move(libraryPath), std::move(probe)));
}

MultitouchSupportContactProvider::MultitouchSupportContactProvider(QString libraryPath, Probe probe)
    : m_libraryPath(std::move(libraryPath))
    , m_probe(std::move(probe))
{
}

MultitouchSupportContactProvider::~MultitouchSupportContactProvider()
{
    stop();
}

void MultitouchSupportContactProvider::setFrameHandler(FrameHandler handler)
{
    auto stored = handler ? std::make_shared<const FrameHandler>(std::move(handler)) : nullptr;
    std::lock_guard lock(m_handlerLock);
    m_storedFrameHandler = std::move(stored);
}

TrackpadContactProviding::FrameHandler MultitouchSupportContactProvider::frameHandler() const
{
    std::lock_guard lock(m_handlerLock);
    return m_storedFrameHandler ? *m_storedFrameHandler : FrameHandler{};
}

void MultitouchSupportContactProvider::start()
{
    if (m_status.kind() == TrackpadContactProviderStatus::Kind::listening)
        return;

    m_library = dlopen(m_libraryPath.toLocal8Bit().constData(), RTLD_NOW);
    if (!m_library) {
        m_status = TrackpadContactProviderStatus::unavailable(
            QStringLiteral("The touchpad library %1 could not be loaded.").arg(QFileInfo(m_libraryPath).fileName()));
        return;
    }

    auto createDefault = reinterpret_cast<CreateDefaultFunction>(dlsym(m_library, "MTDeviceCreateDefault"));
    auto registerCallback = reinterpret_cast<RegisterCallbackFunction>(dlsym(m_library, "MTRegisterContactFrameCallback"));
    auto startDevice = reinterpret_cast<StartFunction>(dlsym(m_library, "MTDeviceStart"));
    auto stopDevice = reinterpret_cast<StopFunction>(dlsym(m_library, "MTDeviceStop"));
    if (!createDefault || !registerCallback || !startDevice || !stopDevice) {
        closeLibrary();
        m_status = TrackpadContactProviderStatus::unavailable(QStringLiteral("Required touchpad symbols were not found."));
        return;
    }

    void* device = createDefault();
    if (!device) {
        closeLibrary();
        m_status = TrackpadContactProviderStatus::unavailable(noTouchpadReason(m_probe()));
        return;
    }

    m_device = device;
    m_stopFunction = stopDevice;
    {
        CallbackTarget& target = callbackTarget();
        std::lock_guard lock(target.lock);
        target.provider = weak_from_this();
    }
    registerCallback(m_device, &contactCallback);
    startDevice(m_device, 0);
    m_status = TrackpadContactProviderStatus::listening();
}

void MultitouchSupportContactProvider::stop()
{
    {
        CallbackTarget& target = callbackTarget();
        std::lock_guard lock(target.lock);
        // Another provider's link is left alone; an expired one is ours or nobody's.
        const auto current = target.provider.lock();
        if (!current || current.get() == this)
            target.provider.reset();
    }
    if (m_device && m_stopFunction)
        m_stopFunction(m_device);
    m_device = nullptr;
    m_stopFunction = nullptr;
    closeLibrary();
    m_status = TrackpadContactProviderStatus::stopped();
}

void MultitouchSupportContactProvider::closeLibrary()
{
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
}

void MultitouchSupportContactProvider::receive(const void* touches, std::size_t count, double timestamp)
{
    TrackpadContactFrame frame;
    frame.timestamp = timestamp;
    if (touches) {
        const auto* bytes = static_cast<const std::byte*>(touches);
        for (std::size_t i = 0; i < count; ++i) {
            // The records need not be aligned for our struct: copy the fields out.
            TouchRecord record;
            std::memcpy(&record, bytes + i * sizeof(TouchRecord), sizeof record);
            if (record.state == touchStateLanded || record.state == touchStateTouching)
                frame.samples.push_back({record.identifier, {double{record.x}, double{record.y}}});
        }
    }

    std::shared_ptr<const FrameHandler> handler;
    {
        std::lock_guard lock(m_handlerLock);
        handler = m_storedFrameHandler;
    }
    if (handler)
        (*handler)(frame);
}

} // namespace korvanta
