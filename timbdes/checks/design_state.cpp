#include "timbdes/checks/design_state.h"

#include <algorithm>

namespace timbdes {

void AddCombinationSetPair(std::vector<TLoadSetPair>& list, const TLoadSetPair& pair) {
  if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
}

void TStatusBarModel::SetStatusText(const std::string& text) {
  Panel1 = text;
  if (Hint.find(text) != std::string::npos) return;
  if (!Hint.empty()) Hint += "\n\r";
  Hint += text;
}

TPageTags SingleSectionPages() {
  TPageTags tags;
  tags.Osiowa = 6;
  tags.Zginanie = 7;
  tags.Scinanie = 8;
  tags.Skrecanie = 9;
  tags.SGU = 10;
  tags.WezelA = 11;
  tags.WezelB = 12;
  return tags;
}

}  // namespace timbdes
