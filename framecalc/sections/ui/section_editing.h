#pragma once
// The arithmetic of the section definition window, without widgets: the
// step table and its keys, snapping to the step grid, turns of profiles and
// of the whole section, the weld update after a profile changed, the walk
// that deletes the profiles whose lines the profile list removed, the
// limits of the coordinate dialog and the texts of the list and the panel.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/sections/section.h"

namespace framecalc::sections {

// The step table: entry 0 the user's own step, then 0.5 .. 100 mm.
inline constexpr std::array<double, 7> kSectionSteps{2.5, 0.5, 1, 5, 10, 50, 100};
inline constexpr std::uint8_t kSectionStartStepIndex = 4;

// ">" and "<": one step up or down among entries 1..6, wrapping; the own
// step (entry 0) is left like entry 1 would be.
std::uint8_t NextStepIndex(std::uint8_t index);
std::uint8_t PrevStepIndex(std::uint8_t index);

// The nearest integer, halves to even.
long long RoundHalfEven(double v);

// A dragged coordinate snapped to origin + n × step.
double SnapToStep(double value, double origin, double step);

// The arrow keys: the offset d of the anchor from the origin moves to the
// next grid line of step s below (Left, Down) or above (Right, Up).
double StepDownTarget(double d, double s);
double StepUpTarget(double d, double s);

// Shift + arrows: the last chain value below x and the first above it (x
// when there is none).
double PrevCoordBelow(const std::vector<double>& chain, double x);
double NextCoordAbove(const std::vector<double>& chain, double x);

// A section turn keeps the angle within -360..360 by dropping whole turns.
double DropWholeTurns(double fi);
// Turns every profile and weld of the section about (ox, oy) by `angle` degrees.
void RotateSectionAbout(TPrzekroj& section, double ox, double oy, double angle);
// Mirrors a profile about the vertical through its anchor point.
void MirrorProfile(TProfil& profile);

// Outline points of a placed profile (numbers 1..N) and its anchor count N-6.
TOutline PlacedProfileOutline(TProfil& profile);
int AnchorCount(TProfil& profile);
// End and Home: the anchor number one up or down, wrapping within 1..N-6.
void NextAnchor(TProfil& profile);
void PrevAnchor(TProfil& profile);

// Welds after a profile moved, turned, changed or was added: candidates at
// the corners of `current` and at the corners of other profiles lying on
// its edges, then every weld that joins nothing is dropped, then every weld
// within 2 mm of an earlier one. With `current` null only the dropping runs.
void UpdateWelds(TPrzekroj& section, TProfil* current);
// Only drops the welds that no longer join two steel profiles.
void DropLooseWelds(TPrzekroj& section);
// Shift + click: removes the first weld closer than `radius` to (x, y), or
// makes one at the nearest corner and keeps it when it joins profiles.
// True when a weld was set or removed.
bool ToggleWeld(TPrzekroj& section, double x, double y, double radius);

// The profile list's deletion walk: `profileCount` profiles were listed,
// `remainingData` holds the item data (listed positions) of the lines
// still there, in list order. The positions, in the shrinking section list,
// at which profiles are removed one after the other.
std::vector<int> DeletionWalk(int profileCount, const std::vector<std::intptr_t>& remainingData);
// Runs the walk on the section's profiles.
void ApplyDeletionWalk(TPrzekroj& section, const std::vector<std::intptr_t>& remainingData);

// The profile list's tab stops 16, 92, 108 times the whole multiple
// nearest to 1 + (ppi - 96) / 192.
std::vector<int> ProfileListTabStops(int pixelsPerInch);
// A line of the profile list: number, tab, letter (lower case for a hole),
// blank, name, tab, material number.
std::string ProfileListLine(const TProfil& profile, int number);
// The shape letter (lower case for a hole), a blank and the trimmed name.
std::string ProfileTitle(const TProfil& profile);
// Material number (width 3) and name; empty without a material.
std::string MaterialTitle(const TMaterial* material);

// The coordinate dialog's range for an anchor coordinate: the absolute
// value stays within ±W/2.
struct CoordinateRange {
  double Min = 0, Max = 0;
};
CoordinateRange CoordinateLimits(double maxWorld, double origin);

// Ctrl+PgUp / Ctrl+PgDn: the previous or next section of kind 0 from
// `current`, wrapping over 1..count; `current` when there is no other.
int NeighbourFreeSection(int current, int count, bool forward, const std::function<std::uint8_t(int)>& kindOf);

// The window caption: text 129, two blanks, the number (width 6), two
// blanks, the section name.
std::string SectionDefinitionCaption(int number, const std::string& name);

// Nearest of the profiles' outline points and reference points and (0, 0),
// as the right button picks the origin; ties keep the earlier candidate.
struct NearPoint {
  double X = 0, Y = 0, Distance = 0;
};
NearPoint NearestOriginCandidate(TPrzekroj& section, double x, double y);
// Among the profiles containing (x, y) the one whose nearest outline point
// is closest; null when none contains it.
TProfil* PickProfile(TPrzekroj& section, double x, double y);

// Removes section n from the table when it has no profile left; hands the
// removed number and the old count to `barsRenumber` so that the bars'
// section numbers follow. True when it was removed.
bool RemoveEmptySection(int n, const std::function<void(int removed, int oldCount)>& barsRenumber);

}  // namespace framecalc::sections
