/*
 * Decides whether a joint kind fits two bars from the angle between them and the kinds and profile
 * angles of their sections. The sections are looked up in the shared section table at each call,
 * so the answer follows its current content.
 */
#include "timbdesold/checks/joint_rules.h"

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section_table.h"

namespace timbdesold {

namespace {

constexpr std::uint8_t kKindIIb = 20;

std::uint8_t SectionKindAt(int slot) {
  const auto* section = framecalc::sections::SectionTable().Get(slot);
  return section != nullptr ? section->Kind : framecalc::sections::kSectionFree;
}

bool IsBuiltUpI(std::uint8_t kind) { return kind >= 15 && kind <= 18; }

// Kinds II to IV need their first profile turned across the frame plane.
bool NeedsTurnedProfileButHasNot(int slot) {
  const auto* section = framecalc::sections::SectionTable().Get(slot);
  if (section == nullptr || section->Kind < 19 || section->Kind > 24 || section->Profiles.empty()) return false;
  const double angle = section->Profiles.front()->Ffi;
  // Within about 0.6° of a right angle the cosine is below 0.01 and the profile counts as turned.
  return std::fabs(std::cos(angle * framecalc::kernel::kPi / 180)) > 0.01;
}

}  // namespace

bool IsJointKindAllowed(std::uint8_t kind, const TPolacz0& joint, bool memberSingleRound) {
  // Folds the angle once into 0 to 90: 120 becomes 30, while 180, bars in line, becomes 90 and so
  // rules out the notches but not the other kinds.
  double a = std::fabs(joint.JoinAngle);
  if (a > 90) a -= 90;
  const std::uint8_t member = SectionKindAt(joint.Section);
  const std::uint8_t joined = SectionKindAt(joint.JoinedSection);
  const bool notched = kind == kJointNotchSingle || kind == kJointNotchDouble;
  if (notched && a > 60) return false;
  if (notched && ((member != 0 && member != kKindIIb) || (joined != 0 && joined != kKindIIb))) return false;
  if (!notched && a < 10) return false;
  if (IsBuiltUpI(member) || IsBuiltUpI(joined)) return false;
  if (NeedsTurnedProfileButHasNot(joint.Section) || NeedsTurnedProfileButHasNot(joint.JoinedSection)) return false;
  return !memberSingleRound;
}

}  // namespace timbdesold
