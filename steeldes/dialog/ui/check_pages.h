#pragma once
// The check pages of the steel design dialog. Each page is a child dialog on
// its own template; its place in the page table gives its title, label,
// check, applicability and neighbours.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "designpages/ui/dialog_wew.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/member_record.h"

namespace steeldes {

class TDialogStal;

// Item of a page's title text.
inline constexpr int kItemPageTitle = 100;


class TDialogWewStal : public designpages::TDialogWew {
  Q_OBJECT

 public:
  TDialogWewStal(TDialogStal& dialog, int n);
  // On a template of its own choice (pages 7 and 9 have two).
  TDialogWewStal(TDialogStal& dialog, int n, int resource);

  int Number() const { return n_; }
  CheckFunction Check() const;
  TDialogStal& Dialog() const { return dialog_; }

  std::string PageLabel() override;
  void FillText(std::string& text) override;
  bool IsApplicable() override;
  std::unique_ptr<designpages::TDialogWew> PrevPage() override;
  std::unique_ptr<designpages::TDialogWew> NextPage() override;
  bool HasCheck() const override;

 protected:
  void RefreshPage() override;
  // A check box that stores its state in a byte of the member record; the
  // member is evaluated again.
  void OnRecordCheckBox(int id, std::uint8_t MemberRecord::*field);
  // An edit that `apply` reads (at most `length` characters) into the
  // record when it loses the focus; evaluated again when the record changed.
  void OnRecordEdit(int id, std::size_t length, std::function<bool(MemberRecord&, std::string_view)> apply);

 private:
  TDialogStal& dialog_;
  int n_;
};

// The smallest axial force along the member [kN] (the point's when the
// member has no results), as page 9 and its document block read it.
double MemberMinN(const CheckData& data);

// The page's template: 7170 and 7190 for pages 7 and 9, 7125 (battens) or
// 7126 (lacing) for page 16 by the member's connectors.
int PageResource(int n, std::uint8_t connectorKind);

}  // namespace steeldes
