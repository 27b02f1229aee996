#pragma once

#include "model/binding_proxy.h"
#include "ui/editor_form_section.h"

class QComboBox;

namespace korvanta {

class InlineNotice;
class LabelWithSymbol;
class SegmentedControl;
class SystemGestureWarningView;

// The rule editor's Gesture section: the gesture type, its repetition and
// the parameters its kind needs, with how to perform it, and notices of a
// clash with another rule or with a gesture of the desktop. Each choice
// writes the whole rule back once; which rows show is decided afresh by
// refresh().
class RuleEditorGestureSection final : public EditorFormSection {
    Q_OBJECT

public:
    explicit RuleEditorGestureSection(BindingProxy rule, QWidget* parent = nullptr);

    void refresh(bool hasConflict);

    QComboBox* typePicker() const { return m_type; }
    SegmentedControl* repetitionPicker() const { return m_repetition; }
    QComboBox* cornerPicker() const { return m_corner; }
    QComboBox* patternPicker() const { return m_pattern; }
    QComboBox* fingersPicker() const { return m_fingers; }
    SegmentedControl* edgePicker() const { return m_edge; }
    LabelWithSymbol* gestureHelp() const { return m_gestureHelp; }
    LabelWithSymbol* tipTapHelp() const { return m_tipTapHelp; }
    InlineNotice* chooseTypeNotice() const { return m_chooseType; }
    InlineNotice* drawHowToNotice() const { return m_drawHowTo; }
    InlineNotice* limitedEdgeNotice() const { return m_limitedEdge; }
    InlineNotice* clashNotice() const { return m_clash; }
    SystemGestureWarningView* systemWarning() const { return m_systemWarning; }

    // The row that holds a control, shown or hidden with it.
    static QWidget* rowOf(QWidget* control);

private:
    void chooseType(int index);
    void chooseRepetition(int index);
    void chooseCorner(int index);
    void choosePattern(int index);
    void chooseFingers(int index);
    void chooseEdge(int index);
    void edit(const std::function<void(GestureRule&)>& change);

    BindingProxy m_rule;
    QComboBox* m_type;
    InlineNotice* m_chooseType;
    SegmentedControl* m_repetition;
    QComboBox* m_corner;
    QComboBox* m_pattern;
    InlineNotice* m_drawHowTo;
    QComboBox* m_fingers;
    SegmentedControl* m_edge;
    LabelWithSymbol* m_gestureHelp;
    InlineNotice* m_limitedEdge;
    LabelWithSymbol* m_tipTapHelp;
    InlineNotice* m_clash;
    SystemGestureWarningView* m_systemWarning;
};

} // namespace korvanta
