/*
 * Builds the rows of the load list, orders them by a column and carries out the commands on chosen
 * loads. A row holds finished texts plus a LoadRef, the bar number and the index in that bar's
 * list, and sorting goes back through that reference to compare the real numbers. Rows and
 * references therefore hold only while the load lists stay as they were: after a deletion the rows
 * must be built again before they are sorted or used. The commands change the model in place.
 */
#include "framecalc/analysis/load_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/load_groups.h"

namespace framecalc::analysis {

namespace {

std::string ListNumber(double x, int decimals) { return kernel::FloatToText(10, decimals, x); }

// Works byte by byte, and when one text is the start of the other the shorter goes first: "Ab"
// comes before "ABC".
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The cast is needed because std::toupper is undefined for a negative char, which bytes of
    // accented letters can be.
    const int ca = std::toupper(static_cast<unsigned char>(a[i]));
    const int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Equal within 0.001 compares by the column's texts.
int CompareWithin(double a, double b, const std::string& ta, const std::string& tb) {
  // The numbers decide only when they differ by more than 0.001; 2.5 and 2.5004 go on to the text
  // comparison.
  if (std::abs(a - b) > 0.001) return a < b ? -1 : 1;
  return CompareNoCase(ta, tb);
}

// Indexes without a check, so the row must come from the model as it now stands.
const model::TObcPretaRec& RowLoad(const model::TModelTables& model, const LoadListRow& row) {
  return model.Bar(row.Ref.Bar).Loads[row.Ref.Index];
}

// Goes through ListGroupOf, so a load with an unknown letter is sorted by the same group that its
// row shows.
double GroupGamma(const model::TModelTables& model, char letter) {
  const model::TGrupaObcRec* g = ListGroupOf(model, letter);
  return g != nullptr ? g->GammaMax : 0.0;
}

}  // namespace

std::string SchedulePositionText(const model::TZestaw& entry) { return entry.Pozycja(); }
std::string ScheduleDescription(const model::TZestaw& entry) { return entry.Opis(); }

std::string ScheduleCaption(const model::TZestaw& entry) {
  // At most 15 + 1 + 100 characters, as the record holds: the whole caption.
  return SchedulePositionText(entry) + " " + ScheduleDescription(entry);
}

std::string ConversionText(const model::TObcPretaRec& load) {
  if (!load.ScheduleEntry.IsLinked()) return {};
  const LoadFormula row = LoadFormulaRow(load.Kind, load.ScheduleEntry.Jednostka_ID());
  std::string text;
  // Adds a blank before each factor except the first. For a force given in kNm/m, with b = 2 and r
  // = 4, the text is "b=2 r=4"; l and h are left out as the formula does not use them.
  const auto add = [&](bool used, const char* name, double value) {
    if (!used) return;
    if (!text.empty()) text += ' ';
    text += name;
    text += '=';
    text += kernel::FormatGeneral(value, 15, 0);
  };
  add(row.UsesB, "b", load.ScheduleFactors[kFactorB]);
  add(row.UsesL, "l", load.ScheduleFactors[kFactorL]);
  add(row.UsesH, "h", load.ScheduleFactors[kFactorH]);
  add(row.UsesR, "r", load.ScheduleFactors[kFactorR]);
  return text;
}

const model::TGrupaObcRec* ListGroupOf(const model::TModelTables& model, char letter) {
  // Without groups there is no group 1 to fall back on, so this must return before the last line.
  if (model.GroupCount == 0) return nullptr;
  for (int i = 1; i <= model.GroupCount; ++i) {
    if (model.Group(i).Letter == letter) return &model.Group(i);
  }
  return &model.Group(1);
}

// The cells are group, bar, kind, values, group factors, positions, schedule caption and
// conversion; the ninth stays empty. Cells that do not apply to a load stay empty too.
std::vector<LoadListRow> BuildLoadListRows(const model::TModelTables& model, int digits) {
  std::vector<LoadListRow> rows;
  for (int n = 1; n <= model.BarCount; ++n) {
    const model::TLoadList& loads = model.Bar(n).Loads;
    for (std::size_t i = 0; i < loads.size(); ++i) {
      const model::TObcPretaRec& load = loads[i];
      LoadListRow row;
      // Bars count from 1 but loads in a bar's list from 0.
      row.Ref = {n, i};
      const model::TGrupaObcRec* g = ListGroupOf(model, load.Group);
      if (g != nullptr) row.Cells[0] = std::string(1, g->Letter) + " - " + g->Name;
      row.Cells[1] = std::to_string(n);
      row.Cells[2] = kernel::ResText(static_cast<std::uint16_t>(kTextListKindBase + load.Kind));
      const std::uint8_t k = load.Kind;
      std::string value = ListNumber(load.P1, digits);
      // A second value is shown only where it says something new: equal values at both ends appear
      // once.
      if (((k >= 1 && k <= 4) || k == model::kLoadTemperature) && std::abs(load.P2 - load.P1) > 0.001) {
        value += " / " + ListNumber(load.P2, digits);
      }
      row.Cells[3] = value;
      if (g != nullptr) {
        std::string factors = ListNumber(g->GammaMax, 3);
        // The lower factor appears for permanent groups alone, and the long-term factor only when
        // it is not 1. A permanent group with 1.1, 0.9 and 0.8 shows all three, the last in
        // brackets.
        if (g->Kind == model::kGroupPermanent && std::abs(g->GammaMin - g->GammaMax) > 0.001) {
          factors += " / " + ListNumber(g->GammaMin, 3);
        }
        if (std::abs(g->LongTermFactor - 1) > 0.001) factors += " (" + ListNumber(g->LongTermFactor, 3) + ")";
        row.Cells[4] = factors;
      }
      if (k != model::kLoadTemperature) {
        std::string position = ListNumber(load.Ao, 3);
        if (k >= 1 && k <= 4) position += " / " + ListNumber(load.Bo, 3);
        row.Cells[5] = position;
      }
      if (load.ScheduleEntry.IsLinked()) {
        row.Cells[6] = ScheduleCaption(load.ScheduleEntry);
        row.Cells[7] = ConversionText(load);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool LoadRowLess(const model::TModelTables& model, const LoadListRow& a, const LoadListRow& b, int column) {
  const model::TObcPretaRec& la = RowLoad(model, a);
  const model::TObcPretaRec& lb = RowLoad(model, b);
  // The clamp keeps the cell index valid for a column out of range: -1 compares the texts of
  // column 0.
  const std::size_t c = static_cast<std::size_t>(std::clamp(column, 0, kLoadListColumns - 1));
  int order = 0;
  switch (column) {
    case 1:
      // Compared as numbers, so bar 2 goes before bar 10.
      order = a.Ref.Bar == b.Ref.Bar ? 0 : (a.Ref.Bar < b.Ref.Bar ? -1 : 1);
      break;
    case 3:
      order = CompareWithin(la.P1, lb.P1, a.Cells[c], b.Cells[c]);
      break;
    case 4:
      order = CompareWithin(GroupGamma(model, la.Group), GroupGamma(model, lb.Group), a.Cells[c], b.Cells[c]);
      break;
    case 5:
      // A temperature load has no position to compare. Ordering by kind puts it after the others,
      // since 6 is the highest kind a record has.
      if (la.Kind == model::kLoadTemperature || lb.Kind == model::kLoadTemperature) {
        order = la.Kind == lb.Kind ? 0 : (la.Kind < lb.Kind ? -1 : 1);
      } else {
        order = CompareWithin(la.Ao, lb.Ao, a.Cells[c], b.Cells[c]);
      }
      break;
    case 8:
      // The last column has no text, so its rows count as equal and the stable sort leaves them
      // where they are.
      order = 0;
      break;
    default:
      order = CompareNoCase(a.Cells[c], b.Cells[c]);
      break;
  }
  return order < 0;
}

// Stability lets sorts build on each other: sorted by bar and then by kind, the loads of one kind
// remain in bar order.
void SortLoadRows(const model::TModelTables& model, std::vector<LoadListRow>& rows, int column) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const LoadListRow& a, const LoadListRow& b) { return LoadRowLess(model, a, b, column); });
}

void DeleteLoads(model::TModelTables& model, std::vector<LoadRef> loads) {
  // Within a bar the highest index goes first, so an erase does not move the loads still to be
  // deleted. With 1 and 3 chosen, erasing 1 first would shift the other to 2.
  std::sort(loads.begin(), loads.end(), [](const LoadRef& l, const LoadRef& r) {
    return l.Bar != r.Bar ? l.Bar < r.Bar : l.Index > r.Index;
  });
  // The sort has put equal references side by side, as std::unique needs. A reference left in
  // twice would also delete the load that moved into the gap.
  loads.erase(std::unique(loads.begin(), loads.end()), loads.end());
  for (const LoadRef& ref : loads) {
    model::TLoadList& list = model.Bar(ref.Bar).Loads;
    if (ref.Index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.Index));
  }
  model::NormalizeLoadGroups(model);
}

std::vector<LoadRef> DuplicateLoads(model::TModelTables& model, const std::vector<LoadRef>& loads) {
  std::vector<model::TObcPretaRec> copies;
  // The copies are taken before anything is appended, so no record is read from a list while it
  // grows.
  for (const LoadRef& ref : loads) copies.push_back(model.Bar(ref.Bar).Loads[ref.Index]);
  std::vector<LoadRef> result;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    model::TLoadList& list = model.Bar(loads[i].Bar).Loads;
    // The size before the append is the index of the copy: in a bar with 3 loads, the copies of 0
    // and 2 land at 3 and 4. The originals keep their places.
    result.push_back({loads[i].Bar, list.size()});
    list.push_back(copies[i]);
  }
  model::NormalizeLoadGroups(model);
  return result;
}

std::optional<double> ParseMultiplier(const std::string& text) {
  std::string t = kernel::TrimStr(text);
  // The probe only decides whether the text is a number. std::from_chars takes neither a decimal
  // comma nor a leading plus, so both are changed in this copy.
  std::string probe = t;
  std::replace(probe.begin(), probe.end(), ',', '.');
  if (!probe.empty() && probe.front() == '+') probe.erase(0, 1);
  double value = 0;
  const auto [end, ec] = std::from_chars(probe.data(), probe.data() + probe.size(), value);
  // The whole text must be used up, which refuses "2x". The finite test is needed because
  // std::from_chars also reads "inf" and "nan".
  if (probe.empty() || ec != std::errc() || end != probe.data() + probe.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return kernel::ParseFloatText(t);
}

bool AnyLinked(const model::TModelTables& model, const std::vector<LoadRef>& loads) {
  return std::any_of(loads.begin(), loads.end(), [&](const LoadRef& ref) {
    return model.Bar(ref.Bar).Loads[ref.Index].ScheduleEntry.IsLinked();
  });
}

void MultiplyLoads(model::TModelTables& model, const std::vector<LoadRef>& loads, double factor) {
  for (const LoadRef& ref : loads) {
    model::TObcPretaRec& load = model.Bar(ref.Bar).Loads[ref.Index];
    // The link goes because the scaled values no longer match what the schedule formula gives. A
    // load named twice in the list is multiplied twice.
    load.ScheduleEntry.SetId(0, -1);
    load.P1 *= factor;
    load.P2 *= factor;
  }
  model::NormalizeLoadGroups(model);
}

}  // namespace framecalc::analysis
