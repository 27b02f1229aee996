#pragma once

#include "model/binding_proxy.h"

#include <QWidget>

namespace korvanta {

class RuleStore;
class StyledLabel;
class ToggleSwitch;

// The band at the top of the rule editor: the rule's symbol on a tinted
// tile, its name and one-line summary, whether it is active, and the switch
// that enables it. It keeps nothing of the rule; refresh() reads it anew.
class RuleEditorHeader final : public QWidget {
    Q_OBJECT

public:
    RuleEditorHeader(RuleStore& store, BindingProxy rule, QWidget* parent = nullptr);

    // Shows the rule as it is stored now.
    void refresh();

    const QString& icon() const { return m_icon; }
    StyledLabel* nameLabel() const { return m_name; }
    StyledLabel* summaryLabel() const { return m_summary; }
    StyledLabel* statusCaption() const { return m_status; }
    ToggleSwitch* enableSwitch() const { return m_switch; }

    static constexpr int spacing = 16; // points between the tile, the texts and the switch
    static constexpr int horizontalPadding = 26; // points
    static constexpr int verticalPadding = 20; // points
    static constexpr int tileSize = 56; // points
    static constexpr qreal tileCornerRadius = 15; // points
    static constexpr qreal tileOpacity = 0.13;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setEnabledFromSwitch(bool enabled);

    RuleStore& m_store;
    BindingProxy m_rule;
    QString m_icon;
    StyledLabel* m_name;
    StyledLabel* m_summary;
    StyledLabel* m_status;
    ToggleSwitch* m_switch;
};

} // namespace korvanta
