#pragma once
// The profile list "Lista profili" (template 2002) of the section
// definition window: the profiles of one section with their descriptions;
// lines removed here delete their profiles after OK and a Yes, and the
// chosen line's profile goes back through ListChosenProfile().
#include <cstdint>
#include <functional>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::sections {

class TProfil;

// The profile to select when the list opens, and the one it chose.
TProfil*& ListChosenProfile();

inline constexpr int kItemProfileLines = 130;
inline constexpr int kItemProfileDelete = 131;
inline constexpr int kItemProfileEdit = 134;
inline constexpr int kItemProfileDescription = 113;

// The editor that "&Zmień ..." opens (the catalogue or dimensions dialog of
// the profile); tests put a stand-in here. True after OK.
using ProfileEditor = std::function<bool(QWidget* owner, TProfil& profile)>;
ProfileEditor& ProfileEditorHook();

class TSpisProf : public kernel::TResDialog {
  Q_OBJECT

 public:
  // `owner` is the definition window, named as the sender of message 1127.
  TSpisProf(QWidget* owner, int sectionNo);

  std::vector<int> TabStops;
  int SectionNo;
  bool LinesRemoved = false;

  void DeleteCommand();
  void EditCommand();

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  TProfil* LineProfile(int line) const;
  void ShowDescription(int line);
};

}  // namespace framecalc::sections
