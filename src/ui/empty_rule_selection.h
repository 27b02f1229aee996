#pragma once

#include <QWidget>

namespace korvanta {

// The detail page when no page or existing rule is chosen: the tap symbol on
// an accent tile and a line that says to choose a rule in the sidebar.
class EmptyRuleSelection final : public QWidget {
    Q_OBJECT

public:
    explicit EmptyRuleSelection(QWidget* parent = nullptr);

    static constexpr const char* title = "Choose a gesture";
    static constexpr const char* detail = "Select a rule from the sidebar to configure\nits gesture and action.";

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvanta
