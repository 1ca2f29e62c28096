#pragma once
// The action effects of a corrugated-web girder for the load state in the
// task: the stability values about x, the moment factor and global
// resistance of each flange, the flange forces, the web shears and the
// deflection, at the marker or as extremes along the girder.
#include <array>
#include <cstdint>

#include "wavebeam/checks/beam_state.h"
#include "wavebeam/checks/shear_deflection.h"

namespace wavebeam {

struct FlangeCheckRecord {
  double M = 0, V = 0, N = 0;
  double F = 0;  // flange force, compression negative
  double X = 0;
  double Mi = 0;
  double MII = 0;
  double LambdaId = 0;
  double Nki = 0;
  double Nmin = 0;
  double F1 = 0, F2 = 0;
  double Psi = 0;
  double Kc = 1;
  double NgRkg = 0;
  std::int32_t KcCase = 0;
  TLoadSetPair Sets;
};

struct WebCheckRecord {
  double V = 0;
  double Vd = 0;  // V + sgn(V)·VII
  double X = 0;
  double Mi = 0, MII = 0, VII = 0, LambdaId = 0, Nki = 0, Nmin = 0;
  TLoadSetPair Sets;
};

struct DeflectionRecord {
  double A = 0;  // mm
  double X = 0;
  TLoadSetPair Sets;
  bool Known = true;  // false when the shear deflection was unavailable
};

enum TFlangeRecord { kTopTension = 0, kTopCompression, kBottomTension, kBottomCompression };
enum TWebRecord { kWebAtCheck = 0, kWebAtA, kWebAtB };

struct TActionEffects {
  double M = 0, V = 0, N = 0;
  std::array<FlangeCheckRecord, 4> Flanges{};
  std::array<WebCheckRecord, 3> Webs{};
  DeflectionRecord Deflection;
};

// The loads of the bar in the active groups that the moment factor asks about.
TLoadingKinds ActiveLoading(const TZadanie& task, const designmodule::TPret& bar);

class TGirderEffects {
 public:
  TGirderEffects(TGirderState& state, TShearDeflection& shear) : state_(state), shear_(shear) {}

  // False, with the status text and the deflection unknown, when framecalc
  // could not give the unit-force state; the other records are filled.
  bool ComputeActionEffects(TActionEffects& out);

  // A new recompute: the unit-force states asked before are forgotten.
  void NewRecompute() { shear_.Reset(); }

  // The flange forces at x (kN) with the current second-order moment.
  double TopFlangeForceAt(double x, int side) const;
  double BottomFlangeForceAt(double x, int side) const;

 private:
  TGirderState& state_;
  TShearDeflection& shear_;
  double w0_ = 0, wL_ = 0;
};

}  // namespace wavebeam
