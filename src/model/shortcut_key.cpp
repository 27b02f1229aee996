#include "model/shortcut_key.h"

#include "model/to_qstring.h"

namespace korvanta::ShortcutKey {

QString name(std::uint16_t keyCode)
{
    for (const auto& choice : choices) {
        if (choice.keyCode == keyCode)
            return toQString(choice.name);
    }
    return QStringLiteral("Key %1").arg(keyCode);
}

QString modifierName(ShortcutModifiers member)
{
    for (std::size_t row = 0; row < modifierOrder.size(); ++row) {
        if (modifierOrder[row] == member)
            return toQString(modifierKeys[row].name);
    }
    return {};
}

QString label(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    const CGEventFlags flags = modifiers.cgFlags();
    QString text;
    for (const ModifierKey& key : modifierKeys) {
        if (flags & key.flag)
            text += toQString(key.name) + u'+';
    }
    return text + name(keyCode);
}

} // namespace korvanta::ShortcutKey
