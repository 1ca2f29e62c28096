#pragma once
// Pressure coefficients of the construction types, in single precision as
// the wind code's tables are given. Variant and surface numbers are 1-based
// unless a rule says otherwise; α in degrees.
#include <optional>

#include "loadcat/wind/wind_model.h"

namespace loadcat::wind {

float BuildingCz(int surfaceIndex, float B, float H, float L);
float MonoPitchRoofCz(int direction, int variant, int half, float alpha);
float DuoPitchRoofCz(int variant, int slope, float wallHeight, float L, float alpha);
float ArchedRoofCz(int variant, int zone, float wallHeight, float ratio);
float SteppedRoofCz(int surface, int direction, float alpha, float b, float lowWidth, float h1, float topHeight);
float SkylightRoofCz(int variant, int surface, float alpha, float b, float lowWidth, float topHeight, float h1);
float HallCt(int variantIndex, float h, float f, float alpha);
float MonoCanopyCp(int direction, int surface, float alpha);
float DuoCanopyCp(int variant, int surface, float alpha);
float GalleryCz(int surface);
float CircularCz(float alpha);
float CylinderCz(int surface, int variant, float H, float D, float Hp, float alpha);
float CylinderCw(unsigned openings, float D, float H);
float PlaneTrussCx(bool tubes, bool subcritical, float phi);
float ShieldingFactor(float r, float phi);
float TriangularLatticeCx(bool tubes, bool subcritical, float phi);
float RectangularLatticeCx(bool tubes, bool subcritical, int direction, float k, float phi);
float FlatPlateCp(bool raised, int variant, float lambda);
float CurvedPlateCp(int direction, float x);
float RoundPlateCx(int variant);
// Types 1010 and 1020 leave Re in `wsp` and the slenderness in `lambda`
// (the latter only when the reduction applies).
float TubeCx(int surface, int variant, float re, float d, float l, long double& wsp, long double& lambda);
float SectionCx(int surface, int direction, int variant, float d, float l, long double& lambda);
// No value while 1.3·l − 0.1·h ≤ 0 (a flag on one pole taller than 13 l).
std::optional<float> FlagCx(int variant, float h, float l);
inline constexpr const char* kFlagFailure = "Dla flagi o wysokości h ≥ 13·l wzór na Cx nie obowiązuje.";
float CoveringEdgeCz(int surface);
// Strip widths of the edge load: walls and roof.
float WallStripWidth(float B, float L);
float RoofStripWidth(float b);

// Cw of the building types from the open side and the plan ratio.
float InternalCw(unsigned openings, float B, float L);
// Roof rise of the duo-pitch roof limited to H.
float DuoPitchRise(const WindModel& m);
// The variant lock of the duo-pitch roof: forces the first or second
// variant when the walls are very tall or missing.
void ApplyDuoPitchVariantLock(WindModel& m);

// The coefficients of the current type, surface and variant, and the
// caption of the coefficient group.
void UpdateCoefficients(WindModel& m);

// The openings button: side 1..4 clicked; other values change nothing.
void ClickOpening(WindModel& m, int side);
// The direction button; `visible` false only refreshes (the form's creation).
void ClickDirection(WindModel& m, bool visible = true);
// The rotation button: the open side turns a quarter, B and L swap.
void Rotate(WindModel& m);

}  // namespace loadcat::wind

namespace loadcat::wind {

// The dimensions as the form keeps them: each runs what depends on it
// (the H/L rule and Ce for H and L, the coefficients, and ß, which the
// dynamic formula takes from H and L).
void SetB(WindModel& m, float value);
void SetH(WindModel& m, float value);
void SetL(WindModel& m, float value);
// L as typed: type 830 keeps B at 0.866 L.
void ChangeL(WindModel& m, float value);

}  // namespace loadcat::wind
