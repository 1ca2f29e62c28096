/*
 * Turns typed weakening positions into stored ones and back, decides whether holes are possible,
 * and fills the weakenings chapter of the report. TypedPositions writes the position slots and
 * PositionText prints them, with a negative value marking a free slot. The chapter resolves its
 * optional blocks first, then the number fields, then the notch pictures of both ends.
 * PositionText may correct the positions it prints, so writing the chapter can change the design
 * record.
 */
#include "timbdesold/dialog/pages/weakenings_page.h"

#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/net_section.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

// Both position functions work on slots 1 to 5 and leave the other elements of the array alone.
constexpr int kFirstPosition = 1;
constexpr int kPositionCount = 5;

// "  2,500" → "  2,5", "  10,000" → "  10": leading blanks stay.
std::string WithoutTrailingZeros(std::string text) {
  const std::size_t comma = text.find(',');
  // Without this return the loop would also strip whole numbers, as npos + 1 wraps to 0: 10 would
  // become 1.
  if (comma == std::string::npos) return text;
  while (text.size() > comma + 1 && text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}

}  // namespace

std::string PositionText(Positions& positions, double lengthM, std::string_view separator) {
  std::string text;
  for (int i = kFirstPosition; i < kFirstPosition + kPositionCount; ++i) {
    double& p = positions[static_cast<std::size_t>(i)];
    if (fk::FloatSign(p) < 0) continue;
    // The corrected value is stored, not just printed: 7,5 on a 6 m bar becomes 6 and stays 6 if
    // the bar grows later.
    if (fk::FloatSign(p - lengthM) >= 1) p = designkernel::RoundToDigits(3, lengthM);
    text += WithoutTrailingZeros(fk::FloatToText(8, 3, p));
    text += separator;
  }
  return text;
}

// Reads up to five numbers separated by blanks and keeps them in the order typed. The slots are
// overwritten in every case; the result only tells whether that made a difference. Slots without a
// number become free.
bool TypedPositions(std::string_view text, Positions& positions) {
  std::array<double, kPositionCount> typed;
  typed.fill(-1);
  std::size_t count = 0, at = 0;
  while (at < text.size() && count < typed.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    // After the last number find gives npos, which min turns into the text's end. Trailing blanks
    // make end equal to at, so they add no number.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) typed[count++] = designkernel::RoundToDigits(3, fk::TextToFloat(text.substr(at, end - at)));
    at = end;
  }
  bool changed = false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    double& p = positions[i + kFirstPosition];
    // A slot left empty counts as changed unless it already held -1. A number counts from a move
    // of 0.001: 2,0004 is rounded to 2 and leaves a stored 2 unchanged.
    if (typed[i] < 0 ? p != -1 : std::fabs(typed[i] - p) >= 0.001) changed = true;
    p = typed[i];
  }
  return changed;
}

bool CanAddHole(double h, double b) { return fk::FloatSign(h) != 0 && fk::FloatSign(b) != 0; }

bool HolesLeaveSection(const fs::TPrzekroj& section, const THoleList& holes) {
  // A net area of exactly zero counts as no section left.
  return fk::FloatSign(NetSectionWithHoles(section, holes, false, true).An) > 0;
}

std::string NotchCheckText(double tau, double k, double rdv, int digits) {
  const double limit = k * rdv;
  // Equality holds. The unrounded numbers are compared, so 0,9601 against 0,96 prints as 0,96 >
  // 0,96 at two digits.
  return fk::FloatToText(8, digits, tau) + (limit >= tau ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

std::string NotchFactorText(double k) { return "= " + fk::FloatToText(8, 2, k) + "*Rdv"; }

void WriteWeakeningsChapter(std::string& text, const fs::TPrzekroj& section, TDaneDrewna& d, const TWynikiDrewna& w,
                            const WeakeningsChapter& data, const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  report::ResolveBlocks(text, "Klejone", d.Glued != 0);
  report::ResolveBlocks(text, "Oslabienia", !d.Holes.empty());
  report::ResolveBlocks(text, "PodciecieA", d.NotchA != 0);
  report::ResolveBlocks(text, "PodciecieB", d.NotchB != 0);
  ReplaceFields(text, "$Polozenie$", PositionText(d.WeakeningPositions, data.LengthM, "; "));
  ReplaceFields(text, "$A$", Num(8, 1, section.Area));
  ReplaceFields(text, "$An$", Num(8, 1, w.An));
  ReplaceFields(text, "$Ad$", Num(8, 1, w.Ad));
  ReplaceFields(text, "$Wx$", Num(8, 1, w.Wx));
  ReplaceFields(text, "$Wy$", Num(8, 1, w.Wy));
  ReplaceFields(text, "$Wxn$", Num(8, 1, w.Wxn));
  ReplaceFields(text, "$Wyn$", Num(8, 1, w.Wyn));
  ReplaceFields(text, "$aa$", Num(8, 0, d.NotchLengthA));
  ReplaceFields(text, "$ab$", Num(8, 0, d.NotchLengthB));
  ReplaceFields(text, "$hea$", Num(8, 0, d.NotchDepthA));
  ReplaceFields(text, "$heb$", Num(8, 0, d.NotchDepthB));
  // Fills the stress and the limit picture for one end. The first profile of the section supplies
  // width and height, and without one both fields become empty, so no marker stays in the report.
  const auto notch = [&](int sectionNo, double v, double he, double a, double tau, double k, const char* shear,
                         const char* factor) {
    const fs::TPrzekroj* s = fs::SectionTable().Get(sectionNo);
    const fs::TProfil* p = s != nullptr && !s->Profiles.empty() ? s->Profiles.front().get() : nullptr;
    // A section without a profile has no notch to draw.
    const double b = p != nullptr ? p->Fs : 0, h = p != nullptr ? p->Fh : 0;
    ReplaceFields(text, shear,
                  p != nullptr ? report::NotchShearStressPicture(pictures, v, b, he, tau, k, data.Rdv) : std::string());
    ReplaceFields(text, factor,
                  p == nullptr ? std::string()
                  : d.Glued != 0 ? report::NotchShearLimitGluedPicture(pictures, a, h, he, data.Rdv)
                                 : report::NotchShearLimitPicture(pictures, a, h, he, data.Rdv));
  };
  notch(data.StartSection, w.VA, d.NotchDepthA, d.NotchLengthA, w.TauA, w.kA, "$Wpal$", "$Wpap$");
  notch(data.EndSection, w.VB, d.NotchDepthB, d.NotchLengthB, w.TauB, w.kB, "$Wpbl$", "$Wpbp$");
}

}  // namespace timbdesold::pages
