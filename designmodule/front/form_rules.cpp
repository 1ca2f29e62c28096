/*
 * Works out a form's place, scaled sizes and panel looks as pure functions that share no state.
 */
#include "designmodule/front/form_rules.h"

namespace designmodule {

namespace fk = framecalc::kernel;

TFormPoint FrontFormPlace(const TFormRect& design, int width, int height, const TFormRect& screen) {
  int top = design.Top;
  // The bottom edge is dealt with first and the top last, so a form taller than the screen still
  // shows its top.
  if (top + height > screen.Bottom()) top = screen.Bottom() - height;
  if (top < screen.Top) top = screen.Top;
  if (design.Right() + width <= screen.Right()) return {design.Right(), top};
  if (design.Left - width >= screen.Left) return {design.Left - width, top};
  return {design.Right() - width, design.Top};
}

int ScaledByPpi(int value, int ppi) {
  // Integer division drops the remainder: 100 / 24 * 24 is 96.
  const int p = ppi / 24 * 24;
  return static_cast<int>(std::lround(static_cast<double>(value) * p / 120.0));
}

int ScaledByFont(int value, int fontSize) {
  return static_cast<int>(std::lround(static_cast<double>(value) * fontSize / 8.0));
}

TFormSizes FormSizesFor(int ppi, int fontSize) {
  TFormSizes s;
  // Rounded after each step: at 96 ppi and 10 points, 64 becomes 51, then 63.75 becomes 64.
  s.GridColumn = ScaledByFont(ScaledByPpi(kGridColumnDesigned, ppi), fontSize);
  s.GridRow = ScaledByFont(ScaledByPpi(kGridRowDesigned, ppi), fontSize);
  s.StatusPanel0 = ScaledByFont(kStatusPanel0Designed, fontSize);
  return s;
}

TPanelLook StatusPanelLook(int panel, std::string_view text) {
  TPanelLook look;
  look.Colour = text.find('!') != std::string_view::npos ? fk::clRed : fk::clBlue;
  look.Bold = panel != 0;
  return look;
}

}  // namespace designmodule
