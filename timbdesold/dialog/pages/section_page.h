#pragma once
// The section page: the working section's dimensions and properties as the
// page shows them, and the general-data chapter of the report (task, bar,
// the start and end sections with their sketches, dimensions and
// properties, the point reported).
#include <cstdint>
#include <string>

#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// Every profile of the same shape letter and name as the first.
bool ProfilesAlike(const framecalc::sections::TPrzekroj& section);

// The dimension part of the first profile's description for alike
// profiles (in the chapter headed by the shape letter and name of a
// catalogue profile), else the overall "h=" and "  s=".
std::string DimensionText(const framecalc::sections::TPrzekroj& section, bool chapter);
// "Jxg=", "Jyg=", "A=", "ix=", "iy=" and, on the page, "Wx=" and "Wy=" (the
// smaller modulus of each principal axis).
std::string PropertyText(const framecalc::sections::TPrzekroj& section, bool chapter);

struct SectionChapter {
  std::int32_t BarNumber = 0;
  std::string TaskName;  // UTF-8
  std::int32_t StartSection = 0, EndSection = 0;
  double PointX = 0, Length = 0;  // m
  // Each chapter reports its check's governing point, not the cursor's.
  bool EachAtItsPoint = false;
};
// Fills the "<0>" block: "(*Zmienny " kept for a bar of two sections,
// "(*Szukanie " when each chapter is at its own point (the point x is then
// no single checked point), the sketches "$PrzekA$" and "$PrzekB$", the
// fields of the bar and sections.
void WriteSectionChapter(std::string& text, const SectionChapter& data, const report::PictureContext& pictures);

}  // namespace timbdesold::pages
