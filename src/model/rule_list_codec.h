#pragma once

#include "model/gesture_rule.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace korvanta {

// A stored rule this version cannot read, as a newer version may write one:
// kept exactly as it was stored, written back in its place, never run.
struct UnreadableRule {
    // The rule's JSON text, byte for byte as stored.
    QByteArray json;
    // What could not be read, for the user.
    QString reason;
    // How many readable rules come before it in the list.
    qsizetype position = 0;
    // Its place in the stored list, from 1, counting every rule.
    qsizetype storedNumber = 0;

    bool operator==(const UnreadableRule&) const = default;
};

struct DecodedRuleList {
    QList<GestureRule> rules;
    QList<UnreadableRule> unreadable;

    bool operator==(const DecodedRuleList&) const = default;
};

// The stored form of the rule list: UTF-8 JSON, one array of rule objects in
// list order. Absent optional fields are left out, never written as null.
QByteArray encodeRuleList(const QList<GestureRule>& rules);
// The same, with the rules that could not be read written back as they were
// stored, each after as many readable rules as came before it (or at the end
// when fewer are left).
QByteArray encodeRuleList(const QList<GestureRule>& rules, const QList<UnreadableRule>& unreadable);

// Rule by rule: a rule with one unreadable value (a wrong JSON type, a
// fraction for an integer, a raw value this version does not know or in
// another letter case, a missing or null required key, a key code outside
// 0 to 65535) is kept aside as an unreadable rule, and the others are read.
// Values of the right type are taken as they are, however odd. None only
// when the bytes are no JSON array at all.
std::optional<DecodedRuleList> decodeRuleList(const QByteArray& bytes);

} // namespace korvanta
