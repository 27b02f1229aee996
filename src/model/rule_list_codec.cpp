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
#include <variant>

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

QString quoted(std::string_view key)
{
    return QStringLiteral("\u201c%1\u201d").arg(toQString(key));
}

// Reads the keys of one JSON object; the first unreadable value makes the
// rule unreadable, and says why.
class ObjectReader {
public:
    explicit ObjectReader(const QJsonObject& object) : m_object(object) {}

    bool failed() const { return m_reason.has_value(); }
    const std::optional<QString>& reason() const { return m_reason; }

    QString requiredString(std::string_view key)
    {
        return readString(key, required(key)).value_or(QString());
    }

    std::optional<QString> optionalString(std::string_view key)
    {
        const auto value = optional(key);
        return value ? readString(key, *value) : std::nullopt;
    }

    bool requiredBool(std::string_view key)
    {
        return readBool(key, required(key)).value_or(false);
    }

    std::optional<bool> optionalBool(std::string_view key)
    {
        const auto value = optional(key);
        return value ? readBool(key, *value) : std::nullopt;
    }

    std::int64_t requiredInteger(std::string_view key, std::int64_t minimum, std::int64_t maximum)
    {
        return readInteger(key, required(key), minimum, maximum).value_or(0);
    }

    std::optional<std::int64_t> optionalInteger(std::string_view key, std::int64_t minimum, std::int64_t maximum)
    {
        const auto value = optional(key);
        return value ? readInteger(key, *value, minimum, maximum) : std::nullopt;
    }

    // `what` names the enumeration for the user: "gesture", "action kind".
    template <typename E>
    E requiredEnum(std::string_view key, const char* what, FromRawValue<E> fromRawValue, E fallback)
    {
        return readEnum(key, what, required(key), fromRawValue).value_or(fallback);
    }

    template <typename E>
    std::optional<E> optionalEnum(std::string_view key, const char* what, FromRawValue<E> fromRawValue)
    {
        const auto value = optional(key);
        return value ? readEnum(key, what, *value, fromRawValue) : std::nullopt;
    }

    QJsonObject requiredObject(std::string_view key)
    {
        const QJsonValue value = required(key);
        if (!value.isObject())
            fail(key, "is not an object");
        return value.toObject();
    }

    std::optional<QStringList> optionalStringList(std::string_view key)
    {
        const auto value = optional(key);
        if (!value)
            return std::nullopt;
        if (!value->isArray()) {
            fail(key, "is not a list of texts");
            return std::nullopt;
        }
        QStringList strings;
        for (const QJsonValue& element : value->toArray()) {
            if (!element.isString()) {
                fail(key, "is not a list of texts");
                return std::nullopt;
            }
            strings.append(element.toString());
        }
        return strings;
    }

    void fail(const QString& reason)
    {
        if (!m_reason)
            m_reason = reason;
    }

private:
    // Missing and null alike fail a required key.
    QJsonValue required(std::string_view key)
    {
        const QJsonValue value = m_object.value(toQString(key));
        if (value.isUndefined() || value.isNull())
            fail(key, "is missing");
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

    std::optional<QString> readString(std::string_view key, const QJsonValue& value)
    {
        if (!value.isString()) {
            fail(key, "is not a text");
            return std::nullopt;
        }
        return value.toString();
    }

    std::optional<bool> readBool(std::string_view key, const QJsonValue& value)
    {
        if (!value.isBool()) {
            fail(key, "is not true or false");
            return std::nullopt;
        }
        return value.toBool();
    }

    // JSON numbers carry no integer type of their own: a whole number written
    // as 1.0 is the integer 1, while 1.5 is no integer at all.
    std::optional<std::int64_t> readInteger(std::string_view key, const QJsonValue& value, std::int64_t minimum,
                                            std::int64_t maximum)
    {
        const qint64 whole = value.toInteger(0);
        if (!value.isDouble() || whole != value.toInteger(1) || whole < minimum || whole > maximum) {
            fail(key, "is not a whole number in range");
            return std::nullopt;
        }
        return whole;
    }

    template <typename E>
    std::optional<E> readEnum(std::string_view key, const char* what, const QJsonValue& value,
                              FromRawValue<E> fromRawValue)
    {
        const auto text = readString(key, value);
        if (!text)
            return std::nullopt;
        const std::string raw = text->toStdString();
        const std::optional<E> result = fromRawValue(raw);
        if (!result)
            fail(QStringLiteral("unknown %1 \u201c%2\u201d").arg(QLatin1String(what), *text));
        return result;
    }

    void fail(std::string_view key, const char* problem)
    {
        fail(QStringLiteral("%1 %2").arg(quoted(key), QLatin1String(problem)));
    }

    const QJsonObject& m_object;
    std::optional<QString> m_reason;
};

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

using Decoded = std::variant<GestureRule, QString>;

// The action, or why it cannot be read.
std::variant<GestureAction, QString> decodeAction(const QJsonObject& object)
{
    ObjectReader reader(object);
    GestureAction action;
    action.kind = reader.requiredEnum("kind", "action kind", actionKindFromRawValue, ActionKind::unconfigured);
    if (const auto keyCode = reader.optionalInteger("keyCode", 0, std::numeric_limits<std::uint16_t>::max()))
        action.keyCode = static_cast<std::uint16_t>(*keyCode);
    action.modifiers = ShortcutModifiers{reader.requiredInteger("modifiers", int64Min, int64Max)};
    action.value = reader.requiredString("value");
    action.applicationArguments = reader.optionalStringList("applicationArguments");
    action.customCueLabel = reader.optionalString("customCueLabel");
    action.shellCommandAcknowledged = reader.optionalBool("shellCommandAcknowledged");
    if (reader.reason())
        return *reader.reason();
    return action;
}

// The rule, or why it cannot be read.
Decoded decodeRule(const QJsonValue& element)
{
    if (!element.isObject())
        return QStringLiteral("it is not a rule");
    const QJsonObject object = element.toObject();
    ObjectReader reader(object);
    GestureRule rule;
    const QString idText = reader.requiredString("id");
    if (reader.failed())
        return *reader.reason();
    const auto id = canonicalUuid(idText);
    if (!id)
        return QStringLiteral("%1 is not a rule identifier").arg(quoted("id"));
    rule.id = *id;
    rule.name = reader.requiredString("name");
    rule.isEnabled = reader.requiredBool("isEnabled");
    rule.fingerCount = reader.optionalInteger("fingerCount", int64Min, int64Max);
    rule.gesture = reader.requiredEnum("gesture", "gesture", gestureKindFromRawValue, GestureKind::unconfigured);
    rule.edgeSlideSide = reader.optionalEnum("edgeSlideSide", "edge", edgeSlideSideFromRawValue);
    rule.anchorCorner = reader.optionalEnum("anchorCorner", "corner", anchorCornerFromRawValue);
    rule.drawPattern = reader.optionalEnum("drawPattern", "draw pattern", drawPatternFromRawValue);
    const QJsonObject actionObject = reader.requiredObject("action");
    rule.showsActionCue = reader.optionalBool("showsActionCue");
    if (reader.reason())
        return *reader.reason();
    auto action = decodeAction(actionObject);
    if (auto* reason = std::get_if<QString>(&action))
        return *reason;
    rule.action = std::get<GestureAction>(std::move(action));
    return rule;
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes of each element of a JSON array that the parser has accepted,
// exactly as they stand; none when the text holds anything this simple
// reading does not expect, and the caller then writes the parsed values.
std::optional<QList<QByteArray>> elementTexts(const QByteArray& bytes)
{
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    const auto skipSpace = [&] {
        while (i < n && isJsonSpace(bytes[i]))
            ++i;
    };
    skipSpace();
    if (i >= n || bytes[i] != '[')
        return std::nullopt;
    ++i;
    QList<QByteArray> elements;
    skipSpace();
    if (i < n && bytes[i] == ']')
        return elements;
    while (i < n) {
        skipSpace();
        const qsizetype start = i;
        int depth = 0;
        bool inString = false;
        for (; i < n; ++i) {
            const char c = bytes[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        if (i >= n)
            return std::nullopt;
        qsizetype end = i;
        while (end > start && isJsonSpace(bytes[end - 1]))
            --end;
        elements.append(bytes.mid(start, end - start));
        if (bytes[i] == ']')
            return elements;
        ++i;
    }
    return std::nullopt;
}

} // namespace

QByteArray encodeRuleList(const QList<GestureRule>& rules)
{
    QJsonArray array;
    for (const GestureRule& rule : rules)
        array.append(encodeRule(rule));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray encodeRuleList(const QList<GestureRule>& rules, const QList<UnreadableRule>& unreadable)
{
    if (unreadable.isEmpty())
        return encodeRuleList(rules);
    QList<QByteArray> elements;
    auto kept = unreadable.begin();
    for (qsizetype i = 0; i <= rules.size(); ++i) {
        for (; kept != unreadable.end() && (kept->position <= i || i == rules.size()); ++kept)
            elements.append(kept->json);
        if (i < rules.size())
            elements.append(QJsonDocument(encodeRule(rules[i])).toJson(QJsonDocument::Compact));
    }
    return '[' + elements.join(',') + ']';
}

std::optional<DecodedRuleList> decodeRuleList(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    auto texts = elementTexts(bytes);
    if (texts && texts->size() != array.size())
        texts.reset();
    DecodedRuleList list;
    for (qsizetype i = 0; i < array.size(); ++i) {
        Decoded rule = decodeRule(array[i]);
        if (auto* readable = std::get_if<GestureRule>(&rule)) {
            list.rules.append(std::move(*readable));
            continue;
        }
        // Kept as stored where the text shows it, else as the parser read it.
        QByteArray json;
        if (texts) {
            json = texts->at(i);
        } else {
            const QByteArray wrapped = QJsonDocument(QJsonArray{array[i]}).toJson(QJsonDocument::Compact);
            json = wrapped.mid(1, wrapped.size() - 2);
        }
        list.unreadable.append({std::move(json), std::get<QString>(std::move(rule)), list.rules.size(), i + 1});
    }
    return list;
}

} // namespace korvanta
