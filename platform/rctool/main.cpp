// Build-time check of a program's resource scripts: parses every script and
// fails when one is malformed, when one string number has two texts, when a
// resource is defined twice, or when a referenced file is missing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/resources.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "check") {
    std::cerr << "usage: rctool check <script.rc>...\n";
    return 2;
  }
  platform::ResourceSet set;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot read\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
      set.AddScript(argv[i], text.str());
    } catch (const platform::ResourceScriptError& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }
  int missing = 0;
  for (const platform::ResourceFile& file : set.FileReferences()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file.ResolvedPath(), ec)) {
      std::cerr << file.Script << ":" << file.Line << ": " << file.Kind << " " << file.Name.ToString() << ": file \""
                << file.Path << "\" not found\n";
      ++missing;
    }
  }
  return missing ? 1 : 0;
}
