#pragma once
// The fillers of the check pages' blocks in the calculation document: each
// page's sections with the condition that keeps them and its fields with
// their values, taken from what the engine left for the current point (the
// check data, the member record, the working section), never from the page
// widgets. A filler works on its own copy of the check data.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/checks/web_panels.h"
#include "steeldes/report/formula_pictures.h"
#include "steeldes/report/page_template.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {
struct EngineState;
}

namespace steeldes::report {

// Stands in for the formula pictures (tests): the routine's name and the
// numbers it was given.
using PictureEcho = std::function<std::string(std::string_view routine, std::initializer_list<double> args)>;

// A web panel as pages 12 and 13 read it: its results, its wall's
// thickness and whether the web is welded (the load spreads over 2 tf).
struct WebPanelView {
  WebPanelResult Result;
  double Thickness = 0;  // mm
  bool Welded = false;
};
// The panel at `index` of the run's web list; none when there is none.
std::optional<WebPanelView> EngineWebPanel(const EngineState& engine, int index);

struct PageFillInput {
  framecalc::sections::TPrzekroj* Section = nullptr;  // the working section
  int Bar = 0;                                        // page 0: framecalc's number of the member's bar
  std::string TaskName;                               // page 0: the task's name (UTF-8)
  const MemberRecord* Record = nullptr;
  CheckData Data;     // at the current point
  double Length = 0;  // L of the member, m
  // Page 1: the active load groups and those at their minimum factor (bit n
  // for the letter 'A' + n - 1).
  std::uint32_t ActiveGroups = 0, MinFactorGroups = 0;
  // Page 9: the smallest axial force along the member [kN].
  double MemberMinN = 0;
  // Page 12: the panel at GoverningWeb; page 13: the one at WorstWebPanel.
  std::optional<WebPanelView> GoverningPanel, WorstPanel;
  FormulaContext Pictures;
  PictureEcho Echo;  // set: pictures are echoed, not drawn
};

// A page's sections and fields in the order of its table.
struct PageTables {
  std::vector<TemplateMarker> Markers;
  std::vector<TemplateField> Fields;
};

// The tables of pages 0 to 4 for the input (which must outlive them).
PageTables CheckPageTables0(const PageFillInput& in);
PageTables CheckPageTables1(const PageFillInput& in);
PageTables CheckPageTables2(const PageFillInput& in);
PageTables CheckPageTables3(const PageFillInput& in);
PageTables CheckPageTables4(const PageFillInput& in);
// Pages 5 to 9. Page 7 resolves its markers in three passes (the tables
// list them in that order); page 9's filler reads N as MemberMinN.
PageTables CheckPageTables5(const PageFillInput& in);
PageTables CheckPageTables6(const PageFillInput& in);
PageTables CheckPageTables7(const PageFillInput& in);
PageTables CheckPageTables8(const PageFillInput& in);
PageTables CheckPageTables9(const PageFillInput& in);
// Pages 10 to 14; pages 12 and 14 resolve their markers in two passes.
PageTables CheckPageTables10(const PageFillInput& in);
PageTables CheckPageTables11(const PageFillInput& in);
PageTables CheckPageTables12(const PageFillInput& in);
PageTables CheckPageTables13(const PageFillInput& in);
PageTables CheckPageTables14(const PageFillInput& in);
// The built-up member pages: 15 (slenderness of the member and its chords,
// label "w1p"/"w1k") and 16 (the connectors, "w2p"/"w2k").
PageTables CheckPageTables2a(const PageFillInput& in);
PageTables CheckPageTables2b(const PageFillInput& in);

void FillCheckPageReport0(std::string& text, const PageFillInput& in);
void FillCheckPageReport1(std::string& text, const PageFillInput& in);
void FillCheckPageReport2(std::string& text, const PageFillInput& in);
void FillCheckPageReport3(std::string& text, const PageFillInput& in);
void FillCheckPageReport4(std::string& text, const PageFillInput& in);
void FillCheckPageReport5(std::string& text, const PageFillInput& in);
void FillCheckPageReport6(std::string& text, const PageFillInput& in);
void FillCheckPageReport7(std::string& text, const PageFillInput& in);
void FillCheckPageReport8(std::string& text, const PageFillInput& in);
void FillCheckPageReport9(std::string& text, const PageFillInput& in);
void FillCheckPageReport10(std::string& text, const PageFillInput& in);
void FillCheckPageReport11(std::string& text, const PageFillInput& in);
void FillCheckPageReport12(std::string& text, const PageFillInput& in);
void FillCheckPageReport13(std::string& text, const PageFillInput& in);
void FillCheckPageReport14(std::string& text, const PageFillInput& in);
void FillCheckPageReport2a(std::string& text, const PageFillInput& in);
void FillCheckPageReport2b(std::string& text, const PageFillInput& in);

// Every page block label of the document template, in the pages' order.
extern const std::vector<std::string_view> kCheckPageLabels;
// The filler and the tables of the page whose block carries `label` ("2-4k"
// is page 2's, "w1p" page 15's); null for a label no page has.
using PageFiller = void (*)(std::string& text, const PageFillInput& in);
using PageTablesMaker = PageTables (*)(const PageFillInput& in);
PageFiller CheckPageFiller(std::string_view label);
PageTablesMaker CheckPageTablesOf(std::string_view label);

// Page 16's batten factor for the connector value c (mm): 1 for a stocky
// batten b × g, else the reduction of its buckling under shear.
double BattenFactor(double b, double g, double c, double fdb);

}  // namespace steeldes::report
