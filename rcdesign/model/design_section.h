#pragma once
// The design sections along the member and the check results cached on
// them. Positions along the member are relative (x/L).
#include <cstdint>
#include <memory>

#include "rcdesign/model/sorted_object_list.h"

namespace rcdesign {

// A pair of 32-bit load-group sets that names a load combination (bit n for
// load group n).
struct LoadSetPair {
  std::uint32_t Id1 = 0;
  std::uint32_t Id2 = 0;
  friend bool operator==(const LoadSetPair&, const LoadSetPair&) = default;
};

// The cached result blocks of a design section (filled by the section checks).
struct StrainPlaneValues {
  double C = 0, A = 0, B = 0;
};
struct CapacityResultBlock {
  double Lambda = 0;  // load multiplier
  double MinusM = 0;  // kNm
  double N = 0;       // kN
  StrainPlaneValues Plane;
  std::uint8_t EccKind = 0;
};
struct RequiredResultBlock {
  StrainPlaneValues Plane;
  double Lambda = 0;
  double RawAs1 = 0, RawAs2 = 0;            // cm²
  double As1 = 0, As2 = 0;                  // cm²
  double ProvidedAs1 = 0, ProvidedAs2 = 0;  // cm²
  std::uint8_t EccKind = 0;
};

// One entry of the required-reinforcement envelope of a design section.
struct RequiredEnvelopeRec {
  LoadSetPair Combination;
  double ReqBottom = 0, ReqTop = 0;          // cm²
  double ProvidedAs2 = 0, ProvidedAs1 = 0;  // cm²
};
// One entry of the capacity envelope of a design section.
struct CapacityEnvelopeRec {
  double Utilisation = 0;
  double Force = 0;
  LoadSetPair Combination;
};

// A design section.
class TPrzekWym {
 public:
  TPrzekWym(std::int8_t kind, double position) : Position(position), Kind(kind) {}

  std::unique_ptr<CapacityResultBlock> CapacityResult;
  std::unique_ptr<RequiredResultBlock> RequiredResult;
  double Position = 0;
  // -1: forces from the result segment that begins here; +1: from the one that ends here.
  std::int8_t Kind = 0;
  std::int32_t ReqCount = 0;
  std::int32_t CapCount = 0;
  RequiredEnvelopeRec ReqTop, ReqTotal, ReqBottom;
  CapacityEnvelopeRec CapM1, CapM2, CapN1, CapN2;
};

// Design sections by position, the +1 kind first at one position.
class TPCollection : public TSortedObjectList<TPrzekWym> {
 public:
  int Compare(const TPrzekWym& a, const TPrzekWym& b) const override {
    return FloatSign((a.Position - a.Kind * 0.0001) - (b.Position - b.Kind * 0.0001));
  }
};

}  // namespace rcdesign
