#pragma once
// Converts a report with the word processor, headless, for tests that check
// how a reader other than ours lays out the RTF we write. Every conversion
// gets a profile folder of its own, so tests running side by side do not
// share the word processor's lock.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace platform::testing {

inline bool OfficeInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Writes `rtf` to `folder`/`name`.rtf and converts it to `format` ("fodt",
// "odt", "pdf", …). Returns the converted file, or nothing when the
// conversion failed.
inline std::optional<std::filesystem::path> ConvertWithOffice(const std::filesystem::path& folder,
                                                               const std::string& rtf, const std::string& format,
                                                               const std::string& name = "report") {
  {
    std::ofstream out(folder / (name + ".rtf"), std::ios::binary);
    out << rtf;
    if (!out) return std::nullopt;
  }
  const std::filesystem::path profile = folder / "office-profile";
  const std::string command = "cd '" + folder.string() + "' && soffice -env:UserInstallation=file://" +
                              profile.string() + " --headless --convert-to " + format + " '" + name +
                              ".rtf' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  const std::filesystem::path converted = folder / (name + "." + format);
  if (!std::filesystem::exists(converted)) return std::nullopt;
  return converted;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The raise (pt) of the span whose text is `text` in a flat document the
// word processor wrote ("fodt"), -1000 when it has no such span.
inline double OfficeSpanRaise(const std::string& fodt, const std::string& text) {
  const std::size_t end = fodt.find(">" + text + "</text:span>");
  if (end == std::string::npos) return -1000;
  const std::size_t name = fodt.rfind("text:style-name=\"", end);
  const std::string style = fodt.substr(name + 17, fodt.find('"', name + 17) - name - 17);
  const std::size_t props = fodt.find("<style:text-properties", fodt.find("style:name=\"" + style + "\""));
  const std::string tag = fodt.substr(props, fodt.find("/>", props) - props);
  const auto attribute = [&tag](const std::string& key) {
    const std::size_t at = tag.find(key + "=\"");
    return at == std::string::npos ? std::string() : tag.substr(at + key.size() + 2);
  };
  const std::string position = attribute("style:text-position");
  const std::string size = attribute("fo:font-size");
  if (position.empty() || size.empty()) return 0;
  return std::stod(position) / 100 * std::stod(size);
}

}  // namespace platform::testing
