/*
 * Works out how a transverse force bears on the web panels of the engine's web list. One pass
 * weighs every panel by its direction and settles which edge is loaded, the next derives the
 * share, resistance and edge stress, and the last picks the governing index. The passes
 * communicate through the support flags in WebList and the records in WebResults. Flags cleared
 * here stay cleared, so a different force direction needs a freshly built list.
 */
#include "steeldes/checks/web_panels.h"

#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "steeldes/checks/code_values.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {

namespace dk = designkernel;
using framecalc::kernel::FloatSign;

namespace {

double LoadedEdgeStress(const framecalc::sections::TPrzekroj& section, double x, double y, double N, double MyC, double MxC) {
  return dk::NormalStress(section, N, MxC, MyC, x / 10, y / 10) * 0.001;
}

}  // namespace

std::int32_t EvaluateSectionWalls(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                  std::uint8_t webStiffeners, double N, double MyC, double MxC, double Fy, double Fx,
                                  double a1, double c, double fd) {
  dk::TSrodnikList& panels = engine.WebList;
  std::vector<WebPanelResult>& results = engine.WebResults;
  results.assign(panels.size(), WebPanelResult{});
  std::int32_t governing = 0;
  const double R = std::sqrt(Fx * Fx + Fy * Fy);
  double sum = 0;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    dk::TSrodnik& p = *panels[i];
    double w = 0;
    // This is the cosine between the force and the panel's start-to-end direction. With Fx = 0, Fy
    // = -10 and a panel of length 200 running from y = 100 to y = -100, w is 1: positive, so the
    // force enters at the start.
    if (FloatSign(R) != 0) w = (Fx / R) * (p.X2 - p.X1) / p.Length + (Fy / R) * (p.Y2 - p.Y1) / p.Length;
    // The loaded edge must bear on a flange.
    if (FloatSign(w) > 0) {
      if (p.StartSupported != 0) {
        p.EndSupported = 0;
      } else {
        w = 0;
      }
    } else if (FloatSign(w) < 0) {
      if (p.EndSupported != 0) {
        p.StartSupported = 0;
      } else {
        w = 0;
      }
    }
    w = std::fabs(w) * p.Thickness;
    results[i].DirectionWeight = w;
    sum += w;
  }

  const double strengthRatio = std::sqrt(kReferenceFd / fd);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const dk::TSrodnik& p = *panels[i];
    WebPanelResult& r = results[i];
    const double t = p.Thickness;
    r.PanelP = FloatSign(sum) != 0 ? R * r.DirectionWeight / sum : 0;
    if (webStiffeners != 0) r.PanelP = 0;
    r.PanelLength = p.Length;
    const double a = r.PanelLength;
    double tf = 0;
    if (p.StartSupported != 0) tf = p.StartOffset;
    // Both flags survive when the panel lies square to the force or the force is zero; the end
    // then takes precedence, as it does for Sigma below.
    if (p.EndSupported != 0) tf = p.EndOffset;
    r.FlangeThickness = tf;
    const bool rolled = p.Fabrication == dk::kWallHotRolled;
    r.C0 = (rolled ? 5 : 2) * tf + c;
    r.K = std::sqrt(tf / t * kReferenceFd / fd) * (25 * r.C0 / a + 15);
    // The cap keeps t * t * K within t * C0. For a welded panel with fd at the reference, tf = 10,
    // t = 8 and c = 100, C0 is 120 and the root term alone exceeds 16, so K becomes 15 and the
    // area 960 = 8 * 120.
    if (r.C0 / t < r.K) r.K = r.C0 / t;
    // At 2 * C0 = a1 both limits are equal, so the switch makes no jump.
    if (webStiffeners != 0 && 2 * r.C0 > a1) {
      r.Stocky = r.K <= 40 * strengthRatio * r.C0 / a1;
    } else {
      r.Stocky = r.K <= 20 * strengthRatio;
    }
    const double area = rolled ? t * r.C0 : t * t * r.K;
    r.PanelPR = fd * area * 0.001;
    r.Sigma = 0;
    if (p.StartSupported != 0) r.Sigma = LoadedEdgeStress(section, p.X1, p.Y1, N, MyC, MxC);
    if (p.EndSupported != 0) r.Sigma = LoadedEdgeStress(section, p.X2, p.Y2, N, MyC, MxC);
    r.Eta = 1.0;
    if (r.Sigma < 0) {
      const double s = std::fabs(r.Sigma);
      // The factor starts at 1 for s = 0.5 fd, is 0.75 at s = fd and would turn negative beyond
      // 2.5 fd.
      if (s > 0.5 * fd) r.Eta = 1.25 - 0.5 * s / fd;
      if (r.Eta < 0) r.Eta = 0;
      r.PanelPR = r.Eta * r.PanelPR;
    }
  }

  double best = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    // A panel without resistance cannot form a ratio; it can govern only through the fallback on
    // |P| below.
    if (FloatSign(results[i].PanelPR) == 0) continue;
    const double ratio = std::fabs(results[i].PanelP / results[i].PanelPR);
    if (ratio > best) {
      best = ratio;
      governing = static_cast<std::int32_t>(i);
    }
  }
  if (FloatSign(best) == 0) {
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (std::fabs(results[i].PanelP) > best) {
        best = std::fabs(results[i].PanelP);
        governing = static_cast<std::int32_t>(i);
      }
    }
  }
  return governing;
}

std::array<double, 10> PanelValues(const WebPanelResult& r) {
  return {r.PanelPhi, r.PanelN, r.PanelNR, r.PanelM, r.PanelMR, 0, r.PanelP, r.PanelPR, r.PanelV, r.PanelVR};
}

}  // namespace steeldes
