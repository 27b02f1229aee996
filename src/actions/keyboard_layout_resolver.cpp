#include "actions/keyboard_layout_resolver.h"

#include "platform/keyboard/keyboard_layout.h"

#include <QTextBoundaryFinder>

namespace korvanta::KeyboardLayoutResolver {

namespace {

// One user-perceived character: a letter with its combining marks counts
// once, as the user reads it.
bool isSingleCharacter(const QString& text)
{
    if (text.isEmpty())
        return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    return graphemes.toNextBoundary() == text.size();
}

} // namespace

std::uint16_t keyCode(const QString& name, std::uint16_t fallback, KeyboardLayout& layout)
{
    if (!isSingleCharacter(name))
        return fallback;
    const QString target = name.toLower();
    const auto characters = layout.unmodifiedCharacters();
    if (!characters)
        return fallback;
    for (std::uint16_t code = 0; code < characters->size(); ++code) {
        const QString& produced = (*characters)[code];
        if (!produced.isEmpty() && produced.toLower() == target)
            return code;
    }
    return fallback;
}

} // namespace korvanta::KeyboardLayoutResolver
