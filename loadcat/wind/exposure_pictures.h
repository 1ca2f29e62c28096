#pragma once
// The pictures of the exposure and gust pages: the terrain, the structure on
// its escarpment and the Ce profile over the height (stored with the load),
// and the chart that divides structures into susceptible and not.
#include <string>

#include "loadcat/wind/wind_model.h"
#include "platform/core/dc.h"

namespace loadcat::wind {

struct ExposureCanvas {
  int Width = 0;
  int Height = 0;
  bool Stored = false;  // the stored picture: white, without the sunken edge
  platform::Color BackColor = platform::kWhite;
  int EditHeight = 21;  // the height of the z edit box, which the picture leaves free below the terrain
};

// Computes Δz and the break heights into the model, then draws.
void DrawEscarpment(platform::Dc& dc, WindModel& m, const ExposureCanvas& canvas);
std::string StoredEscarpmentPicture(WindModel& m, int width, int height);

// Δ against T with the susceptible region, the grid and the current point.
void DrawDeltaVsTChart(platform::Dc& dc, int width, int height, double T, double delta, platform::Color backColor);

}  // namespace loadcat::wind
