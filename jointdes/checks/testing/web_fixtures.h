#pragma once
// A node for the web-connection tests: the end-connection node with the web
// kinds registered, small profile catalogues (L, I, S, U) in a folder of
// their own that the options point at, and upright I sections whose webs
// and flanges can be worked out by hand.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/profile_catalogue.h"
#include "jointdes/checks/testing/end_fixtures.h"

namespace jointdes::checks::testing {

// An I profile h deep (y) with flanges s wide, web g and flanges t thick,
// turned by fi degrees, in a section with its extents set by hand.
inline std::unique_ptr<framecalc::sections::TPrzekroj> ISection(double h, double s, double g, double t,
                                                              double fi = 0) {
  auto section =
      designkernel::testing::FixtureSection(
      {{.shape = 'I', .h = h, .s = s, .g = g, .t = t, .s2 = s, .t2 = t, .tm = t, .tm2 = t, .fi = fi}});
  section->Name = "I " + std::to_string(static_cast<int>(h));
  section->MinX = -s / 2;
  section->MaxX = s / 2;
  section->MinY = -h / 2;
  section->MaxY = h / 2;
  return section;
}

class WebNodeFixture : public EndNodeFixture {
 public:
  WebNodeFixture() {
    RegisterWebConnectionKinds(Kinds);
    // Tests run in parallel processes: the folder is this process's own.
    folder = std::filesystem::temp_directory_path() /
             ("jointdes_web_" + std::to_string(::getpid()) + "_" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    namespace fs = framecalc::sections;
    // Angles: name, b1, b2, t. Blank padding of the names is the catalogue's.
    WriteCatalogue('L', {{"60x60x5", 60, 60, 5},
                {"80x80x8", 80, 80, 8},
                {"  120x120x10 ", 120, 120, 10},
                {"30x30x3", 30, 30, 3},
                {"100x60x8", 100, 60, 8}});
    // Girders: name, h, flange width, web.
    WriteCatalogue('I', {{"240", 240, 106, 8.7, 13.1}, {"260", 260, 113, 9, 14}});
    WriteCatalogue('S', {{"HKS- 300- 1", 300, 300, 10, 16}});
    WriteCatalogue('U', {{"120 p", 120, 55, 7, 9}});
    framecalc::kernel::Parametry2D().FolderProfili = folder.string();
  }
  ~WebNodeFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  struct Entry {
    std::string name;
    double h = 0, s = 0, g = 0, t = 0;
  };
  void WriteCatalogue(char letter, const std::vector<Entry>& entries) {
    std::vector<framecalc::sections::KatRecord> records;
    for (const Entry& e : entries) {
      framecalc::sections::KatRecord r;
      r.Name = e.name;
      r.h = e.h;
      r.s = e.s;
      r.g = e.g;
      r.t = e.t != 0 ? e.t : e.g;
      r.F = 10;
      records.push_back(r);
    }
    framecalc::sections::WriteCatalogueFile(framecalc::sections::CatalogueFilePath(folder, letter, ""), records);
  }

  std::filesystem::path folder;
};

}  // namespace jointdes::checks::testing
