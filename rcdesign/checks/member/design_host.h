#pragma once
// What the member checks ask of framecalc while the design dialog is open:
// requests and pokes of items on the bar's topic of the module's
// conversation, and the refresh of the bar's data after the active load
// set changed. The program's link implements it over the DDE stand-in; a
// test gives a fake. The checks never hold the conversation themselves.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rcdesign/model/design_section.h"

namespace rcdesign {

class DesignHost {
 public:
  virtual ~DesignHost() = default;
  // The item's answer; nothing when framecalc answers no data.
  virtual std::optional<std::vector<std::uint8_t>> Request(std::string_view item) = 0;
  virtual bool Poke(std::string_view item, std::span<const std::uint8_t> data) = 0;
  // The bar's data and buckling lengths requested again into the model
  // tables (after "AktywneObc" was poked).
  virtual void RequestBucklingData() = 0;
};

// "AktywneObc": the 8 bytes of the two group sets, little-endian.
bool PokeActiveLoadSet(DesignHost& host, const LoadSetPair& set);

// The four reals of a unit force at x of the bar ("JednostkoweObcM" poked
// with x, "JednostkoweMomenty" requested): the moments at the bar's start,
// its end and at x, and the deflection value at x. Zeros without an answer.
struct UnitForceAnswer {
  double M0 = 0;
  double ML = 0;
  double Mx = 0;
  double D = 0;
};
UnitForceAnswer RequestUnitForce(DesignHost& host, double x);

}  // namespace rcdesign
