#pragma once
// The number edits of the design form: when the focus leaves one, a text
// that is no number or lies outside the edit's range is answered with the
// kit's format or range message and the edit shows its previous value
// again, so the form's handler only ever reads a valid number.
#include "framecalc/kernel/ui/float_edit.h"

namespace designmodule {

class TDesignFloatEdit : public framecalc::kernel::TFloatEdit {
 public:
  explicit TDesignFloatEdit(QWidget* parent = nullptr);
  // Shows the value and keeps it as the one to go back to.
  void SetValue(double v);
  double Value() const { return value_; }
  // The check of DoExit, callable by tests without moving the focus.
  void CheckText();

 protected:
  void DoExit() override { CheckText(); }

 private:
  double value_ = 0;
};

class TDesignIntEdit : public framecalc::kernel::TIntEdit {
 public:
  explicit TDesignIntEdit(QWidget* parent = nullptr);
  void SetValue(int v);
  int Value() const { return value_; }
  void CheckText();

 protected:
  void DoExit() override { CheckText(); }

 private:
  int value_ = 0;
};

}  // namespace designmodule
