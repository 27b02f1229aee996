#pragma once

#include "ui/text_stack.h"

#include <QString>
#include <QWidget>

namespace korvanta {

// The header of a section of the rule editor's form: the section's symbol in
// the accent colour beside its title and a short subtitle, both in the letter
// case they are written in. A screen reader reads it as one element.
class EditorSectionHeader final : public QWidget {
    Q_OBJECT

public:
    EditorSectionHeader(QString title, QString subtitle, QString systemImage, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& subtitle() const { return m_subtitle; }
    const QString& systemImage() const { return m_systemImage; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr int spacing = 10; // points between the symbol and the texts
    static constexpr int textSpacing = 2; // points between title and subtitle
    static constexpr int bottomPadding = 4; // points
    static constexpr int symbolFrameWidth = 20; // points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStack texts() const;
    int textWidth(int width) const;

    QString m_title;
    QString m_subtitle;
    QString m_systemImage;
};

} // namespace korvanta
