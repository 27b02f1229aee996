#pragma once

#include <QMainWindow>

namespace korvanta {

// Where the window commands find the program's own main window and, through
// its menu bar, the Window menu with the tiling items (each action's object
// name is the command's raw value). The application shell registers its
// window; the registry holds it weakly, so a closed and deleted window is
// simply gone. Main thread.
namespace ApplicationMenuRegistry {

void setMainWindow(QMainWindow* window);
QMainWindow* mainWindow();

} // namespace ApplicationMenuRegistry

} // namespace korvanta
