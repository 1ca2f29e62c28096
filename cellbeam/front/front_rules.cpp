/*
 * Reads the design command framecalc sends and answers, from the task's data, whether a bar can be
 * designed, whether its design still equals the defaults and where its force positions lie. The
 * parser fills its result field by field and sets Valid last, so callers look at Valid before the
 * other members. Bars count from 1 in the command but from 0 in the functions taking a barIndex;
 * BarIndex() converts. No state is kept between calls.
 */
#include "cellbeam/front/front_rules.h"

#include <charconv>
#include <cmath>

#include "designshell/design_command.h"
#include "framecalc/design/design_items.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "designmodule/kernel/number_geometry.h"

namespace cellbeam {

namespace {

using timbdes::SignEps;

// The next field up to a single blank.
bool NextField(std::string_view& rest, std::string_view& field) {
  // The field is a view into the caller's text. Two blanks in a row give an empty field, which the
  // integer readers then refuse.
  if (rest.empty()) return false;
  const std::size_t blank = rest.find(' ');
  field = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return true;
}

// The number must fill the whole text: "12x", "+5", an empty text and a value too large for T are
// refused.
template <typename T>
bool ReadInteger(std::string_view text, T& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && ptr == text.data() + text.size() && !text.empty();
}

// Reading 64 bits first lets a wide handle be cut instead of refused: 4294967301 is kept as 5.
bool ReadLow32(std::string_view text, std::uint32_t& value) {
  std::uint64_t wide = 0;
  if (!ReadInteger(text, wide)) return false;
  value = static_cast<std::uint32_t>(wide & 0xFFFFFFFFu);
  return true;
}

// The position is only stored: a text that is no finite number reads as 0.
bool ReadReal(std::string_view text, double& value) {
  value = designshell::CommandReal(text);
  return true;
}

double BarAngle(const TPret& bar) { return timbdes::VectorAngleDeg(bar.Cos, bar.Sin); }

bool Within(double a, double b) { return SignEps(5, std::fabs(a - b) - kForcePositionTolerance) <= 0; }

}  // namespace

TCellbeamCommand ParseCellbeamCommand(std::string_view line) {
  TCellbeamCommand c;
  std::string_view rest = line, word, bar, i1, i2, x, instance, handle;
  if (!NextField(rest, word) || word != framecalc::design::kCommandDesign) return c;
  if (!NextField(rest, bar) || !NextField(rest, i1) || !NextField(rest, i2) || !NextField(rest, x) ||
      !NextField(rest, instance) || !NextField(rest, handle))
    return c;
  // Members are stored as they read, so a refused line can leave Bar or I1 filled while Valid
  // stays false.
  if (!ReadInteger(bar, c.Bar) || c.Bar < 1 || !ReadInteger(i1, c.I1) || !ReadInteger(i2, c.I2) || !ReadReal(x, c.X) ||
      !ReadLow32(instance, c.Instance) || !ReadLow32(handle, c.Handle))
    return c;
  c.TaskName = std::string(rest);
  c.Valid = true;
  return c;
}

TCellbeamCommand ParseCellbeamCommand(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string_view first = lines.front();
  first = first.substr(0, first.find_first_of("\r\n"));
  return ParseCellbeamCommand(first);
}

bool CastellatedSectionAdmissible(const TZadanie& task, int barIndex) {
  // The index ranges are checked before the lookups that use them; keep this order.
  if (barIndex < 0 || barIndex >= static_cast<int>(task.Prety.size())) return false;
  const TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
  if (bar.SectionA != bar.SectionB || bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return false;
  const TPrzekroj& s = *task.Przekroje.GetItem(bar.SectionA);
  if (s.Profiles.Count() != 1) return false;
  const timbdes::TProfil& p = *s.Profiles.GetItem(0);
  if (!p.Material || p.Material->FRodzaj != framecalc::sections::kRodzajStal) return false;
  return p.Kind == 'I' && SignEps(5, p.Castellation) != 0 && SignEps(5, p.Angle) == 0;
}

bool IsDefaultDesign(const TDane& d, double L) {
  if (SignEps(5, d.OffsetA) > 0 || SignEps(5, d.OffsetB) > 0) return false;
  if (!d.SupportA || !d.SupportB || d.TableRow != 0) return false;
  if (SignEps(5, d.L1 - L) != 0 || SignEps(5, d.Lwx - L) != 0) return false;
  if (d.MiXGiven || d.DeflectionLimit != 1 || d.DeflectionFromChord) return false;
  for (const TRozdzialEntry& e : d.Rozdzial)
    if (SignEps(5, e.C1) != 0 || SignEps(5, e.C2) != 0) return false;
  return true;
}

// The list starts with the two ends and then follows the order of the loads, not x. On a 6 m bar,
// loads across it at 3.00 and 3.04 m give one entry, at 3.00.
std::vector<TRozdzialEntry> RebuildForcePositions(const TPret& bar, const std::vector<TRozdzialEntry>& stored) {
  std::vector<TRozdzialEntry> list{TRozdzialEntry{.X = 0}, TRozdzialEntry{.X = bar.L}};
  const double angle = BarAngle(bar);
  for (const timbdes::TObciazenie& load : bar.Loads) {
    if (load.Kind != 0) continue;
    const double x = load.Value1;
    // The part of the force across the bar: a load direction 90 degrees from the bar's gives a
    // cosine of about 0, which SignEps treats as none.
    const double across = load.Value3 * std::cos((angle - load.Value5) * M_PI / 180);
    bool shared = false;
    if (SignEps(5, x - kForcePositionTolerance) > 0 && SignEps(5, bar.L - x - kForcePositionTolerance) > 0 &&
        SignEps(5, across) != 0) {
      for (const TRozdzialEntry& e : list)
        if (Within(e.X, x)) shared = true;
    }
    if (!shared) list.push_back(TRozdzialEntry{.X = x});
  }
  for (TRozdzialEntry& e : list) {
    // There is no break, so a later match overwrites an earlier one; without a match the widths
    // keep their defaults.
    for (const TRozdzialEntry& s : stored) {
      if (!Within(e.X, s.X)) continue;
      e.C1 = s.C1;
      e.C2 = s.C2;
    }
  }
  return list;
}

std::string MassText(const TZadanie& task, int barIndex) {
  double mass = 0;
  // An index or section out of range leaves the mass at 0 and still gives a text. 6 m at 30 kg/m
  // gives 180.
  if (barIndex >= 0 && barIndex < static_cast<int>(task.Prety.size())) {
    const TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
    if (bar.SectionA >= 0 && bar.SectionA < task.Przekroje.Count())
      mass = bar.L * task.Przekroje.GetItem(bar.SectionA)->Mass;
  }
  return "Masa: " + framecalc::kernel::FormatFloatWidth(9, 0, false, mass) + " kg";
}

}  // namespace cellbeam
