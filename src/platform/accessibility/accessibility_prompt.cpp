#include "platform/accessibility/accessibility_prompt.h"

#include <QMessageBox>
#include <QPointer>

namespace korvanta {

void showAccessibilityPrompt(QWidget* parent)
{
    static QPointer<QMessageBox> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("X display with XTEST needed"),
                                QStringLiteral("Keyboard shortcuts, middle clicks, and volume control require "
                                               "the X server's XTEST extension to work."),
                                QMessageBox::Ok, parent);
    box->setInformativeText(QStringLiteral(
        "Korvanta posts input and controls windows through the X server. No X display with the XTEST "
        "extension can be reached: run Korvanta in an X11 session, or under XWayland with DISPLAY set, "
        "and make sure the X server offers XTEST."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    open = box;
    box->show();
}

} // namespace korvanta
