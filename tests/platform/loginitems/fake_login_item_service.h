#pragma once

#include "platform/loginitems/login_item_service.h"

namespace korvanta {

// A login item whose status and answers the test sets; it counts the calls.
class FakeLoginItemService final : public LoginItemService {
public:
    LoginItemStatus status() override
    {
        ++statusReads;
        return currentStatus;
    }
    std::optional<QString> registerLoginItem() override
    {
        ++registrations;
        if (registerFailure)
            return registerFailure;
        currentStatus = statusAfterRegistering;
        return std::nullopt;
    }
    std::optional<QString> unregisterLoginItem() override
    {
        ++unregistrations;
        if (unregisterFailure)
            return unregisterFailure;
        currentStatus = LoginItemStatus::notRegistered;
        return std::nullopt;
    }
    void openLoginItemSettings() override { ++settingsOpenings; }

    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    // What the desktop makes of an accepted registration.
    LoginItemStatus statusAfterRegistering = LoginItemStatus::enabled;
    std::optional<QString> registerFailure;
    std::optional<QString> unregisterFailure;

    int statusReads = 0;
    int registrations = 0;
    int unregistrations = 0;
    int settingsOpenings = 0;
};

} // namespace korvanta
