#pragma once
// The state that every drawing routine of the model, its loads and its
// results shares: the world mapping, the text scale and print mode, the
// visible rectangle, the extent collected in extent mode, the primitives'
// own current point, and what is drawn (model, sections, options,
// combination results). One object is handed down through a drawing, so a
// preview can draw its own model while a window draws the process-wide one.
//
// A drawing routine takes the drawing device as a pointer: nullptr is extent
// mode, where nothing is drawn and DrawnExtent widens instead. Device state
// calls in extent mode go to the context's nil device, a measuring device
// whose state nobody reads.
#include <cstdint>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/dc.h"
#include "platform/core/measuring_dc.h"

namespace framecalc::geometry {

inline constexpr std::int32_t kDeviceLimit = 2147483647;
// Nothing is skipped or clipped while VisibleRect has this value.
inline constexpr platform::Rect kUnboundedRect{-kDeviceLimit, -kDeviceLimit, kDeviceLimit, kDeviceLimit};
// An extent nothing has widened yet (left > right).
inline constexpr platform::Rect kEmptyExtent{kDeviceLimit, kDeviceLimit, -kDeviceLimit, -kDeviceLimit};

// Nearest integer, halves to the even neighbour, saturated at ±2147483647.
std::int32_t DevRound(double v);
// Sum or product kept inside ±2147483647.
std::int32_t SaturatedDev(std::int64_t v);
// Sign with the positions' tolerance of 1e-5: -1, 0 or 1.
int ToleranceSign(double v);

class DrawingContext {
 public:
  // The process-wide world mapping, print mode, model, sections, options
  // and combination results, as they are now: a context serves one drawing
  // (a reset of the process-wide tables replaces what it points to).
  DrawingContext();
  DrawingContext(const DrawingContext&) = delete;
  DrawingContext& operator=(const DrawingContext&) = delete;

  // What is drawn.
  const model::TModelTables* Model;
  const sections::TSectionTable* Sections;
  const kernel::Parametry2DModel* Options;
  const model::TCombinationArrays* Combinations;

  // The world mapping of this drawing (Mapping.WorldTextScale is u).
  kernel::WorldMappingState Mapping;
  // Report pictures: font sizes follow the print font factor.
  bool PrintMode = false;
  double PrintFontFactor = 1.0;

  platform::Rect VisibleRect = kUnboundedRect;
  platform::Rect DrawnExtent = kEmptyExtent;
  platform::Point RysCurrentPoint{};

  // Scale multiplier of the loads (the load window's '<' and '>').
  double MnoznikSkaliObciazen = 1.0;

  // The diagram value labels written so far, in device pixels. A drawing
  // that keeps them (not null) moves a label that would cover an earlier
  // one down by its height, as where two bars meet at a ridge.
  std::vector<platform::Rect>* ValueLabels = nullptr;

  // --- mapping
  std::int32_t WorldToDevX(double x) const;
  std::int32_t WorldToDevY(double y) const;
  platform::Point WorldToDev(double x, double y) const { return {WorldToDevX(x), WorldToDevY(y)}; }
  // u, the symbol unit; k, device units per world unit.
  double U() const { return Mapping.WorldTextScale; }
  double K() const { return Mapping.WorldScaleX; }
  // n units in device units: round(n · u).
  std::int32_t Units(double n) const { return DevRound(n * Mapping.WorldTextScale); }
  // Font height of an option size at this drawing's zoom (ZoomFontSize).
  std::int32_t FontSize(std::int32_t size) const;
  // An option colour with system colours resolved.
  static platform::Color Rgb(kernel::TColor color) { return kernel::ColorRGB(color); }

  // --- extent mode
  void ResetExtent() { DrawnExtent = kEmptyExtent; }
  // Widens DrawnExtent by a point (left = min ..., right = max ...) unless
  // it already lies in it.
  void WidenExtent(std::int64_t x, std::int64_t y);
  // The device the state calls of a routine go to: the drawing device, or
  // the nil device in extent mode.
  platform::Dc& Target(platform::Dc* device) { return device != nullptr ? *device : nil_; }

 private:
  platform::MeasuringDc nil_;
};

// Selects a font into the drawing device (or the nil device) and the
// measuring device, and puts both back when it goes.
class FontPair {
 public:
  FontPair(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const platform::Font& font);
  ~FontPair();
  FontPair(const FontPair&) = delete;
  FontPair& operator=(const FontPair&) = delete;
  // Another font for both devices (the previous ones still come back at the end).
  void Select(const platform::Font& font);

 private:
  platform::Dc& draw_;
  platform::Dc& measure_;
  platform::Font oldDraw_;
  platform::Font oldMeasure_;
};

// Keeps the pen, brush and text colour of the drawing device (or the nil
// device) and selects them back when it goes.
class SavedObjects {
 public:
  SavedObjects(DrawingContext& ctx, platform::Dc* device);
  ~SavedObjects();
  SavedObjects(const SavedObjects&) = delete;
  SavedObjects& operator=(const SavedObjects&) = delete;
  platform::Dc& Dc() { return dc_; }

 private:
  platform::Dc& dc_;
  platform::Pen pen_;
  platform::Brush brush_;
  platform::Color textColor_;
};

// A point of a symbol drawn in its own frame: (x, y) in units (y downward)
// scaled by u, turned counter-clockwise on the screen by the angle whose
// cosine and sine are given, and moved to `origin`.
platform::Point SymbolPoint(const DrawingContext& ctx, platform::Point origin, double cosA, double sinA, double x,
                            double y);

// "ARIAL" of a height and weight, as every label of the drawings uses it.
platform::Font ArialFont(std::int32_t height, std::int32_t weight = platform::kFwNormal);

}  // namespace framecalc::geometry
