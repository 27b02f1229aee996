#pragma once

#include <memory>

class QMainWindow;
class QWidget;

namespace korvanta {

class AppAppearanceSetting;
class AppBundle;
class ApplicationController;
class SoftwareUpdateController;

// The configuration window: a main window titled "Korvanta" with the
// application menu ("About Korvanta", "Check for Updates…", "Quit Korvanta")
// and the Window menu of the fifteen tiling commands, which tile this window
// itself within the screen's work area. It is registered as the program's
// own main window, where the window commands find its Window menu. "About
// Korvanta" shows the program's icon, name, version and build from `bundle`,
// and what it does. Its
// `content` (an empty one when none is given) follows the appearance setting.
std::unique_ptr<QMainWindow> makeConfigurationWindow(ApplicationController& controller,
                                                     SoftwareUpdateController& updates,
                                                     AppAppearanceSetting& appearance,
                                                     const AppBundle& bundle, QWidget* content = nullptr);

} // namespace korvanta
