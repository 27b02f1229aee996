#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace korvanta {

// The program's information dictionary (version, build number, update feed
// and key, test switches). The program's own is generated at build time;
// tests construct one from any dictionary, values of the wrong type included,
// since every reader checks the type it needs.
class AppBundle {
public:
    explicit AppBundle(QVariantMap information);

    // The dictionary embedded in this program.
    static const AppBundle& main();

    std::optional<QVariant> value(const QString& key) const;
    // The value only when it is of that type.
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<bool> boolValue(const QString& key) const;

    const QVariantMap& information() const { return m_information; }

private:
    QVariantMap m_information;
};

} // namespace korvanta
