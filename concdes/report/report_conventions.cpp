/*
 * Does the text work beneath the chapter writers: number forms, template blocks, "$name$" fields
 * and picture fields. A chapter's text is edited in place, with blocks settled first, then the
 * section picture, then FieldList::Fill. A value or picture whose field is not in the text is
 * passed over without an error, so a template may leave fields out.
 */
#include "concdes/report/report_conventions.h"

#include <cmath>
#include <cstdlib>

#include "designkernel/report_template.h"
#include "designkernel/rtf_text.h"
#include "framecalc/kernel/float_text.h"
#include "platform/core/cp1250.h"

namespace concdes::report {

namespace fk = framecalc::kernel;

namespace {

// A frame that names no size still gets a picture of this many twips.
constexpr std::int32_t kDefaultFrameTwips = 4320;

// The number behind a control word: its digits up to the next backslash,
// blank or line break.
bool NumberBehind(const std::string& text, std::size_t word, std::size_t wordLength, std::int32_t& value) {
  const std::size_t from = word + wordLength;
  std::size_t end = from;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // A lone "-" passes and reads as 0, which FrameSizeBefore then rejects because it needs sizes
  // above 0.
  if (end == from) return false;
  value = static_cast<std::int32_t>(std::atol(text.substr(from, end - from).c_str()));
  return true;
}

}  // namespace

std::string Num(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }

// With 3 digits 12.3456 comes back as 12.346, the value the report shows.
double RoundToDigits(double x, int digits) { return fk::TextToFloat(fk::FloatToText(12, digits, x)); }

std::string RelationText(bool holds) { return holds ? " > " : " < "; }

std::string Comparison(double left, double right, int width, int decimals) {
  // The relation is taken from the unrounded numbers, so two that print alike can still show " <
  // ".
  return Num(width, decimals, left) + RelationText(left >= right) + Num(width, decimals, right);
}

std::string SignChar(double x) { return fk::FloatSign(x) < 0 ? "-" : "+"; }

std::string Cp1250(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }

void ResolveKeyGroup(std::string& text, const KeyGroup& group) {
  // Ending relies on a resolved block losing its key; otherwise the pass would repeat forever.
  for (;;) {
    bool resolved = false;
    for (const auto& [key, holds] : group) {
      // The blank is part of the search, so "Zr1" does not match "(*Zr1>0 ".
      const std::size_t at = text.find("(*" + key + " ");
      if (designkernel::ResolveTemplateBlock(text, at, holds)) resolved = true;
    }
    if (!resolved) return;
  }
}

void ResolveKeyOnce(std::string& text, const std::string& key, bool holds) {
  (void)designkernel::ResolveTemplateBlock(text, text.find("(*" + key + " "), holds);
}

void FieldList::Add(std::string name, std::string value) {
  for (const auto& known : values_) {
    if (known.first == name) return;
  }
  values_.emplace_back(std::move(name), std::move(value));
}

void FieldList::Fill(std::string& text) const {
  if (values_.empty()) return;
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t dollar = text.find('$', pos);
    if (dollar == std::string::npos) break;
    out.append(text, pos, dollar - pos);
    // In "5 $ $fcd$" the first two signs enclose a blank, which is no listed field; only the first
    // sign is copied, and the second then opens "fcd".
    const std::size_t closing = text.find('$', dollar + 1);
    const std::string* value = nullptr;
    if (closing != std::string::npos) {
      const std::string_view name(text.data() + dollar + 1, closing - dollar - 1);
      for (const auto& known : values_) {
        if (known.first == name) {
          value = &known.second;
          break;
        }
      }
    }
    if (value != nullptr) {
      out += *value;
      pos = closing + 1;
    } else {
      out += '$';  // not a field of ours: the next '$' may open one
      pos = dollar + 1;
    }
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

bool FrameSizeBefore(const std::string& text, std::size_t field, FrameSize& size) {
  // With field at npos the search covers the whole text; otherwise it finds the nearest control
  // word in front of the field.
  const std::size_t w = text.rfind("\\absw", field);
  const std::size_t h = text.rfind("\\absh", field);
  if (w == std::string::npos || h == std::string::npos) return false;
  return NumberBehind(text, w, 5, size.Width) && NumberBehind(text, h, 5, size.Height) && size.Width > 0 &&
         size.Height > 0;
}

void ReplaceSectionPicture(std::string& text, const std::function<std::string(std::int32_t, std::int32_t)>& make) {
  constexpr std::string_view kField = "$Przek$";
  const std::size_t field = text.find(kField);
  if (field == std::string::npos || !make) return;
  FrameSize size;
  // FrameSizeBefore may have written one size before failing on the other, so both are reset
  // together.
  if (!FrameSizeBefore(text, field, size)) size = {kDefaultFrameTwips, kDefaultFrameTwips};
  const std::string picture = make(size.Width, size.Height);
  text.replace(field, kField.size(), picture);
}

void ReplaceFirstField(std::string& text, std::string_view field, const std::string& picture) {
  if (picture.empty()) return;
  const std::size_t at = text.find(field);
  if (at == std::string::npos) return;
  text.replace(at, field.size(), picture);
}

}  // namespace concdes::report
