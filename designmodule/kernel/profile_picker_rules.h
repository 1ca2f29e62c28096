#pragma once
// What the profile picker does without its widgets: which kinds fit a
// production kind, which catalogue record to select, which dimension edits
// a kind shows, the corrugated-web helper, the dimensions OK reads, the
// letter keys, and the recolouring of a kind sketch.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designmodule/kernel/profile.h"
#include "platform/core/dc.h"

namespace designmodule {

// The kind buttons' letters in their order.
inline constexpr std::array<char, 11> kPickerKinds = {'I', 'U', 'T', 'L', 'S', 'Z', 'R', 'H', 'K', 'B', 'D'};

// I, T, S and R for rolled and user-defined, K for cold-formed only, B and
// D for user-defined only, U, L, Z and H always.
bool KindEnabled(char letter, std::uint8_t production);
// The kind that a production kind puts in place of one that does not fit
// it, or 0 when the letter fits.
char ReplacementKind(std::uint8_t production, char letter);

// The record to select after reading a catalogue: the one named as the
// profile, else the old list position, else the first; -1 for none.
int CatalogueSelection(const std::vector<std::string>& names, std::string_view profileName, int oldIndex);

// The dimension edits, in the order OK reads them.
enum TDimEdit : std::uint8_t { kEvx, kEvy, kEg, kEt, kEt_, kEH, kES, kES_, kDimEditCount };
inline constexpr const char* kDimEditLabels[kDimEditCount] = {"vx:", "vy:", "g:", "t:", "t':", "H:", "S:", "S':"};
bool DimEditVisible(TDimEdit edit, char letter);
// The corrugated-web group shows for a user-defined welded I.
bool CorrugatedWebVisible(char letter, std::uint8_t production);

// The edits' values in the unit shown (mm, or cm without Millimetres).
using TDimValues = std::array<double, kDimEditCount>;
TDimValues ShownDimensions(const TProfil& profile);
// Reads the visible edits into the profile in OK's order, testing g, t, t'
// positive, h - t - t' - 2 vy, s - g - 2 vx and s' - g - 2 vx not negative,
// then computes the properties. Every step runs; false when a test failed.
bool ReadUserDimensions(TProfil& profile, const TDimValues& shown);

// The corrugated-web lists after their blank first item.
const std::vector<std::string>& CorrugatedClasses();  // "A", "B", "C"
const std::vector<std::string>& CorrugatedHeights();  // "500" ... "1500"
const std::vector<std::string>& CorrugatedFlanges();  // "200x10" ... "430x30"
// Combo indices (0 is the blank item).
struct TCorrugatedMatch {
  int Class = 0;
  int Height = 0;
  int Flange = 0;
};
// The standard girder the dimensions (mm) name, for a user-defined S.
TCorrugatedMatch MatchCorrugatedWeb(char letter, std::uint8_t production, const TDimValues& mm);
// The flange item's width and thickness ("250x12": 250 and 12).
bool CorrugatedFlangeSize(std::string_view item, double& width, double& thickness);

// The kind a typed character chooses: its upper case when it is a kind's
// letter whose button is enabled and no edit box has the focus.
std::optional<char> KindForKey(char32_t key, bool editFocused, std::uint8_t production);

// The kind sketch's fill: RGB(204, 255, 204) in the first brush that has it.
inline constexpr platform::Color kSketchFill = platform::RGB(204, 255, 204);
// The metafile with the first brush-creation record of colour `from` given
// colour `to`; the bytes unchanged when there is none.
std::string RecolourFirstBrush(std::string wmf, platform::Color from, platform::Color to);
// The sketch resource's name of a kind letter ("I_WMF").
std::string SketchName(char letter);
// The message for a catalogue that cannot be read.
inline constexpr const char* kMissingCatalogue = "Brak zbioru: ";

}  // namespace designmodule
