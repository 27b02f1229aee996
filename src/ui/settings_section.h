#pragma once

#include "ui/grouped_form_box.h"

#include <QLabel>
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
    void addRow(QWidget* row) { m_box->addRow(row); }
    // A row of a leading text and a trailing control, the text naming the
    // control for a screen reader.
    QWidget* addLabeledRow(const QString& text, QWidget* control) { return m_box->addLabeledRow(text, control); }

    // Lays out `row` as a label: the symbol at the top of the leading edge and
    // beside it the text, which takes the rest of the width.
    static void layOutLabel(QWidget* row, QWidget* symbol, QLabel* text);

    static constexpr int rowHorizontalPadding = GroupedFormBox::rowHorizontalPadding; // points
    static constexpr int rowVerticalPadding = GroupedFormBox::rowVerticalPadding; // points

private:
    QLabel* m_title;
    GroupedFormBox* m_box;
};

} // namespace korvanta
