// The chapter of the bar loads, by load group, with the groups' partial
// factors and the derivation of loads taken from the load schedule.
#include <cmath>
#include <cstring>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/load_list.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_text.h"

namespace framecalc::results {

// Gives the formula as text only and computes no value. The load kind picks the letter before the
// equals sign, the unit picks the factors: a force with unit 4 reads P=qk*b*l, a distributed load
// with the same unit p=qk*b. A pair not listed gives an empty text, and the caller then prints the
// schedule entry without a formula.
std::string LoadDerivationText(const model::TObcPretaRec& load, int decimals) {
  const std::int32_t unit = load.ScheduleEntry.Jednostka_ID();
  const std::string qk = FloatToText(10, decimals, load.ScheduleEntry.Qk());
  const auto& f = load.ScheduleFactors;
  const std::string b = FloatToText(10, 3, f[analysis::kFactorB]);
  const std::string l = FloatToText(10, 3, f[analysis::kFactorL]);
  const std::string h = FloatToText(10, 3, f[analysis::kFactorH]);
  const std::string r = FloatToText(10, 3, f[analysis::kFactorR]);
  switch (load.Kind) {
    case model::kLoadForce:
      switch (unit) {
        case 3: return "P=" + qk + "*" + b + "*" + l + "*" + h;
        case 4: return "P=" + qk + "*" + b + "*" + l;
        case 5: return "P=" + qk + "*" + b;
        case 7: return "P=" + qk + "*" + b + "/" + r;
        case 8: return "P=" + qk + "/" + r;
        default: return {};
      }
    case model::kLoadDistributed:
    case model::kLoadDistributedX:
    case model::kLoadDistributedY:
    case model::kLoadTrapezoid:
      switch (unit) {
        case 3: return "p=" + qk + "*" + b + "*" + h;
        case 4: return "p=" + qk + "*" + b;
        case 6: return "p=" + qk + "/" + l;
        case 7: return "p=" + qk + "/" + r;
        // The value is Qk / r / l: both factors, as the load dialog's formula shows.
        case 8: return "p=" + qk + "/" + r + "/" + l;
        default: return {};
      }
    case model::kLoadMoment:
      switch (unit) {
        // 0xD7 is the multiplication sign as a single byte in the Windows code pages, not UTF-8,
        // so this text must not be treated as UTF-8 later.
        case 3: return "M=" + qk + "*" + b + "*" + l + "*" + h + "\xD7" + r;
        case 4: return "M=" + qk + "*" + b + "*" + l + "*" + r;
        case 5: return "M=" + qk + "*" + b + "*" + r;
        case 6: return "M=" + qk + "*" + r;
        case 7: return "M=" + qk + "*" + b;
        default: return {};
      }
    case model::kLoadTemperature:
      return unit == 9 ? "T=" + qk + "*" + h : std::string{};
    default: return {};
  }
}

// Works group by group: collects the loads of the bar range that carry the group's letter, then
// writes the group's heading and its rows. A group in the set without loads still gets its
// heading.
void WriteLoadsChapter(int firstBar, int lastBar, std::uint32_t groups) {
  if (Report().Abort || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  // The same number of decimals serves the load values in the table and Qk in the formulas.
  const int d = kernel::Parametry2D().IloscCyfrObc;
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + GetReportString(454) + Mark(kMarkPlain) + "                ([kN],[kNm],[kN/m])", true);
  RtfAddRule(true);
  RtfAddLine(GetReportString(455), true);
  RtfAddRule(false);
  bool firstGroup = true;
  for (int g = 1; g <= m.GroupCount; ++g) {
    const model::TGrupaObcRec& group = m.Group(g);
    if (!model::GroupSetHas(groups, group.Letter)) continue;
    struct Row {
      int bar;
      const model::TObcPretaRec* load;
    };
    // The rows are gathered before printing because the keep flag below needs their number. They
    // point into the model's load lists, which must not change while the chapter is written.
    std::vector<Row> rows;
    for (int b = firstBar; b <= lastBar; ++b) {
      for (const auto& load : m.Bar(b).Loads) {
        if (load.Group == group.Letter) rows.push_back({b, &load});
      }
    }
    if (!firstGroup) RtfAddLine("", false);
    firstGroup = false;
    std::string factor = FloatToTextRight(5, 2, group.GammaMax);
    // Two factors are shown only for a permanent group whose limits differ: with 1.35 and 1 the
    // larger stands before the slash and the smaller after it. Other groups show GammaMax alone.
    if (kernel::FloatSign(group.GammaMax - group.GammaMin) != 0 && group.Kind == model::kGroupPermanent) {
      factor += "/" + FloatToText(10, 2, group.GammaMin);
    }
    const std::string name = RtfUserText(group.Name);
    // Padding goes by the visible length, since RTF escapes make the string longer than what is
    // printed. A name of 10 visible characters gets 18 spaces; one of 28 or more gets none and
    // pushes the columns after it to the right.
    const std::size_t shown = RtfVisibleLength(name);
    RtfAddLine(GetReportString(456) + std::string(1, group.Letter) + "  \"" + name + "\"" +
                   std::string(shown < 28 ? 28 - shown : 0, ' ') + RtfCutPad(GetReportString(657 + group.Kind), 9) +
                   "  @@gf=" + factor,
               false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const model::TObcPretaRec& load = *rows[i].load;
      // True for the row before the last: with 5 rows that is i = 3, since 3 + 2 = 5. A single row
      // is not kept with anything.
      const bool keep = rows.size() >= 2 && i + 2 == rows.size();
      const std::string bar = FloatToTextRight(3, 0, rows[i].bar);
      const std::string angle = FloatToTextRight(6, 1, load.Angle);
      const std::string pa = FloatToTextRight(9, d, load.P1);
      const std::string pb = FloatToTextRight(9, d, load.P2);
      const std::string a = FloatToTextRight(7, 2, load.Ao);
      const std::string bb = FloatToTextRight(7, 2, load.Bo);
      // Blanks as wide as the value columns: 9 for a load value, 7 for a distance, 6 for the
      // angle. A kind without such a value puts them in its place, so the columns stay in line.
      const std::string b9(9, ' '), b7(7, ' '), b6(6, ' ');
      std::string line;
      switch (load.Kind) {
        case model::kLoadForce: line = bar + GetReportString(457) + angle + "   " + pa + " " + b9 + "  " + a + " " + b7; break;
        case model::kLoadDistributed:
        case model::kLoadDistributedX:
        case model::kLoadDistributedY:
          // The text number follows the kind: kind 1 takes 458, kind 2 takes 459, kind 3 takes
          // 460. Renumbering the kinds would change the names printed.
          line = bar + GetReportString(458 + load.Kind - 1) + angle + "   " + pa + " " + pb + "  " + a + " " + bb;
          break;
        case model::kLoadTrapezoid: line = bar + GetReportString(461) + angle + "   " + pa + " " + b9 + "  " + a + " " + bb; break;
        case model::kLoadMoment: line = bar + GetReportString(462) + b6 + "   " + pa + " " + b9 + "  " + a + " " + b7; break;
        default: line = bar + GetReportString(463) + b6 + "   " + pa + " " + pb + "  " + b7 + " " + b7; break;
      }
      RtfAddLine(line, keep);
      // A negative first id marks a load without a schedule entry; it gets no second line.
      if (load.ScheduleEntry.Id(0) >= 0) {
        std::string description = analysis::ScheduleDescription(load.ScheduleEntry);
        // The description without its last character.
        if (!description.empty()) {
          // One character can take several bytes in UTF-8, so the cut moves back over continuation
          // bytes (10xxxxxx). For a final "ą", bytes C4 85, it steps from 85 to C4 and both go.
          // The test for 0 stops the walk at the start of the text.
          std::size_t cut = description.size() - 1;
          while (cut > 0 && (static_cast<unsigned char>(description[cut]) & 0xC0) == 0x80) --cut;
          description.resize(cut);
        }
        // Uses the row's own keep flag, so the row before the last, its derivation and the last
        // row hold together.
        RtfAddLine(std::string(10, ' ') + Mark(kMarkSmall) +
                       RtfUserText(analysis::SchedulePositionText(load.ScheduleEntry)) +
                       " " + RtfUserText(description) + " " + LoadDerivationText(load, d) + Mark(kMarkSmallEnd),
                   keep);
      }
    }
  }
  RtfAddRule(false);
}

}  // namespace framecalc::results
