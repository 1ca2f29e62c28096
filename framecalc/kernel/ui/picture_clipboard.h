#pragma once
// A drawing window's picture on the clipboard: SVG whose physical size
// makes one world unit a millimetre, the pixels, and the metafile bytes
// (when there are any) under our private type.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::kernel {

// The private format of a copied metafile (a placeable WMF).
inline constexpr std::string_view kMetafileFormatName = "WMF";

// The picture `paint` draws on `pixels` (on the background colour) as SVG,
// its width and height given as hmmX × hmmY hundredths of a millimetre.
QByteArray SvgPicture(QSize pixels, long long hmmX, long long hmmY, const QString& title, const QColor& background,
                      const std::function<void(platform::Dc&)>& paint);

// Replaces the clipboard contents with the picture.
void PutPictureOnClipboard(const QByteArray& svg, const QImage& pixels, const std::string& metafile = {});

}  // namespace framecalc::kernel
