#pragma once

#include "model/action_kind.h"

#include <QObject>

namespace korvanta {

// The notice through which an action that concerns the program itself (show
// or hide its window, disable every rule) reaches the application controller.
// The program builds one for the life of the process and hands it to both
// sides. Main thread.
class AppActionNotifier final : public QObject {
    Q_OBJECT

public:
    // The notice's name, kept for whoever observes it by name.
    static constexpr const char* notificationName = "com.velmor.korvanta.appActionRequested";

    explicit AppActionNotifier(QObject* parent = nullptr);

    void post(ActionKind kind);

signals:
    void appActionRequested(korvanta::ActionKind kind);
};

} // namespace korvanta
