#include "ui/rule_editor_gesture_section.h"

#include "model/system_gesture_warning_checker.h"
#include "model/to_qstring.h"
#include "ui/app_theme.h"
#include "ui/inline_notice.h"
#include "ui/label_with_symbol.h"
#include "ui/rule_edits.h"
#include "ui/segmented_control.h"
#include "ui/system_gesture_warning_view.h"

#include <QComboBox>

namespace korvanta {

namespace {

constexpr std::array<int, 4> fingerCounts{2, 3, 4, 5};

QComboBox* picker(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

int repetitionOf(const GestureRule& rule)
{
    return repetitionCount(rule.gesture).value_or(1);
}

} // namespace

RuleEditorGestureSection::RuleEditorGestureSection(BindingProxy rule, QWidget* parent)
    : EditorFormSection(QStringLiteral("Gesture"), QStringLiteral("Choose the touchpad movement that triggers this rule."),
          QStringLiteral("hand.tap"), parent)
    , m_rule(std::move(rule))
    , m_type(picker(this))
    , m_chooseType(new InlineNotice(QStringLiteral("Choose a gesture type"),
          QStringLiteral("Select how this rule should be triggered to continue."), QStringLiteral("info.circle.fill"),
          AppTheme::accent()))
    , m_repetition(new SegmentedControl({QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Triple")}))
    , m_corner(picker(this))
    , m_pattern(picker(this))
    , m_drawHowTo(new InlineNotice(QStringLiteral("How to perform it"),
          QStringLiteral("Hold one finger still in the selected corner for a moment. With a second finger, draw the "
                         "selected pattern, then lift only the drawing finger to trigger the action."),
          QStringLiteral("pencil"), AppTheme::accent()))
    , m_fingers(picker(this))
    , m_edge(new SegmentedControl([] {
        QStringList titles;
        for (const EdgeSlideSide side : allEdgeSlideSides)
            titles << toQString(title(side));
        return titles;
    }()))
    , m_gestureHelp(new LabelWithSymbol(QStringLiteral("hand.tap"), {}, TextStyle::caption1))
    , m_limitedEdge(new InlineNotice(QStringLiteral("Limited edge space"),
          QStringLiteral("Four- and five-finger edge slides are harder to perform because every finger must begin "
                         "inside the edge region. If recognition feels unreliable, use two or three fingers."),
          QStringLiteral("info.circle.fill"), AppTheme::accent()))
    , m_tipTapHelp(new LabelWithSymbol(QStringLiteral("hand.point.up.left"), {}, TextStyle::caption1))
    , m_clash(new InlineNotice(QStringLiteral("Gesture clash"),
          QStringLiteral("Another enabled rule uses this gesture. Only the first matching rule will run."),
          QStringLiteral("exclamationmark.octagon.fill"), AppTheme::red(palette())))
    , m_systemWarning(new SystemGestureWarningView({}))
{
    for (const GestureTypeChoice choice : allGestureTypeChoices)
        m_type->addItem(toQString(title(choice)));
    m_corner->addItem(QStringLiteral("Choose a corner…"));
    for (const AnchorCorner corner : allAnchorCorners)
        m_corner->addItem(toQString(title(corner)));
    m_pattern->addItem(QStringLiteral("Choose a pattern…"));
    for (const DrawPattern pattern : allDrawPatterns)
        m_pattern->addItem(toQString(title(pattern)));
    m_fingers->addItem(QStringLiteral("Choose a count…"));
    for (const int count : fingerCounts)
        m_fingers->addItem(QString::number(count));

    GroupedFormBox* rows = box();
    rows->addLabeledRow(QStringLiteral("Gesture type"), m_type);
    rows->addRow(m_chooseType);
    rows->addLabeledRow(QStringLiteral("Repetition"), m_repetition);
    rows->addLabeledRow(QStringLiteral("Anchor corner"), m_corner);
    rows->addLabeledRow(QStringLiteral("Draw pattern"), m_pattern);
    rows->addRow(m_drawHowTo);
    rows->addLabeledRow(QStringLiteral("Fingers"), m_fingers);
    rows->addLabeledRow(QStringLiteral("Edge"), m_edge);
    m_edge->setAccessibleName(QStringLiteral("Touchpad edge"));
    rows->addRow(m_gestureHelp);
    rows->addRow(m_limitedEdge);
    rows->addRow(m_tipTapHelp);
    rows->addRow(m_clash);
    rows->addRow(m_systemWarning);

    connect(m_type, &QComboBox::activated, this, &RuleEditorGestureSection::chooseType);
    connect(m_repetition, &SegmentedControl::indexChosen, this, &RuleEditorGestureSection::chooseRepetition);
    connect(m_corner, &QComboBox::activated, this, &RuleEditorGestureSection::chooseCorner);
    connect(m_pattern, &QComboBox::activated, this, &RuleEditorGestureSection::choosePattern);
    connect(m_fingers, &QComboBox::activated, this, &RuleEditorGestureSection::chooseFingers);
    connect(m_edge, &SegmentedControl::indexChosen, this, &RuleEditorGestureSection::chooseEdge);
    refresh(false);
}

QWidget* RuleEditorGestureSection::rowOf(QWidget* control)
{
    // A labelled control sits in a row of its own; notices and captions are rows.
    QWidget* parent = control->parentWidget();
    return qobject_cast<GroupedFormBox*>(parent) ? control : parent;
}

void RuleEditorGestureSection::refresh(bool hasConflict)
{
    const GestureRule rule = m_rule.get();
    const GestureKind kind = rule.gesture;
    const bool configured = isConfigured(kind);
    const bool draw = kind == GestureKind::anchorDraw;
    const bool counted = configured && usesFingerCount(kind);
    const bool edge = kind == GestureKind::edgeSlide;

    m_type->setCurrentIndex(int(gestureTypeChoiceIndexByKind[std::size_t(kind)]));
    rowOf(m_chooseType)->setVisible(!configured);

    rowOf(m_repetition)->setVisible(configured && repetitionCount(kind).has_value());
    m_repetition->showIndex(repetitionOf(rule) - 1);

    rowOf(m_corner)->setVisible(configured && draw);
    rowOf(m_pattern)->setVisible(configured && draw);
    rowOf(m_drawHowTo)->setVisible(configured && draw);
    m_corner->setCurrentIndex(rule.anchorCorner ? int(*rule.anchorCorner) + 1 : 0);
    m_pattern->setCurrentIndex(rule.drawPattern ? int(*rule.drawPattern) + 1 : 0);

    rowOf(m_fingers)->setVisible(counted);
    int fingersIndex = rule.fingerCount ? -1 : 0;
    for (std::size_t index = 0; index < fingerCounts.size(); ++index) {
        if (rule.fingerCount == fingerCounts[index])
            fingersIndex = int(index) + 1;
    }
    m_fingers->setCurrentIndex(fingersIndex);
    rowOf(m_edge)->setVisible(counted && edge);
    m_edge->showIndex(int(rule.resolvedEdgeSlideSide()));
    rowOf(m_gestureHelp)->setVisible(counted);
    m_gestureHelp->setText(RuleEdits::gestureHelp(kind));
    rowOf(m_limitedEdge)->setVisible(counted && edge && rule.fingerCount.value_or(0) >= 4);

    rowOf(m_tipTapHelp)->setVisible(configured && !draw && !counted);
    m_tipTapHelp->setText(RuleEdits::tipTapHelp(kind));

    rowOf(m_clash)->setVisible(hasConflict);
    m_clash->setContent(m_clash->title(), m_clash->detail(), m_clash->systemImage(), AppTheme::red(palette()));
    const auto warning = SystemGestureWarningChecker::warning(rule);
    rowOf(m_systemWarning)->setVisible(warning.has_value());
    if (warning)
        m_systemWarning->setWarning(*warning);
    box()->update();
}

void RuleEditorGestureSection::edit(const std::function<void(GestureRule&)>& change)
{
    GestureRule rule = m_rule.get();
    change(rule);
    m_rule.set(rule);
}

void RuleEditorGestureSection::chooseType(int index)
{
    if (index < 0 || index >= int(allGestureTypeChoices.size()))
        return;
    const GestureRule rule = m_rule.get();
    const GestureTypeChoice choice = allGestureTypeChoices[std::size_t(index)];
    // Picking the type already shown is no edit: applying it again would
    // reset what the type keeps, such as an edge slide's action.
    if (choice == gestureTypeChoice(rule.gesture))
        return;
    m_rule.set(RuleEdits::applyingGestureType(rule, choice, repetitionOf(rule)));
}

void RuleEditorGestureSection::chooseRepetition(int index)
{
    const GestureRule rule = m_rule.get();
    if (index + 1 == repetitionOf(rule))
        return;
    m_rule.set(RuleEdits::applyingGestureType(rule, gestureTypeChoice(rule.gesture), index + 1));
}

void RuleEditorGestureSection::chooseCorner(int index)
{
    edit([index](GestureRule& rule) {
        rule.anchorCorner = index > 0 ? std::optional(allAnchorCorners[std::size_t(index - 1)]) : std::nullopt;
    });
}

void RuleEditorGestureSection::choosePattern(int index)
{
    edit([index](GestureRule& rule) {
        rule.drawPattern = index > 0 ? std::optional(allDrawPatterns[std::size_t(index - 1)]) : std::nullopt;
    });
}

void RuleEditorGestureSection::chooseFingers(int index)
{
    edit([index](GestureRule& rule) {
        rule.fingerCount = index > 0 ? std::optional<std::int64_t>(fingerCounts[std::size_t(index - 1)]) : std::nullopt;
    });
}

void RuleEditorGestureSection::chooseEdge(int index)
{
    if (index < 0 || index >= int(allEdgeSlideSides.size()))
        return;
    edit([index](GestureRule& rule) { rule.edgeSlideSide = allEdgeSlideSides[std::size_t(index)]; });
}

} // namespace korvanta
