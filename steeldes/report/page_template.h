#pragma once
// The check pages' document texts: what every page filler does with its
// block of the "st90" template (its sections, the section picture of page
// 0, its fields), and the number forms the fields are written in. The
// block is a growable string: values and pictures only make it longer.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "designkernel/report_template.h"

namespace steeldes::report {

using designkernel::TemplateField;
using designkernel::TemplateMarker;

// A number as the document writes it: fixed with `decimals` decimals, the
// exponent form when that is wider than `width`, a comma, no blanks.
std::string FieldNumber(int width, int decimals, double x);
// The same with the user's number of decimals as it stands when called.
std::string FieldNumberSet(int width, double x);
// u [8.3] then " < " when u < 1, else " > ", then "1" (the test on u itself,
// so 0,9995 gives "1,000 < 1").
std::string ConditionText(double u);
// " < " when left < right, else " > ".
std::string RelationText(double left, double right);
// The text of an operand inside a formula: in brackets when x is negative.
std::string SignedOperand(double x, const std::string& text);
// A user's text (task, section, material, profile name) for the document.
std::string DocumentUserText(std::string_view utf8);

// The box the section picture is drawn in (twips): "\absw" and "\absh" of
// the last positioned frame before `fieldAt`; 4320 for a size not given.
struct FrameSize {
  std::int32_t Width = 4320, Height = 4320;
};
FrameSize FrameSizeBefore(const std::string& text, std::size_t fieldAt);

// Draws the working section into a picture group of the given size.
using SectionPictureMaker = std::function<std::string(std::int32_t width, std::int32_t height)>;

// The steps of every filler: the sections resolved, then "$Przek$" replaced
// by the section's picture (when a maker is given), then the fields.
void FillPageText(std::string& text, std::span<const TemplateMarker> markers, std::span<const TemplateField> fields,
                  const SectionPictureMaker& sectionPicture = {});

}  // namespace steeldes::report
