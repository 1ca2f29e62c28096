// Writes the shipped material library from its text source:
//   matgen <materials.csv> <material_colors.csv> <Mater32.lib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "framecalc/sections/material_csv.h"
#include "framecalc/sections/material_list.h"

namespace {

// Binary mode keeps the bytes, line ends included, as they are in the file. A file that does not
// open throws, which main turns into a message and exit code 1.
std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace framecalc::sections;
  if (argc != 4) {
    std::cerr << "usage: matgen <materials.csv> <material_colors.csv> <Mater32.lib>\n";
    return 2;
  }
  // Both CSV files are read and parsed before SaveToFile runs, so an error in either leaves the
  // output path untouched by this code.
  try {
    TMaterialList list = MaterialListFromCsv(ReadText(argv[1]));
    MaterialColors() = MaterialColorsFromCsv(ReadText(argv[2]));
    return list.SaveToFile(argv[3]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "matgen: " << e.what() << "\n";
    return 1;
  }
}
