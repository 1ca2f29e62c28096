#pragma once
// One member's steel design settings as the engine, the pages and the
// report read and write them. The shell fills it from framecalc and packs
// its 344-byte image into the stored design block (steeldes/link/
// member_record_bytes.h); here it is plain data. Distances mm, lengths along
// the member m, moments kNm, loads kN/m.
#include <array>
#include <cstdint>
#include <string>

#include "designkernel/wall_elements.h"

namespace framecalc::sections {
class TMaterial;
}

namespace steeldes {

inline constexpr std::uint16_t kMemberRecordSize = 344;
inline constexpr std::uint8_t kMemberKindSteel = 1;
// Sway restraint "none".
inline constexpr double kNoRestraint = 1e20;

// BucklingMode: how the buckling lengths are found.
inline constexpr std::uint8_t kBucklingByCode = 0;       // "PNDlugoscWyb"
inline constexpr std::uint8_t kBucklingByStability = 1;  // "DlugoscWyb"
inline constexpr std::uint8_t kBucklingGiven = 2;        // the user's lengths

// Fields in the order of the stored image; every double sits in a six-byte
// real there and is rounded to it when packed.
struct MemberRecord {
  std::uint16_t RecLen = kMemberRecordSize;
  std::uint8_t Kind = kMemberKindSteel;
  double DistA = 0;
  double DistB1 = 0;
  double DistA1 = 0;
  double LoadLengthC = 100;
  std::uint8_t Reserved27 = 0;
  std::uint8_t LocalStabilityState = 0;  // 0 critical, 1 post-critical, 2 limited post-critical
  std::uint8_t WebStiffeners = 1;
  std::uint8_t HotRolledTube = 1;
  std::uint8_t WeldingStresses = 0;
  std::uint8_t Reserved32 = 0;
  double MomentOutA = 0;
  double MomentOutB = 0;
  double LoadOutQ = 0;
  std::uint8_t EnlargedHoles = 0;
  // Entries 1..5: extra points of the length scan, m from the start (in the
  // stored image fractions of L); a negative entry is inactive.
  std::array<double, 8> Points{0, 0, 1, -1, -1, -1, 0, 0};
  std::uint8_t EccentricConnection = 0;
  std::uint8_t SingleFastener = 0;
  double RestraintA1 = 0;
  double RestraintB1 = 0;
  double RestraintV1 = kNoRestraint;
  double RestraintA2 = 0;
  double RestraintB2 = 0;
  double RestraintV2 = kNoRestraint;
  double Mu1 = 0;
  double Mu2 = 0;
  double BucklingLength1 = 0;  // 0 reads as L
  double BucklingLength2 = 0;
  double MuOmega = 1;
  double BucklingLengthOmega = 0;
  double LambdaLGiven = 0;  // negative: given by the user
  double CoefA1 = 0;
  double CoefA2 = 0;
  double CoefB = 0;
  double LoadPointAo = 0;
  std::uint8_t BucklingMode = kBucklingByCode;
  std::uint8_t Annealed = 0;
  std::uint8_t MechanisedWelding = 0;
  std::uint8_t StaticLoads = 0;
  double BracingL1 = 0;  // mm; 0 reads as the member length
  double BetaX = 0;      // negative: given by the user
  double BetaY = 0;
  std::uint8_t ConnectorKind = 1;  // 1 battens, 0 lacing
  std::uint8_t Lacing8b = 0;
  std::uint8_t Reserved228 = 0;
  double BattenThickness = 8;
  double BattenWidth = 100;
  char ConnectorProfileShape = 'L';
  std::string ConnectorProfileName;  // at most 14 characters
  std::array<double, 6> ConnectorProfileData{};
  std::uint8_t OldMaterialNo = 0;
  std::uint8_t DeflFromChord = 0;
  std::int16_t DeflLimitY = 2;
  std::int16_t DeflLimitX = 2;
  std::int16_t DriftLimit = 0;
  double DeflSpanY = 0;
  double DeflSpanX = 0;
  double LoadOutFactor = 1;
  std::uint8_t LtbLoadCase = 0;
  // One entry a wall of the working section's wall model, in wall order;
  // the wall builder sizes it. Stored as 0 in the record image.
  designkernel::TOtworList WallHoles;
  char BucklingCurveX = 0;
  char BucklingCurveY = 0;
  std::uint8_t GivenCurves = 0;
  std::uint8_t Check58 = 1;
  double DriftHeight = 0;
  double BetaX2 = 0;
  // An item of the material library; not owned. Stored as its number.
  framecalc::sections::TMaterial* ConnectorMaterial = nullptr;
};

}  // namespace steeldes
