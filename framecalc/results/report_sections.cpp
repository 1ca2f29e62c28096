// The chapters of sections and materials: section properties with the
// profile table, the list of sections, the materials and the bill of
// materials.
#include <algorithm>
#include <cmath>
#include <map>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/text_trim.h"

namespace framecalc::results {
namespace {


constexpr std::uint16_t kTextBadSectionGeometry = 134;  // "Zła geometria przekroju nr: "
constexpr std::uint16_t kTextSectionCaption = 129;      // "Przekrój"

std::string SectionBlanks(std::size_t n) { return std::string(n, ' '); }

// From the second empty paragraph on, each paragraph is kept with its next one, so title, rule and
// column head stay on one page. The closing rule is not kept, which leaves the rows free to run on
// to another page.
void SectionChapterHead(const std::string& title, const std::string& head) {
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + title + Mark(kMarkPlain), true);
  RtfAddRule(true);
  RtfAddLine(head, true);
  RtfAddRule(false);
}

// Rows whose last `together` rows are kept together.
void AddRowsKeptAtEnd(const std::vector<std::string>& rows, std::size_t together) {
  // With 5 rows and together = 3, rows 2 and 3 (0-based) are kept with the next and row 4 is not,
  // so the last three move as one block. The second test leaves the last row free of what follows
  // the table.
  for (std::size_t i = 0; i < rows.size(); ++i) RtfAddLine(rows[i], i + together >= rows.size() && i + 1 < rows.size());
}

// Strips blanks only, at both ends; a text of nothing but blanks gives an empty one.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The mark takes two bytes in UTF-8, so the code below steps over it by size() and not by one
// character.
const std::string kHalfMark = "«";

std::string MaterialName(const sections::TMaterial* m) { return m != nullptr ? m->FNazwa : std::string{}; }
int MaterialNumber(const sections::TMaterial* m) { return m != nullptr ? m->FNumer : 0; }

}  // namespace

std::string ProfileTableLabel(char shape, bool hole, const std::string& name) {
  const char letter = hole ? static_cast<char>(std::tolower(static_cast<unsigned char>(shape))) : shape;
  std::string label = std::string(1, letter) + " " + Trimmed(name);
  const auto half = label.find(kHalfMark);
  if (half != std::string::npos) {
    label.erase(half, kHalfMark.size());
    label = "1/2 " + label.substr(2);
  }
  return RtfUserText(label);
}

// Unlike ProfileTableLabel, the half is written where the mark stood, and the first two characters
// (letter and blank) are dropped at the end: "«HEB 200" gives "1/2 HEB 200" and "HEB 200" stays as
// it is.
std::string BillLabel(char shape, const std::string& name) {
  std::string label = std::string(1, shape) + " " + Trimmed(name);
  const auto half = label.find(kHalfMark);
  if (half != std::string::npos) label.replace(half, kHalfMark.size(), "1/2 ");
  return RtfUserText(label.substr(2));
}

// Needs a section that exists and whose properties can be calculated, since nearly every number
// below is read from the fields of the section. When that fails, the user gets a message with the
// section number and the chapter writes nothing.
void WriteSectionPropertiesChapter(int s, int sketchScale) {
  if (Report().Abort || !ChapterProgress(kChapterSectionProperties)) return;
  sections::TPrzekroj* sec = sections::SectionTable().Get(s);
  if (sec == nullptr || s < 1 || !sec->CalcProperties(false)) {
    kernel::ShowMessageBox(kernel::ResText(kTextSectionCaption), kernel::ResText(kTextBadSectionGeometry) + std::to_string(s),
                           kernel::kMbIconError);
    return;
  }
  const TPrintChoices& c = PrintChoices();
  std::string title = GetReportString(497) + FloatToTextLeft(3, 0, s) + SectionBlanks(25) + GetReportString(499);
  if (!sec->Name.empty()) title += "\"" + RtfUserText(sec->Name) + "\"";
  const std::string boldTitle = Mark(kMarkBold) + title + Mark(kMarkPlain);
  RtfAddLine("", false);
  RtfAddLine("", true);
  // The title goes out once: as the caption of the sketch when pictures are chosen, otherwise as a
  // line of text. 2060 is 2048 + 8 + 4: axes, dimension chains and profile labels. Passing s twice
  // means that no second section is drawn in outline.
  if (c.Grafika) {
    ReportSectionPicture(2060, s, s, sketchScale, boldTitle);
  } else if (c.Tekst) {
    RtfAddLine(boldTitle, false);
  }
  if (!c.Tekst) return;

  RtfAddLine("", false);
  RtfAddLine(GetReportString(498) + FloatToTextRight(2, 0, MaterialNumber(sec->Material)) + " " +
                 RtfUserText(MaterialName(sec->Material)),
             true);
  RtfAddRule(true);

  // Alfa is held in degrees and printed so; the sine and cosine serve to turn the profile
  // positions in the table below.
  const double alfa = sec->Alfa * kernel::kDegToRad;
  const double ca = std::cos(alfa), sa = std::sin(alfa);
  const double a = sec->Area;
  auto f91 = [](double v) { return FloatToTextRight(9, 1, v); };
  // The centroid is printed from the left and lower edge of the section, not from the drawing's
  // origin. MinX and MinY are divided by 10 to match Xc and Yc: Xc = 12 with MinX = -50 prints
  // 17.0.
  RtfAddLine(GetReportString(502) + FloatToTextRight(6, 1, sec->Xc - sec->MinX / 10) + "      Yc=   " +
                 FloatToTextRight(6, 1, sec->Yc - sec->MinY / 10),
             false);
  RtfAddLine(SectionBlanks(52) + "alfa=   " + FloatToTextRight(6, 1, sec->Alfa), false);
  RtfAddLine(GetReportString(503) + f91(sec->Jx) + "      Jy=" + f91(sec->Jy), false);
  RtfAddLine(GetReportString(504) + f91(sec->Dxy), false);
  RtfAddLine(GetReportString(505) + f91(sec->J1) + "      Iy=" + f91(sec->J2), false);
  // The radius of gyration is the root of inertia over area: 400 cm4 on 25 cm2 gives 4.0 cm.
  RtfAddLine(GetReportString(506) + f91(std::sqrt(sec->J1 / a)) + "      iy=" + f91(std::sqrt(sec->J2 / a)), false);
  // The moduli the section window shows: at the extreme fibres above and
  // below, then right and left, of the principal axes.
  RtfAddLine(GetReportString(507) + f91(sec->W1Top) + "      Wy=" + f91(sec->W2Right), false);
  RtfAddLine(SectionBlanks(36) + "Wx=" + f91(sec->W1Bottom) + "      Wy=" + f91(sec->W2Left), false);
  RtfAddLine(GetReportString(508) + f91(a), false);
  RtfAddLine(GetReportString(509) + f91(sec->Mass), false);
  RtfAddLine(GetReportString(510) + f91(sec->JBend), false);

  RtfAddRule(true);
  // With several materials the two columns of static moments give way to the number and name of
  // each profile's material. The rows below make the same choice, so head and rows must be changed
  // together.
  if (sec->MultiMaterial) {
    RtfAddLine(GetReportString(496) + "Fi:    Xs:     Ys:      F:    " + GetReportString(500), false);
    RtfAddLine("                     [deg]  [cm]    [cm]    [cm2]", true);
  } else {
    RtfAddLine(GetReportString(496) + "Fi:    Xs:     Ys:     Sx:      Sy:     F:  ", false);
    RtfAddLine("                     [deg]  [cm]    [cm]    [cm3]    [cm3]   [cm2]", true);
  }
  RtfAddRule(false);
  int place = 0;
  for (const auto& p : sec->Profiles) {
    ++place;
    // Profile positions are brought to centimetres and measured from the centroid before they are
    // turned.
    const double px = p->Fx / 10 - sec->Xc, py = p->Fy / 10 - sec->Yc;
    // Coordinates in axes turned by Alfa: at 90 degrees ca = 0 and sa = 1, so xp = py and yp =
    // -px.
    const double xp = ca * px + sa * py, yp = -sa * px + ca * py;
    // The area carries a sign: a negative one marks a hole, which gets the lower-case letter in
    // its label.
    const double ap = p->FPole;
    std::string line = FloatToTextRight(2, 0, place) + "  " +
                       RtfCutPad(ProfileTableLabel(p->FKsztalt, ap < 0, p->FNazwa), 15) + " " +
                       FloatToTextRight(4, 0, p->Ffi) + " " + FloatToTextRight(7, 2, xp) + " " + FloatToTextRight(7, 2, yp);
    if (sec->MultiMaterial) {
      line += " " + FloatToTextRight(7, 1, ap) + " " + FloatToTextRight(3, 0, MaterialNumber(p->FMaterial)) + " " +
              RtfUserText(MaterialName(p->FMaterial));
    } else {
      // Static moments are area times distance from the turned axes, Sx with yp and Sy with xp.
      // The negative area of a hole turns the sign of its share.
      line += " " + FloatToTextRight(8, 1, ap * yp) + " " + FloatToTextRight(8, 1, ap * xp) + " " +
              FloatToTextRight(7, 1, ap);
    }
    RtfAddLine(line, false);
  }
  RtfAddRule(false);
}

// Lists the sections that some bar uses and that have profiles. The rows are collected first and
// the head written afterwards, so the head and the closing rule appear even when there are no
// rows.
void WriteSectionsListChapter() {
  if (Report().Abort || !ChapterProgress(kChapterSectionsList) || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  const sections::TSectionTable& st = sections::SectionTable();
  std::vector<bool> used(static_cast<std::size_t>(sections::kMaxSections) + 1, false);
  for (int b = 1; b <= m.BarCount; ++b) {
    // Both ends count, so a tapered bar brings in two sections. Numbers outside 1 to kMaxSections
    // are passed over, as they would index past the table of flags.
    for (int s : {m.Bar(b).SectionA, m.Bar(b).SectionB}) {
      if (s >= 1 && s <= sections::kMaxSections) used[static_cast<std::size_t>(s)] = true;
    }
  }
  std::vector<std::string> rows;
  for (int s = 1; s <= st.SectionCount(); ++s) {
    const sections::TPrzekroj* sec = st.Get(s);
    if (!used[static_cast<std::size_t>(s)] || sec == nullptr || sec->Profiles.empty()) continue;
    std::string row = FloatToTextRight(3, 0, s) + " " + FloatToTextRight(7, 1, sec->Area) + " " +
                      FloatToTextRight(7, 0, sec->J1) + " " + FloatToTextRight(7, 0, sec->J2);
    if (sec->MultiMaterial) {
      // Fifteen blanks are the width of the two modulus columns in the other branch (2 + 6 + 1 +
      // 6), so the height and material columns stay in line.
      row += SectionBlanks(15);
    } else {
      // The moduli are not read from the section but derived from the stresses that
      // CalcSectionStresses returns at top and bottom for a unit load: the column shows 1e6 /
      // |sigma|, so a stress of 5000 prints 200.
      double rt = 0, rb = 0, sTop = 0, sBottom = 0;
      sections::CalcSectionStresses(*sec, 0, 0, 1, rt, rb, sTop, sBottom);
      // A fibre without stress has no modulus: the column stays blank.
      auto modulus = [](double sigma) {
        return sigma == 0 ? SectionBlanks(6) : FloatToTextRight(6, 0, 1e6 / std::fabs(sigma));
      };
      row += "  " + modulus(sTop) + " " + modulus(sBottom);
    }
    row += "  " + FloatToTextRight(5, 1, (sec->MaxY - sec->MinY) / 10) + " " +
           FloatToTextRight(2, 0, MaterialNumber(sec->Material)) + " " + RtfUserText(Trimmed(MaterialName(sec->Material)));
    // Byte 0x85 is the ellipsis in the Windows code pages. It tells the reader that the material
    // printed is not the only one. It is added as a raw byte after RtfUserText, which expects
    // UTF-8.
    if (sec->MultiMaterial) row += " \x85";
    rows.push_back(row);
  }
  SectionChapterHead(GetReportString(439), GetReportString(440));
  AddRowsKeptAtEnd(rows, 3);
  RtfAddRule(false);
}

// Works in two passes over one map keyed by material number: the first notes the materials found
// in the sections, the second confirms those met through bars. Being a std::map, it also puts the
// rows in order of number.
void WriteMaterialsChapter() {
  if (Report().Abort || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  const sections::TSectionTable& st = sections::SectionTable();
  struct Seen {
    int mark = 0;
    const sections::TMaterial* material = nullptr;
  };
  std::map<int, Seen> seen;
  for (int s = 1; s <= st.SectionCount(); ++s) {
    const sections::TPrzekroj* sec = st.Get(s);
    if (sec == nullptr) continue;
    for (const auto& p : sec->Profiles) {
      Seen& e = seen[MaterialNumber(p->FMaterial)];
      if (e.mark == 0) {
        // A negative mark means "found in a section, not yet on a bar". A material first met in
        // section 5 gets -5; a bar using it turns that into 5, and further bars leave it at 5
        // because abs changes nothing more.
        e.mark = -s;
        e.material = p->FMaterial;
      }
    }
  }
  for (int b = 1; b <= m.BarCount; ++b) {
    const sections::TPrzekroj* sec = st.Get(m.Bar(b).SectionA);
    if (sec == nullptr || m.Bar(b).SectionA < 1) continue;
    for (const auto& p : sec->Profiles) {
      Seen& e = seen[MaterialNumber(p->FMaterial)];
      e.mark = std::abs(e.mark);
    }
  }
  std::vector<std::string> rows;
  for (const auto& [number, e] : seen) {
    // Drops the materials no bar confirmed, and the entry number 0 that profiles without a
    // material share.
    if (e.mark <= 0 || e.material == nullptr) continue;
    rows.push_back(" " + FloatToTextRight(2, 0, number) + " " + RtfCutPad(RtfUserText(e.material->FNazwa), 12) + "  " +
                   FloatToTextRight(7, 0, e.material->FE) + SectionBlanks(5) + FloatToTextRight(8, 3, e.material->FRo) +
                   SectionBlanks(5) + FloatToTextRight(8, -1, e.material->FAlfaT));
  }
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + GetReportString(442) + Mark(kMarkPlain), true);
  RtfAddRule(true);
  RtfAddLine(GetReportString(501), true);
  RtfAddLine("                  [N/mm2]      [N/mm2]       [1/K]", true);
  RtfAddRule(false);
  AddRowsKeptAtEnd(rows, 3);
  RtfAddRule(false);
}

// Bars of one section are broken down into profiles and grouped by profile, then by length;
// tapered bars are summed apart on a line of their own. The grand total is worked out anew from
// the section masses and not from the printed lines.
void WriteBillOfMaterialsChapter() {
  if (Report().Abort || !ChapterProgress(kChapterBillOfMaterials) || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  const sections::TSectionTable& st = sections::SectionTable();
  struct Item {
    int count = 0;
    double length = 0;
  };
  struct Entry {
    char shape = ' ';
    std::string name, material;
    double weight = 0;  // kg/m
    std::vector<Item> items;
  };
  std::vector<Entry> entries;
  double taperedLength = 0, taperedWeight = 0;
  auto sectionMass = [&](int s) {
    const sections::TPrzekroj* sec = st.Get(s);
    return sec != nullptr && st.IsValidNumber(s) ? sec->Mass : 0.0;
  };
  for (int b = 1; b <= m.BarCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    const double l = bar.Length;
    // A tapered bar counts with the mean mass of its end sections: 40 and 60 kg/m over 5 m give
    // 250 kg. It skips the profile list, because its profiles have no single size along the bar.
    if (bar.SectionA != bar.SectionB) {
      taperedLength += l;
      taperedWeight += (sectionMass(bar.SectionA) + sectionMass(bar.SectionB)) / 2 * l;
      continue;
    }
    const sections::TPrzekroj* sec = st.IsValidNumber(bar.SectionA) ? st.Get(bar.SectionA) : nullptr;
    if (sec == nullptr) continue;
    for (const auto& p : sec->Profiles) {
      // Holes, and profiles without area, are not pieces to order.
      if (p->FPole <= 0) continue;
      const std::string material = MaterialName(p->FMaterial);
      const double density = p->FMaterial != nullptr ? p->FMaterial->FGestosc : 0;
      // Area in cm2 times density in kg/m3, divided by 1e4 for the step from cm2 to m2, gives
      // kg/m: 28.5 cm2 at 7850 kg/m3 is 22.3725 kg/m.
      const double weight = p->FPole * density / 1e4;
      auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) {
        // Weight is part of the key, so profiles of the same name but another area get separate
        // entries. The small tolerance absorbs rounding in the product.
        return x.shape == p->FKsztalt && x.name == p->FNazwa && x.material == material &&
               std::fabs(x.weight - weight) <= 0.00001;
      });
      if (e == entries.end()) {
        entries.push_back({p->FKsztalt, p->FNazwa, material, weight, {}});
        // push_back may move the vector's storage, which makes the old iterator useless, so it is
        // set again.
        e = entries.end() - 1;
      }
      // The count is of pieces, not bars: a section with two equal channels on a 6 m bar yields 2
      // pieces of 6 m.
      auto item = std::find_if(e->items.begin(), e->items.end(),
                               [&](const Item& i) { return std::fabs(i.length - l) <= 0.00001; });
      if (item != e->items.end()) {
        ++item->count;
      } else {
        e->items.push_back({1, l});
      }
    }
  }
  SectionChapterHead(GetReportString(446), GetReportString(447));
  for (const Entry& e : entries) {
    std::string line = RtfCutPad(BillLabel(e.shape, e.name), 16) + RtfCutPad(RtfUserText(e.material), 12) + " ";
    double total = 0;
    int onLine = 0;
    for (std::size_t i = 0; i < e.items.size(); ++i) {
      const Item& it = e.items[i];
      total += it.count * it.length;
      // Two lengths fit on a line. A third one sends the line out, ending in " +", and goes on
      // after 29 blanks, the width of the name and material columns (16 + 12 + 1).
      if (onLine == 2) {
        RtfAddLine(line, false);
        line = SectionBlanks(29);
        onLine = 0;
      }
      line += FloatToTextRight(2, 0, it.count) + "x" + FloatToTextRight(5, 2, it.length);
      ++onLine;
      if (i + 1 < e.items.size()) line += " +";
    }
    // A single length on the last line is padded by the " +" and the eight characters a second one
    // would take, which keeps the sums in one column.
    if (onLine == 1) line += SectionBlanks(10);
    // Metres times kg/m times 0.001 gives tonnes: 12 m at 22.3725 kg/m prints 0.268.
    line += "   =" + FloatToTextRight(6, 2, total) + " " + FloatToTextRight(7, 3, total * e.weight * 0.001);
    RtfAddLine(line, false);
  }
  if (taperedWeight > 0) {
    RtfAddLine(GetReportString(448) + SectionBlanks(29) + "=" + FloatToTextRight(6, 2, taperedLength) + " " +
                   FloatToTextRight(7, 3, taperedWeight * 0.001),
               false);
  }
  RtfAddRule(false);
  // Bars whose sections do not exist add nothing; the others still count.
  double totalWeight = 0;
  for (int b = 1; b <= m.BarCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (!st.IsValidNumber(bar.SectionA) || !st.IsValidNumber(bar.SectionB)) continue;
    // For a bar with the same section at both ends the mean is simply the mass of that section, so
    // one formula serves both kinds of bar.
    totalWeight += (sectionMass(bar.SectionA) + sectionMass(bar.SectionB)) / 2 * bar.Length * 0.001;
  }
  RtfAddLine(GetReportString(449) + Mark(kMarkBold) + FloatToTextRight(7, 3, totalWeight) + Mark(kMarkPlain), false);
  RtfAddRule(false);
}

}  // namespace framecalc::results
