/*
 * Holds the one generator text of the process and keeps it within its character limit. Setting and
 * appending both go through AppendBounded, which returns whether anything was dropped; showing the
 * warning is a separate call left to the caller.
 */
#include "framecalc/model/generator_text.h"

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/core/cp1250.h"

namespace framecalc::model {
namespace {

// Text shown when a generator text was cut; the source name follows it.
constexpr std::uint16_t kTextGeneratorTextCut = 60402;

std::string& Text() {
  static std::string text;
  return text;
}

}  // namespace

std::size_t GeneratorTextChars(std::string_view utf8) {
  std::size_t count = 0;
  // DecodeUtf8 moves pos past one character, so the count is of code points and not bytes.
  for (std::size_t pos = 0; pos < utf8.size(); ++count) platform::DecodeUtf8(utf8, pos);
  return count;
}

// With 2990 characters present and 20 more offered, 9 are appended and the result is true.
bool AppendBounded(std::string& text, std::string_view more) {
  std::size_t room = kGeneratorTextMaxChars;
  const std::size_t have = GeneratorTextChars(text);
  if (have >= room) {
    if (have > room) {
      // Already over the bound (built elsewhere): cut it back first.
      std::string kept;
      // The recursion goes one level deep, because kept starts empty and so has room.
      AppendBounded(kept, text);
      text = std::move(kept);
    }
    return !more.empty();
  }
  room -= have;
  std::size_t pos = 0;
  while (pos < more.size() && room > 0) {
    platform::DecodeUtf8(more, pos);
    --room;
  }
  text.append(more.substr(0, pos));
  return pos < more.size();
}

const std::string& GeneratorText() { return Text(); }

bool SetGeneratorText(std::string_view text) {
  Text().clear();
  return AppendBounded(Text(), text);
}

bool AppendGeneratorText(std::string_view text) { return AppendBounded(Text(), text); }

void ClearGeneratorText() { Text().clear(); }

void ReportGeneratorTextCut(const std::string& source) {
  kernel::AppMessageBox(kernel::ResText(kTextGeneratorTextCut) + source, kernel::kMbOk | kernel::kMbIconWarning);
}

}  // namespace framecalc::model
