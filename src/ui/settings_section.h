#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace korvanta {

// One section of the grouped settings form: its title above a rounded box
// whose rows are parted by hairlines.
class SettingsSection : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSection(const QString& title, QWidget* parent = nullptr);

    QString sectionTitle() const { return m_title->text(); }

    // Appends a row to the box; the section owns it from then on.
    void addRow(QWidget* row);
    // A row of a leading text and a trailing control, the text naming the
    // control for a screen reader.
    QWidget* addLabeledRow(const QString& text, QWidget* control);

    static constexpr int rowHorizontalPadding = 10; // points
    static constexpr int rowVerticalPadding = 8; // points

private:
    QLabel* m_title;
    QWidget* m_box;
    QVBoxLayout* m_rows;
};

} // namespace korvanta
