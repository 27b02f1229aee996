#include "fake_accessibility.h"

#include <cmath>

namespace korvanta {

void FakeAccessibility::setAttribute(const AccessibilityElement& element, std::string name, AttributeResult result)
{
    std::erase_if(m_entries, [&](const Entry& e) { return !e.isAction && e.element == element && e.name == name; });
    m_entries.push_back({element, std::move(name), false, std::move(result), std::nullopt});
}

void FakeAccessibility::setAction(const AccessibilityElement& element, std::string action,
                                  std::optional<AccessibilityError> result)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.isAction && e.element == element && e.name == action; });
    m_entries.push_back({element, std::move(action), true, {}, result});
}

const FakeAccessibility::Entry* FakeAccessibility::find(const AccessibilityElement& element, std::string_view name,
                                                        bool isAction) const
{
    for (const Entry& entry : m_entries) {
        if (entry.isAction == isAction && entry.element == element && entry.name == name)
            return &entry;
    }
    return nullptr;
}

std::optional<ProcessId> FakeAccessibility::frontmostApplication()
{
    ++frontmostReads;
    return frontmost;
}

AccessibilityElement FakeAccessibility::applicationElement(ProcessId processId)
{
    return AccessibilityElement{AccessibilityElementKind::application, processId};
}

bool FakeAccessibility::setMessagingTimeout(AccessibilityElement& element, double seconds)
{
    timeoutsSet.push_back(seconds);
    if (!acceptsTimeouts || !std::isfinite(seconds) || seconds <= 0)
        return false;
    element.messagingTimeout = seconds;
    return true;
}

AttributeResult FakeAccessibility::attribute(const AccessibilityElement& element, std::string_view name)
{
    const Request request{element, std::string(name), false, element.messagingTimeout};
    requests.push_back(request);
    if (onRequest)
        onRequest(request);
    const Entry* entry = find(element, name, false);
    if (!entry)
        return AttributeResult::failure(AccessibilityError::attributeUnsupported);
    AttributeResult result = entry->attribute;
    // Elements read from an element carry its time-out, as the real layer's do.
    if (result.value) {
        if (auto* child = std::get_if<AccessibilityElement>(&*result.value))
            child->messagingTimeout = element.messagingTimeout;
        if (auto* children = std::get_if<std::vector<AccessibilityElement>>(&*result.value)) {
            for (auto& child : *children)
                child.messagingTimeout = element.messagingTimeout;
        }
    }
    return result;
}

std::optional<AccessibilityError> FakeAccessibility::performAction(const AccessibilityElement& element,
                                                                   std::string_view action)
{
    const Request request{element, std::string(action), true, element.messagingTimeout};
    requests.push_back(request);
    if (onRequest)
        onRequest(request);
    const Entry* entry = find(element, action, true);
    if (!entry)
        return AccessibilityError::actionUnsupported;
    return entry->actionResult;
}

std::vector<FakeAccessibility::Request> FakeAccessibility::performed() const
{
    std::vector<Request> actions;
    for (const Request& request : requests) {
        if (request.isAction)
            actions.push_back(request);
    }
    return actions;
}

} // namespace korvanta
