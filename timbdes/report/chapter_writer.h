#pragma once
// What the timber report's chapter writers do to their template text:
// numbers in the report's widths, fields, blocks, conditions and the
// formula pictures. No Qt.
#include <functional>
#include <string>
#include <string_view>

#include "designmodule/kernel/rtf_pictures.h"

namespace timbdes {

using designmodule::RtfPictureContext;

struct TSilyPunktu;

// The formula pictures take UTF-8 and write Windows-1250 bytes in a Western
// font: "×" is the multiplication sign, "˛" (0xB2) the superscript two and
// "ł" (0xB3) the superscript three there.
inline constexpr const char* kFormulaTimes = "×";
inline constexpr const char* kFormulaSquare = "˛";
inline constexpr const char* kFormulaCube = "ł";

struct TChapterWriter {
  std::string& Text;
  const RtfPictureContext& Pictures;
  int Digits = 3;  // the relations' tolerance and the forces' decimals

  std::string N(int w, int d, double v) const;
  std::string Force(double v) const;
  void Field(std::string_view name, const std::string& value) const;
  void Block(const char* marker, bool keep) const;
  // A condition: the value, its relation to the limit, the limit's text.
  std::string Condition(double value, const std::string& valueText, double limit, const std::string& limitText) const;
  // The governing point `suffix` of a bar of length L: its distances from
  // both ends and its load groups.
  void Point(const char* suffix, const TSilyPunktu& f, double L) const;
  std::string Root(const std::string& prefix, const std::string& radicand, const std::string& suffix) const;
  std::string Fraction(const std::string& prefix, const std::string& num, const std::string& den,
                       const std::string& suffix) const;
  // Only when the template asks: pictures are the expensive part.
  void Picture(std::string_view name, const std::function<std::string()>& make) const;
};

}  // namespace timbdes
