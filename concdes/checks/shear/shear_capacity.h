#pragma once
// The shear capacities of a reinforced-concrete member to the 2002 code:
// VRd1 of a member without shear reinforcement, VRd2 of the compressed
// struts with its reduction for axial compression (αc), and VRd3 of the
// stirrups and bent-up bars. Lengths m, areas m², forces kN, stresses MPa,
// angles degrees.
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {
class TStrefa;
}

namespace concdes {

struct BentBarZone;

// The strengths the capacities read, and the member's k factor.
struct ShearMaterials {
  double Fck = 0;
  double Fcd = 0;
  double Fctd = 0;
  double Fyd = 0;   // main bars (bent-up bars)
  double Fywd = 0;  // stirrups
  double K = 1;     // ShearKFactor
};
ShearMaterials ShearMaterialsFor(const rcdesign::MemberContext& member, double kFactor);

// ν = 0.6 (1 − fck/250).
double ShearStrutFactor(double fck);

struct ShearVRd1Result {
  double VRd1 = 0;
  double SigmaCp = 0;  // MPa, compression positive, 0 ≤ σcp ≤ 0.2 fcd
  double RhoL = 0;     // at most 0.01
};
// N in kN, tension positive; acTr the transformed concrete area.
ShearVRd1Result ShearCapacityVRd1(const ShearMaterials& m, double a, double bw, double h, double as1, double acTr,
                                  double n);

// kind 1: no shear reinforcement needed.
double ShearCapacityVRd2(int kind, const ShearMaterials& m, double theta, double z, double bw);

// The factor αc of the struts under axial compression σ (MPa, positive).
double AxialCompressionFactor(double sigma, double fcd);
// VRd2 lowered by αc for a compressed member; never below 1e-6.
double ApplyAxialCompressionFactor(const ShearMaterials& m, double vrd2, double n, double acTr);

struct ShearVRd3Result {
  double VRd3 = 0;
  double VRd3s = 1e20;  // the stirrups' part; 1e20 without a zone
  double DeltaVRd2 = 0;
};
// zone or bends may be null; V signs the stirrup angle (mirrored for V < 0).
ShearVRd3Result ShearCapacityVRd3(const ShearMaterials& m, const rcdesign::TStrefa* zone, const BentBarZone* bends,
                                  double s2, double asw2, double aswIncl, double aswPerp, double theta, double z,
                                  double bw, double v);

}  // namespace concdes
