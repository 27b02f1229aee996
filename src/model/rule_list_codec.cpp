#include "model/rule_list_codec.h"

#include "model/to_qstring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cstdint>
#include <limits>
#include <string>

namespace korvanta {

namespace {

QJsonValue rawValueJson(std::string_view raw)
{
    return QJsonValue(toQString(raw));
}

QJsonObject encodeAction(const GestureAction& action)
{
    QJsonObject object;
    object.insert(u"kind", rawValueJson(rawValue(action.kind)));
    if (action.keyCode)
        object.insert(u"keyCode", static_cast<qint64>(*action.keyCode));
    object.insert(u"modifiers", static_cast<qint64>(action.modifiers.rawValue));
    object.insert(u"value", action.value);
    if (action.applicationArguments)
        object.insert(u"applicationArguments", QJsonArray::fromStringList(*action.applicationArguments));
    if (action.customCueLabel)
        object.insert(u"customCueLabel", *action.customCueLabel);
    if (action.shellCommandAcknowledged)
        object.insert(u"shellCommandAcknowledged", *action.shellCommandAcknowledged);
    return object;
}

QJsonObject encodeRule(const GestureRule& rule)
{
    QJsonObject object;
    object.insert(u"id", rule.id.toString(QUuid::WithoutBraces).toUpper());
    object.insert(u"name", rule.name);
    object.insert(u"isEnabled", rule.isEnabled);
    if (rule.fingerCount)
        object.insert(u"fingerCount", qint64{*rule.fingerCount});
    object.insert(u"gesture", rawValueJson(rawValue(rule.gesture)));
    if (rule.edgeSlideSide)
        object.insert(u"edgeSlideSide", rawValueJson(rawValue(*rule.edgeSlideSide)));
    if (rule.anchorCorner)
        object.insert(u"anchorCorner", rawValueJson(rawValue(*rule.anchorCorner)));
    if (rule.drawPattern)
        object.insert(u"drawPattern", rawValueJson(rawValue(*rule.drawPattern)));
    object.insert(u"action", encodeAction(rule.action));
    if (rule.showsActionCue)
        object.insert(u"showsActionCue", *rule.showsActionCue);
    return object;
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Only the canonical 8-4-4-4-12 form, in either case; QUuid itself would
// also take braces and other spellings.
std::optional<QUuid> canonicalUuid(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != u'-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

template <typename E>
using FromRawValue = std::optional<E> (*)(std::string_view);

// Reads the keys of one JSON object; the first unreadable value marks the
// whole list as unreadable, and the caller stops there.
class ObjectReader {
public:
    explicit ObjectReader(const QJsonObject& object) : m_object(object) {}

    bool failed() const { return m_failed; }

    QString requiredString(std::string_view key)
    {
        return readString(required(key)).value_or(QString());
    }

    std::optional<QString> optionalString(std::string_view key)
    {
        const auto value = optional(key);
        return value ? readString(*value) : std::nullopt;
    }

    bool requiredBool(std::string_view key)
    {
        return readBool(required(key)).value_or(false);
    }

    std::optional<bool> optionalBool(std::string_view key)
    {
        const auto value = optional(key);
        return value ? readBool(*value) : std::nullopt;
    }

    std::int64_t requiredInteger(std::string_view key, std::int64_t minimum, std::int64_t maximum)
    {
        return readInteger(required(key), minimum, maximum).value_or(0);
    }

    std::optional<std::int64_t> optionalInteger(std::string_view key, std::int64_t minimum, std::int64_t maximum)
    {
        const auto value = optional(key);
        return value ? readInteger(*value, minimum, maximum) : std::nullopt;
    }

    template <typename E>
    E requiredEnum(std::string_view key, FromRawValue<E> fromRawValue, E fallback)
    {
        return readEnum(required(key), fromRawValue).value_or(fallback);
    }

    template <typename E>
    std::optional<E> optionalEnum(std::string_view key, FromRawValue<E> fromRawValue)
    {
        const auto value = optional(key);
        return value ? readEnum(*value, fromRawValue) : std::nullopt;
    }

    QJsonObject requiredObject(std::string_view key)
    {
        const QJsonValue value = required(key);
        if (!value.isObject())
            fail();
        return value.toObject();
    }

    std::optional<QStringList> optionalStringList(std::string_view key)
    {
        const auto value = optional(key);
        if (!value)
            return std::nullopt;
        if (!value->isArray()) {
            fail();
            return std::nullopt;
        }
        QStringList strings;
        for (const QJsonValue& element : value->toArray()) {
            if (!element.isString()) {
                fail();
                return std::nullopt;
            }
            strings.append(element.toString());
        }
        return strings;
    }

private:
    // Missing and null alike fail a required key.
    QJsonValue required(std::string_view key)
    {
        const QJsonValue value = m_object.value(toQString(key));
        if (value.isUndefined() || value.isNull())
            fail();
        return value;
    }

    // Missing and null alike read as absent.
    std::optional<QJsonValue> optional(std::string_view key) const
    {
        const QJsonValue value = m_object.value(toQString(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return value;
    }

    std::optional<QString> readString(const QJsonValue& value)
    {
        if (!value.isString()) {
            fail();
            return std::nullopt;
        }
        return value.toString();
    }

    std::optional<bool> readBool(const QJsonValue& value)
    {
        if (!value.isBool()) {
            fail();
            return std::nullopt;
        }
        return value.toBool();
    }

    // JSON numbers carry no integer type of their own: a whole number written
    // as 1.0 is the integer 1, while 1.5 is no integer at all.
    std::optional<std::int64_t> readInteger(const QJsonValue& value, std::int64_t minimum, std::int64_t maximum)
    {
        const qint64 whole = value.toInteger(0);
        if (!value.isDouble() || whole != value.toInteger(1) || whole < minimum || whole > maximum) {
            fail();
            return std::nullopt;
        }
        return whole;
    }

    template <typename E>
    std::optional<E> readEnum(const QJsonValue& value, FromRawValue<E> fromRawValue)
    {
        const auto text = readString(value);
        if (!text)
            return std::nullopt;
        const std::string raw = text->toStdString();
        const std::optional<E> result = fromRawValue(raw);
        if (!result)
            fail();
        return result;
    }

    void fail() { m_failed = true; }

    const QJsonObject& m_object;
    bool m_failed = false;
};

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

std::optional<GestureAction> decodeAction(const QJsonObject& object)
{
    ObjectReader reader(object);
    GestureAction action;
    action.kind = reader.requiredEnum("kind", actionKindFromRawValue, ActionKind::unconfigured);
    if (const auto keyCode = reader.optionalInteger("keyCode", 0, std::numeric_limits<std::uint16_t>::max()))
        action.keyCode = static_cast<std::uint16_t>(*keyCode);
    action.modifiers = ShortcutModifiers{reader.requiredInteger("modifiers", int64Min, int64Max)};
    action.value = reader.requiredString("value");
    action.applicationArguments = reader.optionalStringList("applicationArguments");
    action.customCueLabel = reader.optionalString("customCueLabel");
    action.shellCommandAcknowledged = reader.optionalBool("shellCommandAcknowledged");
    if (reader.failed())
        return std::nullopt;
    return action;
}

std::optional<GestureRule> decodeRule(const QJsonObject& object)
{
    ObjectReader reader(object);
    GestureRule rule;
    const auto id = canonicalUuid(reader.requiredString("id"));
    if (!id)
        return std::nullopt;
    rule.id = *id;
    rule.name = reader.requiredString("name");
    rule.isEnabled = reader.requiredBool("isEnabled");
    rule.fingerCount = reader.optionalInteger("fingerCount", int64Min, int64Max);
    rule.gesture = reader.requiredEnum("gesture", gestureKindFromRawValue, GestureKind::unconfigured);
    rule.edgeSlideSide = reader.optionalEnum("edgeSlideSide", edgeSlideSideFromRawValue);
    rule.anchorCorner = reader.optionalEnum("anchorCorner", anchorCornerFromRawValue);
    rule.drawPattern = reader.optionalEnum("drawPattern", drawPatternFromRawValue);
    const QJsonObject actionObject = reader.requiredObject("action");
    rule.showsActionCue = reader.optionalBool("showsActionCue");
    if (reader.failed())
        return std::nullopt;
    const auto action = decodeAction(actionObject);
    if (!action)
        return std::nullopt;
    rule.action = *action;
    return rule;
}

} // namespace

QByteArray encodeRuleList(const QList<GestureRule>& rules)
{
    QJsonArray array;
    for (const GestureRule& rule : rules)
        array.append(encodeRule(rule));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<GestureRule>> decodeRuleList(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<GestureRule> rules;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        auto rule = decodeRule(element.toObject());
        if (!rule)
            return std::nullopt;
        rules.append(std::move(*rule));
    }
    return rules;
}

} // namespace korvanta
