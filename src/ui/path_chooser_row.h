#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korvanta {

// A path typed into a field, or chosen with the "Choose…" button beside it.
class PathChooserRow final : public QWidget {
    Q_OBJECT

public:
    PathChooserRow(const QString& placeholder, const QString& accessibleName, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QPushButton* chooseButton() const { return m_choose; }

private:
    QLineEdit* m_field;
    QPushButton* m_choose;
};

} // namespace korvanta
