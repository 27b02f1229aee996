#include "engine/trackpad_contact_provider_status.h"

namespace korvanta {

TrackpadContactProviderStatus TrackpadContactProviderStatus::stopped()
{
    return TrackpadContactProviderStatus(Kind::stopped, {});
}

TrackpadContactProviderStatus TrackpadContactProviderStatus::listening()
{
    return TrackpadContactProviderStatus(Kind::listening, {});
}

TrackpadContactProviderStatus TrackpadContactProviderStatus::unavailable(QString reason)
{
    return TrackpadContactProviderStatus(Kind::unavailable, std::move(reason));
}

} // namespace korvanta
