#pragma once
// What the section definition form does without its widgets: which press
// drags what, snapping of a dragged profile and of the crosshair, deleting
// a profile, the material list, and the built-up timber sections (layouts,
// defaults, the turn, reading the dimensions back, the dimensioned preview).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/drawing.h"

namespace designmodule {

// --- mouse editing of a composite section (mm) ---

// A press nearer than this to the crosshair drags it, even inside a profile.
inline constexpr double kCrosshairGrip = 5.0;

enum class TPressDrag : std::uint8_t { None, Crosshair, Profile };

// What a left press at `point` drags; the current profile may be -1 or
// beyond the list.
TPressDrag PressDrag(TPrzekroj& section, int current, const TModelPoint& point, const TModelPoint& crosshair);

// The first profile in list order, other than the current one, that holds
// the point; -1 when none does. Pressing again on overlapping profiles
// steps through them.
int ProfileToSelect(TPrzekroj& section, int current, const TModelPoint& point);

// The current profile's anchor becomes its outline point, or its position,
// nearest the point. Nothing moves.
void SetAnchorNearest(TProfil& profile, const TModelPoint& point);

// One step of a drag: the position follows the mouse's displacement to
// 0.1 mm.
void MoveByMouse(TProfil& profile, const TModelPoint& mouse, const TModelPoint& lastMouse);

// The shift that brings an outline point (or the anchor) of the current
// profile onto the nearest outline point or position of another profile,
// when one lies closer than `snap`.
bool SnapDraggedProfile(TPrzekroj& section, int current, double snap, TModelPoint& shift);

// The nearest outline point or position of a profile closer than `snap`,
// else the centroid (10 xc, 10 yc) when it is.
bool SnapCrosshair(TPrzekroj& section, const TModelPoint& crosshair, double snap, TModelPoint& point);

// Deletes the current profile; the index steps back when it ran past the
// end and stays at least 0. False for a section without profiles.
bool DeleteCurrentProfile(TPrzekroj& section, int& current);

// --- material list of the section form and the profile picker ---

struct TMaterialLine {
  std::string Text;  // place in the library (width 3), a tab, the name
  TMaterial* Material = nullptr;
};

// The library's materials of the kind (index 0: every material), and the
// line to select: the last whose material has the number of `current`,
// else the first; -1 for an empty list.
std::vector<TMaterialLine> MaterialLines(int kindIndex);
int MaterialLineToSelect(const std::vector<TMaterialLine>& lines, const TMaterial* current);
// What the list box shows when no material of the chosen kind exists.
inline constexpr const char* kNoMaterialOfKind = "Brak materiałów tego rodzaju";

// --- built-up timber sections ---

// Dimensions of the timber page, cm.
struct TTimberDims {
  double Hf = 4;
  double Bf = 12;
  double Hw = 16;
  double Bw = 4;
};

// Kinds 15..18 and 21..24 have a layout; 19 and 20 do not.
bool HasTimberLayout(std::uint8_t kind);
bool IsTimberKind(std::uint8_t kind);
// The defaults of a layout button's kind.
TTimberDims TimberDefaults(std::uint8_t kind);
// The layout buttons' kinds in their order.
inline constexpr std::uint8_t kTimberLayoutKinds[] = {15, 16, 17, 18, 21, 22, 23, 24};

// The corrections of kinds 17 and 18 to bw; true when bw changed.
bool CorrectTimberDims(std::uint8_t kind, TTimberDims& dims);

// The section's profiles turned back by beta: the unrotated base that
// kinds without a layout are turned from, so that turning never adds up.
std::vector<std::unique_ptr<TProfil>> UnturnedProfiles(const TPrzekroj& section, double beta);

// Rebuilds the section: corrects the dimensions, lays out the rectangles
// of its kind (or, without a layout, copies `base` when given), turns every
// profile by beta about the origin, makes them user-defined of the
// section's material, and computes the properties with centring and
// moduli. `dims` receives the corrections.
void BuildTimberSection(TPrzekroj& section, TTimberDims& dims, double beta,
                        const std::vector<std::unique_ptr<TProfil>>* base);

// The edits' values read back from a section.
struct TTimberEdits {
  double Beta = 0;
  TTimberDims Dims;
  bool HasSecond = false;  // hw and bw were read
};
TTimberEdits FillTimberEdits(const TPrzekroj& section);

// bw shows for kinds 15..18; hw's label reads "hw:" there and "a:" else.
bool TimberBwVisible(std::uint8_t kind);
std::string TimberHwLabel(std::uint8_t kind);

// The drawing of the timber preview: the section with its dimension lines.
std::unique_ptr<TRysunek> TimberPreview(TPrzekroj& section);

}  // namespace designmodule
