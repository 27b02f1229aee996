#include "platform/updates/updater.h"

namespace korvanta {

Updater::~Updater() = default;

} // namespace korvanta
