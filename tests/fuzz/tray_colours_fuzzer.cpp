// The tray's colours property as any other client may set it: format, type
// and bytes of any kind. Reading never goes past the bytes, and a colour is
// read only from twelve or more 32-bit cardinals, as the first three of them.
#include "fuzz_input.h"
#include "platform/panel/x_panel_appearance.h"

#include <xcb/xproto.h>

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    FuzzInput input(data, size);
    const auto format = input.take<std::uint8_t>();
    // Mostly the property's own type, so that the reading itself is reached.
    const std::uint32_t type
        = (input.take<std::uint8_t>() & 1) != 0 ? std::uint32_t(XCB_ATOM_CARDINAL) : input.take<std::uint32_t>();
    // The bytes in a buffer of their own size, so that a read past them shows.
    const std::vector<std::uint8_t> bytes(data + (size - input.remaining()), data + size);
    const auto colour = XPanelAppearance::trayForegroundFrom(format, type, bytes.empty() ? nullptr : bytes.data(),
                                                            int(bytes.size()));
    const bool wellFormed = format == 32 && type == XCB_ATOM_CARDINAL && bytes.size() >= 12 * 4;
    FUZZ_REQUIRE(colour.has_value() == wellFormed);
    if (colour) {
        std::uint32_t rgb[3];
        std::memcpy(rgb, bytes.data(), sizeof(rgb));
        const auto channel = [](std::uint32_t value) { return int(std::min<std::uint32_t>(value, 0xffff) >> 8); };
        FUZZ_REQUIRE(colour->red() == channel(rgb[0]) && colour->green() == channel(rgb[1])
                     && colour->blue() == channel(rgb[2]));
    }
    return 0;
}
