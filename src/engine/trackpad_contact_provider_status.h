#pragma once

#include <QString>

#include <utility>

namespace korvanta {

// What a contact provider is doing. Statuses compare by case and, when
// unavailable, by the reason too.
class TrackpadContactProviderStatus {
public:
    enum class Kind { stopped, listening, unavailable };

    // A new provider is stopped.
    TrackpadContactProviderStatus() = default;

    static TrackpadContactProviderStatus stopped();
    static TrackpadContactProviderStatus listening();
    // `reason` is one sentence for the user saying why no frames can come.
    static TrackpadContactProviderStatus unavailable(QString reason);

    Kind kind() const { return m_kind; }
    // Empty unless unavailable.
    const QString& reason() const { return m_reason; }

    bool operator==(const TrackpadContactProviderStatus&) const = default;

private:
    TrackpadContactProviderStatus(Kind kind, QString reason) : m_kind(kind), m_reason(std::move(reason)) { }

    Kind m_kind = Kind::stopped;
    QString m_reason;
};

} // namespace korvanta
