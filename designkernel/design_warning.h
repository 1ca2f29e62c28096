#pragma once
// The slenderness warnings of a design calculation are shown at most once
// per designed element. The shell names the element it starts designing;
// the first warning for it shows its box, later ones stay silent until the
// next element.
#include <string>

namespace designkernel {

class DesignWarningGate {
 public:
  // A new element is being designed: its first warning will be shown.
  void BeginElement(int element) {
    designed_ = element;
    warned_ = kNone;
  }
  // True once per element: the caller shows its box.
  bool Pass() {
    if (warned_ == designed_) return false;
    warned_ = designed_;
    return true;
  }
  int DesignedElement() const { return designed_; }

 private:
  static constexpr int kNone = -1;
  int designed_ = 0;
  int warned_ = kNone;
};


// The two slenderness warnings.
inline constexpr const char* kWallSlendernessText = "Zbyt duża smukłość ścianki !";
inline constexpr const char* kMemberSlendernessText = "Zbyt duża smukłość pręta.";
inline constexpr const char* kMemberSlendernessCaption = "Wymiarowanie";

// "Zbyt duża smukłość ścianki !" in the application's message box (error
// icon, the application title as caption), when the gate lets it through.
void WarnWallSlenderness(DesignWarningGate& warnings);
// "Zbyt duża smukłość pręta." in a box captioned "Wymiarowanie" with the
// warning icon, when the gate lets it through.
void WarnMemberSlenderness(DesignWarningGate& warnings);
// The same through the program-wide gate.

}  // namespace designkernel
