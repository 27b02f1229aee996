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

    // A semi-multitouch pad (INPUT_PROP_SEMI_MT) reports the corners of the
    // box around its fingers in the slots, not the fingers themselves.
    void setSemiMultitouch(bool semiMultitouch) { m_semiMultitouch = semiMultitouch; }
    bool isSemiMultitouch() const { return m_semiMultitouch; }

private:
    std::array<std::optional<input_absinfo>, ABS_CNT> m_axes{};
    bool m_semiMultitouch = false;
};

} // namespace korvanta
