#pragma once

#include "ui/palette_color.h"
#include "ui/text_style.h"

#include <QString>
#include <QWidget>

namespace korvanta {

// A short text on a capsule, as the window shows counts and countdowns:
// optionally led by a symbol, its colours looked up in the palette when it
// paints. A screen reader reads its accessible name.
class CapsuleBadge final : public QWidget {
    Q_OBJECT

public:
    struct Look {
        TextStyle style;
        TextStyleOptions options;
        PaletteColor textColor;
        PaletteColor fill;
        int horizontalPadding; // points
        int verticalPadding; // points
        int minimumWidth = 0; // points
    };

    explicit CapsuleBadge(Look look, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    const QString& symbolName() const { return m_symbolName; }
    void setText(const QString& text);
    // Empty for none; drawn before the text in the text's colour.
    void setSymbolName(const QString& symbolName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    int symbolSize() const;

    Look m_look;
    QString m_text;
    QString m_symbolName;
};

} // namespace korvanta
