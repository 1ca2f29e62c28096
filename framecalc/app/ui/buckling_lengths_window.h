#pragma once
// The buckling-length window (command 546 "Długości &wyboczeniowe"): the
// bar schematic with µ written beside each bar, and the current bar's
// record in its status panel. It works out the lengths again on a model
// change once the main window has freed their table.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/sections/ui/status_panel.h"

class QMdiArea;

namespace framecalc::analysis {
struct TBucklingRec;
}

namespace framecalc::app {

inline constexpr const char* kBucklingLengthsCaption = "Długości wyboczeniowe";

// "µ=1,234" for a valid record of the stability method's table; empty for
// an absent table, a bar outside it or a record that is not valid.
std::string BucklingLabel(int bar);

// µ beside every bar whose record is valid, on the side opposite the bar
// number, in the text colour, on a device prepared for the world mapping.
void DrawBucklingLabels(platform::Dc& dc);

class TOknoDlugosci;

// The panel: bar number, L, µ, µ·L, ma, mb and kv of the current bar.
class TStatusDlugosci : public sections::TStatusL {
  Q_OBJECT

 public:
  TStatusDlugosci(TOknoDlugosci* window, QWidget* statusBar);
  void UpdateStatus(std::int16_t what) override;

 private:
  TOknoDlugosci* window_;
};

class TOknoDlugosci : public geometry::TOknoSchPr {
  Q_OBJECT

 public:
  explicit TOknoDlugosci(QWidget* owner);

  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;

  // Message 1127: with the table freed, the lengths of every bar again.
  void ModelChanged(std::intptr_t flags);
};

// Command 546: nothing without bars; works out the lengths of bars 1..N and,
// when that succeeded, brings the window of `area` to the top or opens one
// (maximised like the active child, or when there is none). The window, or
// null.
TOknoDlugosci* CmBucklingLengths(QMdiArea* area);

}  // namespace framecalc::app
