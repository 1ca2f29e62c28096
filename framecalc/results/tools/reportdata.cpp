// Build-time writer of the report's texts files and templates: reads a
// UTF-8 source and writes it with CR LF line ends, either in Windows-1250
// or in ASCII; characters the chosen code page lacks become RTF \uN? escapes
// (French accents outside Windows-1250, all of Russian).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/core/cp1250.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: reportdata cp1250|ascii <source> <output>\n";
    return 2;
  }
  const std::string mode = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "reportdata: cannot read " << argv[2] << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = platform::DecodeUtf8(text, pos);
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      out += "\r\n";
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    unsigned char byte = 0;
    if (mode == "cp1250" && platform::UnicodeToCp1250(cp, byte)) {
      out += static_cast<char>(byte);
    } else {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(cp))) + "?";
    }
  }
  std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
  file << out;
  return file ? 0 : 1;
}
