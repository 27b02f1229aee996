#pragma once

#include <QString>

#include <string_view>

namespace korvanta {

// The tables hold their texts as UTF-8 views; the user-facing API speaks QString.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace korvanta
