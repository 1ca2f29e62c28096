#include "steeldes/report/page_template.h"

#include <cmath>
#include <optional>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;

namespace {

constexpr std::string_view kSectionField = "$Przek$";

// The number of a frame word ("\\absw2880"): its digits, as RTF reads a
// control word's parameter, so the blank that ends the word may be followed
// by the frame's text. Nothing when the word is not there.
std::optional<std::int32_t> FrameWord(const std::string& text, std::string_view word, std::size_t before) {
  if (before == 0) return std::nullopt;
  const std::size_t at = text.rfind(word, before - 1);
  if (at == std::string::npos) return std::nullopt;
  std::size_t end = at + word.size();
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const std::string number = text.substr(at + word.size(), end - at - word.size());
  return static_cast<std::int32_t>(std::lround(fk::TextToFloat(number)));
}

}  // namespace

std::string FieldNumber(int width, int decimals, double x) {
  std::string s = fk::FloatToText(width, decimals, x);
  std::erase(s, ' ');
  return s;
}

std::string FieldNumberSet(int width, double x) { return FieldNumber(width, fk::Parametry2D().IloscCyfr, x); }

std::string ConditionText(double u) { return FieldNumber(8, 3, u) + RelationText(u, 1) + "1"; }

std::string RelationText(double left, double right) { return left < right ? " < " : " > "; }

std::string SignedOperand(double x, const std::string& text) { return x < 0 ? "(" + text + ")" : text; }

std::string DocumentUserText(std::string_view utf8) { return framecalc::results::RtfUserText(utf8); }

FrameSize FrameSizeBefore(const std::string& text, std::size_t fieldAt) {
  FrameSize size;
  if (fieldAt == std::string::npos) fieldAt = text.size();
  if (const auto w = FrameWord(text, "\\absw", fieldAt)) size.Width = *w;
  if (const auto h = FrameWord(text, "\\absh", fieldAt)) size.Height = *h;
  return size;
}

void FillPageText(std::string& text, std::span<const TemplateMarker> markers, std::span<const TemplateField> fields,
                  const SectionPictureMaker& sectionPicture) {
  designkernel::ResolveTemplateSections(text, markers);
  if (sectionPicture) {
    const std::size_t at = text.find(kSectionField);
    if (at != std::string::npos) {
      const FrameSize size = FrameSizeBefore(text, at);
      text.replace(at, kSectionField.size(), sectionPicture(size.Width, size.Height));
    }
  }
  designkernel::ReplaceTemplateFields(text, fields);
}

}  // namespace steeldes::report
