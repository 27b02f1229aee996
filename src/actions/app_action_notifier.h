#pragma once

#include "model/action_kind.h"

#include <QObject>

namespace korvanta {

// The process-wide notice through which an action that concerns the program
// itself (show or hide its window, disable every rule) reaches the
// application controller. Main thread.
class AppActionNotifier final : public QObject {
    Q_OBJECT

public:
    // The notice's name, kept for whoever observes it by name.
    static constexpr const char* notificationName = "com.velmor.korvanta.appActionRequested";

    // Created on first use and kept for the life of the process.
    static AppActionNotifier& instance();

    void post(ActionKind kind);

signals:
    void appActionRequested(korvanta::ActionKind kind);

private:
    AppActionNotifier();
};

} // namespace korvanta
