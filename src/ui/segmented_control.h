#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

namespace korvanta {

// A row of joined segments of which exactly one is chosen. Only the user's
// choice is reported; showing a stored choice reports nothing.
class SegmentedControl final : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int currentIndex() const { return m_buttons.checkedId(); }
    void showIndex(int index);
    QAbstractButton* segment(int index) const { return m_buttons.button(index); }

signals:
    void indexChosen(int index);

private:
    QButtonGroup m_buttons;
};

} // namespace korvanta
