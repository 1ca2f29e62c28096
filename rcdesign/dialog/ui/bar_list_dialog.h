#pragma once
// The list of the bar groups, edge by edge: the selected groups' diameter,
// cover, place on the edge, start and end along the member and bends
// edited at once; groups deleted. Its selection follows the section's.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"
#include "rcdesign/dialog/bar_list.h"
#include "rcdesign/dialog/ui/view_host.h"

namespace rcdesign {

inline constexpr int kTemplateListaWkl = 8310;

class TListaWkl : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  // `host`: the section and the record; `rebuild` rebuilds the section's
  // bars and repaints its window; `bendAngle` (degrees) and `bentCover`
  // (mm) are the options for new bends.
  TListaWkl(QWidget* owner, ZelbetViewHost& host, bool round, std::function<void()> rebuild, double& bendAngle,
            double bentCover, bool& changed);

  // The yes/no questions and the stop boxes (tests play them).
  std::function<bool(std::uint16_t caption, std::uint16_t text)> Question;
  std::function<void(std::uint16_t caption, std::uint16_t text)> Stop;
  // The list's selection to be shown in the section window.
  std::function<void()> SelectionShown;
  // A typed cover counts below this (mm; see ListCoverAccepted).
  double CoverBelowMm = kListCoverBelowMm;

  void ItemCommand(int id, int notifyCode) override;
  void FillList(int index);
  void RefreshEditRow();
  std::vector<TPretGlb*> SelectedGroups() const;
  // An edit's value taken as when the user leaves it.
  void EditValue(int id, const std::string& text);

 protected:
  void SetupWindow() override;

 private:
  bool Ask(std::uint16_t caption, std::uint16_t text);
  void Tell(std::uint16_t caption, std::uint16_t text);
  void Changed();
  // The focus goes back to `item` after a collision is reported.
  void CollisionTest(int item);
  void SelectionFromList();
  void Delete();

  ZelbetViewHost& host_;
  bool round_;
  std::function<void()> rebuild_;
  double& bendAngle_;
  double bentCover_;
  bool& changed_;
  std::map<int, std::string> entered_;
};

}  // namespace rcdesign
