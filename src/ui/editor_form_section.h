#pragma once

#include "ui/grouped_form_box.h"

#include <QWidget>

namespace korvanta {

class EditorSectionHeader;

// One section of the rule editor's grouped form: its header with symbol,
// title and subtitle above the rounded box of its rows.
class EditorFormSection : public QWidget {
    Q_OBJECT

public:
    EditorFormSection(const QString& title, const QString& subtitle, const QString& systemImage,
        QWidget* parent = nullptr);

    EditorSectionHeader* header() const { return m_header; }
    GroupedFormBox* box() const { return m_box; }

private:
    EditorSectionHeader* m_header;
    GroupedFormBox* m_box;
};

} // namespace korvanta
