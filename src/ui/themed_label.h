#pragma once

#include "ui/palette_color.h"
#include "ui/text_style.h"

#include <QLabel>

namespace korvanta {

// A text in one of the window's text styles whose colour is looked up in the
// palette that reaches it (the primary text colour unless told otherwise),
// so that it follows the window from light to dark and back.
class ThemedLabel final : public QLabel {
    Q_OBJECT

public:
    ThemedLabel(const QString& text, TextStyle style, const TextStyleOptions& options = {},
                PaletteColor color = {}, QWidget* parent = nullptr);

    void setColor(PaletteColor color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    PaletteColor m_color;
};

} // namespace korvanta
