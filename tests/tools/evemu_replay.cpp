#include "evemu_replay.h"

#include "engine/multitouch_service.h"
#include "engine/multitouch_support_contact_provider.h"
#include "platform/defaults/user_defaults.h"
#include "platform/mouseevents/button_event_assembler.h"
#include "platform/multitouch/touch_frame_assembler.h"
#include "virtual_scheduler.h"

#include <QTemporaryDir>

#include <dlfcn.h>

namespace korvanta {

namespace {

double secondsOf(const input_event& event)
{
    return static_cast<double>(event.input_event_sec) + static_cast<double>(event.input_event_usec) / 1e6;
}

PhysicalClickEvent clickEvent(const ButtonEvent& event)
{
    switch (event.kind) {
    case ButtonEvent::Kind::mouseDown:
        return {PhysicalClickEvent::Type::leftMouseDown, event.timestamp, event.stage};
    case ButtonEvent::Kind::mouseUp:
        return {PhysicalClickEvent::Type::leftMouseUp, event.timestamp, event.stage};
    case ButtonEvent::Kind::pressureStage:
        return {PhysicalClickEvent::Type::pressure, event.timestamp, event.stage};
    }
    return {};
}

} // namespace

QStringList replayEvemuRecording(const EvemuRecording& recording)
{
    // The stand-in library plays each frame to the provider's callback from a
    // thread of its own, as the real library does.
    void* library = dlopen(KORVANTA_FAKE_MULTITOUCH_LIBRARY, RTLD_NOW);
    if (!library)
        return {};
    auto play = reinterpret_cast<void (*)(const void*, std::size_t, double)>(dlsym(library, "FakeMultitouchPlay"));

    QStringList texts;
    {
        const double start = recording.events.empty() ? 0.0 : secondsOf(recording.events.front());
        VirtualScheduler clock(start);
        QTemporaryDir settings;
        UserDefaults defaults(QStringLiteral("com.velmor.korvanta"), settings.path());
        ClickEventHandler clicks;
        MultitouchService service(
            defaults, MultitouchSupportContactProvider::create(QStringLiteral(KORVANTA_FAKE_MULTITOUCH_LIBRARY)),
            [&clicks](ClickEventHandler handler) {
                clicks = std::move(handler);
                return std::make_unique<ClickEventMonitor>();
            },
            clock);
        QObject::connect(&service, &MultitouchService::lastGestureChanged, [&texts](const std::optional<QString>& text) {
            if (text)
                texts.append(*text);
        });
        service.startIfEnabled();

        TouchFrameAssembler frames(recording.axes);
        ButtonEventAssembler buttons(recording.axes);
        for (const input_event& event : recording.events) {
            clock.advanceTo(secondsOf(event));
            if (frames.process(event))
                play(frames.touches().data(), frames.touches().size(), frames.timestamp());
            // The frame goes first: a click takes its finger count from it.
            for (const ButtonEvent& button : buttons.process(event)) {
                if (clicks)
                    clicks(clickEvent(button));
            }
            clock.settle();
        }
        // Let every wait that the recording started run out.
        clock.advanceBy(1.0);
    }
    dlclose(library);
    return texts;
}

} // namespace korvanta
