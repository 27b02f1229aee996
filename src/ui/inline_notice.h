#pragma once

#include "ui/text_stack.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace korvanta {

// A tinted notice box in the editors: a symbol beside a title and a detail
// that wraps onto as many lines as it needs, on a faint fill of the tint with
// a thin outline of it, as wide as its place. A screen reader reads it as one
// element.
class InlineNotice : public QWidget {
    Q_OBJECT

public:
    InlineNotice(QString title, QString detail, QString systemImage, QColor color, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& detail() const { return m_detail; }
    const QString& systemImage() const { return m_systemImage; }
    const QColor& color() const { return m_color; }

    // A notice that stays in place while its rule changes takes new texts.
    void setContent(QString title, QString detail, QString systemImage, QColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr int spacing = 10; // points between the symbol and the texts
    static constexpr int textSpacing = 3; // points between title and detail
    static constexpr int padding = 11; // points on every side
    static constexpr qreal cornerRadius = 9; // points
    static constexpr qreal fillOpacity = 0.09;
    static constexpr qreal outlineOpacity = 0.2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStack texts() const;
    int symbolSize() const;
    int textWidth(int width) const;

    QString m_title;
    QString m_detail;
    QString m_systemImage;
    QColor m_color;
};

} // namespace korvanta
