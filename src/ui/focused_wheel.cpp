#include "ui/focused_wheel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QSlider>
#include <QWidget>

namespace korvanta {

namespace {

// Controls whose value a wheel turn changes; a scroll bar is the page's own.
bool turnsWithTheWheel(const QWidget& widget)
{
    return qobject_cast<const QSlider*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget);
}

} // namespace

FocusedWheel::FocusedWheel(QWidget& root)
    : QObject(&root)
    , m_root(&root)
{
    // The controls are made by pages built later, and Qt hands the focus to a
    // wheel-focus control before its own filters see the turn, so the rule
    // has to be in place for every control before it is first on screen.
    qApp->installEventFilter(this);
}

FocusedWheel::~FocusedWheel()
{
    qApp->removeEventFilter(this);
}

bool FocusedWheel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel && event->type() != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_root || !turnsWithTheWheel(*widget) || !m_root->isAncestorOf(widget))
        return false;
    if (event->type() == QEvent::Show) {
        // A turn alone never hands out the focus.
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (widget->hasFocus())
        return false;
    // Unaccepted, the turn goes on to the widgets around, up to the page.
    event->ignore();
    return true;
}

} // namespace korvanta
