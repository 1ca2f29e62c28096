#pragma once
// Test helpers for report pictures: a stub metric of 100 twips a character
// in every font (positions can be worked out by hand), the metafile bytes
// out of a picture text, the records our player reads back from them, and
// the numbers after the picture's control words.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"

namespace concdesold::report::testing {

class StubMeasure final : public platform::TextMeasure {
 public:
  platform::TextMetrics Metrics(const platform::Font& font) const override {
    return {font.height, font.height * 4 / 5, font.height / 5, 100};
  }
  platform::Size Extent(const platform::Font& font, std::string_view utf8) const override {
    std::int32_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++n) (void)platform::DecodeUtf8(utf8, pos);
    return {100 * n, font.height};
  }
};

inline const StubMeasure& Stub() {
  static const StubMeasure stub;
  return stub;
}

// The metafile out of the first picture text of `text`.
inline std::string PictureBytes(const std::string& text) {
  const std::size_t head = text.find("{\\pict");
  if (head == std::string::npos) return {};
  const std::size_t start = text.find("\r\n", head) + 2;
  std::string bytes;
  int high = -1;
  for (std::size_t i = start; i < text.size() && text[i] != '}'; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') continue;
    const int v = c <= '9' ? c - '0' : c - 'A' + 10;
    if (high < 0) {
      high = v;
    } else {
      bytes += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  return bytes;
}

inline std::vector<platform::DcRecord> PlayedRecords(const std::string& text, bool* played = nullptr) {
  platform::RecordingDc rec(Stub());
  const bool ok = platform::PlayWmf(PictureBytes(text), rec);
  if (played != nullptr) *played = ok;
  return rec.Records();
}

// The texts drawn, as cp1250 bytes.
inline std::vector<std::string> DrawnTexts(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& r : PlayedRecords(text))
    if (r.call == platform::DcCall::TextOut) out.push_back(platform::Utf8ToCp1250(r.text));
  return out;
}

// The integer after a control word ("picwgoal"); -1 when there is none.
inline long ControlNumber(const std::string& text, const std::string& word) {
  const std::size_t at = text.find("\\" + word);
  if (at == std::string::npos) return -1;
  return std::stol(text.substr(at + word.size() + 1));
}

// The window extent record of the metafile (function 0x020C): (cx, cy).
inline platform::Size WindowExtent(const std::string& bytes, int* index = nullptr) {
  std::size_t pos = 18;
  int n = 0;
  auto word = [&bytes](std::size_t p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[p]) |
                                      static_cast<unsigned char>(bytes[p + 1]) << 8);
  };
  while (pos + 6 <= bytes.size()) {
    const std::uint32_t size = word(pos) | static_cast<std::uint32_t>(word(pos + 2)) << 16;
    const std::uint16_t fn = word(pos + 4);
    if (fn == 0x020C) {
      if (index != nullptr) *index = n;
      return {static_cast<std::int16_t>(word(pos + 8)), static_cast<std::int16_t>(word(pos + 6))};
    }
    if (size < 3) break;
    pos += size * 2;
    ++n;
  }
  return {-1, -1};
}

}  // namespace concdesold::report::testing
