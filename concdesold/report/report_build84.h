#pragma once
// The 1984-code report of one bar: the template of the print language, its
// block library cut out, and the panels 0 to 9 in order each filling the
// block of its report key. The builder only orders the work; the dialog
// lends the panels, the cursor and its refreshes through a host.
#include <cstdint>
#include <memory>
#include <string>

namespace concdesold::report {

inline constexpr const char* kReportTemplateName84 = "zb84";
inline constexpr std::uint16_t kTextFileError84 = 4;     // "Błąd w zbiorze: "
inline constexpr std::uint16_t kTextNoSolution84 = 803;  // the design found no solution

// "<folder>/zb84<suffix>.rtf", the suffix by the print language (0 to 4:
// "_p", "_e", "_f", "_g", "_r"; others Polish).
std::string ReportTemplatePath84(std::string folder, int language);

// One panel as the report uses it.
class ReportPanel84 {
 public:
  virtual ~ReportPanel84() = default;
  virtual bool IsApplicable() = 0;
  // The report key; empty: the panel writes nothing, "*": its design failed.
  virtual std::string PageLabel() = 0;
  // The panel's own refresh with the design data changed.
  virtual void Recompute() = 0;
  // The panel's search for its governing position; true when it moved the
  // cursor. Panels without one find nothing.
  virtual bool Search() { return false; }
  // The design or check the panel's key depends on (main reinforcement,
  // capacity); nothing for the others.
  virtual void Design() {}
  // Fills the panel's block (a copy cut from the library) in place.
  virtual void FillText(std::string& block) = 0;
};

class ReportHost84 {
 public:
  virtual ~ReportHost84() = default;
  virtual int Panel() const = 0;
  virtual void SetPanel(int index) = 0;
  virtual double CursorX() const = 0;
  virtual int CursorSide() const = 0;
  virtual void MoveCursor(double x, int side) = 0;
  virtual void SetReportMode(bool on) = 0;
  virtual bool StirrupsUsed() const = 0;
  // Check 121 ("search before each panel").
  virtual bool SearchBeforeWriting() const = 0;
  // The panel of an index as the report makes it (null: none).
  virtual std::unique_ptr<ReportPanel84> MakePanel(int index) = 0;
  // A search moved the cursor: the section at it rebuilt, the dialog
  // refreshed.
  virtual void SearchMoved(int index) = 0;
  // The dialog refreshed once the report is done (1124 with lParam 3).
  virtual void RefreshDialog() = 0;
  // An error box with a string-table text and what follows it.
  virtual void Error(std::uint16_t text, const std::string& shown) = 0;
};

// The report text over a template already read; a template without its
// library is returned as it is.
std::string FillReport84(std::string text, ReportHost84& host);
// The report of the template at `path`; empty when it cannot be read
// (text 4 and the path shown).
std::string BuildReport84(const std::string& path, ReportHost84& host);

}  // namespace concdesold::report
