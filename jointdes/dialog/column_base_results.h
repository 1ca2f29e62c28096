#pragma once
// What the results dialogs of the column bases show (kind 7 on template
// 10710, kind 6 on 10610), decided without a window: the text of every
// item and the check lines the template hides until a case shows them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::dialog {

inline constexpr int kTemplateColumnBaseResults = 10710;
inline constexpr int kTemplateColumnBase1985Results = 10610;
inline constexpr int kItemSplitButton = 90;
// Labels 221..229 of kind 7 are written in the small font.
inline bool SmallFontResultItem(int id) { return id >= 221 && id <= 229; }

// The texts in writing order (a later text of an item replaces the earlier
// one) and the items whose visibility the dialog sets, the last word kept.
class BaseResultTexts {
 public:
  void Set(int id, std::string text);
  void Show(int id, bool visible);
  std::optional<std::string> Text(int id) const;
  // Nothing when the dialog leaves the item as its template has it.
  std::optional<bool> Visible(int id) const;
  const std::vector<std::pair<int, std::string>>& Texts() const { return texts_; }
  const std::vector<std::pair<int, bool>>& Visibility() const { return visibility_; }

 private:
  std::vector<std::pair<int, std::string>> texts_;
  std::vector<std::pair<int, bool>> visibility_;
};

// `decimals` is the options' digit count.
BaseResultTexts ColumnBaseResultTexts(const checks::TPolaczPS& c, int decimals);
BaseResultTexts ColumnBase1985ResultTexts(const checks::TPolaczPSo& c, int decimals);

}  // namespace jointdes::dialog
