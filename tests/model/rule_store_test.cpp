#include "model/rule_list_codec.h"
#include "model/rule_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace korvanta {
namespace {

const QString rulesKey = QStringLiteral("gestureRules.v1");
const QString unreadableKey = QStringLiteral("gestureRules.v1.unreadable");
// Put under the key behind the store's back: still there afterwards means
// the store wrote nothing.
const QByteArray untouched = "untouched";

GestureRule readyRule(const QString& name, bool enabled = false)
{
    GestureRule rule;
    rule.name = name;
    rule.isEnabled = enabled;
    rule.gesture = GestureKind::tipTapLeft;
    rule.action.kind = ActionKind::closeWindow;
    return rule;
}

GestureRule unreadyRule(const QString& name, bool enabled = false)
{
    GestureRule rule;
    rule.name = name;
    rule.isEnabled = enabled;
    rule.gesture = GestureKind::singleTap;
    return rule;
}

GestureRule shellRule(const QString& name, bool enabled, std::optional<bool> acknowledged)
{
    GestureRule rule = readyRule(name, enabled);
    rule.action.kind = ActionKind::shellCommand;
    rule.action.value = QStringLiteral("echo hi");
    rule.action.shellCommandAcknowledged = acknowledged;
    return rule;
}

QStringList namesOf(const QList<GestureRule>& rules)
{
    QStringList names;
    for (const GestureRule& rule : rules)
        names.append(rule.name);
    return names;
}

class RuleStoreTest : public ::testing::Test {
protected:
    UserDefaults& defaults() { return *m_defaults; }

    void storeList(const QList<GestureRule>& rules) { defaults().setData(rulesKey, encodeRuleList(rules)); }

    std::unique_ptr<RuleStore> makeStore() { return std::make_unique<RuleStore>(defaults()); }

    // A store holding `rules`, with the key then replaced by `untouched`.
    std::unique_ptr<RuleStore> storeWith(const QList<GestureRule>& rules)
    {
        storeList(rules);
        auto store = makeStore();
        EXPECT_EQ(store->rules(), rules);
        defaults().setData(rulesKey, untouched);
        return store;
    }

    bool wroteNothing() const { return m_defaults->dataValue(rulesKey) == untouched; }

    // What a fresh read of the domain file finds, so a write only held in
    // memory does not count.
    std::optional<QList<GestureRule>> storedOnDisk() const
    {
        const UserDefaults reread(m_defaults->domain(), m_directory.path());
        const auto bytes = reread.dataValue(rulesKey);
        const auto decoded = bytes ? decodeRuleList(*bytes) : std::nullopt;
        if (!decoded)
            return std::nullopt;
        return decoded->rules;
    }

    std::optional<QByteArray> bytesOnDisk(const QString& key = rulesKey) const
    {
        return UserDefaults(m_defaults->domain(), m_directory.path()).dataValue(key);
    }

    QTemporaryDir m_directory;
    std::unique_ptr<UserDefaults> m_defaults =
        std::make_unique<UserDefaults>(QStringLiteral("com.velmor.korvanta"), m_directory.path());
};

TEST_F(RuleStoreTest, NothingStoredGivesTheDefaultRuleAndWritesNothing)
{
    auto store = makeStore();
    EXPECT_EQ(store->rules(), QList<GestureRule>{GestureRule::recommendedDefault()});
    EXPECT_FALSE(defaults().contains(rulesKey));

    const QUuid added = store->addRule();
    EXPECT_EQ(store->rules().size(), 2);
    EXPECT_EQ(store->rules().last().id, added);
    EXPECT_EQ(store->rules().last().isEnabled, false);
    EXPECT_EQ(store->rules().last().gesture, GestureKind::unconfigured);
    EXPECT_EQ(storedOnDisk(), store->rules());
    EXPECT_FALSE(defaults().contains(unreadableKey));
}

TEST_F(RuleStoreTest, AValueOfAnotherTypeCountsAsAbsent)
{
    defaults().setString(rulesKey, QStringLiteral("[]"));
    auto store = makeStore();
    EXPECT_EQ(store->rules(), QList<GestureRule>{GestureRule::recommendedDefault()});
    EXPECT_EQ(defaults().stringValue(rulesKey), QStringLiteral("[]"));

    store->addRule();
    EXPECT_EQ(storedOnDisk(), store->rules());
    EXPECT_FALSE(defaults().contains(unreadableKey));
}

TEST_F(RuleStoreTest, ReadableListsLoadWithoutAWrite)
{
    // Valid lists in a form the writer would not produce: a rewrite would
    // change the bytes.
    const GestureRule rule = shellRule(QStringLiteral("Acknowledged"), true, true);
    QByteArray listWithSpaces = encodeRuleList({rule, shellRule(QStringLiteral("Off"), false, std::nullopt)});
    listWithSpaces.replace(",", " , ");
    const std::pair<const char*, QByteArray> rows[] = {
        {"empty list", "[ ]"},
        {"shell rules that may stay", listWithSpaces},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        defaults().setData(rulesKey, bytes);
        auto store = makeStore();
        EXPECT_EQ(store->rules(), decodeRuleList(bytes)->rules);
        EXPECT_EQ(defaults().dataValue(rulesKey), bytes);
    }
    defaults().setData(rulesKey, "[]");
    EXPECT_TRUE(makeStore()->rules().isEmpty());
}

TEST_F(RuleStoreTest, UnacknowledgedShellRulesAreSwitchedOffAndWrittenAtOnce)
{
    const QList<GestureRule> stored{
        shellRule(QStringLiteral("Unacknowledged"), true, std::nullopt),
        shellRule(QStringLiteral("Declined"), true, false),
        shellRule(QStringLiteral("Acknowledged"), true, true),
        unreadyRule(QStringLiteral("Enabled but not ready"), true),
    };
    storeList(stored);
    auto store = makeStore();
    QList<GestureRule> expected = stored;
    expected[0].isEnabled = false;
    expected[1].isEnabled = false;
    EXPECT_EQ(store->rules(), expected);
    EXPECT_EQ(storedOnDisk(), expected);
}

TEST_F(RuleStoreTest, AListUnreadableAsAWholeIsKeptAsideBeforeTheFirstWrite)
{
    const QByteArray damaged = R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Cut short",)";
    defaults().setData(rulesKey, damaged);
    auto store = makeStore();
    EXPECT_EQ(store->rules(), QList<GestureRule>{GestureRule::recommendedDefault()});
    EXPECT_EQ(store->unreadableListKey(), unreadableKey);
    // Loading writes nothing: the bytes stay where they were.
    EXPECT_EQ(defaults().dataValue(rulesKey), damaged);
    EXPECT_FALSE(defaults().contains(unreadableKey));

    const QUuid added = store->addRule();
    const auto written = storedOnDisk();
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 2);
    EXPECT_EQ(written->at(0), GestureRule::recommendedDefault());
    EXPECT_EQ(written->at(1).id, added);
    EXPECT_EQ(bytesOnDisk(unreadableKey), damaged);

    // Once: later writes leave the kept copy alone.
    defaults().remove(unreadableKey);
    store->disableAllRules();
    EXPECT_FALSE(defaults().contains(unreadableKey));
    EXPECT_FALSE(storedOnDisk()->at(0).isEnabled);
}

TEST_F(RuleStoreTest, ALaterUnreadableListNeverReplacesAnEarlierKeptCopy)
{
    const QByteArray first = "not a list";
    const QByteArray second = "[{\"cut\":";
    const QString secondKey = unreadableKey + QStringLiteral(".2");
    defaults().setData(rulesKey, first);
    makeStore()->addRule();
    ASSERT_EQ(bytesOnDisk(unreadableKey), first);

    defaults().setData(rulesKey, second);
    auto store = makeStore();
    EXPECT_EQ(store->unreadableListKey(), secondKey);
    store->addRule();
    EXPECT_EQ(bytesOnDisk(unreadableKey), first);
    EXPECT_EQ(bytesOnDisk(secondKey), second);

    // The same bytes again are kept already, and take no third key.
    defaults().setData(rulesKey, first);
    store = makeStore();
    EXPECT_EQ(store->unreadableListKey(), unreadableKey);
    store->addRule();
    EXPECT_EQ(bytesOnDisk(unreadableKey), first);
    EXPECT_FALSE(defaults().contains(unreadableKey + QStringLiteral(".3")));
}

// The stored text of one rule, as the writer writes it.
QByteArray ruleText(const GestureRule& rule)
{
    return encodeRuleList({rule}).mid(1).chopped(1);
}

TEST_F(RuleStoreTest, UnreadableRulesAreKeptAsStoredNeverRunAndSurviveEverySave)
{
    const GestureRule a = readyRule(QStringLiteral("A"), true);
    const GestureRule b = readyRule(QStringLiteral("B"));
    const GestureRule c = readyRule(QStringLiteral("C"), true);
    // A readable rule whose text one row damages.
    const QByteArray good = ruleText(readyRule(QStringLiteral("Damaged")));
    const auto damaged = [&good](const char* from, const char* to) {
        return QByteArray(good).replace(from, to);
    };
    struct Row {
        const char* name;
        QByteArray first;
        QByteArray second;
        const char* firstReason;
        const char* secondReason;
    };
    const Row rows[] = {
        {"unknown action kind", damaged("closeWindow", "sendEmail"), damaged("closeWindow", "lockScreen"),
         "unknown action kind \u201csendEmail\u201d", "unknown action kind \u201clockScreen\u201d"},
        {"unknown gesture", damaged("tipTapLeft", "pinch"), damaged("tipTapLeft", "TipTapLeft"),
         "unknown gesture \u201cpinch\u201d", "unknown gesture \u201cTipTapLeft\u201d"},
        {"missing fields", damaged(",\"name\":\"Damaged\"", ""), damaged("\"modifiers\":0,", ""),
         "\u201cname\u201d is missing", "\u201cmodifiers\u201d is missing"},
        {"wrong types", damaged("\"isEnabled\":false", "\"isEnabled\":\"no\""),
         damaged("\"value\":\"\"", "\"value\":7"),
         "\u201cisEnabled\u201d is not true or false", "\u201cvalue\u201d is not a text"},
        {"a mix", damaged("tipTapLeft", "pinch"), "{\"kind\": \"folder\", \"rules\": []}",
         "unknown gesture \u201cpinch\u201d", "\u201cid\u201d is missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray stored = "[" + ruleText(a) + "," + row.first + "," + ruleText(b) + "," + row.second + ","
            + ruleText(c) + "]";
        defaults().setData(rulesKey, stored);
        auto store = makeStore();

        EXPECT_EQ(namesOf(store->rules()), (QStringList{"A", "B", "C"}));
        ASSERT_EQ(store->unreadableRules().size(), 2);
        EXPECT_EQ(store->unreadableRules().at(0).json, row.first);
        EXPECT_EQ(store->unreadableRules().at(0).storedNumber, 2);
        EXPECT_EQ(store->unreadableRules().at(0).reason, QString::fromUtf8(row.firstReason));
        EXPECT_EQ(store->unreadableRules().at(1).json, row.second);
        EXPECT_EQ(store->unreadableRules().at(1).storedNumber, 4);
        EXPECT_EQ(store->unreadableRules().at(1).reason, QString::fromUtf8(row.secondReason));
        EXPECT_FALSE(store->unreadableListKey());
        EXPECT_EQ(bytesOnDisk(), stored);

        // A write that changes nothing gives back the stored list, unchanged.
        store->setRules(store->rules());
        EXPECT_EQ(bytesOnDisk(), stored);

        // Edits keep every unreadable rule where it stood among the others.
        store->setRuleEnabled(store->rules().at(1).id, true);
        store->moveRules({2}, 0);
        const QUuid added = store->addRule();
        store->deleteRules({a.id});
        store->disableAllRules();
        const auto onDisk = bytesOnDisk();
        ASSERT_TRUE(onDisk);
        EXPECT_TRUE(onDisk->contains("," + row.first + ",")) << onDisk->toStdString();
        EXPECT_TRUE(onDisk->contains("," + row.second + ",")) << onDisk->toStdString();

        auto reopened = makeStore();
        EXPECT_EQ(namesOf(reopened->rules()), (QStringList{"C", "B", ""}));
        EXPECT_EQ(reopened->rules().last().id, added);
        EXPECT_EQ(reopened->unreadableRules().size(), 2);
        EXPECT_FALSE(defaults().contains(unreadableKey));
    }
}

TEST_F(RuleStoreTest, EveryAssignmentPublishesAndSaves)
{
    auto store = storeWith({readyRule("A"), readyRule("B")});
    QSignalSpy spy(store.get(), &RuleStore::rulesChanged);

    store->setRules(store->rules());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(wroteNothing());
    EXPECT_EQ(storedOnDisk(), store->rules());

    const QList<GestureRule> replaced{readyRule("C")};
    store->setProperty("rules", QVariant::fromValue(replaced));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<QList<GestureRule>>(), replaced);
    EXPECT_EQ(store->property("rules").value<QList<GestureRule>>(), replaced);
    EXPECT_EQ(storedOnDisk(), replaced);
}

TEST_F(RuleStoreTest, DeleteAlwaysWrites)
{
    GestureRule a = readyRule("A");
    GestureRule b = readyRule("B");
    GestureRule twin = readyRule("A twin");
    twin.id = a.id;
    auto store = storeWith({a, b, twin});
    QSignalSpy spy(store.get(), &RuleStore::rulesChanged);

    store->deleteRules({});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(wroteNothing());

    defaults().setData(rulesKey, untouched);
    store->deleteRules({QUuid::createUuid()});
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(wroteNothing());

    store->deleteRules({a.id});
    EXPECT_EQ(namesOf(store->rules()), QStringList{"B"});
    EXPECT_EQ(storedOnDisk(), store->rules());
}

TEST_F(RuleStoreTest, MoveLikeAListDrag)
{
    struct Row {
        const char* name;
        QSet<int> from;
        int to;
        std::optional<QStringList> order; // absent: nothing written
    };
    const Row rows[] = {
        {"first down past the second", {0}, 2, QStringList{"B", "A", "C", "D"}},
        {"last to the top", {3}, 0, QStringList{"D", "A", "B", "C"}},
        {"two to the end", {0, 2}, 4, QStringList{"B", "D", "A", "C"}},
        {"two to the top", {3, 1}, 0, QStringList{"B", "D", "A", "C"}},
        {"around themselves", {1, 3}, 2, QStringList{"A", "B", "D", "C"}},
        {"onto its own place", {1}, 1, std::nullopt},
        {"just past its own place", {1}, 2, std::nullopt},
        {"already at the end", {2, 3}, 4, std::nullopt},
        {"nothing to move", {}, 0, std::nullopt},
        {"an offset past the end", {4}, 0, std::nullopt},
        {"a valid offset with an invalid one", {0, 4}, 2, std::nullopt},
        {"a negative offset", {-1}, 2, std::nullopt},
        {"a destination past the end", {0}, 5, std::nullopt},
        {"a negative destination", {0}, -1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto store = storeWith({readyRule("A"), readyRule("B"), readyRule("C"), readyRule("D")});
        QSignalSpy spy(store.get(), &RuleStore::rulesChanged);
        store->moveRules(row.from, row.to);
        if (row.order) {
            EXPECT_EQ(namesOf(store->rules()), *row.order);
            EXPECT_EQ(spy.count(), 1);
            EXPECT_EQ(storedOnDisk(), store->rules());
        } else {
            EXPECT_EQ(namesOf(store->rules()), (QStringList{"A", "B", "C", "D"}));
            EXPECT_EQ(spy.count(), 0);
            EXPECT_TRUE(wroteNothing());
        }
    }
}

TEST_F(RuleStoreTest, SetRuleEnabled)
{
    const GestureRule ready = readyRule("Ready");
    const GestureRule readyOn = readyRule("Ready on", true);
    const GestureRule unready = unreadyRule("Unready");
    const GestureRule unreadyOn = unreadyRule("Unready on", true);
    GestureRule twin = readyRule("Twin of ready");
    twin.id = ready.id;

    struct Row {
        const char* name;
        QUuid id;
        bool enabled;
        RuleEnablementResult result;
        std::optional<QString> changedRule; // the one rule whose flag flips
    };
    const Row rows[] = {
        {"enable a ready rule", ready.id, true, RuleEnablementResult::changed, QStringLiteral("Ready")},
        {"disable an enabled rule", readyOn.id, false, RuleEnablementResult::changed, QStringLiteral("Ready on")},
        {"disable an enabled rule that is not ready", unreadyOn.id, false, RuleEnablementResult::changed,
         QStringLiteral("Unready on")},
        {"already enabled", readyOn.id, true, RuleEnablementResult::unchanged, std::nullopt},
        {"already disabled", ready.id, false, RuleEnablementResult::unchanged, std::nullopt},
        {"not ready", unready.id, true, RuleEnablementResult::ruleNotReady, std::nullopt},
        {"unknown id", QUuid::createUuid(), true, RuleEnablementResult::unchanged, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QList<GestureRule> before{ready, readyOn, unready, unreadyOn, twin};
        auto store = storeWith(before);
        EXPECT_EQ(store->setRuleEnabled(row.id, row.enabled), row.result);
        QList<GestureRule> expected = before;
        if (row.changedRule) {
            for (GestureRule& rule : expected) {
                if (rule.name == *row.changedRule)
                    rule.isEnabled = row.enabled;
            }
            EXPECT_EQ(storedOnDisk(), expected);
        } else {
            EXPECT_TRUE(wroteNothing());
        }
        EXPECT_EQ(store->rules(), expected);
    }
}

TEST_F(RuleStoreTest, EnableAndDisableAll)
{
    {
        SCOPED_TRACE("some ready rules are off");
        auto store = storeWith({readyRule("A"), unreadyRule("B"), readyRule("C", true), unreadyRule("D", true)});
        EXPECT_TRUE(store->canEnableAllRules());
        QSignalSpy spy(store.get(), &RuleStore::rulesChanged);
        EXPECT_EQ(store->enableAllRules(), RuleEnablementResult::changed);
        EXPECT_EQ(spy.count(), 1);
        QList<bool> flags;
        for (const GestureRule& rule : store->rules())
            flags.append(rule.isEnabled);
        // Rules that are not ready keep their flag, whichever it is.
        EXPECT_EQ(flags, (QList<bool>{true, false, true, true}));
        EXPECT_EQ(storedOnDisk(), store->rules());
        EXPECT_FALSE(store->canEnableAllRules());

        defaults().setData(rulesKey, untouched);
        EXPECT_EQ(store->enableAllRules(), RuleEnablementResult::unchanged);
        EXPECT_TRUE(wroteNothing());

        store->disableAllRules();
        EXPECT_EQ(spy.count(), 2);
        for (const GestureRule& rule : store->rules())
            EXPECT_FALSE(rule.isEnabled);
        EXPECT_EQ(storedOnDisk(), store->rules());

        defaults().setData(rulesKey, untouched);
        store->disableAllRules();
        EXPECT_EQ(spy.count(), 2);
        EXPECT_TRUE(wroteNothing());
    }
    {
        SCOPED_TRACE("nothing ready is off");
        auto store = storeWith({unreadyRule("A"), readyRule("B", true)});
        EXPECT_FALSE(store->canEnableAllRules());
        EXPECT_EQ(store->enableAllRules(), RuleEnablementResult::unchanged);
        EXPECT_TRUE(wroteNothing());
    }
    {
        SCOPED_TRACE("empty list");
        auto store = storeWith({});
        EXPECT_FALSE(store->canEnableAllRules());
        EXPECT_EQ(store->enableAllRules(), RuleEnablementResult::unchanged);
        store->disableAllRules();
        EXPECT_TRUE(wroteNothing());
    }
}

TEST_F(RuleStoreTest, BindingEditsTheRuleByItsId)
{
    const GestureRule a = readyRule("A");
    GestureRule b = readyRule("B");
    GestureRule twin = readyRule("Twin of A");
    twin.id = a.id;
    auto store = storeWith({a, b, twin});

    EXPECT_FALSE(store->binding(QUuid::createUuid()));
    const auto binding = store->binding(a.id);
    ASSERT_TRUE(binding);
    EXPECT_EQ(binding->get(), a);

    // The binding follows its rule when the list is reordered.
    store->moveRules({0}, 3);
    ASSERT_EQ(namesOf(store->rules()), (QStringList{"B", "Twin of A", "A"}));
    EXPECT_EQ(binding->get(), twin);

    GestureRule edited = binding->get();
    edited.name = QStringLiteral("Edited");
    binding->set(edited);
    EXPECT_EQ(namesOf(store->rules()), (QStringList{"B", "Edited", "A"}));
    EXPECT_EQ(storedOnDisk(), store->rules());

    // Saved even when nothing changed.
    defaults().setData(rulesKey, untouched);
    QSignalSpy spy(store.get(), &RuleStore::rulesChanged);
    binding->set(binding->get());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(wroteNothing());

    // An edit that leaves an enabled rule incomplete switches it off.
    GestureRule incomplete = binding->get();
    incomplete.isEnabled = true;
    incomplete.action = GestureAction{};
    binding->set(incomplete);
    incomplete.isEnabled = false;
    EXPECT_EQ(store->rules().at(1), incomplete);

    GestureRule complete = readyRule("Complete", true);
    complete.id = a.id;
    binding->set(complete);
    EXPECT_EQ(store->rules().at(1), complete);
    EXPECT_EQ(storedOnDisk(), store->rules());
}

TEST_F(RuleStoreTest, StaleBindingsDoNothing)
{
    const GestureRule a = readyRule("A");
    auto store = storeWith({a, readyRule("B")});
    const auto binding = store->binding(a.id);
    ASSERT_TRUE(binding);

    store->deleteRules({a.id});
    defaults().setData(rulesKey, untouched);
    QSignalSpy spy(store.get(), &RuleStore::rulesChanged);
    EXPECT_EQ(binding->get(), GestureRule::recommendedDefault());
    binding->set(a);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(wroteNothing());
    EXPECT_EQ(namesOf(store->rules()), QStringList{"B"});

    const auto survivor = store->binding(store->rules().first().id);
    ASSERT_TRUE(survivor);
    store.reset();
    EXPECT_EQ(survivor->get(), GestureRule::recommendedDefault());
    survivor->set(a);
    EXPECT_TRUE(wroteNothing());
}

} // namespace
} // namespace korvanta
