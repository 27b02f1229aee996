#pragma once

#include <QWidget>

class QPushButton;

namespace korvanta {

class CapsuleBadge;
class RuleStore;

// The header of the sidebar's Gestures section: its title, the Enable All
// button and the number of rules. It reads the rule store and enables all
// ready rules through it; it follows every change of the store.
class GesturesSectionHeader final : public QWidget {
    Q_OBJECT

public:
    explicit GesturesSectionHeader(RuleStore& store, QWidget* parent = nullptr);

    QPushButton* enableAllButton() const { return m_enableAll; }
    CapsuleBadge* countBadge() const { return m_count; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void tintEnableAll();

    RuleStore& m_store;
    QPushButton* m_enableAll;
    CapsuleBadge* m_count;
};

} // namespace korvanta
