/*
 * Carries the welded end connection from stream or defaults through calculation and check, plus
 * the dialog and template helpers shared by end connections. Calculation places the joint, works
 * out the support walls, clears the status and rebuilds the welds; the check then judges those
 * welds and sets the status. Reading and writing go field by field in the same order, so a change
 * to one side needs the same change to the other.
 */
#include "jointdes/kinds/welded_end.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/stream_version.h"

namespace jointdes::kinds {

namespace fs = framecalc::sections;

namespace {

constexpr std::array<const char*, 5> kLanguageSuffixes{"_p", "_e", "_f", "_g", "_r"};
constexpr std::size_t kMaxTemplateName = 100;

}  // namespace

// Prefix "sp-dsp" with language 1 gives "sp-dsp_e.rtf". The cut to 100 characters is made on the
// finished name, so an overlong prefix costs the extension first.
std::string EndTemplateName(const char* prefix, std::int32_t language) {
  if (language < 0 || language >= static_cast<std::int32_t>(kLanguageSuffixes.size())) {
    throw std::out_of_range("report language " + std::to_string(language));
  }
  std::string name = std::string(prefix) + kLanguageSuffixes[static_cast<std::size_t>(language)] + ".rtf";
  if (name.size() > kMaxTemplateName) name.resize(kMaxTemplateName);
  return name;
}

// The angle counts by its size, so -178 acts like 178. With the bisector on, 178 greys the check
// box but leaves it ticked and enables item 110; between 150 and 176 both are disabled.
void PrepareEndDialog(ConnectionDialog& dialog, std::uint8_t bisector, double supportAngle) {
  dialog.SetItemText(kItemOption, framecalc::kernel::LoadResText(kTextBisector));
  dialog.ShowItem(kItemOption, true);
  dialog.CheckItem(kItemOption, bisector != 0);
  dialog.EnableItem(kItemOption, std::fabs(supportAngle) <= 150);
  dialog.ShowItem(kItemInputDialog, true);
  dialog.ShowItem(kItemResultsDialog, true);
  dialog.ShowItem(kItemForcesDialog, true);
  dialog.EnableItem(kItemOffset, bisector != 0 && std::fabs(supportAngle) > 176);
}

// Input is followed by Calculate and then Refresh, so the dialog redraws from new values. The
// results item changes nothing and needs neither; item 330 falls to the default and is ignored
// here.
void HandleEndCommand(TEndConnection& connection, ConnectionDialog& dialog, int item) {
  switch (item) {
    case kItemOption:
      // The box still shows its state from before the click.
      connection.Bisector = dialog.IsItemChecked(kItemOption) ? 0 : 1;
      connection.Calculate();
      dialog.Refresh();
      dialog.PostDataChanged();
      break;
    case kItemInputDialog:
      dialog.RunKindDialog(connection, item);
      connection.Calculate();
      dialog.Refresh();
      break;
    case kItemResultsDialog:
      dialog.RunKindDialog(connection, item);
      break;
    default:
      break;
  }
}

// --- construction and the record ---

TPolaczDSpaw::TPolaczDSpaw(std::uint8_t kind, std::int32_t barIndex) : TEndConnection(kind, barIndex) {
  SetEndDefaults();
  // Set after SetEndDefaults, so 10 stands whatever the defaults put there.
  PlateThickness = 10;
}

TPolaczDSpaw::TPolaczDSpaw(platform::BinaryReader& in) : TEndConnection(in) {
  // The layout depends on the program-wide stream version, which must be set before this
  // constructor runs. The base class has already consumed the common part.
  const std::uint16_t version = fs::StreamVersion();
  // The stream holds the bar's number, while the object keeps its index; writing converts back
  // with StoredBarNumber.
  SupportingBar = BarIndexOfNumber(in.I16());
  Bisector = in.U8();
  PlateThickness.Read(in);
  PlateH1.Read(in);
  PlateH2.Read(in);
  PlateS1.Read(in);
  PlateS2.Read(in);
  PlateMaterial = ReadPlateSteel(in);
  Stiff1.Read(in);
  // Versions inside this range, both ends included, have no such block. Reading it there would
  // shift every later field.
  if (version < kNoFlangeBlockFirstVersion || version > kNoFlangeBlockLastVersion) Stiff1Flange.Read(in);
  Stiff2.Read(in);
  Stiff2Flange.Read(in);
  SupportWallT1 = in.Real48();
  KindValues[0] = in.Real48();
  KindValues[1] = in.Real48();
  RibWeld = in.Real48();
  SupportWallLength = in.Real48();
  WeldInMm = in.U8();
  WeldSize = in.Real48();
  WeldRatio = in.Real48();
  if (version >= kStoredMomentVersion) M1 = in.Real48();
}

bool TPolaczDSpaw::WriteToStream(platform::BinaryWriter& out) const {
  // The eight reals are checked before the first byte goes out, so a value refused here leaves the
  // stream as it was.
  const std::array<designkernel::SixByteField, 8> reals{{{"SupportWallT1", 0, SupportWallT1},
                                                         {"g1", 0, KindValues[0]},
                                                         {"g2", 0, KindValues[1]},
                                                         {"a", 0, RibWeld},
                                                         {"l", 0, SupportWallLength},
                                                         {"a", 0, WeldSize},
                                                         {"a/t", 0, WeldRatio},
                                                         {"M", 0, M1}}};
  if (!designkernel::CheckSixByteFields(reals)) return false;
  const std::int16_t supportNumber = StoredBarNumber(SupportingBar);
  out.I16(kTagWeldedEnd);
  // The tag is already written at this point, so false does not mean that the stream is unchanged.
  if (!WriteCommonHeader(out)) return false;
  out.I16(supportNumber);
  out.U8(Bisector);
  PlateThickness.Write(out);
  PlateH1.Write(out);
  PlateH2.Write(out);
  PlateS1.Write(out);
  PlateS2.Write(out);
  // A missing plate material is stored as number 0.
  out.U16(PlateMaterial != nullptr ? PlateMaterial->FNumer : 0);
  Stiff1.Write(out);
  Stiff1Flange.Write(out);
  Stiff2.Write(out);
  Stiff2Flange.Write(out);
  out.Real48(SupportWallT1);
  out.Real48(KindValues[0]);
  out.Real48(KindValues[1]);
  out.Real48(RibWeld);
  out.Real48(SupportWallLength);
  out.U8(WeldInMm);
  out.Real48(WeldSize);
  out.Real48(WeldRatio);
  out.Real48(M1);
  return true;
}

// --- the main dialog's hooks ---

void TPolaczDSpaw::BindToBar() {
  TPolacz0::BindToBar();
  FindSupportingBar();
}

void TPolaczDSpaw::PrepareDialog(ConnectionDialog& dialog) {
  TPolacz0::PrepareDialog(dialog);
  PrepareEndDialog(dialog, Bisector, SupportAngle);
}

void TPolaczDSpaw::HandleCommand(ConnectionDialog& dialog, int item) { HandleEndCommand(*this, dialog, item); }

void TPolaczDSpaw::TemplateName(std::string& text) {
  // A report language outside the suffix table throws from here to the caller.
  text = EndTemplateName("sp-dsp", ActiveKindContext().ReportLanguage);
}

// The report writer comes with the connection reports.
void TPolaczDSpaw::WriteReport(std::string& /*text*/) {}

// --- calculation ---

void TPolaczDSpaw::CalculateKind(KindContext& context) {
  // Half the plate thickness goes in whether or not the bisector is chosen, 5 for the default
  // plate of 10.
  CalculateJoint(context, {PlateThickness / 2, false});
  CalculateSupportWalls(context);
  // A verdict reached on the previous geometry no longer holds once the joint is recalculated.
  Status = 0;
  RebuildWelds();
}

bool TPolaczDSpaw::VerifyIn(KindContext& context) {
  // Only an earlier "correct" is withdrawn; other status values stay. If the weld group check then
  // returns false, the old verdict is already gone.
  if (Status == kStatusCorrect) Status = 0;
  WeldCheckRule rule;
  rule.ReferenceT = SupportWallT1;
  rule.CheckSupportWall = true;
  // On the bisector the bar is welded to the end plate, so plate steel and thickness count as the
  // other side. Otherwise it is the supporting member's steel and wall. The reference thickness is
  // the support wall in both cases.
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

}  // namespace jointdes::kinds
