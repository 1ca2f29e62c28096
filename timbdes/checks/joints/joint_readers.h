#pragma once
// The design record's readers of the joint kinds 1 to 5, a fixed table:
// every kind timbdes knows reads itself, so a stored record of any of them
// reads back.
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "timbdes/model/joint_stream.h"

namespace timbdes {

inline constexpr TJointReaders kJointReaders = [] {
  TJointReaders readers{};
  readers[kJointNails] = &ReadDowelJoint;
  readers[kJointScrews] = &ReadDowelJoint;
  readers[kJointBolts] = &ReadDowelJoint;
  readers[kJointPlates] = &ReadPlateJoint;
  readers[kJointNotch] = &ReadNotchJoint;
  return readers;
}();

}  // namespace timbdes
