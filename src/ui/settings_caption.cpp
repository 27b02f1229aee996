#include "ui/settings_caption.h"

#include "ui/app_theme.h"

namespace korvanta::SettingsCaption {

ThemedLabel* make(const QString& text, QWidget* parent)
{
    auto* caption = new ThemedLabel(text, TextStyle::caption1, {}, AppTheme::secondaryText, parent);
    caption->setTextFormat(Qt::PlainText);
    // Wrapping makes its height follow its width, so that no line is cut off.
    caption->setWordWrap(true);
    return caption;
}

} // namespace korvanta::SettingsCaption
