/*
 * Translates between shape buttons and shape letters by position in one string, then decides from
 * letter and kind what is enabled, which button replaces one not offered, and which catalogue file
 * is meant. Nothing here keeps state.
 */
#include "framecalc/sections/ui/new_profile_logic.h"

#include <string_view>

namespace framecalc::sections {

namespace {
// The letter at index i belongs to button 501 + i, so Z at index 4 is 505. NewProfileShape checks
// the index against kNewProfileShapeCount, so the string must hold that many letters.
constexpr std::string_view kNewProfileShapes = "IULTZSHRBDK";
}  // namespace

char NewProfileShape(int button) {
  const int i = button - kNewProfileFirstShape;
  return i >= 0 && i < kNewProfileShapeCount ? kNewProfileShapes[static_cast<std::size_t>(i)] : ' ';
}

int NewProfileShapeButton(char shape) {
  const auto i = kNewProfileShapes.find(shape);
  return i == std::string_view::npos ? 0 : kNewProfileFirstShape + static_cast<int>(i);
}

bool NewProfileShapeEnabled(int button, std::uint8_t kind) {
  switch (NewProfileShape(button)) {
    case 'I': case 'T': case 'S': case 'R': return kind != 1;
    case 'K': return kind == 1;
    case 'B': case 'D': return kind == 2;
    case 'U': case 'L': case 'Z': case 'H': return true;
    default: return false;
  }
}

// Each replacement must be enabled for the new kind in NewProfileShapeEnabled, so change the two
// together. A button outside the range matches no set and comes back as it was.
int NewProfileButtonForKind(int button, std::uint8_t kind) {
  const char shape = NewProfileShape(button);
  const auto in = [shape](std::string_view set) { return set.find(shape) != std::string_view::npos; };
  if (kind == 0 && in("BDK")) return NewProfileShapeButton('I');
  if (kind == 1 && in("ITSRBD")) return NewProfileShapeButton('U');
  if (kind == 2 && shape == 'K') return NewProfileShapeButton('I');
  return button;
}

std::string NewProfileCatalogueName(char shape, std::uint8_t kind, bool openings, bool raised) {
  std::string suffix;
  if (kind == 1)
    suffix = "~";
  else if (kind == 0 && shape == 'I' && openings)
    suffix = raised ? "ap" : "a";
  return std::string(1, shape) + suffix + ".kat";
}

std::filesystem::path NewProfileCataloguePath(const std::filesystem::path& folder, char shape, std::uint8_t kind,
                                              bool openings, bool raised) {
  return folder / NewProfileCatalogueName(shape, kind, openings, raised);
}

bool NewProfileEditShown(int edit, char shape) {
  std::string_view shapes;
  switch (edit) {
    case 521: return true;
    case 523: shapes = "HLTUZIRS"; break;
    case 522: shapes = "BDHLTUZIS"; break;
    case 524: shapes = "HLTUZIS"; break;
    case 532: case 534: shapes = "IS"; break;
    case 525: case 526: shapes = "HLTUZI"; break;
    default: return false;
  }
  return shapes.find(shape) != std::string_view::npos;
}

}  // namespace framecalc::sections
