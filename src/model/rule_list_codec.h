#pragma once

#include "model/gesture_rule.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace korvanta {

// The stored form of the rule list: UTF-8 JSON, one array of rule objects in
// list order. Absent optional fields are left out, never written as null.
QByteArray encodeRuleList(const QList<GestureRule>& rules);

// All or nothing: one unreadable value anywhere (a wrong JSON type, a
// fraction for an integer, a raw value in another letter case, a missing or
// null required key, a key code outside 0 to 65535) rejects the whole list.
// Values of the right type are taken as they are, however odd.
std::optional<QList<GestureRule>> decodeRuleList(const QByteArray& bytes);

} // namespace korvanta
