// The stored rule list as any bytes: decoded rule by rule, every reader run
// on what was read, and what is written back reads as the same list, with
// every unreadable rule kept byte for byte in its place.
#include "fuzz_input.h"
#include "model/gesture_conflict_checker.h"
#include "model/gesture_kind.h"
#include "model/rule_list_codec.h"
#include "model/system_gesture_warning_checker.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = decodeRuleList(bytes);
    if (!decoded)
        return 0;
    const QList<GestureRule>* rules = &decoded->rules;
    for (const UnreadableRule& kept : decoded->unreadable) {
        FUZZ_REQUIRE(!kept.reason.isEmpty());
        FUZZ_REQUIRE(kept.position >= 0 && kept.position <= rules->size());
        FUZZ_REQUIRE(kept.storedNumber >= 1);
    }

    for (const GestureRule& rule : *rules) {
        rule.isReady();
        rule.resolvedEdgeSlideSide();
        rule.shouldShowActionCue();
        if (const auto message = rule.resolvedVisualCueMessage())
            FUZZ_REQUIRE(!message->trimmed().isEmpty());
        title(rule.gesture);
        SystemGestureWarningChecker::warning(rule);
        const GestureAction& action = rule.action;
        action.isConfigured();
        action.summary();
        action.resolvedCustomCueLabel();
        action.keyboardCueLabel();
        for (const QString& argument : action.resolvedApplicationArguments())
            FUZZ_REQUIRE(!argument.isEmpty());
        qHash(rule);
    }
    for (const QUuid& id : GestureConflictChecker::conflictingRuleIDs(*rules)) {
        FUZZ_REQUIRE(std::any_of(rules->begin(), rules->end(), [&](const GestureRule& rule) { return rule.id == id; }));
    }

    const QByteArray written = encodeRuleList(*rules, decoded->unreadable);
    const auto reread = decodeRuleList(written);
    FUZZ_REQUIRE(reread);
    FUZZ_REQUIRE(*reread == *decoded);
    FUZZ_REQUIRE(encodeRuleList(reread->rules, reread->unreadable) == written);

    // Fewer readable rules after an edit: every unreadable one is still written.
    const QList<GestureRule> fewer = rules->mid(0, rules->size() / 2);
    const auto edited = decodeRuleList(encodeRuleList(fewer, decoded->unreadable));
    FUZZ_REQUIRE(edited);
    FUZZ_REQUIRE(edited->rules == fewer);
    FUZZ_REQUIRE(edited->unreadable.size() == decoded->unreadable.size());
    for (qsizetype i = 0; i < edited->unreadable.size(); ++i)
        FUZZ_REQUIRE(edited->unreadable[i].json == decoded->unreadable[i].json);
    return 0;
}
