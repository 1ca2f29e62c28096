#pragma once
// The joints' own parts of their report chapters, written after the fields
// every kind shares: "<tr>" of the dowel-type joints and "<wr>" of the
// notch. Each reads what the joint's last check left. No Qt.
#include <string>

#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "designmodule/kernel/rtf_pictures.h"

namespace timbdes {

using designmodule::RtfPictureContext;

struct TJointChapterInput {
  const TJointContext* Context = nullptr;
  const TJointState* State = nullptr;
  RtfPictureContext Pictures;
  int Digits = 3;  // the relations' tolerance and the forces' decimals
};

void WriteDowelChapter(std::string& text, const TPolaczTrzpien& joint, const TJointChapterInput& in);
void WriteNotchChapter(std::string& text, const TPolaczWrab& joint, const TJointChapterInput& in);
void WritePlateChapter(std::string& text, const TPolaczPlytkiKol& joint, const TJointChapterInput& in);

// The base fields, then the kind's own: what the report calls for each end joint.
void WriteJointChapter(std::string& text, TPolacz0& joint, const TJointContext& ctx, TJointState& state,
                       const RtfPictureContext& pictures, int digits);

}  // namespace timbdes
