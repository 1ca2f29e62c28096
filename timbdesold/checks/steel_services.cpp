/*
 * Connects the timber checks to the designkernel functions through the SteelEngineServices
 * interface. SteelEngine hands out one constant object, built on the first call; it has no fields
 * of its own, so callers share it without affecting each other through it.
 */
#include "timbdesold/checks/steel_services.h"

#include "designkernel/biaxial_stresses.h"
#include "designkernel/member_moments.h"
#include "framecalc/model/model_tables.h"

namespace timbdesold {

namespace {

class DesignKernelSteelEngine : public SteelEngineServices {
 public:
  SteelMomentExtremes MemberMomentExtremes(framecalc::model::TModelTables& bars, double angle, double ma, double mb,
                                           double q, double factor) const override {
    SteelMomentExtremes e;
    designkernel::MemberMomentExtremes(bars, angle, ma, mb, q, factor, e.MxMax, e.MyMax, e.MxSign, e.MySign);
    return e;
  }
  void BiaxialExtremeStresses(const framecalc::sections::TPrzekroj& section, double n, double mx, double my,
                              double& sigma1, double& sigma2) const override {
    // Needed only to fill the kernel's argument list; their values are dropped, and callers get
    // just the two stresses.
    double ratio1 = 0, ratio2 = 0;
    designkernel::BiaxialExtremeStresses(section, 0, ratio1, n, mx, my, ratio2, sigma1, sigma2);
  }
};

}  // namespace

const SteelEngineServices& SteelEngine() {
  static const DesignKernelSteelEngine engine;
  return engine;
}

}  // namespace timbdesold
