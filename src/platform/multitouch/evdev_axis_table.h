#pragma once

#include <linux/input.h>

#include <array>
#include <optional>

namespace korvanta {

// The absolute axes a device declares, by event code, with their ranges: what
// the frame and button assemblers need to know of a device, whether it is read
// from the kernel or from a recording.
class EvdevAxisTable {
public:
    void set(unsigned int code, const input_absinfo& info)
    {
        if (code < ABS_CNT)
            m_axes[code] = info;
    }

    std::optional<input_absinfo> find(unsigned int code) const
    {
        return code < ABS_CNT ? m_axes[code] : std::nullopt;
    }

private:
    std::array<std::optional<input_absinfo>, ABS_CNT> m_axes{};
};

} // namespace korvanta
