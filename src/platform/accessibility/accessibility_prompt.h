#pragma once

class QWidget;

namespace korvanta {

// Our own stand-in for the system's permission prompt: a non-modal dialog
// that says why shortcuts, clicks and volume changes cannot work (no X
// display with the XTEST extension) and what to do about it. A second call
// while the dialog is open raises it instead of opening another. Main thread;
// needs a QApplication.
void showAccessibilityPrompt(QWidget* parent = nullptr);

} // namespace korvanta
