// Build-time check of a program's resource scripts: parses every script and
// fails when one is malformed or one string number has two texts.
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
  return 0;
}
