/*
 * Stateless helpers that turn lengths, forces and typed text into what the dialog shows or stores.
 * The section lookups work on the caller's collection, which keeps ownership of the sections they
 * return.
 */
#include "concdes/dialog/dialog_rules.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/capacity_check.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

// 6.237 m rounds to 6.24 m and gives a step of 0.624 m.
double CursorStep(double length) { return std::nearbyint(length * 100) / 100 / 10; }

bool ForcesPresent(const rc::SectionStateRec& state, int decimals) {
  if (!(state.Eta1 > 0)) return false;
  if (state.HasM2 != 0 && !(state.Eta2 > 0)) return false;
  return rc::ForcesWorthChecking(state, decimals);
}

int ShownForceOnPanel(int shownForce, double maxMoment, double minMoment, int decimals) {
  // An infinite or NaN extreme counts as zero too, so it cannot keep the chosen force on view.
  const auto zero = [decimals](double m) { return !std::isfinite(m) || rc::RoundToDisplay(m, decimals) == 0; };
  return zero(maxMoment) && zero(minMoment) ? 2 : shownForce;
}

double SupportEdgeFromText(const std::string& text) { return std::fabs(fk::TextToFloat(text)) / 100; }

bool SupportEdgeChanged(double stored, double typed) { return fk::FloatSign(typed - stored) != 0; }

rc::TPrzekWym* FindDesignSectionAt(rc::TPCollection& sections, double p, int side) {
  for (auto& s : sections) {
    if (s->Kind == side && fk::FloatSign(s->Position - p) == 0) return s.get();
  }
  return nullptr;
}

rc::TPrzekWym* DesignSectionAt(rc::TPCollection& sections, double p, int side) {
  if (rc::TPrzekWym* found = FindDesignSectionAt(sections, p, side)) return found;
  rc::AddDesignSection(sections, side, p);
  // Looked up again after adding, so a position that made no section yields null.
  return FindDesignSectionAt(sections, p, side);
}

}  // namespace concdes
