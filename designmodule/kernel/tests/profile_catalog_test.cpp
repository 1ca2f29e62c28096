/*
 * Checks how a profile catalogue is found and read, and that its records lead to usable profiles.
 * A file name is built from the kind letter, the production and two variant flags; the file yields
 * records, and each one is applied to a new profile of that kind, whose properties and outline are
 * then examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "designmodule/kernel/profile_catalog.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/test_paths.h"

namespace designmodule {
namespace {

class KernelProfileCatalog : public testing::ProfileTest {};

TEST_F(KernelProfileCatalog, FileNames) {
  struct Case {
    char letter;
    std::uint8_t production;
    bool castellated, raised;
    const char* name;
  };
  // The variant letters follow the kind letter, a for castellated before p for raised, and a tilde
  // marks cold-formed sections.
  const Case cases[] = {
      {'I', kProductionRolled, false, false, "/k/I.kat"},
      {'I', kProductionRolled, true, false, "/k/Ia.kat"},
      {'I', kProductionRolled, true, true, "/k/Iap.kat"},
      {'I', kProductionRolled, false, true, "/k/Ip.kat"},
      {'U', kProductionColdFormed, false, false, "/k/U~.kat"},
      {'U', kProductionRolled, true, true, "/k/U.kat"},  // only a rolled I has the variants
      {'K', kProductionColdFormed, false, false, "/k/K~.kat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CatalogFileName("/k/", c.letter, c.production, c.castellated, c.raised).string(), c.name);
  }
  // A folder without a closing slash gives the same kind of path.
  EXPECT_EQ(CatalogFileName("/k", 'T', kProductionRolled, false, false).string(), "/k/T.kat");
}

TEST_F(KernelProfileCatalog, MissingFileIsAReadError) {
  EXPECT_THROW(ReadCatalogFile("/nonexistent/I.kat"), platform::StreamError);
}

// Every catalogue a kind can name for the productions that have a catalogue
// page ships with the suite, and its records give usable profiles.
TEST_F(KernelProfileCatalog, EveryNameTheKernelBuildsShips) {
  const std::string folder = platform::testing::TestPath("CATALOGUE_DIR");
  ASSERT_FALSE(folder.empty());
  struct Entry {
    char letter;
    std::uint8_t production;
    bool castellated, raised;
  };
  std::vector<Entry> entries;
  for (char letter : std::string("ISRTUZLH")) entries.push_back({letter, kProductionRolled, false, false});
  for (char letter : std::string("KUZLH")) entries.push_back({letter, kProductionColdFormed, false, false});
  entries.push_back({'I', kProductionRolled, true, false});
  entries.push_back({'I', kProductionRolled, true, true});
  entries.push_back({'I', kProductionRolled, false, true});
  for (const Entry& e : entries) {
    const auto path = CatalogFileName(folder, e.letter, e.production, e.castellated, e.raised);
    const std::vector<TCatalogRecord> records = ReadCatalogFile(path);
    // An empty catalogue has to stop the test, because the loop over its records would otherwise
    // pass without checking anything.
    ASSERT_FALSE(records.empty()) << path;
    for (const TCatalogRecord& record : records) {
      auto p = ProfilClassOf(e.letter);
      // ProfilClassOf is given the letter only, so the production is set here, before the record
      // is applied.
      p->Production = e.production;
      p->SetFromCatalog(record);
      const std::string what = path.filename().string() + " " + CatalogRecordName(record);
      EXPECT_GT(p->Area, 0) << what;
      EXPECT_GT(p->Height, 0) << what;
      // Checked in both directions: a plain catalogue with castellated records fails just as a
      // castellated one without them does.
      EXPECT_EQ(p->Castellation > 0, e.castellated) << what;
      EXPECT_EQ(p->Raise > 0, e.raised) << what;
      // Must run before the torsion values and the flag are read, as it is the step that works
      // them out.
      p->CalcThinWalledProperties();
      EXPECT_TRUE(p->ThinWalledComputable) << what;
      EXPECT_TRUE(std::isfinite(p->Torsion) && std::isfinite(p->PolarRadius)) << what;
      // The tube has the shortest outline among these kinds, with five points.
      EXPECT_GE(p->GetOutline().Points.size(), 5u) << what;
    }
  }
}

}  // namespace
}  // namespace designmodule
