#pragma once

#include <QString>
#include <QWidget>

namespace korvanta {

// The content of the action cue: the action's symbol and its label on one
// line, the label cut in the middle when it is too long. For accessibility it
// is one element that names the whole label.
class ActionCueView final : public QWidget {
    Q_OBJECT

public:
    ActionCueView(QString label, QString systemImage, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString systemImage() const { return m_systemImage; }
    // The label as drawn: whole, or cut in the middle to fit the line.
    QString displayedLabel() const;

    static constexpr int horizontalInset = 13; // points
    static constexpr int symbolSize = 20;      // points
    static constexpr int spacing = 9;          // points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QRect labelRect() const;

    QString m_label;
    QString m_systemImage;
};

} // namespace korvanta
