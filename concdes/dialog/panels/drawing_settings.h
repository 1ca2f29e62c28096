#pragma once
// The deflection and crack panels' limit tables and what they show,
// without widgets; the drawing panel's settings and entries come with the
// sheet's input.
#include <array>
#include <string>
#include <string_view>

#include "concdes/dialog/panels/panel_views.h"
#include "rcdesign/drawing/sheet/sheet_input.h"

namespace concdes {

// The deflection limit: combo texts and limits (mm) for a bar of `length` m.
std::string DeflectionLimitText(int index);
double DeflectionLimit(int index, double length);
struct DeflectionInput {
  double A = 0;  // mm
  int LimitIndex = 0;
  double Length = 0;
  bool LongTerm = true;
  bool OverSupport = false;  // the cursor before support edge A or beyond B
  double Creep = 1;
};
PanelView DeflectionView(const DeflectionInput& in);

}  // namespace concdes

namespace concdes {

class TPrzekRs;

// The crack width panel (9): the allowed widths and what it shows of the
// station at the cursor.
std::string CrackLimitText(int index);
double CrackLimit(int index);
struct CrackInput {
  const TPrzekRs* Station = nullptr;
  int LimitIndex = 0;
  bool StirrupsOn = true;
  double Beta = 1.7, A1 = 0, Creep = 1;  // A1 in m
  int Digits = 2;
};
PanelView CrackView(const CrackInput& in);
// β and φ typed: absolute values, φ at most 5.4.
double CrackBetaEntry(double typed);

}  // namespace concdes
