#pragma once

#include "ui/signal_color.h"

#include <QString>
#include <QWidget>

namespace korvanta {

// A small card of the Overview: a count in the user's locale with a caption
// and a symbol. A screen reader reads it as one element, "3 Enabled".
class OverviewMetric final : public QWidget {
    Q_OBJECT

public:
    OverviewMetric(qint64 value, QString label, QString systemImage, SignalColor color, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    const QString& label() const { return m_label; }
    SignalColor color() const { return m_color; }
    // The value as shown, grouped as the locale groups digits.
    QString valueText() const;

    void setValue(qint64 value, SignalColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int padding = 14; // points
    static constexpr int spacing = 10; // points
    static constexpr int minimumHeight = 66; // points
    static constexpr qreal cornerRadius = 12; // points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_value;
    QString m_label;
    QString m_systemImage;
    SignalColor m_color;
};

} // namespace korvanta
