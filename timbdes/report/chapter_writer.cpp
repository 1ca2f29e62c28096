/*
 * Formats numbers and puts them in place of named fields or blocks in the caller's text, which the
 * const methods edit through the writer. Point and Picture end in Field, whereas Condition, Root
 * and Fraction return a string for the caller to place.
 */
#include "timbdes/report/chapter_writer.h"

#include "designkernel/report_template.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

namespace dm = designmodule;

std::string TChapterWriter::N(int w, int d, double v) const { return ReportNumber(w, d, v); }

std::string TChapterWriter::Force(double v) const { return ReportNumber(12, Digits, v); }

void TChapterWriter::Field(std::string_view name, const std::string& value) const {
  dm::ReplaceReportField(Text, name, value);
}

void TChapterWriter::Block(const char* marker, bool keep) const { designkernel::ResolveTemplateBlocks(Text, marker, keep, designkernel::kPlainSections); }

// The relation sign is derived from the numbers, not from the texts, so both must describe the
// same quantity.
std::string TChapterWriter::Condition(double value, const std::string& valueText, double limit,
                                      const std::string& limitText) const {
  return valueText + dm::RelationText(Digits, value, limit) + limitText;
}

// The two distances add up to the bar length: X 1.2 on a length of 4 shows 1.20 and 2.80.
void TChapterWriter::Point(const char* suffix, const TSilyPunktu& f, double L) const {
  Field(std::string("$xa") + suffix + "$", N(9, 2, f.X));
  Field(std::string("$xb") + suffix + "$", N(9, 2, L - f.X));
  Field(std::string("$Obciaz") + suffix + "$", dm::LoadGroupsText(f.GroupSets[0], f.GroupSets[1]));
}

std::string TChapterWriter::Root(const std::string& prefix, const std::string& radicand,
                                 const std::string& suffix) const {
  return dm::RtfFormulaRoot(Pictures, prefix, radicand, suffix, 2);
}

std::string TChapterWriter::Fraction(const std::string& prefix, const std::string& num, const std::string& den,
                                     const std::string& suffix) const {
  return dm::RtfFormulaFraction(Pictures, prefix, num, den, suffix);
}

// Runs make just when the name is present, so blocks should be resolved beforehand.
void TChapterWriter::Picture(std::string_view name, const std::function<std::string()>& make) const {
  if (Text.find(name) != std::string::npos) Field(name, make());
}

}  // namespace timbdes
