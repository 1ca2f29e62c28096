#pragma once
// The material list that pops up with its bottom edge on a control of a
// section or result window (it opens upwards). One click or Enter picks a
// material; the choice lands in SelectedMaterialNumber and -Name.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::sections {

inline constexpr int kItemMaterialList = 130;
inline constexpr std::uint16_t kTextAllMaterials = 39;  // "Wszystkie"

struct MaterialChoice {
  std::int32_t SelectedMaterialNumber = 0;  // 0: all materials
  std::string SelectedMaterialName;
};
MaterialChoice& MaterialListChoice();

// The lines of the list: mark, tab, number, tab, name; each with its
// material number; the line to select (-1 for none).
struct MaterialListLines {
  std::vector<std::string> Lines;
  std::vector<std::int32_t> Numbers;
  int Selected = -1;
};
MaterialListLines BuildMaterialListLines(bool withAll, bool onlyUsed, std::int32_t selectedNumber);
// Whether a section of the task uses the material.
bool MaterialUsedBySections(const void* material);
// The list's height: n lines, or the whole lines that fit into `space`.
int MaterialListHeight(int lines, int lineHeight, int space);
// The tab stops 8, 24, 96 dialog units scaled for the screen's pixels per inch.
std::vector<int> MaterialListTabStops(int pixelsPerInch);

class TListaMater : public kernel::TResDialog {
  Q_OBJECT

 public:
  TListaMater(QWidget* owner, int listLeft, int listWidth, int listBottom, bool withAll, bool onlyUsed);

  std::vector<int> TabStops;
  std::int32_t ListLeft, ListWidth, ListBottom;
  bool WithAll, OnlyUsed;
  bool Clicked = false;

  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace framecalc::sections
