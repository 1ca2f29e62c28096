/*
 * Finds a construction type by its id and splits a text at its bars, both by a plain scan from the
 * front.
 */
#include "loadcat/wind/ui/construction_types.h"

namespace loadcat::wind {

const TKonstrukcja* FindType(const std::vector<TKonstrukcja>& types, int id) {
  // The first match wins, and the pointer is valid only while the vector is unchanged.
  for (const TKonstrukcja& t : types)
    if (t.ID == id) return &t;
  return nullptr;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::string::size_type start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    // Empty parts are kept: "a||b" gives three items and "a|" gives two.
    items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

}  // namespace loadcat::wind
