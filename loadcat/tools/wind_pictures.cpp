// Writes the pictures of the roof-covering type ("WMF_1" to "WMF_3") into
// the given folder as wmf_1.wmf to wmf_3.wmf: the files that
// loadcat/wind/res/pictures keeps.
#include <cstdio>
#include <fstream>
#include <string>

#include "loadcat/wind/covering_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wind_pictures <folder>\n");
    return 2;
  }
  for (int kind = 1; kind <= 3; ++kind) {
    const std::string path = std::string(argv[1]) + "/wmf_" + std::to_string(kind) + ".wmf";
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = loadcat::wind::CoveringPicture(kind);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
