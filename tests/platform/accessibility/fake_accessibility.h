#pragma once

#include "platform/accessibility/accessibility.h"

#include <functional>
#include <string>
#include <vector>

namespace korvanta {

// An element tree that a test builds attribute by attribute. Reads of
// anything not set fail with attributeUnsupported, actions not set with
// actionUnsupported. Every request is recorded with the time-out it carried,
// and `onRequest` runs before each one (to move a virtual clock, or to
// change the tree under the caller's feet).
class FakeAccessibility final : public Accessibility {
public:
    struct Request {
        AccessibilityElement element;
        std::string name; // attribute or action
        bool isAction = false;
        double messagingTimeout = 0;
    };

    void setAttribute(const AccessibilityElement& element, std::string name, AttributeResult result);
    void setAction(const AccessibilityElement& element, std::string action,
                   std::optional<AccessibilityError> result = std::nullopt);

    bool isTrusted() override { return trusted; }
    std::optional<ProcessId> frontmostApplication() override;
    AccessibilityElement applicationElement(ProcessId processId) override;
    bool setMessagingTimeout(AccessibilityElement& element, double seconds) override;
    AttributeResult attribute(const AccessibilityElement& element, std::string_view name) override;
    std::optional<AccessibilityError> performAction(const AccessibilityElement& element,
                                                    std::string_view action) override;

    bool trusted = true;
    std::optional<ProcessId> frontmost;
    bool acceptsTimeouts = true;
    std::function<void(const Request&)> onRequest;

    std::vector<Request> requests;
    int frontmostReads = 0;
    std::vector<double> timeoutsSet;

    // The actions performed, in order.
    std::vector<Request> performed() const;

private:
    struct Entry {
        AccessibilityElement element;
        std::string name;
        bool isAction = false;
        AttributeResult attribute;
        std::optional<AccessibilityError> actionResult;
    };
    const Entry* find(const AccessibilityElement& element, std::string_view name, bool isAction) const;

    std::vector<Entry> m_entries;
};

} // namespace korvanta
