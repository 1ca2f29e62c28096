#include "steeldes/report/page_template.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "steeldes/dialog/page_table.h"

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

// The words of a positioned frame. A word processor flows the text that
// follows round such a frame; once its size is read the picture stands
// centred on its own line instead.
bool FrameWordName(std::string_view name) {
  for (const std::string_view frame : {"pvpara", "pvmrg", "pvpg", "phmrg", "phpg", "phcol", "posxc", "posxl", "posxr",
                                       "posxi", "posxo", "posx", "posyc", "posyt", "posyb", "posy", "absw", "absh",
                                       "dxfrtext", "dfrmtxtx", "dfrmtxty", "nowrap", "wraparound", "wraptight"})
    if (name == frame) return true;
  return false;
}

// Drops the frame words of the paragraph that holds the field at `fieldAt`
// (from its "\pard" on) and centres that paragraph; the field's new place.
std::size_t DropFrame(std::string& text, std::size_t fieldAt) {
  const std::size_t pard = text.rfind("\\pard", fieldAt);
  std::size_t i = pard == std::string::npos ? 0 : pard + 5;
  std::string kept;
  bool dropped = false;
  std::size_t insertAt = std::string::npos;
  while (i < fieldAt) {
    if (text[i] != '\\' || i + 1 >= fieldAt) {
      kept += text[i++];
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(text[i + 1]))) {  // a control symbol: "\\", "\{", "\'e9"
      kept.append(text, i, 2);
      i += 2;
      continue;
    }
    std::size_t end = i + 1;
    while (end < fieldAt && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view name(text.data() + i + 1, end - i - 1);
    if (end < fieldAt && text[end] == '-') ++end;
    while (end < fieldAt && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < fieldAt && text[end] == ' ') ++end;
    if (FrameWordName(name)) {
      if (!dropped) insertAt = kept.size();
      dropped = true;
    } else {
      kept.append(text, i, end - i);
    }
    i = end;
  }
  if (!dropped) return fieldAt;
  kept.insert(insertAt, "\\qc ");
  const std::size_t from = pard == std::string::npos ? 0 : pard + 5;
  text.replace(from, fieldAt - from, kept);
  return from + kept.size();
}

}  // namespace

std::string FieldNumber(int width, int decimals, double x) {
  std::string s = fk::FloatToText(width, decimals, x);
  std::erase(s, ' ');
  return s;
}

std::string FieldNumberSet(int width, double x) { return FieldNumber(width, fk::Parametry2D().IloscCyfr, x); }

// The pages' own ratio text, so page and document never disagree.
std::string ConditionText(double u) { return RatioText(u); }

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
    std::size_t at = text.find(kSectionField);
    if (at != std::string::npos) {
      const FrameSize size = FrameSizeBefore(text, at);
      at = DropFrame(text, at);
      text.replace(at, kSectionField.size(), sectionPicture(size.Width, size.Height));
    }
  }
  designkernel::ReplaceTemplateFields(text, fields);
}

}  // namespace steeldes::report
