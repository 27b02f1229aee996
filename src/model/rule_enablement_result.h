#pragma once

namespace korvanta {

// The outcome of enabling rules.
enum class RuleEnablementResult {
    // The list was changed and saved.
    changed,
    // Nothing to do: an id not in the list, the same state, or nothing to enable.
    unchanged,
    // The rule is not complete enough to run and stays disabled.
    ruleNotReady,
};

} // namespace korvanta
