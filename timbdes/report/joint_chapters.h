#pragma once
// The joints' own parts of their report chapters, written after the fields
// every kind shares: "<tr>" of the dowel-type joints and "<wr>" of the
// notch. Each reads what the joint's last check left. No Qt.
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"

namespace timbdes {

using designmodule::RtfPictureContext;

struct TJointChapterInput {
  const TJointContext* Context = nullptr;
  const TJointState* State = nullptr;
  RtfPictureContext Pictures;
  int Digits = 3;  // the relations' tolerance and the forces' decimals
};

struct TChapterWriter;
// The dowel chapter's force on the most loaded fastener as the joint's
// last check summed it, "(Fxm ± Fn)² + (Fym ± Fv)²" with Fv the shear
// force's share as the check subtracts it, and its divisor
// " / <shear planes>".
std::string DowelForceRadicand(const TChapterWriter& w, const TPolaczTrzpien& j, const TJointState& state);
std::string DowelForceDivisor(const TChapterWriter& w, const TJointState& state);

void WriteDowelChapter(std::string& text, const TPolaczTrzpien& joint, const TJointChapterInput& in);
void WriteNotchChapter(std::string& text, const TPolaczWrab& joint, const TJointChapterInput& in);
void WritePlateChapter(std::string& text, const TPolaczPlytkiKol& joint, const TJointChapterInput& in);

// The base fields, then the kind's own: what the report calls for each end joint.
void WriteJointChapter(std::string& text, TPolacz0& joint, const TJointContext& ctx, TJointState& state,
                       const RtfPictureContext& pictures, int digits);

}  // namespace timbdes
