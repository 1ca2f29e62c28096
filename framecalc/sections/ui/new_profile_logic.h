#pragma once
// What the new-profile dialog decides without widgets: its eleven shape
// buttons and the kinds they serve, the catalogue file of a shape, and the
// dimension edits each shape shows.
#include <cstdint>
#include <filesystem>
#include <string>

namespace framecalc::sections {

inline constexpr int kNewProfileFirstShape = 501;
inline constexpr int kNewProfileShapeCount = 11;

// The shape letter of button 501..511 ("I U L T Z S H R B D K"); ' ' outside.
char NewProfileShape(int button);
// The button of a shape letter; 0 for none.
int NewProfileShapeButton(char shape);
// Whether the button serves profile kind 0 (rolled and welded), 1 (cold-
// formed) or 2 (defined by dimensions).
bool NewProfileShapeEnabled(int button, std::uint8_t kind);
// The button pressed when the kind changes: I for B, D, K under kind 0 and
// K under kind 2, U for I, T, S, R, B, D under kind 1; else the same button.
int NewProfileButtonForKind(int button, std::uint8_t kind);

// The catalogue file name of a shape: letter, suffix ("~" for kind 1; for
// kind 0 and shape I "a" with web openings, "ap" when also raised), ".kat".
std::string NewProfileCatalogueName(char shape, std::uint8_t kind, bool openings, bool raised);
std::filesystem::path NewProfileCataloguePath(const std::filesystem::path& folder, char shape, std::uint8_t kind,
                                              bool openings, bool raised);

// Whether a dimension edit (521 H, 523 g, 522 S, 524 t, 532 S', 534 t',
// 525 vx, 526 vy) and its label are shown for the shape.
bool NewProfileEditShown(int edit, char shape);

}  // namespace framecalc::sections
