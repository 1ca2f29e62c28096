/*
 * The item data ties the two combo functions together: a kind the joint rules refuse is stored
 * negated, and the choice function reads that sign back as a refusal. Typed forces take a separate
 * path, keeping the design values as given and rounding only the characteristic ones derived from
 * them.
 */
#include "timbdesold/dialog/pages/joint_page.h"

#include "designkernel/property_functions.h"
#include "timbdesold/checks/joint_rules.h"

namespace timbdesold::pages {

std::vector<int> JointKindItems(const TPolacz0& joint, bool memberSingleRound) {
  std::vector<int> items;
  items.reserve(kJointKindCount);
  for (int kind = 0; kind < kJointKindCount; ++kind) {
    items.push_back(IsJointKindAllowed(static_cast<std::uint8_t>(kind), joint, memberSingleRound) ? kind : -kind);
  }
  return items;
}

std::optional<std::uint8_t> ChosenJointKind(int itemData, std::uint8_t currentKind) {
  // A refused kind 3 arrives as -3 and stops at the first test.
  if (itemData < 0 || itemData >= kJointKindCount || itemData == currentKind) return std::nullopt;
  return static_cast<std::uint8_t>(itemData);
}

// With m = 12 and a load factor of 1.2, Mk becomes 10.
JointForces ForcesGivenByHand(double m, double q, double n, double loadFactor, int digits) {
  const double factor = loadFactor > 0 ? loadFactor : 1;
  const auto r = [digits](double x) { return designkernel::RoundToDigits(digits, x); };
  return {m, q, n, r(m / factor), r(q / factor), r(n / factor)};
}

}  // namespace timbdesold::pages
