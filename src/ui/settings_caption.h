#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace korvanta {

// The explanatory small print under the settings' controls: caption text in
// the secondary colour, wrapped onto as many lines as it needs and never cut
// short in height.
class SettingsCaption final : public QLabel {
    Q_OBJECT

public:
    // A colour of the theme, looked up in the palette that reaches a widget.
    using Tint = QColor (*)(const QPalette&);

    explicit SettingsCaption(const QString& text, QWidget* parent = nullptr);

    // Gives a widget's text a colour of the theme (the secondary text colour,
    // a signal colour) as the palette that reaches it has it, dimmed while
    // disabled, so that it follows the window from light to dark and back.
    static void useTint(QWidget* widget, Tint tint);
    static void useSecondaryColour(QWidget* widget);
};

} // namespace korvanta
