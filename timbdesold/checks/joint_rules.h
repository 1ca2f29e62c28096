#pragma once
// Which joint kinds may be chosen at a bar end.
#include <cstdint>

#include "timbdesold/model/joint.h"

namespace timbdesold {

// Reads the joint's angle and the sections of the two bars (slots of the
// section table; an empty slot counts as an ordinary section without
// profiles); a member of a single round profile takes no joint.
bool IsJointKindAllowed(std::uint8_t kind, const TPolacz0& joint, bool memberSingleRound);

}  // namespace timbdesold
