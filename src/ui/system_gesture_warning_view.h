#pragma once

#include "model/system_gesture_warning.h"
#include "ui/inline_notice.h"

namespace korvanta {

// The notice that the desktop itself may also react to a rule's gesture: the
// warning's title and detail beside a warning triangle, in orange.
class SystemGestureWarningView final : public InlineNotice {
    Q_OBJECT

public:
    explicit SystemGestureWarningView(const SystemGestureWarning& warning, QWidget* parent = nullptr);

    void setWarning(const SystemGestureWarning& warning);

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr const char* symbolName = "exclamationmark.triangle.fill";
};

} // namespace korvanta
