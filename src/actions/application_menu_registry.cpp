#include "actions/application_menu_registry.h"

#include <QPointer>

namespace korvanta::ApplicationMenuRegistry {

namespace {
QPointer<QMainWindow>& registered()
{
    static QPointer<QMainWindow> window;
    return window;
}
} // namespace

void setMainWindow(QMainWindow* window)
{
    registered() = window;
}

QMainWindow* mainWindow()
{
    return registered();
}

} // namespace korvanta::ApplicationMenuRegistry
