#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

namespace korvanta {

// The explanatory small print under the settings' controls: caption text in
// the secondary colour, wrapped onto as many lines as it needs and never cut
// short in height.
class SettingsCaption final : public QLabel {
    Q_OBJECT

public:
    explicit SettingsCaption(const QString& text, QWidget* parent = nullptr);

    // Gives a widget's text the secondary colour of whatever palette reaches
    // it, dimmed further while disabled, so that it follows the window from
    // light to dark and back.
    static void useSecondaryColour(QWidget* widget);
    // Gives a widget's text a fixed tint; none goes back to the secondary colour.
    static void useTint(QWidget* widget, std::optional<QColor> tint);
    // The caption text style.
    static QFont captionFont(const QFont& base);
};

} // namespace korvanta
