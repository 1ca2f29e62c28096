#pragma once
// Which joint kinds may be chosen at a bar end.
#include <cstdint>

#include "timbdesold/data/joint.h"

namespace timbdesold {

// Reads the joint's angle and the sections of the two bars (slots of the
// section table; an empty slot counts as an ordinary section without
// profiles) and whether the member is a single round profile
// (CurrentResults).
bool IsJointKindAllowed(std::uint8_t kind, const TPolacz0& joint);

}  // namespace timbdesold
