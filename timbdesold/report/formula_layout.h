#pragma once
// The layout elements the formula pictures are made of, drawn left to right
// on one base line y0 (twips, y down): text runs, fractions, large
// brackets, root signs and unit fractions. Each advances x by its width.
// The first recording is played into a second metafile whose window-extent
// record comes first, sized to the width reached and the picture's height.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/wmf_writer.h"
#include "timbdesold/report/formula_pictures.h"

namespace timbdesold::report {

// The formula signs as strings, for building the texts.
inline const std::string kX{kTimes};
inline const std::string kSq{kSquared};
inline const std::string kCube{kCubed};

inline constexpr std::int32_t kBodyHeight = 240;         // H
inline constexpr std::int32_t kLargeBracketHeight = 600;  // 2.5 H
inline constexpr std::int32_t kSmallBracketHeight = 360;  // 1.5 H

class Formula {
 public:
  enum class Align : std::uint8_t { BottomLeft, BottomCentre };

  Formula(const PictureContext& context, std::int32_t height, std::int32_t baseline, Align align);

  std::int32_t x = 0;
  std::int32_t y0;

  // Width of a text in the body font (0 for none).
  std::int32_t Width(std::string_view text) const;

  // T: a text run with its bottom at y0 + H/2.
  void T(std::string_view text);
  // A text with its bottom on the base line, bottom-left.
  void OnBase(std::string_view text);
  // F: numerator over denominator, the bar as long as the wider one.
  void F(std::string_view numerator, std::string_view denominator);
  // B: a large bracket at y0 + 264.
  void B(std::string_view bracket);
  // A small bracket (1.5 H) with its bottom on the base line.
  void SmallB(std::string_view bracket);
  // R: a root sign over the text, with its overbar.
  void R(std::string_view radicand);
  // U: "1" over the row that `row` draws (with the base line lowered by
  // 1.25 H for it), the bar as long as the row.
  template <typename Row>
  void U(Row row) {
    const std::int32_t xs = x;
    const std::int32_t base = y0;
    y0 = base + 300;
    row();
    y0 = base;
    Line(xs, y0, x, y0);
    Centred("1", (xs + x) / 2, y0);
  }

  void MoveTo(std::int32_t px, std::int32_t py) { wmf_.MoveTo({px, py}); }
  void LineTo(std::int32_t px, std::int32_t py) { wmf_.LineTo({px, py}); }
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  // The picture text of what was drawn: width x, the fixed height.
  std::string Picture() const;

 private:
  void Centred(std::string_view text, std::int32_t px, std::int32_t py);
  void BracketAt(std::string_view bracket, std::int32_t height, std::int32_t py);

  platform::WmfWriter wmf_;
  std::int32_t height_;
  Align align_;
};

}  // namespace timbdesold::report
