/*
 * Turns a report template into finished text. BuildBeamReport loads the template, lets the
 * caller's callback edit it in place and hands the result to the finishing step. TReportFields
 * does such edits: it keeps references to the text and the picture context, so both must outlive
 * it, and formats numbers with one digit setting.
 */
#include "beamdesign/report/beam_report.h"

#include <stdexcept>

#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"

namespace beamdesign {

namespace fk = framecalc::kernel;

void TReportFields::Set(std::string_view field, const std::string& value) {
  designmodule::ReplaceReportField(text_, field, value);
}

std::string TReportFields::D(double v) const { return fk::FormatFloatWidth(12, digits_, false, v); }

std::string TReportFields::Relation(double a, double b) const { return designmodule::RelationText(digits_, a, b); }

std::string TReportFields::Fraction(std::string_view prefix, const std::string& num, const std::string& den,
                                    std::string_view suffix) const {
  return designmodule::RtfFormulaFraction(pictures_, prefix, num, den, suffix);
}

std::string TReportFields::Root(std::string_view prefix, const std::string& radicand) const {
  return designmodule::RtfFormulaRoot(pictures_, prefix, radicand, "", 2);
}

void TReportFields::SetDrawings(designmodule::TRysunek* section, designmodule::TRysunek* bar, designmodule::TRysunek* deflection) {
  // A null drawing still goes through Set with an empty string, so its field is replaced and does
  // not stay in the report as a raw name.
  const auto picture = [this](designmodule::TRysunek* drawing) {
    return drawing ? designmodule::RysunekToRtfPict(pictures_, drawing, 4320, 4320) : std::string();
  };
  Set("$RysunekPrzek$", picture(section));
  Set("$RysunekPreta$", picture(bar));
  Set("$RysunekPrzem$", picture(deflection));
}

int DeflectionLimitDivisor(int index) {
  // The order is that of the index, not of size: 1 gives 350, 3 gives 150, 4 gives 200. Index 0
  // gives 0, which a caller must not divide by.
  static constexpr int kDivisors[] = {0, 350, 250, 150, 200, 400, 500, 600, 1000};
  if (index < 0 || index > 8) throw std::out_of_range("deflection limit index");
  return kDivisors[index];
}

std::string BuildBeamReport(const char* templateName, std::uint16_t zoom, bool shortForm,
                            const std::function<void(std::string&)>& fill) {
  // The kernel's values outlive a report, so both are set before each build; otherwise this one
  // would start from what the previous one left.
  fk::Kernel().RtfZoomPercent = 100;
  fk::Kernel().RtfLastZoom = 0;
  std::string text = designmodule::LoadReportTemplate(templateName);
  if (text.empty()) return {};
  fill(text);
  return designmodule::FinishReport(std::move(text), shortForm, zoom);
}

}  // namespace beamdesign
