#pragma once
// The joint pages of ends A and B: the kinds the combo offers (a kind the
// end refuses is listed grey and cannot be chosen), the forces at the joint
// end and what a choice of kind does.
#include <cstdint>
#include <optional>
#include <vector>

#include "timbdesold/model/joint.h"

namespace timbdesold::pages {

// "<nieokreślone>", "Gwoździe", ... "Wrąb podwójny": text 810 + kind.
inline constexpr std::uint16_t kTextJointKindBase = 810;
inline constexpr int kJointKindCount = 7;

// The combo's item data for kinds 0 to 6: the kind when the end allows
// it, else minus the kind (so kind 0, "<nieokreślone>", is never grey).
// `memberSingleRound`: the member is one round profile (the results'
// SingleRound).
std::vector<int> JointKindItems(const TPolacz0& joint, bool memberSingleRound);
// The kind a selected item asks for; none when it is grey or the joint's own.
std::optional<std::uint8_t> ChosenJointKind(int itemData, std::uint8_t currentKind);

struct JointForces {
  double M = 0, Q = 0, N = 0;     // design
  double Mk = 0, Qk = 0, Nk = 0;  // characteristic
};
// Forces given by hand: the characteristic ones are the design forces over
// the load factor (a factor not above 0 taken as 1).
JointForces ForcesGivenByHand(double m, double q, double n, double loadFactor, int digits);

}  // namespace timbdesold::pages
