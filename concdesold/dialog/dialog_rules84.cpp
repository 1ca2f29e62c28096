/*
 * Turns a cursor position on a bar into what can be shown there: the section, the diagram's scale,
 * the next design section to jump to and the load groups behind the extreme forces. CursorSection
 * alone keeps state between calls; the rest are functions of their arguments. ExtremeGroupsAt
 * chains two of them, finding the segment with SegmentAtCursor and then the column of results with
 * CombinationStation. JumpStart supplies the t that JumpTarget searches from.
 */
#include "concdesold/dialog/dialog_rules84.h"

#include <cmath>

#include "concdesold/checks/section_state.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace concdesold {

namespace fk = framecalc::kernel;

CursorSection::CursorSection() = default;
CursorSection::~CursorSection() = default;

void CursorSection::MoveTo(int startSlot, int endSlot, double x, double length) {
  if (startSlot == endSlot) {
    slot_ = startSlot;
    return;
  }
  // Slot 0 marks the interpolated section as current, and it is set even when the interpolation
  // yields nothing, so Section() then returns the previous one, or null if none was made.
  slot_ = 0;
  if (auto section = framecalc::sections::InterpolatedSection(startSlot, endSlot, length > 0 ? x / length : 0)) {
    interpolated_ = std::move(section);
  }
}

const framecalc::sections::TPrzekroj* CursorSection::Section() const {
  return slot_ == 0 ? interpolated_.get() : framecalc::sections::SectionTable().Get(slot_);
}

namespace {

bool ShowsAsNonZero(double value, int decimals) {
  // Judges the value as displayed: 0.004 with 2 decimals reads back as 0, with 3 decimals it does
  // not.
  return fk::TextToFloat(fk::FloatToText(12, decimals, value)) != 0;
}

}  // namespace

bool ForcesPresent84(const SectionStateRec84& rec, int decimals) {
  if (!(rec.eta1 > 0)) return false;
  if (std::abs(rec.es2) > 1e-5 && !(rec.eta2 > 0)) return false;
  return ShowsAsNonZero(rec.NDes, decimals) || ShowsAsNonZero(rec.MxDes, decimals) ||
         ShowsAsNonZero(rec.MyDes, decimals);
}

double DiagramScale84(int kind, double length, double largestAbs) {
  if (largestAbs < 0.001) return 0;
  // With length 6 and largest value 120, kind 0 gives 0.015 per unit, so the peak is drawn 1.8
  // high, 0.3 of the length.
  return length / largestAbs * (kind == 2 ? 0.2 : 0.3);
}

double LargestForLaterSteps(double largestAbs) { return std::abs(largestAbs) <= 1e-5 ? 1.0 : largestAbs; }

double JumpStart(double x, double length) {
  if (!(length > 0)) return 0;
  // x = 2 on a length of 6 gives 0.333, cut and not rounded.
  return std::trunc(x * 1000 / length) / 1000;
}

const TPrzekWym* JumpTarget(const TPCollection& sections, double t, int direction) {
  if (direction == 0) return nullptr;
  const TPrzekWym* best = nullptr;
  for (const auto& s : sections) {
    // Multiplying by direction makes the distance positive on the wanted side, so one comparison
    // serves both ways. The 0.001 gap absorbs JumpStart's cut: a section at 1/3 is not found again
    // from 0.333.
    const double ahead = (s->position - t) * direction;
    if (!(ahead > 0.001 + 1e-9)) continue;
    if (best == nullptr || ahead < (best->position - t) * direction) best = s.get();
  }
  return best;
}

std::optional<int> SegmentAtCursor(const std::vector<SegmentSpan>& segments, double x, int side) {
  if (segments.empty()) return std::nullopt;
  constexpr double kSame = 1e-9;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const SegmentSpan& s = segments[i];
    const bool atStart = std::abs(x - s.From) <= kSame;
    const bool atEnd = std::abs(x - s.To) <= kSame;
    // Where two segments meet, side -1 picks the one that starts there and side 1 the one that
    // ends there. At x = 0 the first segment is returned for any side.
    if ((x > s.From && x < s.To && !atStart && !atEnd) || (atStart && side == -1) || (atEnd && side == 1) ||
        std::abs(x) <= kSame) {
      return static_cast<int>(i);
    }
  }
  return static_cast<int>(segments.size()) - 1;
}

int CombinationStation(const SegmentSpan& segment, double x) {
  const double step = (segment.To - segment.From) / 16;
  if (!(step > 0)) return 0;
  const double along = x - segment.From;
  // In a segment from 0 to 8 the step is 0.5: x = 1.3 leaves 0.3 after two steps and goes to
  // station 3, while x = 1.25 leaves exactly half a step and stays at 2.
  int station = static_cast<int>(std::floor(along / step + 1e-9));
  if (along - station * step > step / 2 + 1e-9) ++station;
  // The clamp matters when SegmentAtCursor fell back to the last segment and x lies outside it.
  return station < 0 ? 0 : station > 16 ? 16 : station;
}

namespace {

rcdesign::LoadSetPair GroupsOf(const framecalc::model::TKombTag& tag) {
  return {framecalc::model::TagToGroupSet(tag.Groups), framecalc::model::TagToGroupSet(tag.MinFactorGroups)};
}

}  // namespace

std::optional<std::array<rcdesign::LoadSetPair, 7>> ExtremeGroupsAt(const framecalc::model::TCombinationArrays& arrays,
                                                                    double x, int side) {
  namespace fm = framecalc::model;
  if (arrays.Pr.empty()) return std::nullopt;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(arrays.Pr[0].SegmentCount, 0)),
                                                  arrays.Przedz.size());
  std::vector<SegmentSpan> spans;
  for (std::size_t i = 0; i < count; ++i) spans.push_back({arrays.Przedz[i].XFrom, arrays.Przedz[i].XTo});
  const std::optional<int> segment = SegmentAtCursor(spans, x, side);
  if (!segment) return std::nullopt;
  const fm::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(*segment)];
  const auto station = static_cast<std::size_t>(CombinationStation(spans[static_cast<std::size_t>(*segment)], x));
  std::array<rcdesign::LoadSetPair, 7> out;
  const int rows[6] = {fm::kRowMaxM, fm::kRowMinM, fm::kRowMaxT, fm::kRowMinT, fm::kRowMaxN, fm::kRowMinN};
  // This order is the meaning of the result's indexes; the seventh entry belongs to the whole bar
  // and does not depend on the station.
  for (std::size_t i = 0; i < 6; ++i) out[i] = GroupsOf(rec.Forces[static_cast<std::size_t>(rows[i])][station].Tag);
  out[6] = GroupsOf(arrays.Pr[0].MaxRelDeflection.Tag);
  return out;
}

}  // namespace concdesold
