#pragma once
// The text source of the shipped material library (data/src/materials.csv):
// semicolon-separated, '#' starts a comment line. A header line, whose first
// cell is "FRodzaj", names the columns of the rows below it by the field
// names of the material classes ("FFd[0]" for an array element); each row
// gives one material of the kind in its first cell and every field of that
// kind. Numbers use a decimal point.
#include <string_view>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"

namespace framecalc::sections {

// The materials in the order of the rows; NextNumber follows the highest
// number. Throws std::runtime_error naming the line of the first fault.
TMaterialList MaterialListFromCsv(std::string_view text);

// The colour table from rows "kind;red;green;blue" (header "FRodzaj;R;G;B");
// kinds not given keep kDefaultMaterialColor.
MaterialColorTable MaterialColorsFromCsv(std::string_view text);

}  // namespace framecalc::sections
