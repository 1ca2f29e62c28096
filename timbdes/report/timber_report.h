#pragma once
// The timber member report's chapters in the template: the member chapter
// chosen by the section kind, the end joints' chapters where the template
// had them. No Qt.
#include <cstdint>
#include <functional>
#include <string>

#include "designmodule/report/report_assembly.h"

namespace timbdes {

class TPolacz0;

// The chapter writers of timbdes's member report; a writer left empty
// leaves its chapter as the template has it.
struct TTimberReportWriters {
  std::function<void(std::string&)> General;   // "<0>"
  std::function<void(std::string&)> Jointed;   // "<1z>", kinds 15..18
  std::function<void(std::string&)> Spaced;    // "<1zs>", kinds 21..24
  std::function<void(std::string&)> Solid;     // "<1>", the other kinds
  std::function<void(std::string&)> Deflection;  // after the member chapter
  // A joint's chapter: "<pk>" for kind 4, "<wr>" for kind 5, "<tr>" else.
  std::function<void(std::string&, const TPolacz0&)> Joint;
};
// The template with its chapters filled: the general chapter, the member
// chapter of the section kind, the joints at A and B (kind not 0) in that
// order where the first of the joint chapters stood.
std::string AssembleTimberReport(std::string text, std::uint8_t sectionKind, const TPolacz0* jointA,
                                 const TPolacz0* jointB, const TTimberReportWriters& writers);

}  // namespace timbdes
