#pragma once
// The joint's report block: the fields every kind shares (the picture of
// the joint, the task, bar and node, the forces at the end and their load
// groups); the kinds fill their own fields after it.
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes {

using designmodule::RtfPictureContext;

// Fills the base fields of `text`, the template block of the joint; the
// picture is the joint's drawing as the kind builds it.
void WriteJointReportBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state,
                          const RtfPictureContext& pictures, std::string& text);

}  // namespace timbdes
