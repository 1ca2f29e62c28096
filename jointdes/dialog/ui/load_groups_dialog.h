#pragma once
// Section forces and active load groups (TDialogGrupObc, template 10010):
// the forces of the current connection worked out from the active load
// groups, which the user toggles or takes from the extreme combinations at
// the connection's station, or given by hand.
#include <array>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/dialog/load_group_rules.h"

namespace jointdes {

class TDialogGL;
class TPolacz0;

inline constexpr int kLoadGroupsTemplate = 10010;
inline constexpr std::uint16_t kTextStationPrefix = 960;
inline constexpr int kItemWorkedOut = 101;
inline constexpr int kItemGivenByHand = 102;
inline constexpr int kItemFirstGroupButton = 501;
inline constexpr int kItemCheckExtremes = 350;

class TDialogGrupObc : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogGrupObc(QWidget* owner, TDialogGL& main, TPolacz0& connection);

  // The sets this dialog edits in place: those of the bar data (set 1, set 2).
  LoadGroupSets Sets() const;
  const CombinationStation& Station() const { return station_; }
  double Position() const { return x_; }

  void ItemCommand(int id, int notifyCode) override;
  // The check of the connection under the seven extreme combinations.
  void CheckExtremes();

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void ShowGroups();
  void EnableParts();
  void EnableRange(int first, int last, bool enable);
  void StoreSets(const LoadGroupSets& sets);

  TDialogGL& main_;
  TPolacz0& connection_;
  double x_ = 0;
  CombinationStation station_;
  std::vector<char> defined_;
};

}  // namespace jointdes
