#pragma once
// What the platform keeps for the whole process, back to its start-up values
// (for tests). The resource set a program loads at start stays, and a
// key-state provider belongs to whoever installed it.

namespace platform {

void ResetPlatformState();

}  // namespace platform
