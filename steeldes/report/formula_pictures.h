#pragma once
// The formula pictures of the check-page document: each draws one formula
// of the code with the member's numbers into a metafile (twips, Times New
// Roman at 240, indices at 160, tall brackets at 600) and returns the RTF
// picture group that replaces its template field. Texts are measured on the
// report's reference device, so every machine lays the pictures out alike.
// Texts are UTF-8 whose characters stand for cp1250 bytes (× and ² are the
// bytes 0xD7 and 0xB2 of the fonts' Western character set).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/dc.h"
#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes::report {

// What the pictures measure their texts with.
struct FormulaContext {
  const platform::TextMeasure* Measure = nullptr;  // null: the report's reference device
};

// "{\pict\wmetafile8\picscalex100\picscaley100\picw..\pich..\picwgoal..\pichgoal.. " CR LF,
// the bytes in upper-case hexadecimal (CR LF after every 127th) and "}";
// \picw and \pich are the twips times 127/72.
std::string FormulaPictureGroup(std::string_view wmfBytes, std::int32_t width, std::int32_t height);

// The working section with its axes and overall dimensions in W × H twips.
std::string SectionPicture(framecalc::sections::TPrzekroj& section, std::int32_t width, std::int32_t height,
                           const FormulaContext& context = {});

// √(σ² + 3×τ²) = σred REL limit, from the stresses σ and τ at the point of σred, σred and its fd.
std::string ReducedStressPicture(const CheckData& d, const FormulaContext& context = {});
// π² × E × I / l² × 10⁻² = N kN.
std::string EulerForcePicture(double e, double i, double l, double n, const FormulaContext& context = {});
// 1/is² × (π² × E × Jw / (μ l)² × 10⁻² + 80 × Jt × 10²) = N kN; μ l printed
// as one number.
std::string TorsionalForcePicture(double is, double e, double jw, double muL, double jt, double n,
                                  const FormulaContext& context = {});
// (N1 + N2 − √((N1 + N2)² − 4×N1×N2×(1 − μ×e²/i²))) / (2×(1 − μ×e²/i²)) = N kN.
std::string FlexuralTorsionalForcePicture(double n1, double n2, double n, double mu, double e, double i,
                                          const FormulaContext& context = {});
// w × fd × [0,85 − (|V|×|s|×p1 / (VR×p2×p3))²] × 10⁻³ = M kNm, the values of
// the set (x or y) the caller chose.
std::string MomentResistancePicture(double w, double fd, double v, double s, double p1, double vr, double p2, double p3,
                                    double m, const FormulaContext& context = {});
// 1,25 × φ × λ̄² × |β|×|M| / MR × |N| / NRc = Δ.
std::string DeltaTermPicture(double phi, double lambda, double beta, double m, double mr, double n, double nrc,
                             double delta, const FormulaContext& context = {});
// |N| / (φ×NRc) + the moment terms with βx, βy of the member = u REL 1 − Δ.
std::string CompressionBendingConditionPicture(const CheckData& d, double betaX, double betaY, double phi, double delta,
                                               double u, const FormulaContext& context = {});
// 1,15 × √(NR / Ncr) = λ̄.
std::string RelativeSlendernessPicture(double nr, double ncr, double lambda, const FormulaContext& context = {});
// |N| / (φ × NR) = u REL 1.
std::string AxialConditionPicture(double n, double phi, double nr, double u, const FormulaContext& context = {});
// The bending condition (flags x and y say which terms are drawn).
std::string BendingConditionPicture(const CheckData& d, bool flagX, bool flagY, const FormulaContext& context = {});
// The same with the shear-reduced resistances and no φL.
std::string BendingShearConditionPicture(const CheckData& d, bool flagX, bool flagY,
                                         const FormulaContext& context = {});
// MR × [1 − Iv/I × (V/VR)²] (with the flag: 1,1 − 0,3 ×) = MRV kNm.
std::string ShearReducedMomentPicture(bool flag, double mr, double iv, double i, double v, double vr, double mrv,
                                      const FormulaContext& context = {});
// V = |V| REL VRN = VR × √(1 − (N/NR)²).
std::string ShearAxialPicture(double v, double vrn, double vr, double n, double nrt, double nrc,
                              const FormulaContext& context = {});
// The web's stockiness k and its limit.
std::string WebStockinessPicture(double k, double a, double tf, double t, double c0, double fd,
                                 const FormulaContext& context = {});
std::string WebStockinessLimitPicture(double c0, double a1, double fd, const FormulaContext& context = {});
// The web panel's interaction from its ten values (PanelValues) and u.
std::string WebComplexStressPicture(const std::array<double, 10>& w, double u, const FormulaContext& context = {});
// The bracing spacing limits 35 i / β × √(215/fd) and 100 b × √(215/fd).
std::string BracingLimit35Picture(double i, double beta, double fd, double lim, double l,
                                  const FormulaContext& context = {});
std::string BracingLimit100Picture(double b, double fd, double lim, double l, const FormulaContext& context = {});
// The critical moment: [- ]A×Ny + √((A×Ny)² + B²×is²×Ny×Nz) = Mcr.
std::string CriticalMomentPicture(double s, double a, double ny, double b, double is, double nz, double mcr,
                                  const FormulaContext& context = {});
// 84 × √(215/fd) = the reference slenderness.
std::string ReferenceSlendernessPicture(double fd, const FormulaContext& context = {});
// √(b² + a²) = the resultant.
std::string ResultantPicture(double b, double a, const FormulaContext& context = {});
// The connectors' force and moment.
std::string ConnectorForcePicture(double n, double m, double f, double q, double l, double h,
                                  const FormulaContext& context = {});
std::string ConnectorMomentPicture(double n, double m, double mm, double q, double l,
                                   const FormulaContext& context = {});
// Built-up members' slenderness pictures.
std::string SlendernessRatioRootPicture(double p, double q, double r, double v, const FormulaContext& context = {});
std::string EquivalentSlendernessPicture(double m, double lambda, double lambdaV, double lambdaM,
                                         const FormulaContext& context = {});
std::string LacingSlendernessPicture(double n, bool flag, double lambdaV, double p, double q,
                                     const FormulaContext& context = {});

}  // namespace steeldes::report
