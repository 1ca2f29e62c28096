/*
 * Turns template text into report text in place: conditional blocks are kept or dropped, and names
 * between dollar signs are replaced by values or pictures. A picture's size is read from the frame
 * controls standing before its field. Number formatting and text measuring use the settings of the
 * picture context and fall back on global ones where it gives none.
 */
#include "concdesold/report/report_text84.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "designkernel/report_template.h"
#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_pictures.h"
#include "platform/core/cp1250.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;

namespace {

// The number after `word` at the nearest occurrence of it before `end`.
std::optional<std::int32_t> FrameNumber(const std::string& text, std::size_t end, std::string_view word) {
  // Guards the unsigned subtraction below, which makes the whole word, not just its first
  // character, lie before `end`.
  if (end < word.size()) return std::nullopt;
  const std::size_t at = text.rfind(word, end - word.size());
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + word.size();
  std::size_t stop = text.find('\\', start);
  if (stop == std::string::npos || stop > end) stop = end;
  std::string_view number(text.data() + start, stop - start);
  while (!number.empty() && (number.back() == ' ' || number.back() == '\r' || number.back() == '\n'))
    number.remove_suffix(1);
  if (number.empty() || !fk::IsFloatText(number)) return std::nullopt;
  const double v = std::round(fk::TextToFloat(number));
  // The negated test rejects NaN too, and the upper limit keeps the cast in range. A rejected
  // number makes the caller use the default frame size.
  if (!(v >= 1) || v > 1e7) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace

const platform::TextMeasure& MeasureOf(const PictureContext& context) {
  return context.Measure != nullptr ? *context.Measure : framecalc::results::ReportReferenceDevice().Measure();
}

int DecimalsOf(const PictureContext& context) {
  return context.Decimals >= 0 ? context.Decimals : static_cast<int>(fk::Parametry2D().IloscCyfr);
}

std::string Num(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }

std::string NumN(const PictureContext& context, int width, double x) {
  return fk::FloatToText(width, DecimalsOf(context), x);
}

std::string Cp1250Text(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }

std::string PictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height) {
  return designkernel::RtfPictureGroup(wmfBytes, width, height);
}

platform::Size FrameSizeBefore(const std::string& text, std::size_t fieldPos) {
  const std::size_t end = std::min(fieldPos, text.size());
  return {FrameNumber(text, end, "\\absw").value_or(kDefaultFrameTwips),
          FrameNumber(text, end, "\\absh").value_or(kDefaultFrameTwips)};
}

void ResolveBlocks(std::string& text, std::span<const Block> blocks) {
  // A pass resolves at most the first occurrence of each name, so passes repeat for repeated and
  // nested blocks. A block that cannot be resolved does not count as a change, which lets the loop
  // end.
  bool changed = true;
  while (changed) {
    changed = false;
    for (const Block& b : blocks) {
      // The closing space ends the name, so that "Zb" does not match the marker of "Zba".
      const std::string marker = "(*" + std::string(b.Name) + " ";
      const std::size_t at = text.find(marker);
      if (at != std::string::npos && designkernel::ResolveTemplateBlock(text, at, b.Keep)) changed = true;
    }
  }
}

int FillFields(std::string& text, std::span<const Field> fields, std::span<const PictureField> pictures) {
  // Keeps each field's value once made, so a name used several times is computed once. Pictures
  // are made anew for each occurrence, as their frames may differ.
  std::vector<std::optional<std::string>> made(fields.size());
  int filled = 0;
  std::size_t pos = 0;
  while ((pos = text.find('$', pos)) != std::string::npos) {
    const std::size_t close = text.find('$', pos + 1);
    if (close == std::string::npos) break;
    const std::string_view name(text.data() + pos + 1, close - pos - 1);
    std::optional<std::string> value;
    for (std::size_t i = 0; i < fields.size() && !value; ++i) {
      if (fields[i].Name != name) continue;
      if (!made[i]) made[i] = fields[i].Value ? fields[i].Value() : std::string();
      value = *made[i];
    }
    for (std::size_t i = 0; i < pictures.size() && !value; ++i) {
      if (pictures[i].Name != name) continue;
      const platform::Size box = FrameSizeBefore(text, pos);
      value = pictures[i].Picture ? pictures[i].Picture(box.cx, box.cy) : std::string();
    }
    if (!value) {
      // Not ours: the closing '$' may open the next field.
      pos = close;
      continue;
    }
    (void)designkernel::ReplaceFieldAt(text, pos, *value);
    // Continuing after the inserted value keeps a dollar sign inside it from being taken for a
    // field.
    pos += value->size();
    ++filled;
  }
  return filled;
}

int Put(std::string& text, std::string_view name, std::string_view value) {
  const Field f{std::string(name), [v = std::string(value)] { return v; }};
  return FillFields(text, std::span<const Field>(&f, 1));
}

}  // namespace concdesold::report
