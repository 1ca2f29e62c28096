#pragma once
// What both column-base kinds read and round alike: the section of a bar
// end, a library item, a material of the stored record and its number, the
// moments rounded as shown, and the stream version held for a channel read.
#include <cstdint>

#include "platform/core/binary_stream.h"

namespace framecalc::sections {
class TMaterial;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes::checks {

// The channel of a bracket base until the user picks one.
inline constexpr const char* kBaseDefaultChannel = "120 p";

// A moment rounded to the digits the options show.
double RoundBaseMoment(double m);
// The section of the table at `index`; throws std::out_of_range when none.
framecalc::sections::TPrzekroj& BaseSectionOf(std::int32_t index);
// The library's item at `index`, or null when the library is shorter.
framecalc::sections::TMaterial* BaseLibraryItem(int index);
// A material of the record: a number from version 300 on, else the n-th of
// its kind (the steels one byte; the concrete a word when `wordBefore300`).
// Throws the material-not-chosen error when none matches.
framecalc::sections::TMaterial* ReadBaseMaterial(platform::BinaryReader& in, std::uint8_t kind, bool wordBefore300);
std::int16_t BaseMaterialNumber(const framecalc::sections::TMaterial* material);

// The trapezoid plates and ribs the vertical welds join to the column, by
// the thickness of those that exist (a thickness above nothing): the
// thinnest gives the larger yield point, the thickest the smaller design
// strength. Both 0 when there are none.
struct VerticalWeldPlates {
  double Thinnest = 0, Thickest = 0;
};
VerticalWeldPlates VerticalWeldPlatesOf(double trapezT, double ribT);

// Puts the process's stream version back however the channel read ends.
class BaseStreamVersionScope {
 public:
  explicit BaseStreamVersionScope(std::uint16_t version);
  ~BaseStreamVersionScope();
  BaseStreamVersionScope(const BaseStreamVersionScope&) = delete;
  BaseStreamVersionScope& operator=(const BaseStreamVersionScope&) = delete;

 private:
  std::uint16_t saved_;
};

}  // namespace jointdes::checks
