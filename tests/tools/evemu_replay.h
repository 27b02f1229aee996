#pragma once

#include "evemu_recording.h"

#include <QString>
#include <QStringList>

namespace korvanta {

// Plays a touchpad recording through the program's own road from kernel
// events to recognised gestures: the frame assembler, the contact provider's
// record path (through a stand-in multitouch library), the frame processor,
// the button events and the multitouch service with its waiting intervals,
// on a virtual clock that follows the recording's event times. Returns each
// feedback text the service shows, in order.
QStringList replayEvemuRecording(const EvemuRecording& recording);

} // namespace korvanta
