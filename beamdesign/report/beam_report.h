#pragma once
// What the reports of cellbeam and wavebeam share: the fields of a loaded
// template replaced with numbers of the options' digits and formula
// pictures, the form's drawings, the deflection limit's divisor, and the
// template loaded, filled and finished. No Qt.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "designmodule/kernel/rtf_pictures.h"

namespace designmodule {
class TRysunek;
}

namespace beamdesign {

class TReportFields {
 public:
  TReportFields(std::string& text, int digits, const designmodule::RtfPictureContext& pictures)
      : text_(text), digits_(digits), pictures_(pictures) {}

  void Set(std::string_view field, const std::string& value);
  // A value of the options' digits, 12 wide.
  std::string D(double v) const;
  std::string Relation(double a, double b) const;
  std::string Fraction(std::string_view prefix, const std::string& num, const std::string& den,
                       std::string_view suffix) const;
  std::string Root(std::string_view prefix, const std::string& radicand) const;
  // The form's drawings of the section, the bar and the deflection; a
  // missing one gives an empty field.
  void SetDrawings(designmodule::TRysunek* section, designmodule::TRysunek* bar, designmodule::TRysunek* deflection);

 private:
  std::string& text_;
  int digits_;
  const designmodule::RtfPictureContext& pictures_;
};

// The deflection limit's divisor for an index 0..8 (0 for "Dowolne");
// another index throws std::out_of_range.
int DeflectionLimitDivisor(int index);

// The template of the options' language filled by `fill`, in its short or
// full form at the zoom; empty without a template.
std::string BuildBeamReport(const char* templateName, std::uint16_t zoom, bool shortForm,
                            const std::function<void(std::string&)>& fill);

}  // namespace beamdesign
