#pragma once
// The windows of check panels 0, 1, 3 and 4 of the 1984-code design
// dialog over the presenters of the panels folder: section and materials,
// loads out of the frame's plane, buckling lengths and eccentricities.
#include "concdesold/dialog/ui/dialog_zelbet84.h"

namespace concdesold {

// The panel window of an index: the panels built so far, else null (the
// dialog then shows the titled frame).
TDialogWew84* MakePanel84(TDialogZelbet& host, int index);

class TDialogWew0 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew0(TDialogZelbet& host) : TDialogWew84(host, 0) {}
  std::string PageLabel() override { return "0"; }

 protected:
  void RefreshPage() override;
};

class TDialogWew1 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew1(TDialogZelbet& host) : TDialogWew84(host, 1) {}
  std::string PageLabel() override { return "1"; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void RefreshPage() override;
};

class TDialogWew3 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew3(TDialogZelbet& host) : TDialogWew84(host, 3) {}
  std::string PageLabel() override { return "3"; }
  void ItemCommand(int id, int notifyCode) override;
  // Radio 250 (the code's method) or 251 (mechanics): the buckling item
  // requested from framecalc; false when it gave nothing.
  bool SwitchMethod(int method);
  // Replaces the error box in tests.
  std::function<void(const std::string& text)> ShowError;

 protected:
  void RefreshPage() override;

 private:
  void OutOfPlaneCoefficient();
};

class TDialogWew4 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew4(TDialogZelbet& host) : TDialogWew84(host, 4) {}
  std::string PageLabel() override { return "4"; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void RefreshPage() override;
};

}  // namespace concdesold

namespace concdesold {

// Panel 2: the main reinforcement at the cursor.
class TDialogWew2 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew2(TDialogZelbet& host) : TDialogWew84(host, 2) {}
  std::string PageLabel() override;
  void ItemCommand(int id, int notifyCode) override;
  // Modifier keys read at a click (the keyboard's, unless a test sets them).
  std::function<Qt::KeyboardModifiers()> Modifiers;

 protected:
  void SetupWindow() override;
  void RefreshPage() override;

 private:
  double Diameter() const;
  void Refused();
  void Design();
  void Check();
  void DiameterChanged();
  void CoverEdited();
  void Bend(int side);
  void Curtail(int side);
  void Delete();
  void BarsChangedHere();
  Qt::KeyboardModifiers Keys() const;
  std::string checkText_;
};

}  // namespace concdesold
