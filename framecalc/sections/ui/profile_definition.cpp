/*
 * Converts profile dimensions between fields in mm and edit texts in mm or cm, recognises and
 * applies the standard corrugated-web girders, and stores typed dimensions in a profile. The
 * girder functions work on a plain CorrugatedDims that is read from the edits and turned back into
 * edit texts, so a girder choice does not touch the profile. Only StoreProfileDefinition writes to
 * it, after a trial run on a clone.
 */
#include "framecalc/sections/ui/profile_definition.h"

#include <cmath>
#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/profile.h"

namespace framecalc::sections {
namespace {

constexpr double kSameValue = 1e-5;

std::vector<std::string> TextsFrom(std::uint16_t first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(kernel::LoadResText(static_cast<std::uint16_t>(first + i)));
  return out;
}

// The width-8 texts the girder lists are compared with.
std::string Whole(double x) { return kernel::FloatToText(8, 0, x); }

// Counts from 1, so that a result can serve directly as a combo selection with the empty entry at
// 0; 0 means not found.
int IndexIn(const std::vector<std::string>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i) + 1;
  return 0;
}

bool SameMillimetres(double a, double b) { return std::fabs(a - b) <= kSameValue; }

}  // namespace

// An unknown id also ends at Fvy, so pass only ids from kProfDefEdits.
double& ProfDefField(TProfil& p, int editId) {
  switch (editId) {
    case 521: return p.Fh;
    case 522: return p.Fs;
    case 523: return p.Fg;
    case 524: return p.Ft;
    case 532: return p.Fs2;
    case 534: return p.Ft2;
    case 525: return p.Fvx;
    default: return p.Fvy;
  }
}

bool ProfDefEditVisible(int resourceId, int editId) {
  switch (editId) {
    case 521: return true;
    case 522: return resourceId != 2013;
    case 523: return resourceId != 2012;
    case 524: return resourceId == 2011 || resourceId == 2014 || resourceId == 2015;
    case 532:
    case 534: return resourceId == 2014 || resourceId == 2015;
    case 525:
    case 526: return resourceId == 2011 || resourceId == 2014;
    default: return false;
  }
}

int ProfDefResource(char shape) {
  switch (shape) {
    case 'I': return 2014;
    case 'S': return 2015;
    case 'R': return 2013;
    case 'B':
    case 'D': return 2012;
    default: return 2011;
  }
}

// Both units keep a tenth of a millimetre: 123.4 mm reads 123.4 or 12.34.
std::string ProfDefText(double mm, bool milimetry) {
  return milimetry ? kernel::FloatToText(7, 1, mm) : kernel::FloatToText(7, 2, mm * 0.1);
}

double ProfDefMillimetres(const std::string& text, bool milimetry) {
  return kernel::TextToFloat(text) * (milimetry ? 1 : 10);
}

double ProfDefMaximum(bool milimetry) { return milimetry ? 15000 : 1500; }

// Works from the text and not from the profile, so values typed but not yet stored survive the
// switch.
std::string SwitchUnitText(const std::string& text, bool toMilimetry) {
  const double v = kernel::TextToFloat(text);
  return toMilimetry ? kernel::FloatToText(7, 1, v * 10) : kernel::FloatToText(7, 2, v * 0.1);
}

const std::vector<std::string>& CorrugatedWebClasses() {
  static const std::vector<std::string> classes = {"A", "B", "C"};
  return classes;
}
const std::vector<std::string>& CorrugatedWebHeights() {
  // The resource texts are loaded at the first call and kept for the rest of the run.
  static const std::vector<std::string> heights = TextsFrom(kTextCorrugatedHeights, 6);
  return heights;
}
const std::vector<std::string>& CorrugatedWebFlanges() {
  static const std::vector<std::string> flanges = TextsFrom(kTextCorrugatedFlanges, 22);
  return flanges;
}

// All or nothing: the three selections are set together or all stay 0. With H 520, g 2.5, both
// flange widths 200 and both thicknesses 10, the texts looked up are 500 and 200x10, and the class
// is lround(5) - 3 = 2.
CorrugatedChoice MatchCorrugatedWeb(const CorrugatedDims& d) {
  CorrugatedChoice c;
  if (!(SameMillimetres(d.g, 2) || SameMillimetres(d.g, 2.5) || SameMillimetres(d.g, 3))) return c;
  const int web = IndexIn(CorrugatedWebHeights(), Whole(d.H - d.t - d.t2));
  const int flange = IndexIn(CorrugatedWebFlanges(), Whole(d.S) + "x" + Whole(d.t));
  if (web == 0 || flange == 0 || !SameMillimetres(d.S, d.S2) || !SameMillimetres(d.t, d.t2)) return c;
  c.Class = static_cast<int>(std::lround(2 * d.g)) - 3;
  c.Web = web;
  c.Flange = flange;
  return c;
}

// The inverse of the class formula in MatchCorrugatedWeb: 1, 2 and 3 give a g of 2, 2.5 and 3.
void ApplyCorrugatedClass(CorrugatedDims& d, int index) { d.g = (index + 3) / 2.0; }

// The list has no empty entry, hence index - 1. An index of 0 would wrap to a huge position and
// make at() throw.
void ApplyCorrugatedWeb(CorrugatedDims& d, int index) {
  d.H = d.t + kernel::TextToFloat(CorrugatedWebHeights().at(static_cast<std::size_t>(index - 1))) + d.t2;
}

// H has to be worked out before t and t2 are overwritten, because it needs the old flanges. With H
// 520, flanges of 10 and a new thickness of 15 it becomes 30 + 520 - 20 = 530, and the web is
// still 500.
void ApplyCorrugatedFlange(CorrugatedDims& d, int index) {
  const std::string& entry = CorrugatedWebFlanges().at(static_cast<std::size_t>(index - 1));
  const auto x = entry.find('x');
  const double width = kernel::TextToFloat(entry.substr(0, x));
  const double thickness = kernel::TextToFloat(entry.substr(x + 1));
  // The web height stays.
  d.H = 2 * thickness + d.H - (d.t + d.t2);
  d.S = d.S2 = width;
  d.t = d.t2 = thickness;
}

CorrugatedDims CorrugatedDimsOfEdits(const std::function<std::string(int)>& itemText, bool milimetry) {
  // The values are placed by position, so their order must follow the members of CorrugatedDims:
  // H, S, g, t, S2, t2.
  return {ProfDefMillimetres(itemText(521), milimetry), ProfDefMillimetres(itemText(522), milimetry),
          ProfDefMillimetres(itemText(523), milimetry), ProfDefMillimetres(itemText(524), milimetry),
          ProfDefMillimetres(itemText(532), milimetry), ProfDefMillimetres(itemText(534), milimetry)};
}

// Returns only the edits that the choice affects, so the texts of the others stay as typed. The
// dimensions come by value and serve as scratch space.
std::vector<std::pair<int, std::string>> CorrugatedChoiceEdits(int combo, int index, CorrugatedDims d) {
  if (combo == kComboCorrugatedClass) {
    ApplyCorrugatedClass(d, index);
    return {{523, kernel::FloatToText(8, 1, d.g)}};
  }
  if (combo == kComboCorrugatedWeb) {
    ApplyCorrugatedWeb(d, index);
    return {{521, kernel::FloatToText(8, 0, d.H)}};
  }
  ApplyCorrugatedFlange(d, index);
  return {{521, kernel::FloatToText(8, 0, d.H)}, {522, kernel::FloatToText(8, 0, d.S)},
          {532, kernel::FloatToText(8, 0, d.S2)}, {524, kernel::FloatToText(8, 0, d.t)},
          {534, kernel::FloatToText(8, 0, d.t2)}};
}

namespace {

// The steps of OK that change the profile; false when the geometry is refused.
bool ApplyDefinition(TProfil& p, const std::array<double, 8>& mm, bool hole, bool& changed) {
  for (std::size_t i = 0; i < kProfDefEdits.size(); ++i) {
    double& field = ProfDefField(p, kProfDefEdits[i]);
    if (std::fabs(field - mm[i]) > kSameValue) changed = true;
    field = mm[i];
  }
  // Fr is cleared before the check, so that the check and the property calculation see the same
  // value.
  if (std::fabs(p.Fvx) <= kSameValue || std::fabs(p.Fvy) <= kSameValue) p.Fr = 0;
  // A negative FPole marks a hole, so the old sign must be read here, before the signs are turned
  // below.
  if (hole != (p.FPole < 0)) changed = true;
  if (!p.CheckDimensions()) return false;
  if (hole) {
    p.FPole = -p.FPole;
    p.FJx = -p.FJx;
    p.FJy = -p.FJy;
    p.FDxy = -p.FDxy;
  }
  p.CalcProperties();
  return true;
}

}  // namespace

ProfDefOutcome StoreProfileDefinition(TProfil& profile, const std::array<double, 8>& mm, bool hole) {
  ProfDefOutcome out;
  bool changed = false;
  const std::unique_ptr<TProfil> trial = profile.Clone();
  if (!ApplyDefinition(*trial, mm, hole, changed)) return out;
  // Clears what the trial run reported, so that the outcome describes only the pass over the real
  // profile.
  changed = false;
  ApplyDefinition(profile, mm, hole, changed);
  out.Accepted = true;
  out.Zmieniony = changed;
  return out;
}

}  // namespace framecalc::sections
