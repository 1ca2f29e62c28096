/*
 * Works out the scale, origin and picture size for exporting a joint drawing at 1:n. Common fills
 * what both targets share from the scale it is given, and each function then adds its own size
 * fields. Both divide by n, so it must not be 0.
 */
#include "timbdes/dialog/joint_export.h"

#include <algorithm>
#include <cmath>

namespace timbdes {

using designmodule::TModelBox;

namespace {

TJointExportMapping Common(const TModelBox& box, double scale, int lineScale) {
  TJointExportMapping m;
  m.OriginX = box.XMin;
  m.OriginY = box.YMax;
  m.Scale = scale;
  m.LineScale = lineScale;
  // A box without width or height still gets an extent of 1 unit.
  m.ExtentX = std::max(1, static_cast<std::int32_t>(std::lround((box.XMax - box.XMin) * scale)));
  m.ExtentY = std::max(1, static_cast<std::int32_t>(std::lround((box.YMax - box.YMin) * scale)));
  return m;
}

}  // namespace

TJointExportMapping ClipboardExportMapping(const TModelBox& box, double n) {
  // At n = 10 a box 100 mm wide gives 1000 units, which is 10 mm on paper.
  TJointExportMapping m = Common(box, 100.0 / n, 10);
  m.HmmX = m.ExtentX;
  m.HmmY = m.ExtentY;
  m.UnitsPerInch = 2540;
  return m;
}

TJointExportMapping WordExportMapping(const TModelBox& box, double n) {
  TJointExportMapping m = Common(box, (1.0 / n) * 1440.0 / 25.1, 20);
  const double w = box.XMax - box.XMin, h = box.YMax - box.YMin;
  // Rounded here but truncated below: for w / n = 10 this gives 80 (from 79.68), and HmmX becomes
  // 1147 (from 1147.4).
  m.WidthUnits = static_cast<std::int32_t>(std::lround(w / n * 20 / 2.51));
  m.HeightUnits = static_cast<std::int32_t>(std::lround(h / n * 20 / 2.51));
  m.HmmX = static_cast<std::int32_t>(std::trunc(w / n * 144 * 20 / 25.1));
  m.HmmY = static_cast<std::int32_t>(std::trunc(h / n * 144 * 20 / 25.1));
  m.UnitsPerInch = 1440;
  return m;
}

}  // namespace timbdes
