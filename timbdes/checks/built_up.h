#pragma once
// Built-up timber sections: the branch analysis of a section whose
// branches are jointed mechanically (kinds 15 to 18) or held apart by packs
// or gussets (kinds 21 to 24), with the γ factors of the jointed branches,
// the effective second moments and each branch's stresses, and the
// bending and shear of such sections worked out from it.
#include <cstdint>

#include "designmodule/kernel/cross_section.h"
#include "timbdes/checks/check_results.h"

namespace timbdes {

using designmodule::TPrzekroj;

// The status-bar messages of the fastener layouts.
inline constexpr const char* kTextFastenerTooThick = "Zbyt mała grubość elementu przekroju dla przejętego łącznika !";
inline constexpr const char* kTextMembersTooNarrow = "Zbyt mała szerokość elemetów łączonych !";
inline constexpr const char* kTextSpacersTooNarrow = "Zbyt mała szerokość przewiązek !";
inline constexpr const char* kTextBranchSpacing = "Nieodpowiedni rozstaw gałęzi przekroju !";
inline constexpr const char* kTextTooFewSpacerFasteners = "Zbyt mała liczba łączników przewiązki !";

// Kinds 15 to 18: branches jointed by nails, screws or bolts.
inline bool IsJointedKind(std::uint8_t kind) { return kind >= 15 && kind <= 18; }
// Kinds 21 to 24: branches held apart by packs (21, 22) or gussets (23, 24).
inline bool IsSpacedKind(std::uint8_t kind) { return kind >= 21 && kind <= 24; }
inline bool HasPacks(std::uint8_t kind) { return kind == 21 || kind == 22; }
inline bool HasGussets(std::uint8_t kind) { return kind == 23 || kind == 24; }
// Kinds 22 and 24 have three branches, 21 and 23 two.
inline bool ThreeSpacedBranches(std::uint8_t kind) { return kind == 22 || kind == 24; }

// What the branch analysis reads besides the section and the forces.
struct TBuiltUpInputs {
  std::uint8_t FastenerKind = 0;  // of the branches' fasteners: 0 nails, 1 screws, 2 bolts
  double d = 0;                   // their diameter, mm
  double s = 0;                   // their spacing, mm
  double InPlaneLength = 0;       // buckling lengths, m
  double OutOfPlaneLength = 0;
};

// Fills `a` for the section (centred, its branches first in its profile
// list) under the moments and shear forces of `forces`.
void BuiltUpStresses(TBranchAnalysis& a, const TPrzekroj& section, const TBuiltUpInputs& in,
                     const TSilyPunktu& forces);

// The shear force a compressed member's branches pass to their joints
// (kN), by the slenderness λ and buckling factor kc of its axis.
double CompressedMemberShear(double N, double lambda, double kc);

// The bending of a jointed section branch by branch from the analysis in
// the block; the block's governing part, stress and utilisation.
double JointedBending(TJointedBendingBlock& b, double fmd, double ft0d, double fc0d);

// What the shear of a built-up section reads besides its branch analysis:
// the axial force (tension positive) and the slendernesses and buckling
// factors of the member about y and z.
struct TBuiltUpShearInputs {
  std::uint8_t Kind = 0;
  double N = 0;
  double LambdaY = 0, KcY = 0, LambdaZ = 0, KcZ = 0;
  double s = 0;   // fastener spacing, mm
  double Rd = 0;  // fastener capacity, N
  double fvd = 0;
};

// Shear stresses and fastener forces of the section analysed in the block.
double BuiltUpShear(TBuiltUpShearBlock& b, const TBuiltUpShearInputs& in);

}  // namespace timbdes
