#pragma once

#include <QString>

#include <optional>

namespace korvanta {

// What the desktop reports about starting this program at login.
enum class LoginItemStatus { enabled, requiresApproval, notRegistered, notFound };

// The desktop's record of whether this program starts when the user logs in.
// It keeps no state of its own: every call reads or changes the desktop's
// record. Main thread.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    virtual LoginItemStatus status() = 0;

    // Each gives a description of the failure the user can read, or none
    // when the desktop accepted the change.
    virtual std::optional<QString> registerLoginItem() = 0;
    virtual std::optional<QString> unregisterLoginItem() = 0;

    // Shows the user where the desktop keeps its login items.
    virtual void openLoginItemSettings() = 0;
};

} // namespace korvanta
