#pragma once

#include "model/common_mac_shortcut.h"
#include "ui/action_binding.h"

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;
class QWidget;

namespace korvanta {

class GroupedFormBox;

// The editor of a keyboard-shortcut action: a menu of preset shortcuts, the
// key, and the five modifiers. It writes only the key code and the
// modifiers, each change at once through the action's binding.
class KeyboardShortcutEditor final : public QObject {
    Q_OBJECT

public:
    // Adds its three rows to `box`.
    KeyboardShortcutEditor(ActionBinding action, GroupedFormBox* box, QObject* parent = nullptr);

    void setVisible(bool visible);
    void refresh();

    // Writes the preset's key, then its modifiers in place of the old ones.
    void applyPreset(const CommonMacShortcut& preset);

    QToolButton* presetButton() const { return m_presetButton; }
    QMenu* presetMenu() const { return m_presetMenu; }
    QComboBox* keyPicker() const { return m_key; }
    // In the order of ShortcutKey::modifierOrder: Ctrl, Alt, Shift, Super, Fn.
    const std::array<QCheckBox*, 5>& modifierToggles() const { return m_modifiers; }

private:
    void buildPresetMenu();
    void chooseKey(int index);
    void toggleModifier(ShortcutModifiers flag, bool on);

    ActionBinding m_action;
    QWidget* m_presetRow;
    QWidget* m_keyRow;
    QWidget* m_modifierRow;
    QToolButton* m_presetButton;
    QMenu* m_presetMenu;
    QComboBox* m_key;
    std::array<QCheckBox*, 5> m_modifiers{};
};

} // namespace korvanta
