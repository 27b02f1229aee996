#pragma once

namespace korvanta {

class Accessibility;
class AppAppearanceSetting;
class AppBundle;
class GestureTestSession;
class LaunchAtLoginManager;
class MultitouchService;
class RuleStore;
class SoftwareUpdateController;
class UserDefaults;
struct ActionEnvironment;

// The services the configuration window's pages work on, made by the
// program for its whole life and handed to the window root, which passes on
// to each page what it needs. The window keeps no copy of their data.
struct WindowEnvironment {
    RuleStore& store;
    MultitouchService& touchService;
    GestureTestSession& gestureTestSession;
    LaunchAtLoginManager& launchAtLogin;
    SoftwareUpdateController& softwareUpdateController;
    // The window's appearance, which the settings page changes.
    AppAppearanceSetting& appearance;
    // Asked through the action executor whether input may be posted.
    Accessibility& accessibility;
    // The standard defaults, where the pages keep their own settings.
    UserDefaults& defaults;
    // The desktop's layers the actions run on, the cue presenter among them.
    const ActionEnvironment& actions;
    // The program's information: its version and the maker's web site.
    const AppBundle& bundle;
};

} // namespace korvanta
