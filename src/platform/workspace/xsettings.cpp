#include "platform/workspace/xsettings.h"

#include "platform/x11/x_connection.h"

#include <QtEndian>

namespace korvanta::XSettings {

namespace {

constexpr std::uint8_t typeInteger = 0;
constexpr std::uint8_t typeString = 1;
constexpr std::uint8_t typeColor = 2;

qsizetype padded(qsizetype length)
{
    return (length + 3) & ~qsizetype(3);
}

} // namespace

std::optional<std::int32_t> integer(const QByteArray& data, const QString& name)
{
    if (data.size() < 12)
        return std::nullopt;
    // The publisher writes in its own byte order and names it in the first byte.
    const bool bigEndian = data[0] == 'B';
    auto card16 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<std::uint16_t>(data.constData() + at)
                         : qFromLittleEndian<std::uint16_t>(data.constData() + at);
    };
    auto card32 = [&](qsizetype at) {
        return bigEndian ? qFromBigEndian<std::uint32_t>(data.constData() + at)
                         : qFromLittleEndian<std::uint32_t>(data.constData() + at);
    };
    const QByteArray wanted = name.toUtf8();
    const std::uint32_t count = card32(8);
    qsizetype at = 12;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 4 > data.size())
            return std::nullopt;
        const auto type = static_cast<std::uint8_t>(data[at]);
        const qsizetype nameLength = card16(at + 2);
        const qsizetype nameAt = at + 4;
        at = nameAt + padded(nameLength) + 4; // the name, then the last-change serial
        if (at > data.size())
            return std::nullopt;
        const bool matches = QByteArrayView(data.constData() + nameAt, nameLength) == wanted;
        switch (type) {
        case typeInteger:
            if (at + 4 > data.size())
                return std::nullopt;
            if (matches)
                return static_cast<std::int32_t>(card32(at));
            at += 4;
            break;
        case typeString:
            if (at + 4 > data.size())
                return std::nullopt;
            at += 4 + padded(card32(at));
            break;
        case typeColor:
            at += 8;
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> read(XConnection& x, std::chrono::steady_clock::time_point deadline)
{
    // Screen 0: the one this program's windows use.
    const auto selection = x.atom("_XSETTINGS_S0", deadline);
    const auto property = x.atom("_XSETTINGS_SETTINGS", deadline);
    if (!selection || !property)
        return std::nullopt;
    auto owner = x.reply<xcb_get_selection_owner_reply_t>(xcb_get_selection_owner(x.get(), *selection), deadline);
    if (!owner || owner->owner == XCB_NONE)
        return std::nullopt;
    auto settings = x.reply<xcb_get_property_reply_t>(
        xcb_get_property(x.get(), 0, owner->owner, *property, *property, 0, 65536), deadline);
    if (!settings || settings->format != 8)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(settings.get())),
                      xcb_get_property_value_length(settings.get()));
}

} // namespace korvanta::XSettings
