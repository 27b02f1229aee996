#include "ui/window_style.h"

#include "ui/button_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace korvanta {

namespace {

QColor mixed(const QColor& a, const QColor& b)
{
    return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
}

// Fusion draws every outline a fixed shade darker than the page, which leaves
// it faint on light pages and lost on dark ones; given a page colour of which
// that shade is our outline, it draws our outline and nothing else changes.
// A box's outline Fusion lightens a little further.
QPalette outlined(QPalette palette, QStyle::PrimitiveElement element)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QPalette inGroup = palette;
        inGroup.setCurrentColorGroup(group);
        QColor page = WindowStyle::outline(inGroup);
        if (element == QStyle::PE_IndicatorCheckBox)
            page = page.darker(110);
        palette.setColor(group, QPalette::Window, page.lighter(140));
    }
    return palette;
}

template <typename Option>
void drawOutlined(const QStyle& base, QStyle::PrimitiveElement element, const Option& option, QPainter* painter,
                  const QWidget* widget)
{
    Option copy(option);
    copy.palette = outlined(option.palette, element);
    base.drawPrimitive(element, &copy, painter, widget);
}

bool hasKeyboardFocus(const QStyleOption& option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

} // namespace

WindowStyle::WindowStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void WindowStyle::install()
{
    if (!qobject_cast<WindowStyle*>(QApplication::style()))
        QApplication::setStyle(new WindowStyle);
}

QColor WindowStyle::outline(const QPalette& palette)
{
    return mixed(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        return QDialogButtonBox::GnomeLayout;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ComboBox_Popup:
        // A pop-up list drawn as a menu takes the desktop's menu colours
        // whatever the window wears; a plain list takes the window's.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize WindowStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_PushButton) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            if (!button->features.testFlag(QStyleOptionButton::Flat))
                result.rwidth() += 2 * extraPadding;
            if (!button->icon.isNull() && !button->text.isEmpty())
                result.rwidth() += symbolSpacing;
        }
    }
    return result;
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    switch (element) {
    case PE_FrameLineEdit:
    case PE_IndicatorCheckBox:
    case PE_PanelButtonCommand:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            drawOutlined(*baseStyle(), element, *button, painter, widget);
        else if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            drawOutlined(*baseStyle(), element, *frame, painter, widget);
        else
            drawOutlined(*baseStyle(), element, *option, painter, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        control == CC_ToolButton && tool && button && !ButtonStyle::symbolName(*button).isEmpty()) {
        QStyleOptionToolButton copy(*tool);
        copy.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && !button->icon.isNull() && !button->text.isEmpty()) {
        // The symbol and the title as one centred group with room between.
        const QRect area = button->rect;
        const QSize symbol = button->iconSize;
        const int textWidth = button->fontMetrics.horizontalAdvance(button->text);
        const int width = symbol.width() + symbolSpacing + textWidth;
        int left = area.x() + (area.width() - width) / 2;
        if (button->state.testFlag(State_Sunken) || button->state.testFlag(State_On)) {
            left += pixelMetric(PM_ButtonShiftHorizontal, option, widget);
        }
        const QIcon::Mode mode = button->state.testFlag(State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = button->icon.pixmap(symbol, painter->device() ? painter->device()->devicePixelRatioF() : 1.0,
                                                   mode, button->state.testFlag(State_On) ? QIcon::On : QIcon::Off);
        const QRect symbolRect(left, area.y() + (area.height() - symbol.height()) / 2, symbol.width(), symbol.height());
        drawItemPixmap(painter, symbolRect, Qt::AlignCenter, pixmap);
        const QRect textRect(symbolRect.right() + 1 + symbolSpacing, area.y(), textWidth + 1, area.height());
        drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button->palette,
                     button->state.testFlag(State_Enabled), button->text, QPalette::ButtonText);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButtonBevel && button && button->features.testFlag(QStyleOptionButton::Flat)
        && hasKeyboardFocus(*option)) {
        // A flat button shows no bevel, so its focus would show nowhere.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 4, 4);
        painter->restore();
    }
}

} // namespace korvanta
