// The stored rule list as any bytes: decoded all or nothing, every reader run
// on what was read, and what is written back reads as the same list.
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
    const auto rules = decodeRuleList(bytes);
    if (!rules)
        return 0;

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

    const QByteArray written = encodeRuleList(*rules);
    const auto reread = decodeRuleList(written);
    FUZZ_REQUIRE(reread);
    FUZZ_REQUIRE(*reread == *rules);
    FUZZ_REQUIRE(encodeRuleList(*reread) == written);
    return 0;
}
