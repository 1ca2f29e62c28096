#pragma once
// What the design form shows after a recompute, without a window: the
// value labels and the relation labels of every page with their hints, the
// page tree's percentages, the governing check's label with its background
// and node mark, the slenderness warning and the deflection limit's labels.
// The form only puts the texts and colours on its controls.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "designmodule/front/governing_colours.h"
#include "designmodule/kernel/cross_section.h"
#include "framecalc/kernel/parametry2d.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/dialog/page_tree.h"

namespace timbdes {

using designmodule::TPrzekroj;

// The hint of a check: its utilisation in percent, with the extremes the
// distances of its point from both ends, with the combinations the letters
// of its load groups.
std::string WykorzystanieText(const TSilyPunktu& forces, double utilisation, double L, bool extremes, bool komb);

// "value relation limit" of a condition, both numbers with `digits` decimals.
std::string RelationCaption(double value, double limit, int digits);

// What stands for an infinite utilisation (a fastener group that cannot
// carry the moment, a limit of zero) in the tree, the hints and the
// relations, instead of "INF".
inline constexpr const char* kTextNoCapacity = "brak nośności";
// A utilisation in the tree: "  50 %", or the text above.
std::string PercentText(double utilisation);

// The governing check's background: light blue up to 1.0, light red above.
framecalc::kernel::TColor GoverningBackground(double utilisation);

// The message of a slenderness beyond the limit.
inline constexpr const char* kTextSlenderness = "Zbyt duża smukłość pręta !";
// A slenderness shown red: the member is compressed and λ passes the limit.
bool SlendernessTooLarge(double n, double lambda, double limit);

struct TShownLabel {
  std::string Caption;
  std::string Hint;
  bool Relation = false;  // a condition (TLabelRelacji)
  bool Visible = true;
  bool Red = false;  // a value label shown in red
  framecalc::kernel::TColor Background = framecalc::kernel::clBtnFace;
};

struct TResultsInput {
  const TWynikiWym* Results = nullptr;
  const TPageArrangement* Pages = nullptr;
  const TPrzekroj* Working = nullptr;  // the section at the marker, with weakenings
  const TPrzekroj* Start = nullptr;    // the bar's section at its start
  std::int32_t MaterialPosition = 0;   // in the material library, from 0 (for a material without a number)
  double L = 0;
  double Mi = 0, Lwo = 0, Mi_ = 0, Lwo_ = 0;  // as the length boxes show them
  std::int32_t GranicaSGU = 0;
  int Digits = 3;
  bool Extremes = false;
  bool Komb = false;
  bool MarkerInRange = true;
  // Nothing was checked: no point between the end offsets, or no
  // combination gave results.
  bool NothingChecked = false;
  // Each joint's governing check (0..3) for the choice of its label.
  std::int32_t JointCheckA = 0, JointCheckB = 0;
  // An end whose joint kind is not chosen has nothing checked: its node
  // says so and its relation stays empty, never 0 %.
  bool JointSetA = true, JointSetB = true;
};

// The node text's ending for an end without a joint.
inline constexpr const char* kTextNotChecked = "nie sprawdzono";

struct TResultsView {
  std::map<std::string, TShownLabel> Labels;
  // The node text of each page (those not in the tree as they were).
  std::array<std::string, kPageCount> NodeTexts{};
  std::vector<std::string> Messages;
  std::string GoverningLabel;  // empty when no check governs
  int GoverningPage = -1;
};

// The relation label of the governing check.
std::string GoverningLabelName(const TWynikiWym& r, bool builtUp, std::int32_t jointCheckA, std::int32_t jointCheckB);

TResultsView BuildResultsView(const TResultsInput& in);

}  // namespace timbdes
