#include "model/rule_list_codec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <limits>
#include <map>
#include <string>
#include <tuple>

namespace korvanta {
namespace {

QJsonArray parsedArray(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_TRUE(document.isArray());
    return document.array();
}

QSet<QString> keysOf(const QJsonObject& object)
{
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

TEST(RuleListCodec, DefaultRuleWritesOnlyTheRequiredKeys)
{
    const GestureRule rule;
    const QByteArray bytes = encodeRuleList({rule});
    EXPECT_FALSE(bytes.contains(' '));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_FALSE(bytes.contains("null"));

    const QJsonArray array = parsedArray(bytes);
    ASSERT_EQ(array.size(), 1);
    const QJsonObject object = array.first().toObject();
    EXPECT_EQ(keysOf(object), (QSet<QString>{"id", "name", "isEnabled", "gesture", "action"}));
    const QString id = object.value("id").toString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_EQ(QUuid::fromString(id), rule.id);
    EXPECT_EQ(object.value("name"), QJsonValue(""));
    EXPECT_EQ(object.value("isEnabled"), QJsonValue(false));
    EXPECT_EQ(object.value("gesture"), QJsonValue("unconfigured"));

    const QJsonObject action = object.value("action").toObject();
    EXPECT_EQ(keysOf(action), (QSet<QString>{"kind", "modifiers", "value"}));
    EXPECT_EQ(action.value("kind"), QJsonValue("unconfigured"));
    EXPECT_TRUE(action.value("modifiers").isDouble());
    EXPECT_EQ(action.value("modifiers").toInteger(-1), 0);
    EXPECT_EQ(action.value("value"), QJsonValue(""));

    EXPECT_EQ(encodeRuleList({}), QByteArray("[]"));
    EXPECT_EQ(decodeRuleList("[]"), DecodedRuleList{});
}

GestureRule fullRule()
{
    GestureRule rule;
    rule.name = QStringLiteral("Caf\u00e9 / \"quoted\"");
    rule.isEnabled = true;
    rule.fingerCount = 12;
    rule.gesture = GestureKind::anchorDraw;
    rule.edgeSlideSide = EdgeSlideSide::right;
    rule.anchorCorner = AnchorCorner::bottomLeft;
    rule.drawPattern = DrawPattern::circleCounterclockwise;
    rule.action.kind = ActionKind::launchApplication;
    rule.action.keyCode = 65535;
    rule.action.modifiers = ShortcutModifiers{32 | 1};
    rule.action.value = QStringLiteral("/usr/bin/app");
    rule.action.applicationArguments = QStringList{};
    rule.action.customCueLabel = QStringLiteral("");
    rule.action.shellCommandAcknowledged = false;
    rule.showsActionCue = false;
    return rule;
}

TEST(RuleListCodec, EveryFieldRoundTrips)
{
    GestureRule second = fullRule();
    second.action.applicationArguments = QStringList{"-a", "", " "};
    second.fingerCount = 0;
    // Beyond what a double holds exactly: the number must not pass through one.
    second.action.modifiers = ShortcutModifiers{(std::int64_t{1} << 53) + 1};
    GestureRule manyFingers = fullRule();
    manyFingers.fingerCount = (std::int64_t{1} << 53) + 1;
    const QList<GestureRule> rules{fullRule(), second, GestureRule::recommendedDefault(), manyFingers};

    const QByteArray bytes = encodeRuleList(rules);
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_TRUE(bytes.contains("\"keyCode\":65535,"));
    EXPECT_TRUE(bytes.contains("\"modifiers\":33,"));
    EXPECT_TRUE(bytes.contains("\"modifiers\":9007199254740993,"));
    EXPECT_TRUE(bytes.contains("\"fingerCount\":12,"));
    EXPECT_TRUE(bytes.contains("\"fingerCount\":9007199254740993,"));
    const QJsonArray array = parsedArray(bytes);
    ASSERT_EQ(array.size(), 4);
    const QJsonObject object = array.first().toObject();
    EXPECT_EQ(keysOf(object), (QSet<QString>{"id", "name", "isEnabled", "fingerCount", "gesture", "edgeSlideSide",
                                             "anchorCorner", "drawPattern", "action", "showsActionCue"}));
    EXPECT_EQ(keysOf(object.value("action").toObject()),
              (QSet<QString>{"kind", "keyCode", "modifiers", "value", "applicationArguments", "customCueLabel",
                             "shellCommandAcknowledged"}));
    EXPECT_EQ(object.value("action").toObject().value("applicationArguments"), QJsonValue(QJsonArray{}));
    EXPECT_EQ(object.value("action").toObject().value("modifiers").toInteger(), 33);
    EXPECT_EQ(object.value("showsActionCue"), QJsonValue(false));

    EXPECT_EQ(decodeRuleList(bytes), (DecodedRuleList{rules, {}}));
}

// A valid two-rule list whose second rule (or its action) one row changes.
// A field set to "" is left out; any other text is the key's JSON as written.
using Fields = std::map<std::string, std::string>;

std::string objectText(Fields fields, const Fields& changes)
{
    for (const auto& [key, json] : changes)
        fields[key] = json;
    std::string text = "{";
    for (const auto& [key, json] : fields) {
        if (json.empty())
            continue;
        if (text.size() > 1)
            text += ",";
        text += "\"" + key + "\":" + json;
    }
    return text + "}";
}

QByteArray listText(const Fields& ruleChanges, const Fields& actionChanges)
{
    const Fields action{{"kind", R"("keyboardShortcut")"}, {"keyCode", "8"}, {"modifiers", "1"}, {"value", R"("")"}};
    const Fields rule{{"id", R"("6F9619FF-8B86-D011-B42D-00C04FC964FF")"},
                      {"name", R"("Copy")"},
                      {"isEnabled", "true"},
                      {"fingerCount", "3"},
                      {"gesture", R"("singleTap")"}};
    Fields second = rule;
    second["id"] = R"("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9")";
    second["action"] = objectText(action, actionChanges);
    Fields first = rule;
    first["action"] = objectText(action, {});
    return QByteArray::fromStdString("[" + objectText(first, {}) + "," + objectText(second, ruleChanges) + "]");
}

TEST(RuleListCodec, AcceptedVariations)
{
    struct Row {
        const char* name;
        Fields rule;
        Fields action;
        std::function<void(const GestureRule&)> check;
    };
    const Row rows[] = {
        {"unchanged", {}, {}, [](const GestureRule& r) { EXPECT_EQ(r.fingerCount, 3); }},
        {"lower-case id", {{"id", R"("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9")"}}, {},
         [](const GestureRule& r) { EXPECT_EQ(r.id, QUuid::fromString(u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9")); }},
        {"mixed-case id", {{"id", R"("0a1B2c3D-4e5F-6071-8293-A4b5C6d7E8f9")"}}, {},
         [](const GestureRule& r) { EXPECT_EQ(r.id, QUuid::fromString(u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9")); }},
        {"whole number written with a fraction part", {{"fingerCount", "4.0"}}, {{"keyCode", "9.0"}},
         [](const GestureRule& r) {
             EXPECT_EQ(r.fingerCount, 4);
             EXPECT_EQ(r.action.keyCode, 9);
         }},
        {"null finger count is absent", {{"fingerCount", "null"}}, {},
         [](const GestureRule& r) { EXPECT_FALSE(r.fingerCount); }},
        {"missing finger count is absent", {{"fingerCount", ""}}, {},
         [](const GestureRule& r) { EXPECT_FALSE(r.fingerCount); }},
        {"null optionals are absent",
         {{"edgeSlideSide", "null"}, {"anchorCorner", "null"}, {"drawPattern", "null"}, {"showsActionCue", "null"}},
         {{"keyCode", "null"}, {"applicationArguments", "null"}, {"customCueLabel", "null"},
          {"shellCommandAcknowledged", "null"}},
         [](const GestureRule& r) {
             EXPECT_FALSE(r.edgeSlideSide);
             EXPECT_FALSE(r.showsActionCue);
             EXPECT_FALSE(r.action.keyCode);
             EXPECT_FALSE(r.action.applicationArguments);
             EXPECT_FALSE(r.action.shellCommandAcknowledged);
         }},
        {"unknown keys are ignored", {{"color", R"({"r":1})"}}, {{"extra", "[null]"}},
         [](const GestureRule& r) { EXPECT_EQ(r.name, QStringLiteral("Copy")); }},
        {"odd values of the right type", {{"fingerCount", "0"}, {"isEnabled", "true"}, {"gesture", R"("anchorDraw")"}},
         {{"modifiers", "-1"}, {"kind", R"("unconfigured")"}},
         [](const GestureRule& r) {
             EXPECT_EQ(r.fingerCount, 0);
             EXPECT_TRUE(r.isEnabled);
             EXPECT_FALSE(r.isReady());
             EXPECT_EQ(r.action.modifiers.rawValue, -1);
         }},
        {"finger counts of any 64-bit size", {{"fingerCount", "1099511627776"}}, {},
         [](const GestureRule& r) { EXPECT_EQ(r.fingerCount, std::int64_t{1} << 40); }},
        {"largest finger count", {{"fingerCount", "9223372036854775807"}}, {},
         [](const GestureRule& r) { EXPECT_EQ(r.fingerCount, std::numeric_limits<std::int64_t>::max()); }},
        {"key code limits", {}, {{"keyCode", "65535"}},
         [](const GestureRule& r) { EXPECT_EQ(r.action.keyCode, 65535); }},
        {"key code zero", {}, {{"keyCode", "0"}}, [](const GestureRule& r) { EXPECT_EQ(r.action.keyCode, 0); }},
        {"escaped strings", {{"name", R"("a\/b \u00e9\n")"}}, {{"applicationArguments", R"(["x\/y",""])"}},
         [](const GestureRule& r) {
             EXPECT_EQ(r.name, QStringLiteral("a/b \u00e9\n"));
             EXPECT_EQ(r.action.applicationArguments, (QStringList{"x/y", ""}));
         }},
        {"every enumeration", {{"edgeSlideSide", R"("both")"}, {"anchorCorner", R"("topRight")"},
                               {"drawPattern", R"("lShape")"}, {"showsActionCue", "true"}},
         {{"kind", R"("shellCommand")"}, {"shellCommandAcknowledged", "true"}, {"customCueLabel", R"(" Hi ")"}},
         [](const GestureRule& r) {
             EXPECT_EQ(r.edgeSlideSide, EdgeSlideSide::both);
             EXPECT_EQ(r.anchorCorner, AnchorCorner::topRight);
             EXPECT_EQ(r.drawPattern, DrawPattern::lShape);
             EXPECT_EQ(r.showsActionCue, true);
             EXPECT_EQ(r.action.kind, ActionKind::shellCommand);
             EXPECT_EQ(r.action.shellCommandAcknowledged, true);
             EXPECT_EQ(r.action.customCueLabel, QStringLiteral(" Hi "));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = listText(row.rule, row.action);
        const auto decoded = decodeRuleList(bytes);
        ASSERT_TRUE(decoded) << bytes.toStdString();
        EXPECT_TRUE(decoded->unreadable.isEmpty());
        const QList<GestureRule>& rules = decoded->rules;
        ASSERT_EQ(rules.size(), 2);
        EXPECT_EQ(rules.at(0).name, QStringLiteral("Copy"));
        row.check(rules.at(1));
    }
}

TEST(RuleListCodec, ARuleWithOneUnreadableValueIsKeptAsStoredAndTheOthersAreRead)
{
    struct Row {
        const char* name;
        Fields rule;
        Fields action;
        // What the user is told, where the row checks it.
        const char* reason = nullptr;
    };
    const Row rows[] = {
        {"name null", {{"name", "null"}}, {}, "\u201cname\u201d is missing"},
        {"name missing", {{"name", ""}}, {}, "\u201cname\u201d is missing"},
        {"name a number", {{"name", "1"}}, {}, "\u201cname\u201d is not a text"},
        {"id missing", {{"id", ""}}, {}},
        {"id with braces", {{"id", R"("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}")"}}, {}},
        {"id without hyphens", {{"id", R"("0A1B2C3D4E5F60718293A4B5C6D7E8F9")"}}, {}},
        {"id one digit short", {{"id", R"("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F")"}}, {}},
        {"id with a non-hex digit", {{"id", R"("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG")"}}, {}},
        {"id hyphens misplaced", {{"id", R"("0A1B2C3-D4E5F-6071-8293-A4B5C6D7E8F9")"}}, {}},
        {"id a number", {{"id", "12"}}, {}},
        {"isEnabled a string", {{"isEnabled", R"("true")"}}, {}, "\u201cisEnabled\u201d is not true or false"},
        {"isEnabled a number", {{"isEnabled", "1"}}, {}},
        {"isEnabled null", {{"isEnabled", "null"}}, {}},
        {"finger count a fraction", {{"fingerCount", "1.5"}}, {}},
        {"finger count a string", {{"fingerCount", R"("3")"}}, {}},
        {"finger count a Boolean", {{"fingerCount", "true"}}, {}},
        {"finger count beyond 64 bits", {{"fingerCount", "9223372036854775808"}}, {}},
        {"gesture in another letter case", {{"gesture", R"("SingleTap")"}}, {}},
        {"gesture unknown", {{"gesture", R"("quadrupleTap")"}}, {}, "unknown gesture \u201cquadrupleTap\u201d"},
        {"gesture missing", {{"gesture", ""}}, {}},
        {"gesture null", {{"gesture", "null"}}, {}},
        {"edge side in another letter case", {{"edgeSlideSide", R"("Left")"}}, {}},
        {"corner unknown", {{"anchorCorner", R"("middle")"}}, {}},
        {"pattern in another letter case", {{"drawPattern", R"("lineup")"}}, {}},
        {"shows cue a number", {{"showsActionCue", "0"}}, {}},
        {"action missing", {{"action", ""}}, {}},
        {"action null", {{"action", "null"}}, {}},
        {"action an array", {{"action", "[]"}}, {}, "\u201caction\u201d is not an object"},
        {"action a string", {{"action", R"("middleClick")"}}, {}},
        {"kind in another letter case", {}, {{"kind", R"("OpenURL")"}}, "unknown action kind \u201cOpenURL\u201d"},
        {"kind of a newer version", {}, {{"kind", R"("sendEmail")"}}, "unknown action kind \u201csendEmail\u201d"},
        {"kind null", {}, {{"kind", "null"}}},
        {"kind missing", {}, {{"kind", ""}}},
        {"key code negative", {}, {{"keyCode", "-1"}}},
        {"key code above 65535", {}, {{"keyCode", "65536"}}, "\u201ckeyCode\u201d is not a whole number in range"},
        {"key code a fraction", {}, {{"keyCode", "8.5"}}},
        {"key code a string", {}, {{"keyCode", R"("8")"}}},
        {"modifiers an object", {}, {{"modifiers", R"({"rawValue":1})"}}},
        {"modifiers a fraction", {}, {{"modifiers", "0.5"}}},
        {"modifiers missing", {}, {{"modifiers", ""}}},
        {"modifiers null", {}, {{"modifiers", "null"}}},
        {"value null", {}, {{"value", "null"}}},
        {"value missing", {}, {{"value", ""}}},
        {"value a number", {}, {{"value", "0"}}},
        {"arguments a string", {}, {{"applicationArguments", R"("-a")"}}},
        {"arguments with a null", {}, {{"applicationArguments", R"(["-a",null])"}}},
        {"arguments with a number", {}, {{"applicationArguments", R"(["-a",1])"}}},
        {"cue label a number", {}, {{"customCueLabel", "5"}}},
        {"acknowledgement a string", {}, {{"shellCommandAcknowledged", R"("yes")"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = listText(row.rule, row.action);
        // The text is valid JSON: the value itself is what must be refused.
        ASSERT_TRUE(QJsonDocument::fromJson(bytes).isArray()) << bytes.toStdString();
        const auto decoded = decodeRuleList(bytes);
        ASSERT_TRUE(decoded) << bytes.toStdString();
        ASSERT_EQ(decoded->rules.size(), 1);
        EXPECT_EQ(decoded->rules.at(0).name, QStringLiteral("Copy"));
        ASSERT_EQ(decoded->unreadable.size(), 1);
        const UnreadableRule& kept = decoded->unreadable.at(0);
        EXPECT_EQ(kept.json, bytes.mid(bytes.indexOf("},{") + 2).chopped(1));
        EXPECT_EQ(kept.position, 1);
        EXPECT_EQ(kept.storedNumber, 2);
        EXPECT_FALSE(kept.reason.isEmpty());
        if (row.reason) {
            EXPECT_EQ(kept.reason, QString::fromUtf8(row.reason));
        }
        // Written back in its place, byte for byte.
        EXPECT_EQ(encodeRuleList(decoded->rules, decoded->unreadable), encodeRuleList(decoded->rules).chopped(1) + ","
                  + kept.json + "]");
    }
}

TEST(RuleListCodec, StoredListsWithUnreadableRulesRoundTripUnchanged)
{
    const QByteArray a = encodeRuleList({GestureRule::recommendedDefault()}).mid(1).chopped(1);
    const QByteArray b = encodeRuleList({fullRule()}).mid(1).chopped(1);
    // Unreadable rules as a newer or a damaged version may leave them, with
    // spacing and escapes the writer would not produce.
    const QByteArray newer = R"({ "id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "name": "Mail \/ me",)"
                             R"( "isEnabled": true, "gesture": "singleTap",)"
                             R"( "action": {"kind": "sendEmail", "modifiers": 0, "value": "a@b", "x": [1e2]} })";
    const QByteArray number = "12";
    const QByteArray list = "[\n1]";
    const QList<std::pair<const char*, QByteArray>> rows = {
        {"first and last", "[" + newer + "," + a + "," + b + "," + number + "]"},
        {"between", "[" + a + "," + newer + "," + list + "," + b + "]"},
        {"only unreadable", "[" + number + "," + newer + "]"},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        const auto decoded = decodeRuleList(bytes);
        ASSERT_TRUE(decoded) << bytes.toStdString();
        EXPECT_EQ(encodeRuleList(decoded->rules, decoded->unreadable), bytes);
        const auto reread = decodeRuleList(encodeRuleList(decoded->rules, decoded->unreadable));
        EXPECT_EQ(reread, decoded);
    }

    // With fewer readable rules than before, the rest go at the end, in order.
    const auto decoded = decodeRuleList("[" + a + "," + b + "," + newer + "," + number + "]");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(encodeRuleList({decoded->rules.at(1)}, decoded->unreadable), "[" + b + "," + newer + "," + number + "]");
    EXPECT_EQ(encodeRuleList({}, decoded->unreadable), "[" + newer + "," + number + "]");
}

TEST(RuleListCodec, NotAListOfRules)
{
    const QByteArray valid = listText({}, {});
    ASSERT_TRUE(decodeRuleList(valid));
    const std::pair<const char*, QByteArray> rows[] = {
        {"empty bytes", ""},
        {"not JSON", "gesture rules"},
        {"cut short", valid.left(valid.size() - 1)},
        {"trailing text", valid + "x"},
        {"an object", "{}"},
        {"a wrapped list", "{\"rules\":" + valid + "}"},
        {"a string", "\"[]\""},
        {"null", "null"},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeRuleList(bytes)) << bytes.toStdString();
    }

    // Elements that are no rule objects are unreadable rules, kept as stored.
    const QByteArray firstRule = valid.mid(1, valid.indexOf("},{"));
    const std::tuple<const char*, QByteArray, QByteArray> elements[] = {
        {"a number", "[1]", "1"},
        {"null", "[ null ]", "null"},
        {"a list", "[[]]", "[]"},
        {"a valid rule and a null", "[" + firstRule + ",null]", "null"},
    };
    for (const auto& [name, bytes, kept] : elements) {
        SCOPED_TRACE(name);
        const auto decoded = decodeRuleList(bytes);
        ASSERT_TRUE(decoded) << bytes.toStdString();
        ASSERT_EQ(decoded->unreadable.size(), 1);
        EXPECT_EQ(decoded->unreadable.at(0).json, kept);
        EXPECT_EQ(decoded->unreadable.at(0).reason, QStringLiteral("it is not a rule"));
    }
}

} // namespace
} // namespace korvanta
