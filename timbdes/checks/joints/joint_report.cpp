/*
 * Turns one joint's template block into finished report text, in place. The drawing is built
 * through the kind dispatch and embedded as an RTF picture, then the shared fields are replaced
 * from the task and the forces in state, which must be filled beforehand. Fields not named here
 * stay in the text.
 */
#include "timbdes/checks/joints/joint_report.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace timbdes {

namespace dm = designmodule;

namespace {

// The search resumes behind the inserted value, so a value that contains the field's own name
// cannot loop.
void ReplaceAll(std::string& text, const std::string& field, const std::string& value) {
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
}

}  // namespace

void WriteJointReportBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state,
                          const dm::RtfPictureContext& pictures, std::string& text) {
  // Joining the lines first lets the searches below find a field name that was split across two
  // lines.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 2);
  dm::TRysunek drawing;
  JointBuildConnectionView(ctx, joint, state, drawing);
  ReplaceAll(text, "$Rysunek$", dm::RysunekToRtfPict(pictures, &drawing, 4320, 4320));
  ReplaceAll(text, "$NazwaZadania$", ctx.Task->Name);
  ReplaceAll(text, "$NrPr$", std::to_string(ctx.BarIndex + 1));
  ReplaceAll(text, "$NrWz$", std::to_string(state.Node + 1));
  const auto number = [&](double v) { return framecalc::kernel::FormatFloatWidth(12, ctx.Options.IloscCyfr, false, v); };
  const TJointForces& f = state.Forces;
  // Fields with bars take the magnitude, those without keep the sign.
  ReplaceAll(text, "$|MMu|$", number(std::fabs(f.MPlane)));
  ReplaceAll(text, "$|TTu|$", number(std::fabs(f.VPlane)));
  ReplaceAll(text, "$|N|$", number(std::fabs(f.N)));
  ReplaceAll(text, "$MMu$", number(f.MPlane));
  ReplaceAll(text, "$TTu$", number(f.VPlane));
  ReplaceAll(text, "$N$", number(f.N));
  ReplaceAll(text, "$obc$", dm::LoadGroupsText(f.Groups, f.SecondGroups));
}

}  // namespace timbdes
