#pragma once
// The section and member pictures of the 1984-code report, drawn with the
// routines of the screen into a metafile in twips and returned as picture
// text. The section pictures fill the frame box of their field (the section
// takes 62.5 % of the limiting side, centred); the member pictures are 8640
// twips along their longer side. They leave the world mapping as they set
// it (text scale 15, or 5 and 10 after the oblique sections).
#include <cstdint>
#include <string>
#include <string_view>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/report/report_text84.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace concdesold::report {

// The mapping of a section into W × H twips: origin and one scale.
struct SectionMapping84 {
  double OriginX = 0, OriginY = 0, Scale = 0;
};
// Null scale for a section without extent or a box of no size.
SectionMapping84 SectionPictureMapping(const framecalc::sections::TPrzekroj& section, std::int32_t width,
                                       std::int32_t height);

// The section, its bars (the context's section bars) with their labels and
// the overall dimensions.
std::string SectionPicture(DesignContext& context, framecalc::sections::TPrzekroj& section, std::int32_t width,
                           std::int32_t height, const PictureContext& pictures = {});
// The section with the compression zone, reinforcement lines and steel
// resultants of the reinforcement design, dimensions and force symbols.
std::string SectionDesignPicture(DesignContext& context, SectionStateRec84 state,
                                 framecalc::sections::TPrzekroj& section, std::int32_t width, std::int32_t height,
                                 const PictureContext& pictures = {});
// The section with the compression zone of the capacity check, the bars and
// their labels (none for plain concrete, state 3), the resultant circles,
// dimensions and force symbols.
std::string SectionCapacityPicture(DesignContext& context, SectionStateRec84 state,
                                   framecalc::sections::TPrzekroj& section, std::int32_t width, std::int32_t height,
                                   const PictureContext& pictures = {});

// The member picture's size and mapping.
struct MemberMapping84 {
  std::int32_t Width = 8640, Height = 8640;
  double OriginX = 0, OriginY = 0, Scale = 0;
};
// m = 0.3 (MemberPicture) or 0.2 (MemberResultPicture), d the depth (m).
MemberMapping84 MemberPictureMapping(const DesignContext& context, double depth, double margin);

// The member's axis, bar groups and (designed) stirrup zones; with the
// diagram also the shear diagram and the oblique sections, `highlighted`
// (may be null) drawn highlighted.
std::string MemberPicture(DesignContext& context, rcdesign::ZelbetRecord& design, bool withDiagram,
                          const TPrzekUkos* highlighted, const PictureContext& pictures = {});
// The member with its end nodes and, in mode "U", its deflection line; in
// "D" (long-term loads) or "KD" (total loads) the moment diagram of that
// result set with its values. The current result set is the same after.
std::string MemberResultPicture(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84 state,
                                std::string_view mode, const PictureContext& pictures = {});

}  // namespace concdesold::report
