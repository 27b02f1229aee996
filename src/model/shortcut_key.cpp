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

QString label(std::uint16_t keyCode, ShortcutModifiers modifiers)
{
    QString text;
    if (modifiers.contains(ShortcutModifiers::function))
        text += u"fn";
    if (modifiers.contains(ShortcutModifiers::control))
        text += u"\u2303";
    if (modifiers.contains(ShortcutModifiers::option))
        text += u"\u2325";
    if (modifiers.contains(ShortcutModifiers::shift))
        text += u"\u21E7";
    if (modifiers.contains(ShortcutModifiers::command))
        text += u"\u2318";
    return text + name(keyCode);
}

} // namespace korvanta::ShortcutKey
