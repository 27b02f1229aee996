#include "platform/multitouch/touch_frame_assembler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvanta {

namespace {

int toolFingerCount(unsigned int code)
{
    switch (code) {
    case BTN_TOOL_FINGER:
        return 1;
    case BTN_TOOL_DOUBLETAP:
        return 2;
    case BTN_TOOL_TRIPLETAP:
        return 3;
    case BTN_TOOL_QUADTAP:
        return 4;
    case BTN_TOOL_QUINTTAP:
        return 5;
    default:
        return 0;
    }
}

} // namespace

TouchFrameAssembler::TouchFrameAssembler(const EvdevAxisTable& axes)
{
    int slotCount = 1;
    if (const auto slot = axes.find(ABS_MT_SLOT))
        slotCount = std::clamp(slot->maximum + 1, 1, maximumSlots);
    m_slots.resize(static_cast<std::size_t>(slotCount));
    m_records.reserve(static_cast<std::size_t>(slotCount + maximumToolFingers));

    const auto range = [](const std::optional<input_absinfo>& info) {
        if (!info || info->maximum <= info->minimum)
            return Range{};
        return Range{double(info->minimum), double(info->maximum) - double(info->minimum)};
    };
    m_semiMultitouch = axes.isSemiMultitouch();
    m_x = range(axes.find(ABS_MT_POSITION_X));
    m_y = range(axes.find(ABS_MT_POSITION_Y));

    // Synthesised fingers take identifiers the pad never gives a real one.
    int largestTrackingId = 0xffff;
    if (const auto tracking = axes.find(ABS_MT_TRACKING_ID))
        largestTrackingId = tracking->maximum;
    m_firstSynthesisedIdentifier =
        std::min(largestTrackingId,
                 std::numeric_limits<std::int32_t>::max() - maximumToolFingers - semiMultitouchBlocks * maximumSlots)
        + 1;
}

bool TouchFrameAssembler::process(const input_event& event)
{
    switch (event.type) {
    case EV_ABS:
        processAbsolute(event);
        return false;
    case EV_KEY:
        if (const int fingers = toolFingerCount(event.code)) {
            const unsigned int bit = 1U << (fingers - 1);
            m_toolFingers = event.value != 0 ? (m_toolFingers | bit) : (m_toolFingers & ~bit);
        }
        return false;
    case EV_SYN:
        // SYN_DROPPED needs nothing here: libevdev follows it with the events that
        // bring every slot up to date, ended by SYN_REPORT like any frame.
        if (event.code != SYN_REPORT)
            return false;
        m_timestamp = double(event.input_event_sec) + double(event.input_event_usec) / 1e6;
        assembleFrame();
        return true;
    default:
        return false;
    }
}

void TouchFrameAssembler::processAbsolute(const input_event& event)
{
    if (event.code == ABS_MT_SLOT) {
        m_currentSlot = event.value >= 0 && std::size_t(event.value) < m_slots.size() ? event.value : -1;
        return;
    }
    if (m_currentSlot < 0)
        return;
    Slot& slot = m_slots[std::size_t(m_currentSlot)];
    switch (event.code) {
    case ABS_MT_TRACKING_ID:
        // A tracking id the slot did not hold is a new finger, even when it
        // replaces another without a lift in between.
        if (event.value < 0) {
            slot.trackingId = -1;
        } else if (event.value != slot.trackingId) {
            slot.trackingId = event.value;
            slot.landed = true;
        }
        break;
    case ABS_MT_POSITION_X:
        slot.x = event.value;
        slot.hasX = true;
        break;
    case ABS_MT_POSITION_Y:
        slot.y = event.value;
        slot.hasY = true;
        break;
    case ABS_MT_TOOL_TYPE:
        slot.toolType = event.value;
        break;
    default:
        break;
    }
}

void TouchFrameAssembler::assembleFrame()
{
    m_records.clear();
    int occupiedSlots = 0;
    int positioned = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    float leftX = 1.0F;
    float rightX = 0.0F;
    for (Slot& slot : m_slots) {
        const bool landed = slot.landed;
        slot.landed = false;
        if (slot.trackingId < 0)
            continue;
        ++occupiedSlots;
        if (slot.toolType == MT_TOOL_PALM)
            continue;
        TouchRecord& record = m_records.emplace_back();
        record.identifier = slot.trackingId;
        record.state = landed ? touchStateLanded : touchStateTouching;
        if (slot.hasX && slot.hasY) {
            record.x = float(m_x.normalised(slot.x));
            record.y = float(1.0 - m_y.normalised(slot.y));
            sumX += record.x;
            sumY += record.y;
            leftX = std::min(leftX, record.x);
            rightX = std::max(rightX, record.x);
            ++positioned;
        } else {
            // A slot whose position the pad never sent (semi-multitouch pads
            // report one position for three fingers): placed with the fingers
            // whose position is known, below.
            record.x = std::numeric_limits<float>::quiet_NaN();
        }
    }
    if (positioned > 0) {
        m_lastCentreX = float(sumX / positioned);
        m_lastCentreY = float(sumY / positioned);
        m_lastLeftX = leftX;
        m_lastRightX = rightX;
    }
    for (TouchRecord& record : m_records) {
        if (std::isnan(record.x)) {
            record.x = m_lastCentreX;
            record.y = m_lastCentreY;
        }
    }

    int reportedFingers = 0;
    for (int fingers = maximumToolFingers; fingers > 0; --fingers) {
        if (m_toolFingers & (1U << (fingers - 1))) {
            reportedFingers = fingers;
            break;
        }
    }
    if (m_semiMultitouch) {
        assembleSemiMultitouchFrame(std::max(occupiedSlots, reportedFingers));
        return;
    }
    // Palms count among the occupied slots: the pad's finger count includes them.
    appendSynthesisedFingers(m_firstSynthesisedIdentifier, std::max(0, reportedFingers - occupiedSlots));
    dropRepeatedIdentifiers();
}

void TouchFrameAssembler::dropRepeatedIdentifiers()
{
    // A pad may hand one tracking id to two slots, or one beyond the range it
    // declares that a fake finger holds; the first contact keeps it.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < m_records.size(); ++index) {
        const std::int32_t identifier = m_records[index].identifier;
        const auto keptEnd = m_records.begin() + std::ptrdiff_t(kept);
        if (std::none_of(m_records.begin(), keptEnd, [&](const TouchRecord& r) { return r.identifier == identifier; }))
            m_records[kept++] = m_records[index];
    }
    m_records.resize(kept);
}

void TouchFrameAssembler::assembleSemiMultitouchFrame(int fingers)
{
    // The slots hold the corners of the box around the fingers, and which
    // finger stays when others lift is unknown; the fingers take fresh
    // identifiers whenever their number changes, so that no finger seems to
    // leap from one corner to another. All the pad knows of where they are is
    // the box: they stand at its middle height, which moves little while the
    // corners settle, and spread across it from its left edge to its right,
    // so that no finger seems nearer an edge of the pad than the box reaches.
    m_records.clear();
    if (fingers != m_previousSemiMultitouchCount) {
        m_semiMultitouchBlock = (m_semiMultitouchBlock + 1) % semiMultitouchBlocks;
        m_previousSynthesisedCount = 0;
    }
    m_previousSemiMultitouchCount = fingers;
    appendSynthesisedFingers(
        m_firstSynthesisedIdentifier + maximumToolFingers + m_semiMultitouchBlock * maximumSlots, fingers);
    for (int index = 0; fingers > 1 && index < fingers; ++index)
        m_records[std::size_t(index)].x = std::lerp(m_lastLeftX, m_lastRightX, float(index) / float(fingers - 1));
}

void TouchFrameAssembler::appendSynthesisedFingers(std::int32_t firstIdentifier, int count)
{
    for (int index = 0; index < count; ++index) {
        TouchRecord& record = m_records.emplace_back();
        record.identifier = firstIdentifier + index;
        record.state = index < m_previousSynthesisedCount ? touchStateTouching : touchStateLanded;
        record.x = m_lastCentreX;
        record.y = m_lastCentreY;
    }
    m_previousSynthesisedCount = count;
}

} // namespace korvanta
