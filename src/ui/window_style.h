#pragma once

#include <QProxyStyle>

namespace korvanta {

// The look of the window's kinds of control, in one place over the desktop's
// Fusion style: outlines that stand out from the field and the page in
// either appearance, a focus ring on flat buttons, room between a button's
// symbol and its title, no second menu arrow on a button whose symbol
// already marks its menu, pop-up lists as plain lists in the window's
// colours, and alerts laid out as on the Linux desktop, Cancel
// leading and no icons on their buttons. Main thread.
class WindowStyle final : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    // Makes this the application's style, once.
    static void install();

    // The outline of a field, box or button: halfway between the text and the
    // page, so that it reaches 3:1 against both in either appearance.
    static QColor outline(const QPalette& palette);

    // Space between a button's symbol and its title, and the room a bordered
    // button gains on each side beyond Fusion's own 4 px.
    static constexpr int symbolSpacing = 6; // px
    static constexpr int extraPadding = 8; // px

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace korvanta
