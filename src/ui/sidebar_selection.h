#pragma once

#include <QHashFunctions>
#include <QUuid>

namespace korvanta {

// The page the configuration window shows and the sidebar row it highlights.
// Two gesture selections are equal when they name the same rule.
class SidebarSelection {
public:
    enum class Kind { overview, gesture, settings };

    static SidebarSelection overview() { return SidebarSelection(Kind::overview, {}); }
    static SidebarSelection gesture(const QUuid& ruleID) { return SidebarSelection(Kind::gesture, ruleID); }
    static SidebarSelection settings() { return SidebarSelection(Kind::settings, {}); }

    Kind kind() const { return m_kind; }
    // The null id unless this selects a rule.
    const QUuid& ruleID() const { return m_ruleID; }

    friend bool operator==(const SidebarSelection&, const SidebarSelection&) = default;

private:
    SidebarSelection(Kind kind, const QUuid& ruleID) : m_kind(kind), m_ruleID(ruleID) { }

    Kind m_kind;
    QUuid m_ruleID;
};

inline size_t qHash(const SidebarSelection& selection, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(selection.kind()), selection.ruleID());
}

} // namespace korvanta
