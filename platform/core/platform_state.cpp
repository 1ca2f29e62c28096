/*
 * Puts the settings store's user file back to a default-constructed value.
 */
#include "platform/core/platform_state.h"

#include "platform/core/settings_store.h"

namespace platform {

void ResetPlatformState() { SettingsStore::SetUserFile({}); }

}  // namespace platform
