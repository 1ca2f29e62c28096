#pragma once
// Text measuring with fixed metrics for drawing tests: every character is
// `charWidth` wide and a text is as high as its font.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::geometry::testing {

class FixedTextMeasure final : public platform::TextMeasure {
 public:
  explicit FixedTextMeasure(std::int32_t charWidth = 7) : charWidth_(charWidth) {}

  platform::TextMetrics Metrics(const platform::Font& font) const override {
    const std::int32_t h = Height(font);
    return {h, h - h / 5, h / 5, charWidth_};
  }
  platform::Size Extent(const platform::Font& font, std::string_view utf8) const override {
    std::int32_t chars = 0;
    for (char c : utf8) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return {chars * charWidth_, Height(font)};
  }

 private:
  static std::int32_t Height(const platform::Font& font) {
    return font.height == 0 ? platform::kDefaultFontCellHeight : std::abs(font.height);
  }
  std::int32_t charWidth_;
};

}  // namespace framecalc::geometry::testing
