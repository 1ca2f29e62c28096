#pragma once
// The windows of check panels 5 to 9 of the 1984-code design dialog over
// the presenters of the panels folder: capacity, stirrups, oblique
// sections, cracks and deflections. Their controls are laid out here in
// dialog units on the panels' titled frames.
#include <string>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/dialog/ui/dialog_zelbet84.h"

namespace concdesold {

class TPrzekUkos;

// The panel window of an index 5 to 10, else null.
TDialogWew84* MakeCheckPanel84(TDialogZelbet& host, int index);

// Fills a panel's report block by the panel's index (the section writers
// of the 1984 report); nothing for a panel without a block.
void FillPanelBlock84(TDialogZelbet& dialog, int index, std::string& block);

class TDialogWew5 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew5(TDialogZelbet& host);
  std::string PageLabel() override;
  bool IsApplicable() override;
  void FillText(std::string& text) override { FillPanelBlock84(Dialog(), 5, text); }
  // The capacity check of the section at the cursor (the report's).
  bool Check();

 protected:
  void RefreshPage() override;
};

class TDialogWew6 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew6(TDialogZelbet& host);
  std::string PageLabel() override { return "6"; }
  bool IsApplicable() override;
  void FillText(std::string& text) override { FillPanelBlock84(Dialog(), 6, text); }
  void ItemCommand(int id, int notifyCode) override;
  rcdesign::TStrefa* CurrentZone() const { return zone_; }

 protected:
  void SetupWindow() override;
  void RefreshPage() override;

 private:
  rcdesign::TStrefa* zone_ = nullptr;
  bool required_ = false;
};

class TDialogWew7 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew7(TDialogZelbet& host);
  std::string PageLabel() override;
  bool IsApplicable() override;
  void FillText(std::string& text) override;
  void ItemCommand(int id, int notifyCode) override;
  const TPrzekUkos* CurrentSection() const { return current_; }
  const TPrzekUkos* ObliqueSectionShown() const override { return current_; }

 protected:
  void SetupWindow() override;
  void RefreshPage() override;

 private:
  TPrzekUkos* current_ = nullptr;
  QWidget* edgeLabel_ = nullptr;
};

class TDialogWew8 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew8(TDialogZelbet& host);
  std::string PageLabel() override { return "8"; }
  bool IsApplicable() override;
  void FillText(std::string& text) override;
  void ItemCommand(int id, int notifyCode) override;
  const CrackRecord& Crack() const { return crack_; }

 protected:
  void SetupWindow() override;
  void RefreshPage() override;

 private:
  CrackRecord crack_;
};

class TDialogWew9 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew9(TDialogZelbet& host);
  std::string PageLabel() override;
  bool IsApplicable() override;
  void FillText(std::string& text) override { FillPanelBlock84(Dialog(), 9, text); }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void RefreshPage() override;
};

}  // namespace concdesold
