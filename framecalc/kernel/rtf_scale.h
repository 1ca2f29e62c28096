#pragma once
// Scaling of report RTF for the print preview's zoom. The preview sets
// Kernel().RtfLastZoom to 0 and RtfZoomPercent to the zoom, then calls
// FindSymbolFontTag and ScaleRtfText on the report text.
#include <string>
#include <string_view>

namespace framecalc::kernel {

// Sets Kernel().SymbolFontTag to the tag of the font entry named "Symbol"
// ("f3" in "{\f3\froman{\*\panose ...}Symbol;}"), or empties it.
void FindSymbolFontTag(std::string_view rtf);

// The text with the sizes, spacings, indents, tabs, table geometry and
// picture scales multiplied by RtfZoomPercent / 100; unchanged when the
// text was last scaled at that zoom.
std::string ScaleRtfText(std::string_view rtf);

}  // namespace framecalc::kernel
