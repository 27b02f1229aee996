#pragma once

#include "ui/styled_label.h"

#include <QWidget>

namespace korvanta {

// A text with a symbol before it, both in the same style and colour; the
// text wraps onto as many lines as it needs. A screen reader reads the text.
class LabelWithSymbol final : public QWidget {
    Q_OBJECT

public:
    LabelWithSymbol(const QString& systemImage, const QString& text, TextStyle style,
        TextColour colour = TextColour::secondary, QWidget* parent = nullptr);

    QString text() const { return m_label->fullText(); }
    void setText(const QString& text);
    const QString& systemImage() const { return m_systemImage; }

private:
    QString m_systemImage;
    StyledLabel* m_label;
};

} // namespace korvanta
