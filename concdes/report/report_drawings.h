#pragma once
// The drawing pictures of the design report, drawn into metafiles through
// the world mapping: the section with its bars, the force schemes of the
// design and of the check, the member with its bars and zones (with the
// shear segments and diagram), with its tensile-force line, and with the
// stiffness band or the deflection line. Each sets the world mapping
// itself and leaves the zoom factor 15 behind (5 after the member with
// shear), as the member view expects after a report.
#include <string>

#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/shear_sections.h"
#include "concdes/report/report_conventions.h"
#include "platform/core/dc.h"
#include "rcdesign/checks/member/member_context.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdes::report {

// Bar n of the model: the dash-dot axis 2.5 % beyond either end and the
// member's faces and end lines by the depths of its end sections.
void DrawBarAxisDashDot(platform::Dc& dc, const rcdesign::MemberContext& member, int n, platform::Color colour);

std::string SectionPicture(const rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section,
                           std::int32_t width, std::int32_t height, const platform::TextMeasure& measure);
std::string DesignSchemePicture(const rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                std::int32_t width, std::int32_t height, const platform::TextMeasure& measure);
std::string CheckSchemePicture(const rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section,
                               std::int32_t width, std::int32_t height, const platform::TextMeasure& measure);
// `segment` -1: none highlighted.
std::string MemberZonesPicture(rcdesign::MemberContext& member, const ShearCheck* check, bool withShear, int segment,
                               const platform::TextMeasure& measure);
std::string MemberTensionPicture(rcdesign::MemberContext& member, const ShearCheck& check,
                                 const platform::TextMeasure& measure);
// "KD" and "D": the member with the band of its short- or long-term
// stiffness; "U": the deflection line.
std::string MemberDiagramPicture(rcdesign::MemberContext& member, const ServiceCheck* check, std::string_view kind,
                                 bool withBand, const platform::TextMeasure& measure);

// The report's picture hooks over a member: the drawings above and the
// formula pictures, measured with `measure`. Every object must outlive
// the hooks; a null check leaves its pictures out.
ReportPictureHooks PictureHooksFor(rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                   const ShearCheck* shear, const ServiceCheck* service,
                                   const platform::TextMeasure& measure);

}  // namespace concdes::report
