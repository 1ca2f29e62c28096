#pragma once
// The pictures of the kernel's forms: placeable metafiles embedded in the
// library (kind sketches "<letter>_WMF", kind glyphs "kind_<letter>",
// timber layouts "layout_<kind>", tool bar images "tool_<name>"), played
// with the metafile player into images of the size asked.
#include <QIcon>
#include <QImage>
#include <QSize>
#include <string>

namespace designmodule {

// The metafile's bytes; empty when there is no such picture (names match
// without regard to case).
std::string KernelPictureBytes(const std::string& name);
// The metafile played into an image of `size`, keeping its proportions,
// on a transparent background; a null image for bytes that are no metafile.
QImage PlayPicture(const std::string& wmf, QSize size);
QIcon KernelPictureIcon(const std::string& name, QSize size);

}  // namespace designmodule
