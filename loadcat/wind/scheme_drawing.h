#pragma once
// The dimensioned scheme of the construction type: on screen with letters,
// a sunken frame and the type's title; as the stored picture with the typed
// values, on white, without frame or title.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "loadcat/wind/wind_model.h"
#include "platform/core/dc.h"

namespace loadcat::wind {

inline constexpr platform::Color kSchemeBlue = platform::RGB(0, 0, 255);
inline constexpr platform::Color kSchemeGreen = platform::RGB(0, 128, 0);

struct SchemeCanvas {
  int Width = 0;
  int Height = 0;
  bool Values = false;  // the stored picture: typed values instead of letters
  platform::Color BackColor = platform::kWhite;
  platform::Color WindowText = platform::kBlack;
  // The bytes of a picture resource ("WMF_1" ...); none when it is missing.
  std::function<std::optional<std::string>(std::string_view name)> LoadPicture;
};

struct SchemeResult {
  int Unit = 0;
  platform::Point PlanTopLeft;
  platform::Point PlanBottomRight;
  bool PictureMissing = false;  // the covering type's picture could not be drawn
};

// u = max(width, height) div 150.
int SchemeUnit(int width, int height);

SchemeResult DrawScheme(platform::Dc& dc, const WindModel& m, const SchemeCanvas& canvas);

// The stored picture: a metafile of the scheme at the paint box's size.
std::string StoredSchemePicture(const WindModel& m, int width, int height,
                                std::function<std::optional<std::string>(std::string_view)> loadPicture = {});

}  // namespace loadcat::wind
