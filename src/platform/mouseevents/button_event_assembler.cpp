#include "platform/mouseevents/button_event_assembler.h"

#include "platform/multitouch/touch_frame_assembler.h"

#include <algorithm>

namespace korvanta {

namespace {

unsigned int buttonBit(unsigned int code)
{
    switch (code) {
    case BTN_LEFT:
        return 1U;
    case BTN_RIGHT:
        return 2U;
    default:
        return 0U;
    }
}

} // namespace

ButtonEventAssembler::ButtonEventAssembler(const EvdevAxisTable& axes)
{
    auto pressure = axes.find(ABS_PRESSURE);
    m_pressureCode = ABS_PRESSURE;
    if (!pressure) {
        pressure = axes.find(ABS_MT_PRESSURE);
        m_pressureCode = ABS_MT_PRESSURE;
    }
    if (!pressure || pressure->maximum <= pressure->minimum) {
        m_pressureCode = 0;
        return;
    }
    m_forceThreshold = pressure->minimum + forceLevel * (double(pressure->maximum) - pressure->minimum);
    if (m_pressureCode == ABS_MT_PRESSURE) {
        int slots = 1;
        if (const auto slot = axes.find(ABS_MT_SLOT))
            slots = std::clamp(slot->maximum + 1, 1, TouchFrameAssembler::maximumSlots);
        m_slotPressures.assign(std::size_t(slots), 0);
    }
}

std::span<const ButtonEvent> ButtonEventAssembler::process(const input_event& event)
{
    switch (event.type) {
    case EV_ABS:
        processAbsolute(event);
        break;
    case EV_KEY:
        if (const unsigned int button = buttonBit(event.code); button != 0 && m_changeCount < m_changes.size())
            m_changes[m_changeCount++] = {button, event.value != 0};
        break;
    case EV_SYN:
        if (event.code == SYN_REPORT) {
            assembleFrame(double(event.input_event_sec) + double(event.input_event_usec) / 1e6);
            return std::span(m_events.data(), m_eventCount);
        }
        break;
    default:
        break;
    }
    return {};
}

void ButtonEventAssembler::processAbsolute(const input_event& event)
{
    if (m_pressureCode == ABS_PRESSURE) {
        if (event.code == ABS_PRESSURE)
            m_pressure = event.value;
        return;
    }
    if (m_pressureCode != ABS_MT_PRESSURE)
        return;
    if (event.code == ABS_MT_SLOT) {
        m_currentSlot = event.value >= 0 && std::size_t(event.value) < m_slotPressures.size() ? event.value : -1;
        return;
    }
    if (m_currentSlot < 0)
        return;
    if (event.code == ABS_MT_PRESSURE)
        m_slotPressures[std::size_t(m_currentSlot)] = event.value;
    else if (event.code == ABS_MT_TRACKING_ID && event.value < 0)
        m_slotPressures[std::size_t(m_currentSlot)] = 0; // a lifted finger presses no more
}

int ButtonEventAssembler::currentPressure() const
{
    if (m_pressureCode == ABS_MT_PRESSURE)
        return *std::max_element(m_slotPressures.begin(), m_slotPressures.end());
    return m_pressure;
}

void ButtonEventAssembler::assembleFrame(double timestamp)
{
    m_eventCount = 0;
    const auto emit = [&](ButtonEvent::Kind kind, int stage) { m_events[m_eventCount++] = {kind, stage, timestamp}; };
    for (std::size_t index = 0; index < m_changeCount; ++index) {
        const ButtonChange& change = m_changes[index];
        const bool wasPressed = (m_pressedButtons & change.button) != 0;
        if (change.pressed && !wasPressed) {
            m_pressedButtons |= change.button;
            emit(ButtonEvent::Kind::mouseDown, 0);
            if (m_stage == 0) {
                m_stage = 1;
                emit(ButtonEvent::Kind::pressureStage, 1);
            }
        } else if (!change.pressed && wasPressed) {
            m_pressedButtons &= ~change.button;
            emit(ButtonEvent::Kind::mouseUp, 0);
            if (m_pressedButtons == 0)
                m_stage = 0;
        }
    }
    m_changeCount = 0;

    if (m_pressedButtons != 0 && measuresPressure()) {
        const int stage = currentPressure() >= m_forceThreshold ? 2 : 1;
        if (stage != m_stage) {
            m_stage = stage;
            emit(ButtonEvent::Kind::pressureStage, stage);
        }
    }
}

} // namespace korvanta
