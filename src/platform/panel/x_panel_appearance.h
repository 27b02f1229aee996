#pragma once

#include "platform/panel/panel_appearance.h"

#include <QDBusVariant>
#include <QObject>

#include <cstdint>

namespace korvanta {

class SharedXConnection;

// The panel's appearance on the X desktop: the foreground colour of the
// `_NET_SYSTEM_TRAY_COLORS` property that the tray (the owner of the system
// tray selection) may set, read afresh at each question within a short
// deadline; and the colour-scheme preference of the freedesktop settings
// portal, read once without waiting and kept up to date by its change
// signal. Main thread.
class XPanelAppearance final : public QObject, public PanelAppearance {
    Q_OBJECT

public:
    explicit XPanelAppearance(SharedXConnection& connection, QObject* parent = nullptr);

    std::optional<QColor> trayForeground() override;
    std::optional<bool> prefersDark() override { return m_prefersDark; }

    // The foreground of a `_NET_SYSTEM_TRAY_COLORS` value as the tray set it,
    // `length` bytes of `format`-bit items of `type`; none for any value
    // that is not twelve or more 32-bit cardinals.
    static std::optional<QColor> trayForegroundFrom(std::uint8_t format, std::uint32_t type, const void* values,
                                                    int length);

    // The portal's "color-scheme" value: 1 prefers dark, 2 prefers light,
    // anything else none.
    static std::optional<bool> prefersDarkFromColorScheme(const QVariant& value);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

signals:
    // The desktop's preference changed.
    void preferenceChanged();

private:
    void readColorScheme();

    SharedXConnection& m_connection;
    std::optional<bool> m_prefersDark;
};

} // namespace korvanta
