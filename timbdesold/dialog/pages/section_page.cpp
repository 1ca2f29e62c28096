/*
 * Describes a section in words and numbers and fills the general-data chapter with the result. The
 * page and the report share the same two text functions, and the chapter flag selects the small
 * differences between them. A section of alike profiles is described through its first profile,
 * any other by its overall extents. The chapter takes the start and end sections from the section
 * table by number and fills the A and B fields from them.
 */
#include "timbdesold/dialog/pages/section_page.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr std::uint16_t kTextDimensions = 98;
constexpr std::uint16_t kTextProperties = 99;

std::string Number(double x, int width, int decimals) { return report::Num(width, decimals, x); }

// The text between the colon after "Wymiary:" (and the character after it)
// and "Charakterystyka:".
std::string DescriptionDimensions(const fs::TProfil& profile) {
  // The tail is cut before the heading is looked for: "Wymiary: h=20 Charakterystyka: A=1" first
  // becomes "Wymiary: h=20 " and then "h=20 ". Without the dimensions heading, everything before
  // the properties is returned.
  std::string text = profile.Describe();
  const std::size_t cut = text.find(fk::LoadResText(kTextProperties));
  if (cut != std::string::npos) text.erase(cut);
  std::size_t at = text.find(fk::LoadResText(kTextDimensions));
  if (at == std::string::npos) return text;
  at = text.find(':', at);
  // substr throws when its start lies beyond the end, so a text that stops at the colon gives an
  // empty result instead.
  return at == std::string::npos || at + 2 > text.size() ? std::string() : text.substr(at + 2);
}

}  // namespace

bool ProfilesAlike(const fs::TPrzekroj& section) {
  // A missing first profile counts as not alike, and DimensionText relies on this when it
  // dereferences the front profile after a true result.
  if (section.Profiles.empty() || !section.Profiles.front()) return false;
  const fs::TProfil& first = *section.Profiles.front();
  return std::all_of(section.Profiles.begin(), section.Profiles.end(), [&](const auto& p) {
    return p && p->FKsztalt == first.FKsztalt && p->FNazwa == first.FNazwa;
  });
}

std::string DimensionText(const fs::TPrzekroj& section, bool chapter) {
  if (!ProfilesAlike(section)) {
    return "h=" + Number(std::fabs(section.MaxY - section.MinY), 8, 1) + "  s=" +
           Number(std::fabs(section.MaxX - section.MinX), 8, 1);
  }
  const fs::TProfil& first = *section.Profiles.front();
  std::string text = DescriptionDimensions(first);
  // The shape letter is made a string first, because adding a literal to a single character would
  // be pointer arithmetic.
  if (chapter && first.FRodzaj == 0) text = std::string(1, first.FKsztalt) + " " + fk::TrimStr(first.FNazwa) + "   " + text;
  return text;
}

std::string PropertyText(const fs::TPrzekroj& section, bool chapter) {
  const double area = section.Area;
  // The radius of gyration is the root of J/A: J1 = 6666.7 with an area of 200 gives 5.8. An area
  // not above 0 gives 0 and avoids the division.
  const double ix = area > 0 ? std::sqrt(section.J1 / area) : 0;
  const double iy = area > 0 ? std::sqrt(section.J2 / area) : 0;
  std::string text = "Jxg=" + Number(section.J1, 9, 1) + "  Jyg=" + Number(section.J2, 9, 1) + "  A=" +
                     Number(area, 9, 2) + "  ix=" + Number(ix, 8, 1) + "  iy=" + Number(iy, 8, 1);
  if (!chapter) {
    // The smaller modulus belongs to the fibre with the larger bending stress. Magnitudes are
    // taken first, otherwise a negative modulus would win whatever its size.
    text += "  Wx=" + Number(std::min(std::fabs(section.W1Top), std::fabs(section.W1Bottom)), 8, 1);
    text += "  Wy=" + Number(std::min(std::fabs(section.W2Left), std::fabs(section.W2Right)), 8, 1);
  }
  return text;
}

void WriteSectionChapter(std::string& text, const SectionChapter& d, const report::PictureContext& pictures) {
  report::ResolveBlocks(text, "Zmienny", d.StartSection != d.EndSection);
  report::ResolveBlocks(text, "Szukanie", d.EachAtItsPoint);
  fs::TPrzekroj& start = fs::SectionTable().At(d.StartSection);
  // For a bar of one section both references name the same table entry, so the A and B fields come
  // out equal.
  fs::TPrzekroj& end = fs::SectionTable().At(d.EndSection);
  report::ReplaceSectionField(text, "$PrzekA$", pictures, start);
  report::ReplaceSectionField(text, "$PrzekB$", pictures, end);
  report::ReplaceFields(text, "$NrPr$", Number(d.BarNumber, 8, 0));
  // The task and section names go through the user-text replacement, unlike the numbers and texts
  // composed here.
  report::ReplaceUserField(text, "$NazwaZadania$", d.TaskName);
  report::ReplaceFields(text, "$NrPrzekA$", Number(d.StartSection, 8, 0));
  report::ReplaceFields(text, "$NrPrzekB$", Number(d.EndSection, 8, 0));
  report::ReplaceUserField(text, "$NazwaPrzekA$", start.Name);
  report::ReplaceUserField(text, "$NazwaPrzekB$", end.Name);
  report::ReplaceFields(text, "$xa$", Number(d.PointX, 8, 3));
  // The distance is measured from the far end: a length of 6 with the point at 2.25 gives 3.750.
  report::ReplaceFields(text, "$xb$", Number(d.Length - d.PointX, 8, 3));
  report::ReplaceFields(text, "$0.3.1$", DimensionText(start, true));
  report::ReplaceFields(text, "$0.4.1$", PropertyText(start, true));
  report::ReplaceFields(text, "$0.3.2$", DimensionText(end, true));
  report::ReplaceFields(text, "$0.4.2$", PropertyText(end, true));
}

}  // namespace timbdesold::pages
