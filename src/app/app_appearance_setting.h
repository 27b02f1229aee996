#pragma once

#include "app/app_appearance.h"

#include <QObject>

namespace korvanta {

class UserDefaults;

// The user's choice of appearance for the configuration window, kept in the
// defaults under `storageKey` as the raw value. The settings page writes it
// and the window follows each change. Main thread.
class AppAppearanceSetting final : public QObject {
    Q_OBJECT
    Q_PROPERTY(korvanta::AppAppearance appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)

public:
    static constexpr const char* storageKey = "appAppearance.v1";

    // The stored choice; absent, not a text, or any text other than the exact
    // raw values reads as `system`.
    static AppAppearance read(const UserDefaults& defaults);

    // Reads the stored choice once; `defaults` must outlive the setting.
    explicit AppAppearanceSetting(UserDefaults& defaults, QObject* parent = nullptr);

    AppAppearance appearance() const { return m_appearance; }

    // Stores the choice at once.
    void setAppearance(AppAppearance appearance);

signals:
    void appearanceChanged(korvanta::AppAppearance appearance);

private:
    UserDefaults& m_defaults;
    AppAppearance m_appearance = AppAppearance::system;
};

} // namespace korvanta
