#include "app/app_appearance.h"

#include "model/to_qstring.h"

namespace korvanta {

std::optional<NamedAppearance> namedAppearance(AppAppearance appearance)
{
    const std::string_view name = entryOf(appearance).appearanceName;
    if (name.empty())
        return std::nullopt;
    return NamedAppearance::named(toQString(name));
}

} // namespace korvanta
