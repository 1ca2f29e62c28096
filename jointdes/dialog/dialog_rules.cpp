/*
 * Makes the main dialog's decisions as free functions that take plain values and return results,
 * so no widget is touched and no state is kept between calls. Bars go in and out 1-based with 0
 * for none, while the spans are read 0-based. Angles are in degrees and come from the plane
 * geometry helpers; the gusset choice first turns one bar's direction into another bar's axes.
 * Texts are fetched from the resources by number.
 */
#include "jointdes/dialog/dialog_rules.h"

#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"

namespace jointdes {

namespace fk = framecalc::kernel;
using designkernel::Point2;

namespace {

constexpr std::uint16_t kTextCaption = 700;
constexpr std::uint16_t kTextNode = 274;

bool HasAll(std::uint32_t flags, std::uint32_t mask) { return (flags & mask) == mask; }

// The angle of `v` in the axes of `axis`, degrees in (-180, 180].
double AngleInAxes(Point2 v, Point2 axis) {
  designkernel::RotateToAxis(v, axis.x, axis.y);
  return designkernel::AngleDeg(v.x, v.y);
}

}  // namespace

// The masks are cumulative, so a flag without the lower ones has no effect: 0x0101 gives Values
// alone, since Bar needs 0x0111.
RefreshSteps StepsOfRefresh(std::uint32_t flags) {
  return {HasAll(flags, 0x0001), HasAll(flags, 0x0011), HasAll(flags, 0x0111), HasAll(flags, 0x1111)};
}

std::int32_t ChooseCurrentBar(std::span<const std::int32_t> barNumbers, std::int32_t currentNumber,
                              const std::function<bool(std::int32_t index)>& startSectionIsSteel) {
  const auto count = static_cast<std::int32_t>(barNumbers.size());
  if (count == 0) return 0;
  std::int32_t chosen = 1;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (barNumbers[static_cast<std::size_t>(i - 1)] == currentNumber) {
      chosen = i;
      break;
    }
  }
  // With no steel start section at any bar the loop falls through, and the bar found by number
  // stays chosen.
  if (!startSectionIsSteel(chosen)) {
    for (std::int32_t i = count; i >= 1; --i) {
      if (startSectionIsSteel(i)) return i;
    }
  }
  return chosen;
}

std::array<int, kKindRows> KindListData(int barCount, bool singleRoundProfile) {
  std::array<int, kKindRows> rows{};
  for (int kind = 0; kind < kKindRows; ++kind) {
    const bool grey = (kind == 5 && barCount < 3) || ((kind == 6 || kind == 7) && singleRoundProfile);
    // Kind 0 is never grey, so the sign is enough to tell the two cases apart.
    rows[static_cast<std::size_t>(kind)] = grey ? -kind : kind;
  }
  return rows;
}

std::uint8_t KindOfRowData(int data) { return data >= 1 && data < kKindRows ? static_cast<std::uint8_t>(data) : 0; }

double ConnectionPosition(double offsetMm, bool barStartsAtNode, double barLengthM) {
  // A negative offset counts as 0. An offset of 250 mm on a 6 m bar gives 0.25 m, or 5.75 m when
  // the bar ends at the node.
  const double offset = offsetMm > 0 ? offsetMm / 1000.0 : 0.0;
  return barStartsAtNode ? offset : barLengthM - offset;
}

std::optional<double> ChangedOffset(double typed, double offset) {
  if (std::fabs(typed - offset) > 1e-5) return typed;
  return std::nullopt;
}

std::optional<double> ChangedDrawnEnd(double typed, double offset, double drawnEnd) {
  // With offset 50 and drawn end 350 the old length is 300: typing 300 changes nothing, typing
  // -400 gives 450.
  const double length = std::fabs(typed);
  if (std::fabs(length - (drawnEnd - offset)) > 1e-5) return offset + length;
  return std::nullopt;
}

StatusLook LookOfStatus(std::int32_t status) {
  StatusLook look;
  if (status != 0) look.Text = fk::ResText(static_cast<std::uint16_t>(status));
  if (status > kStatusCorrect) look.Hint = fk::ResText(static_cast<std::uint16_t>(status + kStatusHintOffset));
  look.Red = status > kStatusCorrect;
  return look;
}

std::string MainDialogCaption(std::uint16_t ownVersion, std::int32_t node) {
  // The high byte is the major number and the low byte the minor: 0x0A09 gives 10.9.
  return fk::ResText(kTextCaption) + " wersja " + std::to_string(ownVersion >> 8) + "." +
         std::to_string(ownVersion & 0xFF) + " - " + fk::ResText(kTextNode) + fk::FloatToText(4, 0, node);
}

std::int32_t PickBarByAngle(std::span<const Point2> directionsAway, double angleDeg) {
  std::int32_t picked = 0;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < directionsAway.size(); ++i) {
    double d = std::fabs(designkernel::AngleDeg(directionsAway[i].x, directionsAway[i].y) - angleDeg);
    // Takes the shorter way round: 170 against -170 differs by 340, which becomes 20.
    if (d > 180) d = 360 - d;
    if (d < best) {
      best = d;
      picked = static_cast<std::int32_t>(i) + 1;
    }
  }
  return picked;
}

std::pair<std::int16_t, std::int16_t> ChooseGussetReferenceBars(std::span<const Point2> directionsAway) {
  const std::size_t n = directionsAway.size();
  if (n < 2) return {0, 0};
  // Starts below zero so that even two bars in the same direction (angle 0) make a pair.
  double largest = -1;
  std::size_t first = 0, second = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const double a = std::fabs(AngleInAxes(directionsAway[j], directionsAway[i]));
      if (a > largest) {
        largest = a;
        first = j;
        second = i;
      }
    }
  }
  // The order decides from which bar the angles run; one further bar on the negative side is
  // enough to exchange the pair.
  for (std::size_t k = 0; k < n; ++k) {
    if (k == first || k == second) continue;
    if (AngleInAxes(directionsAway[k], directionsAway[second]) < -1e-5) {
      std::swap(first, second);
      break;
    }
  }
  return {static_cast<std::int16_t>(first + 1), static_cast<std::int16_t>(second + 1)};
}

}  // namespace jointdes
