#pragma once
// The web panels of the working section (the engine's WebList) under a
// concentrated transverse force: the force shared among the panels that
// lie in its direction and bear on a flange at the loaded edge, each
// panel's spread length c0 under the load, its bearing resistance PRc
// (reduced when the web is highly compressed at that edge) and whether it
// is stocky enough. A panel's results live in the engine's WebResults, at
// the panel's index in WebList.
#include <array>
#include <cstdint>
#include <vector>

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

struct EngineState;

struct WebPanelResult {
  // The concentrated force.
  double DirectionWeight = 0;  // w: the panel's share weight
  double PanelLength = 0;      // a, mm
  double K = 0;                // stockiness coefficient k
  double Sigma = 0;            // normal stress at the loaded edge, MPa
  double FlangeThickness = 0;  // tf at the loaded edge, mm
  double C0 = 0;               // spread length under the load, mm
  double Eta = 0;              // reduction for compression at the loaded edge
  std::uint8_t Stocky = 0;     // the panel is stocky enough
  double PanelP = 0;           // its share P of the force, kN
  double PanelPR = 0;          // its bearing resistance PRc, kN
  // The class-4 panel check under normal stress, bearing and shear.
  double PanelPhi = 0;  // φ under its actual end stresses
  double PanelN = 0;    // kN
  double PanelNR = 0;   // kN
  double PanelM = 0;    // kNm
  double PanelMR = 0;   // kNm
  double PanelV = 0;    // kN
  double PanelVR = 0;   // kN
};

// The panel's ten values in their stored order, as the report's chapter and
// the check page read them: φ, N, NR, M, MR, a place nothing writes (0),
// P, PR, V, VR.
std::array<double, 10> PanelValues(const WebPanelResult& r);

// Shares the force (Fx, Fy) [kN] at the point among the panels and works
// out each panel's bearing; returns the index of the panel with the
// largest |P / PRc| (the largest |P| when no panel has a resistance; 0 when
// nothing carries). N [kN] and the moments MyC, MxC [kNm] (corrected
// for the shift of the effective centroid) give the stress at the loaded
// edge; a1 [mm] the stiffener spacing, c [mm] the bearing length of the
// load, fd [MPa]. With webStiffeners every share is 0.
std::int32_t EvaluateSectionWalls(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                  std::uint8_t webStiffeners, double N, double MyC, double MxC, double Fy, double Fx,
                                  double a1, double c, double fd);

}  // namespace steeldes
