#pragma once
// Tests of the report pictures: a fixed-width metric (every character half
// as wide as the font is high) and the picture group read back into its
// metafile bytes and drawing calls.
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "timbdesold/report/formula_pictures.h"

namespace timbdesold::report::testing {

class FixedWidthMeasure final : public platform::TextMeasure {
 public:
  platform::TextMetrics Metrics(const platform::Font& font) const override {
    return {font.height, font.height * 3 / 4, font.height / 4, font.height / 2};
  }
  platform::Size Extent(const platform::Font& font, std::string_view utf8) const override {
    const auto chars = static_cast<std::int32_t>(platform::Utf8ToCp1250(utf8).size());
    return {chars * font.height / 2, font.height};
  }
};

inline const platform::TextMeasure& FixedWidth() {
  static const FixedWidthMeasure measure;
  return measure;
}

inline PictureContext StubContext(int digits = 3) { return {&FixedWidth(), digits}; }

// The hex digits of a picture group back to bytes.
inline std::string PictureBytes(const std::string& group) {
  std::string bytes;
  const std::size_t head = group.find(" \r\n");
  if (head == std::string::npos) return bytes;
  for (std::size_t i = head + 3; i + 1 < group.size() && group[i] != '}';) {
    if (group[i] == '\r' || group[i] == '\n') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(group.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

// The number after a control word of the group's head; -1 without it.
inline long PictureWord(const std::string& group, const std::string& word) {
  std::smatch m;
  if (!std::regex_search(group, m, std::regex("\\\\" + word + "(-?[0-9]+)"))) return -1;
  return std::stol(m[1]);
}

inline std::vector<platform::DcRecord> Played(const std::string& group) {
  platform::RecordingDc dc;
  platform::PlayWmf(PictureBytes(group), dc);
  return dc.Drawings();
}

inline std::vector<std::string> Texts(const std::string& group) {
  std::vector<std::string> texts;
  for (const auto& r : Played(group))
    if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
  return texts;
}

// The function of the metafile's first record.
inline std::uint16_t FirstRecord(const std::string& bytes) {
  if (bytes.size() < 24) return 0xFFFF;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[22]) |
                                    (static_cast<unsigned char>(bytes[23]) << 8));
}

}  // namespace timbdesold::report::testing
