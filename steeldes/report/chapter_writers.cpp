/*
 * Writes one chapter of the steel report by fetching the bars one after another over the member
 * session, evaluating each and turning the outcome into a table row. The evaluation leaves its
 * detailed values in the bar's CheckData and a short result beside it; the row is built from both,
 * so it has to be made before the next bar starts. Chapters 0 and 12 gather an entry per bar and
 * write their tables after the loop, while the others add each row as soon as it is ready. The
 * session is closed on each way out of a bar, including a failed request and a cancelled print.
 */
#include "steeldes/report/chapter_writers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/web_panels.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/member_evaluation.h"
#include "steeldes/link/utilisation_record.h"
#include "steeldes/report/check_rows.h"
#include "steeldes/report/connector_chapter.h"
#include "steeldes/report/report_format.h"
#include "steeldes/report/summary_chapter.h"

namespace steeldes::report {

namespace res = framecalc::results;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

namespace {

// The numbers are those of report texts; the Gov ones serve the variant over the combinations.
// Which column is used is decided in WriteSteelChapter.
struct ChapterLayout {
  CheckFunction Check;  // null: mid-length evaluation only
  int Title, GovTitle, Footnote, GovFootnote;
};

// The index is the chapter number and is not checked here: k must be 0 to 14, which
// WriteSteelChapter ensures before it calls.
const ChapterLayout& LayoutOf(int k) {
  static const ChapterLayout layouts[15] = {
      {&GoverningCheck, 842, 1042, 0, 0},
      {&LocalStabilityCheck, 831, 831, 0, 0},
      {&BendingCheck, 818, 1018, 0, 0},
      {&BendingShearCheck, 822, 1022, 0, 0},
      {&ShearCheck, 820, 1020, 0, 0},
      {&ShearAxialCheck, 824, 1024, 0, 0},
      {&TensionCheck, 826, 1026, 0, 0},
      {&CompressionCheck, 816, 1016, 838, 838},
      {&CompressionBendingCheck, 828, 1028, 830, 830},
      {&HoleCheck, 839, 1039, 841, 1041},
      {&WebCheck, 846, 1046, 0, 0},
      {&WebComplexStressCheck, 849, 1049, 0, 1048},
      {&ConnectorCheck, 851, 1051, 0, 0},
      {nullptr, 855, 1055, 860, 860},
      {nullptr, 836, 836, 0, 0},
  };
  return layouts[k];
}

// The defaults stand for a bar without a verdict: K -1, utilisation 0. Evaluate leaves them in
// place for a mid-length chapter outside the combinations, where the values are found in CheckData
// alone.
struct BarResult {
  double Utilisation = 0;
  double X = 0;
  int Side = 1;
  int K = -1;
  fm::GroupTag First{}, Second{};
  bool LtbUnchecked = false;  // φL = 1 taken without a lateral buckling check
  bool NotChecked = false;    // over the combinations: none to try
};

// The evaluation of the member `bar` at a point; whether lateral buckling
// was left unchecked there.
bool EvaluateAtPoint(const fm::TPretRec& bar, MemberRecord& record, CheckData& data, double x, int side) {
  // The section is taken at x because a tapered bar has a different one at each point; unequal end
  // sections are what marks the taper for the options.
  fs::TPrzekroj& working = WorkingSectionOf(data).At(x);
  SetCheckOptions(working, bar.SectionA != bar.SectionB, record, data);
  // Called for the values it leaves in data, which the row is then built from.
  CheckUtilisation(1, side, working, x, record, data);
  return LateralBucklingUnchecked(working, record, data, bar.Length);
}

void PokeActive(MemberSession& session, const fm::GroupTag& first, const fm::GroupTag& second) {
  // Without a conversation there is nobody to tell, and the outcome of the poke is dropped, so a
  // refused poke does not stop the chapter.
  if (!session.Conversation) return;
  static_cast<void>(session.Conversation->Poke(designprotocol::kItemActiveGroups, PackAktywneObc(first, second)));
}

// The bar evaluated for the chapter's variant; CheckData left at the governing point.
BarResult Evaluate(CheckFunction check, bool governing, bool midLength, MemberSession& session, MemberRecord& record,
                   CheckData& data) {
  BarResult r;
  if (governing && check != nullptr) {
    const MemberEvaluator eval = [check](MemberRecord& rec, CheckData& d) {
      return EvaluateMemberAtCombination(check, rec, d);
    };
    // The check is tried over the combinations and the result of the governing one comes back,
    // with its two group sets.
    const UtilisationRecord u = EvaluateGoverningCombinations(eval, session, record, data);
    r.Utilisation = u.Utilisation, r.X = u.X, r.Side = u.Side, r.K = u.K;
    r.First = u.FirstSet, r.Second = u.SecondSet;
    r.LtbUnchecked = u.LtbUnchecked;
    r.NotChecked = u.NotChecked;
    // The poke must come before the refresh: RefreshMemberForces reads the load state framecalc
    // has at that moment, so the other way round the record would hold the forces of whichever
    // combination was active before.
    PokeActive(session, u.FirstSet, u.SecondSet);
    static_cast<void>(RefreshMemberForces(session, &record));
  } else if (!midLength && check != nullptr) {
    const MemberEvaluation e = EvaluateMemberAtCombination(check, record, data);
    r.Utilisation = e.Utilisation, r.X = e.X, r.Side = e.Side, r.K = e.K;
    r.LtbUnchecked = e.LtbUnchecked;
  }
  // The last evaluation is made again at a single point, so that data describes the place reported
  // and not the last one tried. A mid-length chapter takes half the length, 2.5 for a bar of 5,
  // with side 1; the others take the X and Side just found.
  const fm::TPretRec& member = session.Tables().Bar(1);
  const bool unchecked = midLength ? EvaluateAtPoint(member, record, data, member.Length / 2, 1)
                                   : EvaluateAtPoint(member, record, data, r.X, r.Side);
  // Either source is enough: the flag may come from the search along the bar or from the final
  // point.
  r.LtbUnchecked = r.LtbUnchecked || unchecked;
  return r;
}

// The sets are kept as 24 bits and widened again for the letters. Outside the combinations
// Evaluate leaves both empty.
std::string Letters(const BarResult& r) {
  return CombinationLetters(WidenGroupSet(r.First), WidenGroupSet(r.Second));
}

std::string Count(double v) { return framecalc::kernel::FloatToText(8, 0, v); }

// Chapters whose values take φL: the bars whose lateral buckling was not
// checked are named below the table, so no row passes on that assumption.
bool NamesUncheckedLateralBuckling(int k) { return k == 0 || k == 2 || k == 8; }
inline constexpr int kTextLtbUncheckedBars = 861;

// Bars 2 and 5 end the sentence with "2, 5."; with no bars nothing is written, not even the lead
// text.
void WriteUncheckedLateralBuckling(const std::vector<int>& bars) {
  if (bars.empty()) return;
  std::string list;
  for (const int bar : bars) list += (list.empty() ? "" : ", ") + framecalc::kernel::TrimStr(Count(bar));
  res::RtfAddLine(Bold() + res::GetReportString(kTextLtbUncheckedBars) + list + "." + BoldEnd(), false);
}

}  // namespace

namespace {

// A built-up member's row of the connector tables: the battens, or the
// lacing bar of the two planes that governs.
ConnectorEntry ConnectorEntryOf(const MemberRecord& record, const CheckData& data, const BarResult& r,
                                bool governing) {
  ConnectorEntry e{};
  const ConnectorValues& c = data.Connectors;
  // Kind 1 is the battened member; any other value is treated as laced.
  if (record.ConnectorKind == 1) {
    e = BattenEntry(c, record.BattenWidth, record.BattenThickness,
                    designkernel::SteelFd(record.ConnectorMaterial, record.BattenThickness));
  } else {
    const double a = record.ConnectorProfileData[0], i = record.ConnectorProfileData[1];
    const double t = record.ConnectorProfileData[2];
    const double fdl = designkernel::SteelFd(record.ConnectorMaterial, t);
    double best = -1;
    for (std::size_t p = 0; p < c.Planes.size(); ++p) {
      const ConnectorPlane& plane = c.Planes[p];
      const double force = plane.N;
      const double len = plane.Length;
      // With len 770, i 0.77 and fdl 215, lambda is 100 and lbar 100 / 84 = 1.19. An area of 3.08
      // gives nr = 3.08 * 215 / 10 = 66.2, which does not yet include phi.
      const double lambda = len / i / 10;
      const double lbar = lambda / 84 / std::sqrt(215 / fdl);
      const double phi = designkernel::BucklingCoefficient('c', lbar);
      const double nr = a * fdl / 10;
      // q only ranks the planes; the utilisation shown is the one from r, set below. Outside the
      // combinations the net section also counts towards the rank.
      double q = std::abs(force) / phi / nr;
      if (!governing) q = std::max(q, std::abs(force) / (fdl * c.NetArea / 10));
      // The first plane is taken unconditionally, so the entry is filled whenever there is a
      // plane; on a tie the earlier plane stays.
      if (p == 0 || q > best) {
        best = q;
        e.Lead = plane.Q;
        e.Value1 = nr, e.Value2 = force, e.Value3 = len, e.Value4 = phi;
      }
    }
    e.Kind = 0;
  }
  e.Utilisation = r.Utilisation;
  e.First = r.First, e.Second = r.Second;
  return e;
}

// The summary table's entry of an evaluated bar.
void FillSummaryEntry(SummaryEntry& e, const BarResult& r, const CheckData& data, bool governing,
                      const fm::TPretRec& fb) {
  // Over the combinations the check number comes with the result; otherwise it is read from the
  // engine state that the final evaluation left, so this must follow Evaluate for the same bar.
  e.K = governing ? r.K : EngineOf(data).GoverningCheckIndex;
  // Checks 3 and 4 have variants of their own in the summary: 3 without hole area becomes 20, and
  // 4 on a compressed member becomes 21.
  if (e.K == 3 && FloatSign(data.Stress.HoleArea) == 0) e.K = 20;
  if (e.K == 4 && data.Compressed != 0) e.K = 21;
  e.Utilisation = r.Utilisation;
  // Placed after the renumbering so that it wins: a negative utilisation or a bar with nothing
  // checked becomes K -2 with utilisation 0, whatever check was named before.
  if (FloatSign(r.Utilisation) < 0 || r.NotChecked) e.K = -2, e.Utilisation = 0;
  e.StartSection = fb.SectionA, e.EndSection = fb.SectionB;
  e.First = r.First, e.Second = r.Second;
}

// The web panel at index g of the run's web list, when there is one.
bool EngineWebPanelAt(const CheckData& data, int g, WebPanelResult& panel) {
  // An index of -1, one past the results or an empty list gives false and a default panel, so the
  // caller never reads values left from another bar.
  const EngineState& eng = EngineOf(data);
  const bool has = !eng.WebList.empty() && g >= 0 && g < static_cast<int>(eng.WebResults.size());
  panel = has ? eng.WebResults[static_cast<std::size_t>(g)] : WebPanelResult{};
  return has;
}

// The row of chapter k (1 to 14 but 12) for an evaluated bar; none when the
// chapter has nothing to say of it.
std::optional<std::string> ChapterRow(int k, const RowContext& row, const CheckData& data,
                                      const MemberRecord& record) {
  switch (k) {
    case 1:
      return LocalStabilityRow(row, data, record.LocalStabilityState, WorkingSectionOf(data)->Kind);
    case 2:
      // Chapter 2 is the one that may leave a bar out here: a member bending about neither axis
      // gets no row.
      if (data.BendsX != 0 || data.BendsY != 0) return BendingRow(row, data);
      return std::nullopt;
    case 3: return BendingShearRow(row, data);
    case 4: return ShearRow(row, data);
    case 5: return ShearAxialRow(row, data);
    case 6:
      return TensionRow(row, data, record.EccentricConnection != 0, record.SingleFastener != 0,
                        WorkingSectionOf(data)->Area);
    case 7: return CompressionRow(row, data);
    case 8: return CompressionBendingRow(row, data, record.BetaX, record.BetaY);
    case 9: return HoleRow(row, data);
    // Chapters 10 and 11 look into the same web results with different indices: the governing web
    // here, the worst panel there.
    case 10: {
      WebPanelResult p;
      const bool has = EngineWebPanelAt(data, data.GoverningWeb, p);
      return WebRow(row, data, has, p.PanelP, p.PanelPR, record.WebStiffeners != 0, record.LoadLengthC,
                    record.DistA1);
    }
    case 11: {
      WebPanelResult p;
      const bool has = EngineWebPanelAt(data, data.WorstWebPanel, p);
      return WebComplexStressRow(row, data, has, PanelValues(p));
    }
    case 13: {
      DeflectionInput in;
      in.DeflLimitX = record.DeflLimitX, in.DeflLimitY = record.DeflLimitY, in.DriftLimit = record.DriftLimit;
      in.DeflSpanX = record.DeflSpanX, in.DeflSpanY = record.DeflSpanY;
      return DeflectionRow(row, in, data);
    }
    case 14: return BucklingLengthRow(row, data, record.MuOmega, record.BucklingLengthOmega);
    default: return std::nullopt;
  }
}

}  // namespace

void WriteSteelChapter(SteelReportRun& run, int k, int barCount, MemberSession& session, ReportProgress& progress) {
  // A cancelled run stays cancelled: the chapters called after it return here without writing.
  if (run.PrintCancelled || k < 0 || k > 14) return;
  const ChapterLayout& layout = LayoutOf(k);
  // Chapters 1 and 14 have one writer for both variants.
  const bool governing = run.Governing() && k != 1 && k != 14;
  const bool midLength = k == 13 || k == 14;
  // The deflection chapter is evaluated at mid-length in both variants; over
  // the combinations it first looks for the one that governs the deflection.
  const CheckFunction check = k == 13 && governing ? &DeflectionCheckAt : layout.Check;
  // Chapter 0 shows text 1001 and chapter 14 text 1015.
  progress.SetItemText(100, framecalc::kernel::ResText(static_cast<std::uint16_t>(1001 + k)));
  // A negative count becomes 0 and leaves the tables empty; one above the limit is cut to
  // kMaxReportBars.
  const int n = std::clamp(barCount, 0, kMaxReportBars);

  const std::string savedHeader2 = run.ReportHeader2;
  const bool table = k == 0 || k == 12;
  if (k == 13) run.ReportHeader2 = DeflectionHeader2(run.ReportHeader2, res::GetReportString(662), res::GetReportString(663));
  // The second heading text normally has the number after the title: chapter 2 uses 818 and 819,
  // or 1018 and 1019 over the combinations. Chapter 1 asks run.Governing() itself, since governing
  // is false for it in both variants.
  if (!table) {
    const int title = governing ? layout.GovTitle : layout.Title;
    ChapterHead(run, title, k == 1 ? (run.Governing() ? 1032 : 832) : title + 1);
  }
  progress.SetItemText(114, "/ (" + Count(n) + ")");

  // Entries are indexed by bar - 1. Bars that are passed over keep a default entry, and counted
  // tells the connector tables which entries were really evaluated.
  std::vector<SummaryEntry> summary(static_cast<std::size_t>(n));
  std::vector<ConnectorEntry> connectors(static_cast<std::size_t>(n));
  std::vector<bool> counted(static_cast<std::size_t>(n), false);
  std::vector<int> ltbUnchecked;
  for (int bar = 1; bar <= n; ++bar) {
    progress.SetItemText(113, Count(bar));
    // False means the user cancelled. The chapter then ends at once, without the closing tables or
    // footnotes.
    if (!progress.PollPrintCancel()) {
      run.PrintCancelled = true;
      session.Close();
      return;
    }
    // Made anew for each bar, so no value of the previous one can reach this row.
    CheckData data{};
    BindRun(data, session.Working);
    std::unique_ptr<MemberRecord> record = RequestMemberData(session, bar);
    // A failed request costs only this bar and the loop goes on. The summary still gets the end
    // sections for it, while the other chapters show no row.
    if (!record) {
      if (k == 0) {
        SummaryEntry& e = summary[static_cast<std::size_t>(bar - 1)];
        const fm::TPretRec& b = session.Tables().Bar(1);
        e.StartSection = b.SectionA, e.EndSection = b.SectionB;
      }
      session.Close();
      continue;
    }
    // The tables of the session hold the requested member as bar 1 whatever its number in the
    // frame, so bar 3 is read from Bar(1) too.
    const fm::TPretRec& fb = session.Tables().Bar(1);
    const double length = fb.Length;
    if (k == 12) {
      const fs::TPrzekroj* start = fs::SectionTable()[fb.SectionA];
      // Only start sections of kinds 1 to 10 enter the connector tables; a section missing from
      // the table is passed over in the same way.
      if (start != nullptr && start->Kind >= 1 && start->Kind <= 10) {
        const BarResult r = Evaluate(layout.Check, governing, false, session, *record, data);
        connectors[static_cast<std::size_t>(bar - 1)] = ConnectorEntryOf(*record, data, r, governing);
        counted[static_cast<std::size_t>(bar - 1)] = true;
      }
      session.Close();
      continue;
    }
    const BarResult r = Evaluate(check, governing, midLength, session, *record, data);
    const RowContext row{bar, length, r.Utilisation, Letters(r), &run};
    std::optional<std::string> line;
    // Over the combinations with none to try: the values would be those of
    // no load state at all, so the bar gets no row.
    const bool noVerdict = governing && r.NotChecked;
    // The summary keeps an entry even for a bar without a verdict; FillSummaryEntry marks it.
    if (k == 0) {
      FillSummaryEntry(summary[static_cast<std::size_t>(bar - 1)], r, data, governing, fb);
    } else if (!noVerdict) {
      line = ChapterRow(k, row, data, *record);
    }
    if (line) res::RtfAddLine(*line, false);
    // A bar is named below the table only if it has a row there. Chapter 0 is exempt because its
    // rows are written after the loop, so line is still empty.
    if (r.LtbUnchecked && NamesUncheckedLateralBuckling(k) && (k == 0 || line)) ltbUnchecked.push_back(bar);
    session.Close();
  }
  // The tables need the entries of all bars, so they come after the loop; the other chapters have
  // their rows already and get only their footnote.
  if (k == 0) {
    WriteSummaryTable(run, summary);
    WriteUncheckedLateralBuckling(ltbUnchecked);
  } else if (k == 12) {
    WriteConnectorTables(run, connectors, counted);
  } else {
    ChapterFoot(governing ? layout.GovFootnote : layout.Footnote);
    WriteUncheckedLateralBuckling(ltbUnchecked);
  }
  if (k == 13) run.ReportHeader2 = savedHeader2;
}

}  // namespace steeldes::report
