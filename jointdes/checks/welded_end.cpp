/*
 * Adds the welded end's own record fields, calculation and weld check to the shared end
 * connection. A new connection starts from defaults, a stored one is read in the order in which
 * WriteToStream writes. The calculation settles the geometry, clears the status and rebuilds the
 * weld list, and the check then judges the welds and records the outcome in Status.
 */
#include "jointdes/checks/welded_end.h"

#include <array>

#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/stream_version.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;

// --- construction and the record ---

TPolaczDSpaw::TPolaczDSpaw(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex)
    : TEndConnection(node, kind, barIndex) {
  // The shared defaults go first, so the plate thickness of 10 stands whatever they set.
  SetEndDefaults();
  PlateThickness = 10;
}

TPolaczDSpaw::TPolaczDSpaw(ConnectionNode& node, platform::BinaryReader& in) : TEndConnection(node, in) {
  ReadEndBody(in);
  WeldInMm = in.U8();
  WeldSize = in.Real48();
  WeldRatio = in.Real48();
  // Older records end before this value, and M1 then keeps what the header gave. Where both are
  // stored, the closing one wins.
  if (fs::StreamVersion() >= kStoredMomentVersion) M1 = in.Real48();
}

bool TPolaczDSpaw::WriteToStream(platform::BinaryWriter& out) const {
  const std::array<designkernel::SixByteField, 8> reals{{{"SupportWallT1", 0, SupportWallT1},
                                                         {"g1", 0, KindValues[0]},
                                                         {"g2", 0, KindValues[1]},
                                                         {"a", 0, RibWeld},
                                                         {"l", 0, SupportWallLength},
                                                         {"a", 0, WeldSize},
                                                         {"a/t", 0, WeldRatio},
                                                         {"M", 0, M1}}};
  // The check precedes all output, so a value that does not fit leaves no partial record behind.
  if (!designkernel::CheckSixByteFields(reals)) return false;
  (void)StoredBarNumber(Node(), SupportingBar);  // range errors before the first byte
  out.I16(kTagWeldedEnd);
  if (!WriteCommonHeader(out)) return false;
  WriteEndBody(out);
  // The closing fields take 1 + 3 · 6 = 19 bytes of the body and must keep the order of the
  // reading constructor.
  out.U8(WeldInMm);
  out.Real48(WeldSize);
  out.Real48(WeldRatio);
  out.Real48(M1);
  return true;
}

// --- binding to the bar and the report's template ---

void TPolaczDSpaw::TemplateName(std::string& text, std::int32_t language) {
  text = EndTemplateName("sp-dsp", language);
}

// --- calculation ---

void TPolaczDSpaw::CalculateKind(KindContext& context) {
  CalculateJoint(context, {PlateThickness / 2, false});
  CalculateSupportWalls(context);
  Status = 0;
  RebuildWelds();
}

bool TPolaczDSpaw::VerifyIn(KindContext& context) {
  // An earlier "correct" is dropped so that a repeated check can earn it anew; any other status is
  // left standing.
  if (Status == kStatusCorrect) Status = 0;
  WeldCheckRule rule;
  rule.ReferenceT = SupportWallT1;
  rule.CheckSupportWall = true;
  // The weld's other side is the end plate on the bisector, otherwise the supporting member, whose
  // wall thickness then serves as both ReferenceT and OtherT.
  if (Bisector != 0) {
    rule.OtherSteel = PlateMaterial;
    rule.OtherT = PlateThickness;
  } else {
    rule.OtherSteel = context.SupportMaterial;
    rule.OtherT = SupportWallT1;
  }
  if (!CheckWeldGroup(context, rule)) return false;
  CheckRibWelds(context);
  SetStatus(Status, kStatusCorrect);
  return true;
}

}  // namespace jointdes::checks
