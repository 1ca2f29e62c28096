#pragma once
// The bar of a design dialog apart from any widget: the bar centred at the
// origin along its unit direction (Lx, Ly), the marker where the dialog
// checks the member (0 at end A, 1 at end B), the measure line split at the
// marker, and the rules of the keys, clicks and stops. The bar control
// keeps one of these and draws it on its device.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "platform/core/dc.h"

namespace designmodule {

enum class TZnacznik : std::uint8_t { zBrak, zNormalny, zPrzekroj };

// Measures of the measure line.
inline constexpr std::uint8_t kMeasureX = 0;
inline constexpr std::uint8_t kMeasureY = 1;
inline constexpr std::uint8_t kMeasureBar = 2;
// A direction component below this is too small to measure along.
inline constexpr double kSmallComponent = 0.35;

// The keys the bar control takes.
enum class TPretKey : std::uint8_t { Space, Left, Right, Up, Down };

// What a key asks for: turn the section symbol to `Value` (a side, +-1) or
// move the marker to `Value`.
struct TPretKeyAction {
  enum class Kind : std::uint8_t { None, Turn, Move };
  Kind What = Kind::None;
  double Value = 0;
};

// The measure line's ends and its distance texts.
struct TMeasureLine {
  TModelPoint DimStart, DimEnd;
};

class TPretView {
 public:
  double LL = 1.0;
  double Ly = 0;
  double Lx = 0;
  TZnacznik Znacznik = TZnacznik::zPrzekroj;
  bool PrzegubA = false;
  bool PrzegubB = false;
  double Polozenie = 0.5;
  std::int8_t Strona = 1;
  std::uint8_t Measure = kMeasureBar;
  TColor KolorWymiar = 0;
  TColor KolorZnacznika = 0;
  double Step = 0.05;
  // Distances from A where the marker stops; the host fills it.
  std::vector<double> Stops;

  // A component too small to measure along makes the measure the bar's
  // own; true when that happened (the button then reads "s:").
  bool SetLx(double lx);
  bool SetLy(double ly);

  // The position kept in 0..1 (anything not at least 0 is 0).
  static double ClampPolozenie(double p);
  // The length the edits and texts measure: along x, along y or the bar.
  double MeasureLength() const;
  // The measure after the button: small components are skipped.
  std::uint8_t NextMeasure() const;
  static const char* MeasureCaption(std::uint8_t measure);
  double EditAValue() const { return Polozenie * MeasureLength(); }
  double EditBValue() const { return (1 - Polozenie) * MeasureLength(); }
  // The position a distance typed from A (or from B) asks for.
  double PositionFromA(double a) const { return a / MeasureLength(); }
  double PositionFromB(double b) const { return 1 - b / MeasureLength(); }

  // A move from one position to another cut at a stop: of the stops
  // strictly between them, the last one in array order wins.
  double NextStop(double from, double to) const;
  // The position snapped to a stop within the pick tolerance at `scale`
  // pixels per unit (again the last such stop wins).
  double SnapPosition(double p, double scale) const;

  TModelPoint EndA() const;
  TModelPoint EndB() const;
  TModelPoint MarkerPoint() const;
  // A model point as (along, across) the bar, measured from A.
  TModelPoint AlongAcross(const TModelPoint& model) const;
  // The position a click asks for: near the axis only (18 pixels at
  // `scaleX`), snapped to the stops.
  std::optional<double> ClickPosition(const TModelPoint& model, double scaleX) const;
  // The position the marker follows to while dragged.
  double DragPosition(const TModelPoint& model, double scaleX) const;

  TPretKeyAction Key(TPretKey key) const;

  // The bar picture: thick line, dotted bottom side, end dots (white when
  // hinged) and the end labels A and B.
  void AddPretDrawing(TRysunek& drawing) const;

  // Without a drawing: the bar fitted into the client rectangle and drawn.
  void PaintSimpleBar(TRysCanvas& canvas, platform::Dc& dc, platform::Rect client) const;
  // The end labels when the drawing shows no texts.
  void PaintEndLabels(const TRysCanvas& canvas, platform::Dc& dc, double lineScale) const;
  TMeasureLine MeasureLineEnds() const;
  void PaintMeasureLine(const TRysCanvas& canvas, platform::Dc& dc) const;
  // The fraction of the measure line from its left (or lower) end to the split.
  double SplitFraction() const;
  // The two distances the measure line shows.
  void MeasureDistances(double& e1, double& e2) const;
  // The marker (when shown), the XOR split tick and the two distances
  // (in the background colour when hiding). Returns the client rectangle
  // the marker covers, empty without one.
  platform::Rect DrawMarker(const TRysCanvas& canvas, platform::Dc& dc, bool show, bool enabled) const;
};

// The caption colour of a relation text: dark blue when it holds "<", red otherwise.
TColor RelationColour(const std::string& text);
// The background colours of relation labels: satisfied and exceeded.
inline constexpr TColor kRelationOkBackground = 0xFFC8C8;     // RGB(200, 200, 255)
inline constexpr TColor kRelationFailBackground = 0xC8C8FF;   // RGB(255, 200, 200)

}  // namespace designmodule
