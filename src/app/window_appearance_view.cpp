#include "app/window_appearance_view.h"

#include <QEvent>

namespace korvanta {

WindowAppearanceView::WindowAppearanceView(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WindowAppearanceView::applyAppearance()
{
    QWidget* window = hostWindow();
    if (!window)
        return;
    // Only the window's own appearance counts, never what it inherits, so
    // a window that already wears the target is left alone.
    const auto target = namedAppearance(m_appearancePreference);
    const std::optional<QString> targetName = target ? std::optional(target->name) : std::nullopt;
    if (NamedAppearance::nameOf(*window) == targetName)
        return;
    NamedAppearance::apply(*window, target);
}

bool WindowAppearanceView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A view enters a window when it or its content is put into one, or when
    // the window it sits in first appears on screen.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        noticeWindow();
    return handled;
}

QWidget* WindowAppearanceView::hostWindow()
{
    QWidget* top = window();
    if (top == this || !top->windowHandle())
        return nullptr;
    return top;
}

void WindowAppearanceView::noticeWindow()
{
    QWidget* current = hostWindow();
    if (current == m_window)
        return;
    m_window = current;
    applyAppearance();
}

} // namespace korvanta
