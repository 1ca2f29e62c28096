#include "timbdesold/report/report_text.h"

#include "designkernel/property_functions.h"
#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"

namespace timbdesold::report {

void ResolveBlocks(std::string& text, std::string_view name, bool keep) {
  const std::string opening = "(*" + std::string(name) + " ";
  // Each resolution removes the opening it found, so the pass ends; an
  // unresolvable one (no blank or no close) ends it too.
  for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening)) {
    if (!designkernel::ResolveTemplateBlock(text, at, keep)) return;
  }
}

void ReplaceFields(std::string& text, std::string_view field, std::string_view value) {
  designkernel::ReplaceAllFields(text, field, value);
}

void ReplaceUserField(std::string& text, std::string_view field, std::string_view utf8) {
  ReplaceFields(text, field, framecalc::results::RtfUserText(utf8));
}

std::string Num(int width, int decimals, double x) {
  std::string text = framecalc::kernel::FloatToText(width, decimals, x);
  // A value that rounds to nothing has no sign: L − x at the bar's end is 0,000.
  if (text.find('-') != std::string::npos && text.find_first_of("123456789") == std::string::npos) {
    text = framecalc::kernel::FloatToText(width, decimals, 0.0);
  }
  return text;
}

int ReportDigits() { return framecalc::kernel::Parametry2D().IloscCyfr; }

bool TermShown(double value, int digits) {
  return framecalc::kernel::FloatSign(designkernel::RoundToDigits(digits, value)) != 0;
}

}  // namespace timbdesold::report
