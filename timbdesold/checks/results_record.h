#pragma once
// The results record of the member checks (the fields filled before the
// checks run) and the warning number that the checks and joints share.
namespace framecalc::sections {
class TDrewno81Mat;
}

namespace timbdesold {

struct TWynikiDrewna {
  bool AxesAligned = false;  // the principal axes are the first profile's own
  const framecalc::sections::TDrewno81Mat* Material = nullptr;  // the governing (weakest) timber
  bool SingleRect = false;   // one rectangular profile
  bool SingleRound = false;  // one round profile
};

// The design dialog's results record, which the joint rules read.
TWynikiDrewna& CurrentResults();

// Warning numbers (the dialog shows text 980 + number).
inline constexpr int kWarningHoleOutsideSection = 1;
inline constexpr int kWarningJointNotAvailable = 13;

// The first warning of a computation; 0 none.
int& DesignWarning();
// Sets the warning only while none stands.
void SetDesignWarning(int number);

// Back to the start state (for tests).
void ResetCheckState();

}  // namespace timbdesold
