#pragma once

#include "engine/physical_click_sequence.h"
#include "model/physical_click_pressure.h"

#include <optional>

namespace korvanta {

// Counts completed physical clicks (one call per button release) with the
// same finger count into single, double and triple clicks, remembering
// whether all of them were soft or all were Force Clicks.
class PhysicalClickRecognizer {
public:
    PhysicalClickRecognizer() = default;
    explicit PhysicalClickRecognizer(double maximumInterval);

    double maximumInterval = 0.25; // seconds, one release to the next

    std::optional<PhysicalClickSequence> process(int fingers, PhysicalClickPressure pressure, double timestamp);

    // Claims the current sequence if it is `expected` in all three fields, ending it.
    std::optional<PhysicalClickSequence> finalize(const PhysicalClickSequence& expected);

    void reset();

private:
    std::optional<double> m_lastClickTime;
    std::optional<PhysicalClickSequence> m_sequence;
};

} // namespace korvanta
