#pragma once
// The display options of the bar result windows, on top of the scale
// dialog: the bar group searched for extremes, the force kind with its side
// rule, and the stress reference level. Each edits ParametryOpcji().
#include "framecalc/results/ui/reaction_options.h"

namespace framecalc::results {

inline constexpr int kTemplateDeformationOptions = 5409;
inline constexpr int kTemplateEnvelopeDeformationOptions = 5408;
inline constexpr int kTemplateForceOptions = 5209;
inline constexpr int kTemplateStressOptions = 5109;

// Adds the bar group (edit 113), checked against the bar count at OK.
class TParamPrzem : public TParamReak {
  Q_OBJECT

 public:
  TParamPrzem(QWidget* owner, int resource = kTemplateDeformationOptions);

 protected:
  void SetupWindow() override;
  void OkCommand() override;
};

// Adds the force kind (radio buttons 120-122) and the side rule (130
// global, 131 local; disabled for moments).
class TParamSil : public TParamPrzem {
  Q_OBJECT

 public:
  TParamSil(QWidget* owner, int resource = kTemplateForceOptions);
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  void ShowKind();
};

// Adds the stress reference level (edit 117, 0.001 to 999).
class TParamNap : public TParamPrzem {
  Q_OBJECT

 public:
  TParamNap(QWidget* owner, int resource = kTemplateStressOptions);

 protected:
  void SetupWindow() override;
  void OkCommand() override;
};

}  // namespace framecalc::results
