#pragma once
// The reinforced-concrete design record of one bar as the checks read and
// write it. The block codec that packs it into the 272-byte data part lives
// with the program's link to framecalc; the offset of every field in that
// data part is given beside it (r48 = six-byte real in the block, a double
// here).
#include <array>
#include <cstdint>
#include <memory>

#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {

inline constexpr int kZelbetDataSize = 272;
inline constexpr std::uint8_t kZelbetBlockKind = 2;

struct ZelbetRecord {
  std::uint16_t DataSize = kZelbetDataSize;       // 0
  std::uint8_t BlockKind = kZelbetBlockKind;      // 2
  char ShapeLetter = ' ';                         // 3, 'R' = circular
  std::uint8_t ConcreteIndex = 1;                 // 4
  std::uint8_t SteelIndex = 0;                    // 5
  std::uint8_t StirrupDiameterIndex = 0;          // 6, into StirrupDiameters
  std::uint8_t StirrupSteelIndex = 0;             // 7
  double FactorGb1 = 0, FactorGb2 = 0, FactorGb3 = 0;                  // 8, 14, 20
  double FactorMb1 = 0, FactorMb2 = 0, FactorMb3 = 0, FactorMb4 = 0;  // 26, 32, 38, 44
  double FactorMa1 = 0, FactorMa2 = 0, FactorMa3 = 0;                  // 50, 56, 62
  double MomentA = 0;        // 68, kNm
  double MomentB = 0;        // 74, kNm
  double LoadQ = 0;          // 80, kN/m
  double LoadQFactor = 1.0;  // 86
  double RestraintAIn = 0;   // 92
  double RestraintBIn = 0;   // 98
  double SwayFactorIn = 1e20;   // 104
  double RestraintAOut = 0;     // 110
  double RestraintBOut = 0;     // 116
  double SwayFactorOut = 1e20;  // 122
  double BucklingCoefIn = 0;    // 128
  double BucklingCoefOut = 0;   // 134
  double ColumnLengthIn = 0;    // 140, m; 0 = the bar's length
  double ColumnLengthOut = 0;   // 146, m
  double CarriedFactor1 = 1.0;  // 152
  double CarriedFactor2 = 1.0;  // 158
  std::uint8_t BucklingMethod = 0;  // 164: 0 code, 1 mechanics, 2 given
  double AddEccentricityY = 0.02;   // 165, m
  double AddEccentricityX = 0.02;   // 171, m
  double LongTermRatio = 1.0;       // 177
  double CreepCoefficient = 1.0;    // 183
  std::uint8_t StoreyCount = 1;     // 189
  std::uint8_t DirectSupport = 0;   // 190
  double Cover = 0;                 // 191, m
  std::uint8_t InclinedEdgeTop = 0; // 197
  std::uint8_t LongTermOnly = 0;    // 198
  double CarriedValue1 = 0.17;      // 199
  double CarriedValue2 = 1.0;       // 205
  std::uint8_t CrackLimitIndex = 0;       // 211
  std::uint8_t DeflectionLimitIndex = 0;  // 212, at most 4
  double SupportEdgeA = 0;  // 213, m
  double SupportEdgeB = 0;  // 219, m
  double OverhangA = 0;     // 225, m
  double OverhangB = 0;     // 231, m
  TPretGlbList BarGroups;   // 237 (meaningless bytes in a block)
  std::unique_ptr<TStrefaList> StirrupZones;  // 241; null = no zone list
  std::uint8_t SlendernessOutOfPlane = 0;  // 245
  std::uint8_t DeflectionFromChord = 0;    // 246
  std::uint8_t StirrupsOn = 1;             // 247
  std::uint8_t DesignSituation = 0;        // 248: 0 persistent and transient, 1 accidental
  double SteelStrainLimit = 0.01;          // 249
  double TorsionMoment = 0;                // 255, kNm
  std::uint8_t SteelHardening = 0;         // 261
  std::uint8_t UseCompressionZone = 1;     // 262
  double CrackBeta = 1.7;                  // 263
  std::uint8_t CoverGiven = 0;             // 269
  std::uint8_t SimplifiedLeverArm = 0;     // 270
  std::uint8_t ExceptionalElement = 0;     // 271
};

// Offsets of the fields in the 272-byte data part.
struct ZelbetOffsets {
  static constexpr int kDataSize = 0, kBlockKind = 2, kShapeLetter = 3, kConcreteIndex = 4, kSteelIndex = 5,
                       kStirrupDiameterIndex = 6, kStirrupSteelIndex = 7, kFactorGb1 = 8, kFactorGb2 = 14,
                       kFactorGb3 = 20, kFactorMb1 = 26, kFactorMb2 = 32, kFactorMb3 = 38, kFactorMb4 = 44,
                       kFactorMa1 = 50, kFactorMa2 = 56, kFactorMa3 = 62, kMomentA = 68, kMomentB = 74, kLoadQ = 80,
                       kLoadQFactor = 86, kRestraintAIn = 92, kRestraintBIn = 98, kSwayFactorIn = 104,
                       kRestraintAOut = 110, kRestraintBOut = 116, kSwayFactorOut = 122, kBucklingCoefIn = 128,
                       kBucklingCoefOut = 134, kColumnLengthIn = 140, kColumnLengthOut = 146,
                       kCarriedFactor1 = 152, kCarriedFactor2 = 158, kBucklingMethod = 164,
                       kAddEccentricityY = 165, kAddEccentricityX = 171, kLongTermRatio = 177,
                       kCreepCoefficient = 183, kStoreyCount = 189, kDirectSupport = 190, kCover = 191,
                       kInclinedEdgeTop = 197, kLongTermOnly = 198, kCarriedValue1 = 199, kCarriedValue2 = 205,
                       kCrackLimitIndex = 211, kDeflectionLimitIndex = 212, kSupportEdgeA = 213,
                       kSupportEdgeB = 219, kOverhangA = 225, kOverhangB = 231, kBarGroups = 237,
                       kStirrupZones = 241, kSlendernessOutOfPlane = 245, kDeflectionFromChord = 246,
                       kStirrupsOn = 247, kDesignSituation = 248, kSteelStrainLimit = 249, kTorsionMoment = 255,
                       kSteelHardening = 261, kUseCompressionZone = 262, kCrackBeta = 263, kCoverGiven = 269,
                       kSimplifiedLeverArm = 270, kExceptionalElement = 271;
};

// Main-bar diameters (mm) of the options' bar-diameter index.
inline constexpr std::array<double, 15> BarDiameters{6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25, 28, 32, 36, 40};
// Stirrup diameters (mm) of the record's stirrup-diameter index.
inline constexpr std::array<double, 15> StirrupDiameters{3,  4.5, 5.5, 6,  8,  10, 12, 14,
                                                         16, 18,  20,  22, 24, 25, 28};

}  // namespace rcdesign
