/*
 * Applies edits to the template's named dimensions and keeps the structure in step with them.
 * Values are held in metres, and units matter only where a text is read or shown.
 * ApplyDimensionEntry changes the selected values, checks them against ranges that may be formulas
 * over other dimensions, restores the refused ones and then moves the nodes. Moving leaves bar
 * lengths and directions as they were; CleanUpTemplate measures them again. Its steps depend on
 * their order: merging comes before unused nodes are deleted, and dimensions of no length are
 * looked for last.
 */
#include "framecalc/model/ui/generator_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/formula.h"

namespace framecalc::model {

namespace {

// The factor turns metres into the shown unit, so it multiplies for display and divides for input:
// 2.5 m shows as 250 in cm.
double GeneratorUnitFactor(int unit, int& decimals) {
  double factor = 1;
  decimals = 3;
  UnitScale(unit, factor, decimals);
  return factor;
}

// The cast matters because std::isalnum is undefined for negative values, which a plain char may
// hold for letters outside ASCII.
bool GeneratorNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Position of the node's formula in the list; -1 without one.
int GeneratorFormulaPosition(int node) {
  const auto& formulas = TemplateTables().TemplateFormulas;
  for (std::size_t i = 0; i < formulas.size(); ++i)
    if (formulas[i].Node == node) return static_cast<int>(i);
  return -1;
}

// The two nodes must not coincide, since the length is a divisor. With dx = 3 and dy = 4 the
// length is 5, CosA 0.6 and SinA 0.8.
void GeneratorRemeasureBar(TPretRec& bar) {
  TTemplateTables& t = TemplateTables();
  const TWezelRec& a = t.Node(bar.NodeA);
  const TWezelRec& b = t.Node(bar.NodeB);
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  bar.Length = std::sqrt(dx * dx + dy * dy);
  bar.CosA = dx / bar.Length;
  bar.SinA = dy / bar.Length;
  // Loads are cut to the new length: one reaching to 6 on a bar now 5 long ends at 5.
  for (TObcPretaRec& load : bar.Loads) {
    if (load.Ao < 0) load.Ao = 0;
    if (load.Bo > bar.Length) load.Bo = bar.Length;
  }
}

}  // namespace

std::string DimensionListLine(const TWymiar& dimension, int unit) {
  int decimals = 3;
  const double factor = GeneratorUnitFactor(unit, decimals);
  return dimension.Name + "=\t" + kernel::FloatToTextRight(8, decimals, dimension.Value * factor);
}

std::string SelectionValueText(std::span<const int> selected, int unit, std::string& label) {
  label.clear();
  if (selected.empty()) return {};
  const auto& dims = TemplateTables().TemplateDimensions;
  const double first = dims[static_cast<std::size_t>(selected[0])].Value;
  // Values are compared with the first selected one in metres, so the chosen unit has no influence
  // on whether they agree.
  for (const int i : selected)
    if (std::fabs(dims[static_cast<std::size_t>(i)].Value - first) > 1e-4) return {};
  if (selected.size() == 1) label = dims[static_cast<std::size_t>(selected[0])].Name + "=";
  int decimals = 3;
  const double factor = GeneratorUnitFactor(unit, decimals);
  return kernel::FloatToText(20, decimals, first * factor);
}

bool CheckDimensionRange(int index, std::string& message) {
  const TWymiar& d = TemplateTables().TemplateDimensions[static_cast<std::size_t>(index)];
  const std::vector<FormulaDimension> values = TemplateFormulaDimensions();
  const std::string range = kernel::TrimStr(d.Range);
  std::string low, high;
  // The first comma parts the lower from the upper limit. Without a comma both stay empty and the
  // range is -100 to 100; a single empty side takes its own default. With H = 2 and the range
  // "1,2*H" the limits are 1 and 4.
  if (const std::size_t comma = range.find(','); comma != std::string::npos) {
    low = kernel::TrimStr(range.substr(0, comma));
    high = kernel::TrimStr(range.substr(comma + 1));
  }
  const double smallest = low.empty() ? -100 : EvaluateFormula(low, values);
  if (d.Value < smallest) {
    // The check uses the exact limit; only the text is rounded. A lower limit of 2.3456 reads
    // 2.346, while an upper one is truncated to 2.345, so that a positive figure shown does not
    // exceed the limit.
    message = d.Name + " < " + low + "=" + kernel::FloatToText(20, 3, std::floor(smallest * 1000 + 0.5) / 1000);
    return false;
  }
  const double largest = high.empty() ? 100 : EvaluateFormula(high, values);
  if (d.Value > largest) {
    message = d.Name + " > " + high + "=" + kernel::FloatToText(20, 3, std::trunc(largest * 1000) / 1000);
    return false;
  }
  return true;
}

DimensionEntry ApplyDimensionEntry(std::span<const int> selected, std::string_view typed, int unit) {
  DimensionEntry result;
  std::string text = kernel::TrimStr(typed.substr(0, std::min<std::size_t>(typed.size(), 100)));
  if (text.empty()) return result;
  result.Applied = true;
  int decimals = 3;
  const double factor = GeneratorUnitFactor(unit, decimals);
  double v = kernel::TextToFloat(text) / factor;
  // In cm, 250 becomes 2.5 m, but 5 becomes 0.05 m, which is under the tolerance and so 0.
  if (std::fabs(v) < kGeneratorTolerance) v = 0;

  auto& dims = TemplateTables().TemplateDimensions;
  // All selected values change before the first check, so the former ones are needed to undo
  // single refusals.
  const std::vector<TWymiar> before = dims;
  const char op = text[0];
  // With one dimension selected a leading sign belongs to the number: "-2" sets the value to -2
  // instead of subtracting.
  const bool operation = (op == '*' || op == '+' || op == '-' || op == '/') && selected.size() >= 2;
  // Evaluated once before any value changes, so "*H" uses the same H throughout even when H itself
  // is selected. A zero result leaves the values alone, which also rules out division by zero.
  const double operand = operation ? EvaluateFormula(text.substr(1), TemplateFormulaDimensions()) : 0;
  for (const int i : selected) {
    double& value = dims[static_cast<std::size_t>(i)].Value;
    if (!operation) {
      value = v;
    } else if (operand != 0) {
      if (op == '*') value *= operand;
      if (op == '+') value += operand;
      if (op == '-') value -= operand;
      if (op == '/') value /= operand;
    }
  }
  // Limits may name other selected dimensions, so checking waits until all have their new values.
  // A refused value is restored at once, and the checks after it see the restored one.
  for (const int i : selected) {
    std::string message;
    if (!CheckDimensionRange(i, message)) {
      dims[static_cast<std::size_t>(i)].Value = before[static_cast<std::size_t>(i)].Value;
      result.Failed.push_back(i);
      result.Messages.push_back(message);
    }
  }
  MoveTemplateNodes();
  return result;
}

void MoveTemplateNodes() {
  TTemplateTables& t = TemplateTables();
  // A node without an entry in TemplateFormulas keeps its coordinates.
  for (const TWxy& f : t.TemplateFormulas) {
    TWezelRec& node = t.Node(f.Node);
    node.X = EvaluateFormula(f.FormulaX, TemplateFormulaDimensions());
    node.Y = EvaluateFormula(f.FormulaY, TemplateFormulaDimensions());
  }
}

std::string ReplaceDimensionName(std::string_view text, std::string_view name, std::string_view by) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool startsWord = i == 0 || !GeneratorNameChar(text[i - 1]);
    const std::size_t end = i + name.size();
    // Whole names only: replacing "L" by "0" turns "L+L1*2" into "0+L1*2". An empty name must
    // match nothing, or `i` would never advance.
    if (!name.empty() && startsWord && text.compare(i, name.size(), name) == 0 &&
        (end >= text.size() || !GeneratorNameChar(text[end]))) {
      out += by;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

void CleanUpTemplate(int& markedNode) {
  TTemplateTables& t = TemplateTables();
  // Counting down keeps the numbers still to be visited valid when a bar is deleted.
  for (int n = t.TemplateBarCount; n >= 1; --n) {
    const TPretRec& bar = t.Bar(n);
    if (TemplateNodeDistance(bar.NodeA, bar.NodeB) < kGeneratorTolerance) DeleteTemplateBar(n);
  }

  // Coinciding nodes: bars and dimensions move to the kept node.
  for (int i = 1; i <= t.TemplateNodeCount; ++i) {
    for (int j = i + 1; j <= t.TemplateNodeCount; ++j) {
      if (TemplateNodeDistance(i, j) >= kGeneratorTolerance) continue;
      const int pi = GeneratorFormulaPosition(i), pj = GeneratorFormulaPosition(j);
      // Having no formula counts as position -1, so such a node is kept over one with a formula.
      // Of positions 0 and 2 the node at 0 stays; with no formula on either side it is `j`.
      const int kept = (pi < 0 && pj < 0) ? j : (pi < pj ? i : j);
      for (int n = 1; n <= t.TemplateBarCount; ++n) {
        TPretRec& bar = t.Bar(n);
        if (bar.NodeA == i || bar.NodeA == j) bar.NodeA = kept;
        if (bar.NodeB == i || bar.NodeB == j) bar.NodeB = kept;
      }
      for (TWymiar& d : t.TemplateDimensions) {
        if (d.Node1 == i || d.Node1 == j) d.Node1 = static_cast<std::uint8_t>(kept);
        if (d.Node2 == i || d.Node2 == j) d.Node2 = static_cast<std::uint8_t>(kept);
      }
    }
  }
  for (int n = 1; n <= t.TemplateBarCount; ++n) {
    TPretRec& bar = t.Bar(n);
    // Merging can put both ends of a bar on one node; measuring it would divide by zero.
    if (TemplateNodeDistance(bar.NodeA, bar.NodeB) >= kGeneratorTolerance) GeneratorRemeasureBar(bar);
  }

  // Nodes that no bar uses, from the last.
  for (int node = t.TemplateNodeCount; node >= 1; --node) {
    bool used = false;
    for (int n = 1; n <= t.TemplateBarCount && !used; ++n) used = t.Bar(n).NodeA == node || t.Bar(n).NodeB == node;
    if (used) continue;
    t.Node(node).Support.reset();
    for (int k = node; k < t.TemplateNodeCount; ++k) t.Node(k) = t.Node(k + 1);
    t.Node(t.TemplateNodeCount) = TWezelRec{};
    --t.TemplateNodeCount;
    // When node 3 goes, a marked node 5 becomes 4; bars, dimensions and formulas follow the same
    // shift.
    if (markedNode > node) --markedNode;
    for (int n = 1; n <= t.TemplateBarCount; ++n) {
      TPretRec& bar = t.Bar(n);
      if (bar.NodeA > node) --bar.NodeA;
      if (bar.NodeB > node) --bar.NodeB;
    }
    for (TWymiar& d : t.TemplateDimensions) {
      if (d.Node1 > node) --d.Node1;
      if (d.Node2 > node) --d.Node2;
      if (d.RefNode > node) --d.RefNode;
      // A RefNode that named the removed last node would point past the table, so it moves to the
      // new last one.
      if (d.RefNode > t.TemplateNodeCount) d.RefNode = static_cast<std::uint8_t>(t.TemplateNodeCount);
    }
    // Erasing must precede the shift, or the next node's formula would take this number and be
    // erased too.
    std::erase_if(t.TemplateFormulas, [node](const TWxy& f) { return f.Node == node; });
    for (TWxy& f : t.TemplateFormulas)
      if (f.Node > node) --f.Node;
  }

  // Dimensions of no length; their names read 0 from now on.
  for (;;) {
    const auto it = std::find_if(t.TemplateDimensions.begin(), t.TemplateDimensions.end(),
                                 [](const TWymiar& d) { return d.Node1 == d.Node2; });
    if (it == t.TemplateDimensions.end()) break;
    // The name is copied because erasing destroys the dimension it belongs to, while the ranges
    // still need it.
    const std::string name = it->Name;
    for (TWxy& f : t.TemplateFormulas) {
      f.FormulaX = ReplaceDimensionName(f.FormulaX, name, "0");
      f.FormulaY = ReplaceDimensionName(f.FormulaY, name, "0");
    }
    t.TemplateDimensions.erase(it);
    for (TWymiar& d : t.TemplateDimensions) d.Range = ReplaceDimensionName(d.Range, name, "0");
  }
}

}  // namespace framecalc::model
