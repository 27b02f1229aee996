#include "platform/panel/x_panel_appearance.h"

#include "platform/x11/shared_x_connection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

namespace korvanta {

namespace {

// The tray is another client: it gets this long to answer.
constexpr std::chrono::milliseconds trayTimeout{200};

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
constexpr const char* colorSchemeKey = "color-scheme";

// The value inside however many variants the portal wrapped it in.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

XPanelAppearance::XPanelAppearance(SharedXConnection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                QString::fromLatin1(settingsInterface), QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    readColorScheme();
}

std::optional<QColor> XPanelAppearance::trayForeground()
{
    XConnection* x = m_connection.get();
    if (!x)
        return std::nullopt;
    const auto deadline = XConnection::deadlineAfter(trayTimeout);
    const int screen = 0;
    const auto selection = x->atom("_NET_SYSTEM_TRAY_S" + std::to_string(screen), deadline);
    const auto colours = x->atom("_NET_SYSTEM_TRAY_COLORS", deadline);
    if (!selection || !colours)
        return std::nullopt;
    const auto owner = x->reply<xcb_get_selection_owner_reply_t>(xcb_get_selection_owner(x->get(), *selection),
                                                                 deadline);
    if (!owner || owner->owner == XCB_NONE)
        return std::nullopt;
    const auto property = x->reply<xcb_get_property_reply_t>(
        xcb_get_property(x->get(), 0, owner->owner, *colours, XCB_ATOM_CARDINAL, 0, 12), deadline);
    if (!property)
        return std::nullopt;
    return trayForegroundFrom(property->format, property->type, xcb_get_property_value(property.get()),
                              xcb_get_property_value_length(property.get()));
}

std::optional<QColor> XPanelAppearance::trayForegroundFrom(std::uint8_t format, std::uint32_t type,
                                                           const void* values, int length)
{
    // Twelve 32-bit values: the red, green and blue on 16 bits of the
    // foreground, then of the error, warning and success colours. Anything
    // shorter or of another form is not the value the tray protocol defines.
    constexpr int items = 12;
    if (format != 32 || type != XCB_ATOM_CARDINAL || !values || length < items * int(sizeof(std::uint32_t)))
        return std::nullopt;
    std::uint32_t rgb[3];
    std::memcpy(rgb, values, sizeof(rgb));
    const auto channel = [](std::uint32_t value) { return int(std::min<std::uint32_t>(value, 0xffff) >> 8); };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

std::optional<bool> XPanelAppearance::prefersDarkFromColorScheme(const QVariant& value)
{
    bool isNumber = false;
    const uint scheme = unwrapped(value).toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (scheme == 1)
        return true;
    if (scheme == 2)
        return false;
    return std::nullopt;
}

void XPanelAppearance::readColorScheme()
{
    QDBusMessage read = QDBusMessage::createMethodCall(QString::fromLatin1(portalService),
                                                       QString::fromLatin1(portalPath),
                                                       QString::fromLatin1(settingsInterface), QStringLiteral("Read"));
    read << QString::fromLatin1(appearanceNamespace) << QString::fromLatin1(colorSchemeKey);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariant> reply = *call;
        if (reply.isError())
            return;
        const auto prefersDark = prefersDarkFromColorScheme(reply.value());
        if (prefersDark == m_prefersDark)
            return;
        m_prefersDark = prefersDark;
        emit preferenceChanged();
    });
}

void XPanelAppearance::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group != QLatin1String(appearanceNamespace) || key != QLatin1String(colorSchemeKey))
        return;
    const auto prefersDark = prefersDarkFromColorScheme(value.variant());
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    emit preferenceChanged();
}

} // namespace korvanta
