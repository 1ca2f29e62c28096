#pragma once
// A weld of a composite section: a point (mm, section coordinates) where steel
// profiles are welded together, and the profiles it joins.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/dc.h"

namespace framecalc::sections {

class TPrzekroj;

// Room of Joined.
inline constexpr int kWeldJoinedCount = 5;
// Free entry of Joined.
inline constexpr std::int16_t kWeldFree = -1;

class TSpaw {
 public:
  // TSpaw.Create: the point, every Joined entry free.
  explicit TSpaw(double x = 0, double y = 0) : X(x), Y(y) {}
  TSpaw(const TSpaw&) = default;
  TSpaw& operator=(const TSpaw&) = default;
  virtual ~TSpaw() = default;

  std::unique_ptr<TSpaw> Clone() const { return std::make_unique<TSpaw>(*this); }

  double X = 0;  // mm
  double Y = 0;  // mm
  // Zero-based indices into the section's Profiles, filled from the front;
  // Joined[0] is the first entry. kWeldFree marks a free entry.
  std::array<std::int16_t, kWeldJoinedCount> Joined{kWeldFree, kWeldFree, kWeldFree, kWeldFree, kWeldFree};

  // Fills Joined with the steel solid profiles whose outline edge or corner
  // the point lies on; true when it lies on the edges of at least two of
  // them and at a corner of at least one.
  [[nodiscard]] bool FindJoinedProfiles(const TPrzekroj& section);
  // Moves the point to the nearest outline corner of the section's profiles
  // (the point stays when there is none).
  void SnapToNearestCorner(const TPrzekroj& section);
  // The weld symbol at the point, through the world mapping.
  void Draw(platform::Dc& dc) const;
  // The device rectangle the symbol covers (what a window invalidates,
  // with erasing, to redraw the weld).
  platform::Rect SymbolRect() const;
};

// 0 within 1 mm, else the sign.
int SignTol1(double v);

}  // namespace framecalc::sections
