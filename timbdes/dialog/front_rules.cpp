/*
 * Answers the front's questions about a bar from the task data, and packs the utilisation record
 * that is sent back. The functions keep no state: they find the bar by its index, then its end
 * sections through SectionOf, which gives null for a section index outside the table. Section
 * dimensions come in millimetres, while holes and default heights are in units ten times larger,
 * hence the factors of 10.
 */
#include "timbdes/dialog/front_rules.h"

#include <algorithm>
#include <cmath>

#include "framecalc/sections/material.h"
#include "platform/core/cp1250.h"
#include "timbdes/checks/working_section.h"
#include "timbdes/dialog/page_tree.h"

namespace timbdes {

namespace dm = designmodule;

namespace {

const dm::TPrzekroj* SectionOf(const dm::TZadanie& task, int index) {
  if (index < 0 || index >= task.Przekroje.Count()) return nullptr;
  return task.Przekroje.GetItem(index);
}

}  // namespace

bool SectionAdmissible(const dm::TZadanie& task, int barIndex) {
  if (barIndex < 0 || barIndex >= static_cast<int>(task.Prety.size())) return false;
  const dm::TPrzekroj* s = SectionOf(task, task.Prety[static_cast<std::size_t>(barIndex)]->SectionA);
  if (!s || !s->Material || s->Material->FRodzaj != framecalc::sections::kRodzajDrewno) return false;
  const bool builtUp = (s->Kind >= 15 && s->Kind <= 18) || (s->Kind >= 21 && s->Kind <= 24);
  // Kind 17 with three profiles passes here, while kind 0 with two is refused. The count test that
  // follows keeps GetItem(0) from being asked of an empty section.
  if (!builtUp && s->Profiles.Count() > 1) return false;
  if (s->Profiles.Count() < 1) return false;
  const char shape = s->Profiles.GetItem(0)->Kind;
  return shape == 'B' || shape == 'R';
}

void InitDesignData(TDane& dane, const dm::TZadanie& task, int barIndex) {
  // Unlike the neighbouring functions, which return early, at() throws for a bar index out of
  // range.
  const dm::TPret& bar = *task.Prety.at(static_cast<std::size_t>(barIndex));
  // A height stays 0 when its end has no section. The width is only there because
  // SectionHeightWidth returns both.
  double hA = 0, hB = 0, b = 0;
  if (const dm::TPrzekroj* s = SectionOf(task, bar.SectionA)) SectionHeightWidth(*s, hA, b);
  if (const dm::TPrzekroj* s = SectionOf(task, bar.SectionB)) SectionHeightWidth(*s, hB, b);
  dane.WezelA.reset();
  dane.WezelB.reset();
  dane.Oslabienia.clear();
  dane.PolozeniaOslab.clear();
  // Runs last, on a record already free of joints and weakenings. The heights go from millimetres
  // to centimetres: 200 becomes 20.
  SetDaneDefaults(dane, bar.L, hA / 10, hB / 10);
}

double NotchDepthLimit(const dm::TZadanie& task, int barIndex, bool endA) {
  if (barIndex < 0 || barIndex >= static_cast<int>(task.Prety.size())) return 0;
  const dm::TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
  const dm::TPrzekroj* s = SectionOf(task, endA ? bar.SectionA : bar.SectionB);
  if (!s) return 0;
  double h = 0, b = 0;
  SectionHeightWidth(*s, h, b);
  return h - 10;
}

// The order of the writes is the record's layout: 2 + 4 + 4 + 8 + 8 + 6 + 11 + 1 + 1 = 45 bytes,
// which puts the warning byte at offset 43. A field added or moved shifts what follows it.
platform::Bytes EncodeUtilisationRecord(const TUtilisationRecord& given) {
  TUtilisationRecord record = given;
  if (record.NotChecked) {
    record = TUtilisationRecord{};
    record.CheckNumber = -1;
    record.Label = "?";
  }
  platform::BufferWriter out;
  out.U16(static_cast<std::uint16_t>(kUtilisationSize));
  out.I32(record.CheckNumber);
  out.I32(1);
  out.F64(record.Utilisation);
  out.F64(record.X);
  for (const std::uint32_t set : record.Sets) {
    const std::uint32_t n = dm::NarrowGroupSet(set);
    // Three bytes, lowest first: 0x012345 goes out as 45 23 01.
    out.U8(static_cast<std::uint8_t>(n));
    out.U8(static_cast<std::uint8_t>(n >> 8));
    out.U8(static_cast<std::uint8_t>(n >> 16));
  }
  // framecalc reads the record's text in the single-byte code page.
  const std::string label = platform::Utf8ToCp1250(record.Label).substr(0, 10);
  // The cut to 10 was made after the conversion to single bytes, so it counts characters. "?"
  // gives the length 1, the character and nine zeros.
  out.U8(static_cast<std::uint8_t>(label.size()));
  for (std::size_t i = 0; i < 10; ++i) out.U8(i < label.size() ? static_cast<std::uint8_t>(label[i]) : 0);
  // Asks `given`, because the copy was reset above and its flag is false by now.
  out.U8(given.NotChecked ? kUtilisationNotCheckedBit : 0);
  out.U8(0);
  return out.Data();
}

int PageOfCheckKind(int kind) {
  switch (kind) {
    case 0: case 1: case 2: return kTabOsiowa;
    case 3: case 4: case 5: return kTabZginanie;
    case 6: return kTabZginanieZloz;
    case 7: return kTabScinanie;
    case 8: case 9: return kTabSkrecanie;
    case 10: return kTabPrzewiazki;
    case 11: return kTabSGU;
    case 12: return kTabWezelA;
    case 13: return kTabWezelB;
    default: return -1;
  }
}

}  // namespace timbdes

namespace timbdes {

bool MarkerAtWeakening(double x, const std::vector<double>& positions) {
  // The small addend keeps a marker exactly 0.05 away inside despite rounding: 1.05 - 1.0 comes
  // out slightly above 0.05.
  return std::any_of(positions.begin(), positions.end(), [x](double p) { return std::abs(x - p) <= 0.05 + 1e-9; });
}

std::vector<std::array<dm::TModelPoint, 4>> HoleOutlines(const std::vector<TOtwor>& holes, bool principal,
                                                         double alfaDeg) {
  const double a = principal ? alfaDeg * 3.14159265358979323846 / 180 : 0;
  const double c = std::cos(a), s = std::sin(a);
  std::vector<std::array<dm::TModelPoint, 4>> out;
  for (const TOtwor& h : holes) {
    // Half sides, hence 5 instead of 10: a hole with B = 4 reaches 20 mm to each side of its
    // centre.
    const double cx = h.Z * 10, cy = h.Y * 10, hw = h.B * 5, hh = h.H * 5;
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    std::array<dm::TModelPoint, 4> r;
    for (int i = 0; i < 4; ++i) {
      const double x = cx + corners[i][0], y = cy + corners[i][1];
      // The turn is about the section's origin, so the centre moves too: at 90 degrees a hole
      // centred at (0, 30) lands at (-30, 0).
      r[static_cast<std::size_t>(i)].X = x * c - y * s;
      r[static_cast<std::size_t>(i)].Y = x * s + y * c;
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace timbdes
