#include "platform/system/system_version.h"

namespace korvanta {

int operatingSystemMajorVersion()
{
    return 15;
}

} // namespace korvanta
