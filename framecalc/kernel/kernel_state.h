#pragma once
// Process-wide settings of the kernel routines, kept from start to exit.
#include <cstdint>
#include <string>

namespace framecalc::kernel {

struct KernelState {
  // Tag ("f3") of the Symbol font in the RTF text last given to
  // FindSymbolFontTag; empty when that text had no Symbol font.
  std::string SymbolFontTag;
  // Zoom asked for by the print preview, and the zoom ScaleRtfText last scaled at.
  std::uint16_t RtfZoomPercent = 0;
  std::uint16_t RtfLastZoom = 0;
  // Non-zero while the report's picture writers draw a picture for the report.
  std::uint8_t ReportPicture = 0;
  // Factor of font heights on printouts; the options set it when they are read.
  double WspCzcinonkiWydruku = 1.0;
};

KernelState& Kernel();
// Everything the kernel keeps for the whole process back to its start-up
// values (for tests): this state, the program's settings, the options and
// system colours, the world mapping, the dialog font and the hooks (message
// boxes, validator beep, working folder).
void ResetKernelState();

}  // namespace framecalc::kernel
