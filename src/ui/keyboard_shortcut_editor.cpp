#include "ui/keyboard_shortcut_editor.h"

#include "app/menu_title.h"
#include "model/shortcut_key.h"
#include "model/to_qstring.h"
#include "ui/adaptive_grid.h"
#include "ui/button_style.h"
#include "ui/grouped_form_box.h"
#include "ui/label_with_symbol.h"
#include "ui/styled_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr int modifierCellWidth = 128; // points at least

} // namespace

KeyboardShortcutEditor::KeyboardShortcutEditor(ActionBinding action, GroupedFormBox* box, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_presetRow(new QWidget)
    , m_keyRow(nullptr)
    , m_modifierRow(new QWidget)
    , m_presetButton(new QToolButton(m_presetRow))
    , m_presetMenu(new QMenu(m_presetButton))
    , m_key(new QComboBox)
{
    auto* preset = new QHBoxLayout(m_presetRow);
    preset->setContentsMargins(0, 0, 0, 0);
    preset->addWidget(new LabelWithSymbol(QStringLiteral("keyboard"), QStringLiteral("Common shortcut"),
                          TextStyle::body, TextColour::primary, m_presetRow),
        1);
    m_presetButton->setText(QStringLiteral("Choose Preset"));
    ButtonStyle::setSymbol(*m_presetButton, QStringLiteral("chevron.down"));
    m_presetButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_presetButton->setLayoutDirection(Qt::RightToLeft);
    m_presetButton->setPopupMode(QToolButton::InstantPopup);
    m_presetButton->setMenu(m_presetMenu);
    // The chevron is the button's own mark of its menu.
    preset->addWidget(m_presetButton);
    // What the system offers can change between two openings of the menu.
    connect(m_presetMenu, &QMenu::aboutToShow, this, &KeyboardShortcutEditor::buildPresetMenu);
    box->addRow(m_presetRow);

    m_key->addItem(QStringLiteral("Choose a key…"));
    for (const ShortcutKeyChoice& choice : ShortcutKey::choices)
        m_key->addItem(toQString(choice.name), int(choice.keyCode));
    m_key->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_keyRow = box->addLabeledRow(QStringLiteral("Key"), m_key);
    connect(m_key, &QComboBox::activated, this, &KeyboardShortcutEditor::chooseKey);

    auto* modifiers = new QVBoxLayout(m_modifierRow);
    modifiers->setContentsMargins(0, 0, 0, 0);
    modifiers->setSpacing(8);
    modifiers->addWidget(new StyledLabel(QStringLiteral("Modifiers"), TextStyle::body, {}, TextColour::secondary,
        StyledLabel::Lines::wrap, m_modifierRow));
    auto* grid = new AdaptiveGrid(modifierCellWidth, 8, m_modifierRow);
    // The boxes name the modifiers as the summaries write them, in the same order.
    for (std::size_t index = 0; index < ShortcutKey::modifierOrder.size(); ++index) {
        const ShortcutModifiers flag = ShortcutKey::modifierOrder[index];
        auto* checkBox = new QCheckBox(ShortcutKey::modifierName(flag), grid);
        connect(checkBox, &QCheckBox::clicked, this, [this, flag](bool on) { toggleModifier(flag, on); });
        grid->addWidget(checkBox);
        m_modifiers[index] = checkBox;
    }
    modifiers->addWidget(grid);
    box->addRow(m_modifierRow);
    refresh();
}

void KeyboardShortcutEditor::setVisible(bool visible)
{
    m_presetRow->setVisible(visible);
    m_keyRow->setVisible(visible);
    m_modifierRow->setVisible(visible);
}

void KeyboardShortcutEditor::refresh()
{
    const GestureAction action = m_action.get();
    // A key outside the offered ones (written by another program) selects no row.
    m_key->setCurrentIndex(action.keyCode ? m_key->findData(int(*action.keyCode)) : 0);
    for (std::size_t index = 0; index < ShortcutKey::modifierOrder.size(); ++index)
        m_modifiers[index]->setChecked(action.modifiers.contains(ShortcutKey::modifierOrder[index]));
}

void KeyboardShortcutEditor::buildPresetMenu()
{
    // clear() takes the actions away but leaves the submenus, its children.
    qDeleteAll(m_presetMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    m_presetMenu->clear();
    for (const std::string_view category : CommonMacShortcut::availableCategoryOrder()) {
        QMenu* submenu = m_presetMenu->addMenu(menuTitle(toQString(category)));
        for (const CommonMacShortcut& preset : CommonMacShortcut::all()) {
            if (preset.category != category || !preset.isAvailableOnCurrentSystem())
                continue;
            QAction* entry = submenu->addAction(menuTitle(toQString(preset.title) + QStringLiteral("  ") + preset.summary()));
            connect(entry, &QAction::triggered, this, [this, preset] { applyPreset(preset); });
        }
    }
}

void KeyboardShortcutEditor::applyPreset(const CommonMacShortcut& preset)
{
    GestureAction action = m_action.get();
    action.keyCode = preset.keyCode;
    m_action.set(action);
    action = m_action.get();
    action.modifiers = preset.modifiers;
    m_action.set(action);
}

void KeyboardShortcutEditor::chooseKey(int index)
{
    GestureAction action = m_action.get();
    const QVariant code = m_key->itemData(index);
    action.keyCode = code.isValid() ? std::optional<std::uint16_t>(std::uint16_t(code.toInt())) : std::nullopt;
    m_action.set(action);
}

void KeyboardShortcutEditor::toggleModifier(ShortcutModifiers flag, bool on)
{
    GestureAction action = m_action.get();
    if (on)
        action.modifiers |= flag;
    else
        action.modifiers = ShortcutModifiers{action.modifiers.rawValue & ~flag.rawValue};
    m_action.set(action);
}

} // namespace korvanta
