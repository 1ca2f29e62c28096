/*
 * Checks how cross-sections are written to and read from .kvs files, memory records, DDE blocks
 * and clipboard payloads. A second writer, built here from the record tables, produces files of
 * any version, and the program's bytes and readers are compared against it. The fixture supplies
 * materials, sample sections, a temporary folder and a captured message box. The material list,
 * the section table and the stream version are shared process state, so tests plant an odd stream
 * version before a call and check that it is back afterwards. Damaged input is tried on a filled
 * table to see what survives a refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/real48.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::sections {
namespace {

using platform::Bytes;

constexpr std::uint16_t kCurrent = kernel::kProgramVersionWord;

// One captured message box. Tests look at the text and flags, and at how many boxes were shown, so
// a failure that reports twice is noticed too.
struct Box {
  std::string text;
  unsigned flags;
};

// A value as a six-byte real gives it back.
double R48(double v) { return platform::Real48ToDouble(platform::DoubleToReal48(v)); }

// The file layouts of every version, written here from the record tables
// alone, so that the program's writer and reader are checked against them.
void OldProfileRecord(platform::BufferWriter& w, const TProfil& p, std::uint16_t v) {
  w.I16(static_cast<std::int16_t>(2000 + ShapeNumber(p.FKsztalt)));
  w.U8(static_cast<std::uint8_t>(p.FKsztalt));
  w.ShortString(p.FNazwa, 14);
  // The record holds no field tags or lengths, so the version alone tells a reader which fields
  // are present. A wrong threshold here shifts every field behind it.
  if (v >= 380) w.U8(p.FRodzaj);
  w.U16(p.FMaterial->FIDMater16);
  w.ShortString(p.FMaterial->FNazwa, 20);
  for (double x : {p.Fh, p.Fs, p.Fg, p.Ft}) w.Real48(x);
  if (v >= 215) w.Real48(p.Fr);
  if (v >= 380) {
    w.Real48(p.Fr1);
    w.Real48(p.Fc);
  }
  for (double x : {p.Fvx, p.Fvy, p.Fex, p.Fey, p.FPole, p.FJx, p.FJy, p.FDxy, p.Fi1, p.Fx, p.Fy, p.Ffi}) w.Real48(x);
  w.U8(p.FSymetria ? 1 : 0);
  w.U8(p.FMilimetry);
  if (v >= 700) {
    for (double x : {p.Fho, p.Fa, p.Fe, p.FKat116, p.FKat122, p.FKat128, p.FKat134, p.FPole2}) w.Real48(x);
  }
  if ((p.FKsztalt == 'I' || p.FKsztalt == 'S') && v >= 120) {
    w.Real48(p.Fs2);
    w.Real48(p.Ft2);
  }
}

void OldSectionRecord(platform::BufferWriter& w, const TPrzekroj& s, std::uint16_t v) {
  w.I16(3000);
  if (v >= 200) w.U8(s.Kind);
  w.ShortString(s.Name, 20);
  w.U16(s.Material->FIDMater16);
  w.ShortString(s.Material->FNazwa, 20);
  for (double x : {s.MinX, s.MaxX, s.MaxY, s.MinY}) w.Real48(x);
  // Four words introduce a list: the marker 50, the count, then 2 and 2. The profile list gets all
  // four even when it is empty, whereas an empty weld list below shrinks to a single 0 word.
  w.I16(50);
  w.I16(static_cast<std::int16_t>(s.Profiles.size()));
  w.I16(2);
  w.I16(2);
  for (const auto& p : s.Profiles) OldProfileRecord(w, *p, v);
  // Before version 350 the record ends with its profiles. Not even the 0 marker for "no welds" may
  // be written, or the next section's id would be read from the wrong place.
  if (v < 350) return;
  if (s.Welds.empty()) {
    w.I16(0);
    return;
  }
  w.I16(50);
  w.I16(static_cast<std::int16_t>(s.Welds.size()));
  w.I16(2);
  w.I16(2);
  for (const auto& weld : s.Welds) {
    w.I16(3100);
    w.Real48(weld->X);
    w.Real48(weld->Y);
    for (std::int16_t j : weld->Joined) w.I16(j);
  }
}

// The file is a version word, one count byte and then the records back to back, so the first
// record starts at offset 3. Tests that damage a chosen byte count from there.
Bytes OldKvsFile(const std::vector<const TPrzekroj*>& sections, std::uint16_t v) {
  platform::BufferWriter w;
  w.U16(v);
  w.U8(static_cast<std::uint8_t>(sections.size()));
  for (const TPrzekroj* s : sections) OldSectionRecord(w, *s, v);
  return w.Take();
}

// Tests also use the memory record as a section's fingerprint. It holds reals as full doubles, so
// it shows differences that the six-byte reals of a file record would round away.
Bytes MemRecord(const TPrzekroj& s) {
  platform::BufferWriter w;
  WriteSectionToMemStream(s, w);
  return w.Take();
}

Bytes FileRecord(const TPrzekroj& s) {
  platform::BufferWriter w;
  WriteSectionToFile(s, w);
  return w.Take();
}

// Reads a word with the low byte first: bytes B8 0B give 0x0BB8, which is 3000. Both b[at] and
// b[at + 1] must exist, since no length is checked.
std::uint16_t Word(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// Gives every test its own folder, a list of captured boxes and three known materials. The sample
// sections point at materials owned by MaterialList(), so they are usable only while that list
// keeps them.
class SectionRecords : public ::testing::Test {
 protected:
  // These are the texts the tests compare with: the start of the file error box, the default set's
  // name, and the refusal of a sections block that is too long.
  static void SetUpTestSuite() {
    const std::pair<int, const char*> texts[] = {
        {4, "Błąd w zbiorze: "},
        {10, "nowe"},
        {9010, "Przekroje nie mieszczą się w bloku wymiany danych (najwyżej 65535 bajtów): "}};
    kernel::testing::ExpectProgramTexts(texts);
  }

  void SetUp() override {
    // The folder ends with a slash because the default set's name is expected to be the folder, a
    // slash and "nowe". The previous provider is kept so that TearDown can put it back.
    oldFolder_ = kernel::SetWorkingFolderProvider([this] { return dir_.Path().string() + "/"; });
    // Answers each box with OK at once, so a failing load or save does not wait for a user, and
    // records what would have been shown.
    oldPresenter_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned f) {
      boxes_.push_back({text, f});
      return kernel::kIdOk;
    });
    // 18G2 and the timber have two different numbers, for example 9 and 109. File records carry
    // the second and memory records the first, so code that mixes them up fails to find the
    // material. St3SY has 2 for both and cannot show such a mix-up.
    st3_ = AddMaterial(std::make_unique<TStalMat>(), 2, 2, "St3SY");
    g18_ = AddMaterial(std::make_unique<TStalMat>(), 9, 109, "18G2");
    timber_ = AddMaterial(std::make_unique<TDrewnoMat>(), 40, 140, "Drewno C30");
  }

  // Both hooks capture this fixture. They must be taken out before it is destroyed, or a later box
  // or folder query would call into a dead object.
  void TearDown() override {
    kernel::SetMessageBoxPresenter(oldPresenter_);
    kernel::SetWorkingFolderProvider(oldFolder_);
  }

  // Hands the material to the list and returns a plain pointer to it. The list stays the owner;
  // the pointer is fetched from its last entry because m is empty after the move.
  static TMaterial* AddMaterial(std::unique_ptr<TMaterial> m, std::uint16_t numer, std::uint16_t id16,
                                const std::string& name) {
    m->FNumer = numer;
    m->FIDMater16 = id16;
    m->FNazwa = name;
    m->FE = 205000;
    MaterialList().Add(std::move(m));
    return MaterialList().GetMaterial(MaterialList().Count() - 1);
  }

  // Builds the shape as user defined from the given dimensions whatever the kind, and sets the
  // wanted kind afterwards. A "rolled" sample thus has exactly the sizes written in the test.
  static std::unique_ptr<TProfil> Profile(char letter, std::uint8_t kind, ProfileDimensions d, TMaterial* m,
                                          double x, double y, double fi = 0) {
    auto p = BuildProfile(letter, kUserDefined, d);
    EXPECT_NE(p, nullptr) << letter;
    p->FRodzaj = kind;
    p->FMaterial = m;
    p->Fx = x;
    p->Fy = y;
    p->Ffi = fi;
    return p;
  }

  // A welded I of a rolled-like profile and a cover plate of another steel,
  // with two welds; a pair of channels; a timber section without profiles.
  std::unique_ptr<TPrzekroj> Welded() {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = 0;
    s->Name = "Dwuteownik z blachą";
    s->Material = st3_;
    auto i = Profile('I', kRolled, {.h = 200, .s = 100, .g = 6, .t = 9, .s2 = 120, .t2 = 11, .r = 8}, st3_, 0, -5);
    // The leading "*" deliberately disagrees with the kind kRolled. A file from version 380 on
    // gives kRolled from its kind byte, while an older one gives kUserDefined from the name, so
    // the result shows which source the reader used.
    i->FNazwa = "*I 200";
    // Non-default values, so that a reader that drops them is noticed. Files before version 700 do
    // not hold them, and there 0 and the area FPole are expected instead.
    i->FKat116 = 3.5;
    i->FPole2 = 30.25;
    s->Profiles.push_back(std::move(i));
    s->Profiles.push_back(Profile('B', kUserDefined, {.h = 10, .s = 160}, g18_, 0, 100, 0));
    // Extents written by hand to fit the parts: the plate is 160 wide, giving ±80, and 10 high at
    // y = 100, giving 105 at the top; -105 lies half of the I's 200 below its position of -5.
    s->MinX = -80;
    s->MaxX = 80;
    s->MaxY = 105;
    s->MinY = -105;
    auto w1 = std::make_unique<TSpaw>(-50, 95);
    w1->Joined = {0, 1, kWeldFree, kWeldFree, kWeldFree};
    auto w2 = std::make_unique<TSpaw>(50, 95);
    w2->Joined = {1, 0, kWeldFree, kWeldFree, kWeldFree};
    s->Welds.push_back(std::move(w1));
    s->Welds.push_back(std::move(w2));
    return s;
  }

  std::unique_ptr<TPrzekroj> Channels() {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = 3;
    s->Name = "2 U 200";
    s->Material = g18_;
    s->Profiles.push_back(Profile('U', kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, g18_, -25, 0));
    // The angle of 180 and the mirror flag set below give both fields a value other than their
    // default, which the test of all versions then looks for. A channel has no second flange, so
    // its file record has no 12-byte tail.
    s->Profiles.push_back(Profile('U', kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, g18_, 25, 0, 180));
    s->Profiles.back()->FSymetria = true;
    for (auto& p : s->Profiles) p->FNazwa = "UPN 200";
    s->MinX = -80;
    s->MaxX = 80;
    s->MaxY = 100;
    s->MinY = -100;
    return s;
  }

  // Covers the smallest section: no profiles, no welds and extents left as constructed. Its kind,
  // 17, differs from that of the other samples.
  std::unique_ptr<TPrzekroj> Empty() {
    auto s = std::make_unique<TPrzekroj>();
    s->Kind = 17;
    s->Name = "Pusty";
    s->Material = timber_;
    return s;
  }

  // Fills an empty table in a fixed order on which the tests rely: 1 is the welded section, 2 the
  // channels, 3 the one without profiles. The next free number is then 4.
  void FillTable() {
    EXPECT_GT(SectionTable().Append(Welded()), 0);
    EXPECT_GT(SectionTable().Append(Channels()), 0);
    EXPECT_GT(SectionTable().Append(Empty()), 0);
  }

  // Every section's memory record, to see the table unchanged.
  static std::vector<Bytes> Snapshot() {
    std::vector<Bytes> out;
    for (int i = 1; i <= SectionCount(); ++i) out.push_back(MemRecord(SectionTable().At(i)));
    return out;
  }

  // The raw pointer behind each number from 0 to kMaxSections. Comparing two such lists shows
  // whether a section was replaced, moved or added, even where the new one has equal contents. The
  // pointers are only compared, not followed.
  static std::vector<TPrzekroj*> Slots() {
    std::vector<TPrzekroj*> out;
    for (int i = 0; i <= kMaxSections; ++i) out.push_back(SectionTable().Get(i));
    return out;
  }

  // Gives a path without an extension; loading and saving add ".kvs" themselves, which is why the
  // tests open dir_ / "zestaw.kvs" after saving Name("zestaw").
  std::string Name(const std::string& base) const { return (dir_ / base).string(); }

  platform::testing::TempDir dir_;
  std::vector<Box> boxes_;
  TMaterial* st3_ = nullptr;
  TMaterial* g18_ = nullptr;
  TMaterial* timber_ = nullptr;

 private:
  kernel::WorkingFolderProvider oldFolder_;
  kernel::MessageBoxPresenter oldPresenter_;
};

// ---------------------------------------------------------------- layouts

TEST_F(SectionRecords, FileRecordLayout) {
  auto s = Welded();
  const Bytes b = FileRecord(*s);
  EXPECT_EQ(Word(b, 0), 3000);
  EXPECT_EQ(b[2], 0);  // Kind
  // The length counts cp1250 bytes, where "ą" takes one. In UTF-8 the same name has 20 bytes, so
  // 19 also proves that the text was converted.
  EXPECT_EQ(b[3], 19);  // "Dwuteownik z blachą" in cp1250
  // Strings take their full room plus a length byte whatever they hold. The name fills 3 to 23,
  // the material number 24 and 25, its name 26 to 46, four six-byte reals 47 to 70 and the list
  // words 71 to 78, so the first profile starts at 79.
  EXPECT_EQ(Word(b, 24), 2);  // the material's second number
  EXPECT_EQ(b[26], 5);
  EXPECT_EQ(std::string(b.begin() + 27, b.begin() + 32), "St3SY");
  platform::BufferReader extents(std::span<const std::uint8_t>(b).subspan(47, 24));
  EXPECT_EQ(extents.Real48(), -80);
  EXPECT_EQ(extents.Real48(), 80);
  EXPECT_EQ(extents.Real48(), 105);
  EXPECT_EQ(extents.Real48(), -105);
  EXPECT_EQ(Word(b, 71), 50);
  EXPECT_EQ(Word(b, 73), 2);
  EXPECT_EQ(Word(b, 75), 2);
  EXPECT_EQ(Word(b, 77), 2);
  EXPECT_EQ(Word(b, 79), 2001);  // the I profile's record id
  const std::size_t welds = 79 + kProfilFileRecordSize + 12 + kProfilFileRecordSize;
  EXPECT_EQ(Word(b, welds), 50);
  EXPECT_EQ(Word(b, welds + 2), 2);
  EXPECT_EQ(Word(b, welds + 8), 3100);
  EXPECT_EQ(b.size(), welds + 8 + 2 * kWeldFileRecordSize);
  // Inside a weld record the entries start after the id and two six-byte reals, 2 + 12 = 14 bytes;
  // another 4 skip the first two entries.
  EXPECT_EQ(static_cast<std::int16_t>(Word(b, welds + 8 + 14 + 4)), kWeldFree);  // the first weld's third entry

  // The writer follows the record tables to the byte.
  platform::BufferWriter expected;
  OldSectionRecord(expected, *s, kCurrent);
  EXPECT_EQ(b, expected.Data());

  // No welds: marker 0 and nothing after it.
  s->Welds.clear();
  const Bytes plain = FileRecord(*s);
  EXPECT_EQ(plain.size(), welds + 2);
  EXPECT_EQ(Word(plain, welds), 0);
}

TEST_F(SectionRecords, MemoryRecordLayout) {
  auto s = Welded();
  // The memory layout differs from the file's in widths and framing. There is no record id, the
  // material's name has room for 30 characters, and reals are doubles: the name ends at 21, the
  // material number is at 22, its name fills 24 to 54 and the extents start at 55.
  const Bytes b = MemRecord(*s);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 19);
  EXPECT_EQ(Word(b, 22), 2);  // the material's number
  EXPECT_EQ(b[24], 5);
  platform::BufferReader in(std::span<const std::uint8_t>(b).subspan(55));
  EXPECT_EQ(in.F64(), -80);
  EXPECT_EQ(in.F64(), 80);
  EXPECT_EQ(in.F64(), 105);
  EXPECT_EQ(in.F64(), -105);
  EXPECT_EQ(in.I32(), 2);
  EXPECT_EQ(b[91], 'I');
  const std::size_t welds = 91 + kProfilMemRecordSize + 16 + kProfilMemRecordSize;
  EXPECT_EQ(b[91 + kProfilMemRecordSize + 16], 'B');
  platform::BufferReader tail(std::span<const std::uint8_t>(b).subspan(welds));
  EXPECT_EQ(tail.I32(), 2);
  EXPECT_EQ(tail.F64(), -50);
  EXPECT_EQ(tail.F64(), 95);
  EXPECT_EQ(tail.I16(), 0);
  EXPECT_EQ(tail.I16(), 1);
  EXPECT_EQ(b.size(), welds + 4 + 2 * kWeldMemRecordSize);

  // Here a section without welds still carries its 32-bit count of 0, hence 4 bytes, where the
  // file record has a 2-byte marker.
  s->Welds.clear();
  const Bytes plain = MemRecord(*s);
  EXPECT_EQ(plain.size(), welds + 4);
  EXPECT_EQ(plain.back(), 0);
}

// ---------------------------------------------------------------- round trips

TEST_F(SectionRecords, RecordsRoundTripByteForByte) {
  std::vector<std::unique_ptr<TPrzekroj>> sections;
  sections.push_back(Welded());
  sections.push_back(Channels());
  sections.push_back(Empty());
  for (const auto& s : sections) {
    SCOPED_TRACE(s->Name);
    const Bytes file = FileRecord(*s);
    platform::BufferReader in(file);
    auto back = CreateSectionFromFile(in);
    // Equal bytes alone would not show that the reader stopped at the right place. AtEnd proves it
    // consumed the whole record and no less, which matters when records follow one another.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->Kind, s->Kind);
    EXPECT_EQ(back->Name, s->Name);
    EXPECT_EQ(back->Material, s->Material);
    EXPECT_EQ(back->ProfileCount(), s->ProfileCount());
    EXPECT_EQ(back->Welds.size(), s->Welds.size());
    EXPECT_EQ(FileRecord(*back), file);

    const Bytes mem = MemRecord(*s);
    platform::BufferReader min(mem);
    auto memBack = CreateSectionFromMemStream(min);
    EXPECT_TRUE(min.AtEnd());
    EXPECT_EQ(MemRecord(*memBack), mem);
    EXPECT_EQ(memBack->Material, s->Material);
  }
}

TEST_F(SectionRecords, SectionSetFileRoundTripsThroughSaveAndLoad) {
  FillTable();
  // The properties are computed before saving, so the file holds computed values, as it would
  // after normal use, and not the samples' initial ones.
  for (int i = 1; i <= SectionCount(); ++i) SectionTable().At(i).CalcProperties(true);
  ASSERT_TRUE(SaveSectionsFile(Name("zestaw")));
  const Bytes first = platform::ReadFileBytes(dir_ / "zestaw.kvs");
  EXPECT_EQ(first, EncodeSectionsFile(SectionTable()));
  EXPECT_EQ(Word(first, 0), kCurrent);
  EXPECT_EQ(first[2], 3);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zestaw.kvs.tmp"));

  // Read and written again, the bytes are the same.
  SectionSet set = DecodeSectionsFile(first);
  TSectionTable decoded;
  for (auto& s : set.Sections) EXPECT_GT(decoded.Append(std::move(s)), 0);
  EXPECT_EQ(EncodeSectionsFile(decoded), first);

  // 150 is not the version of the file, so the later check can tell a restored stream version from
  // one that was left at the file's.
  SetStreamVersion(150);
  ResetSectionTable();
  ASSERT_TRUE(LoadSectionsFile(Name("zestaw")));
  EXPECT_EQ(StreamVersion(), 150);  // the file's version held only for the read
  ASSERT_EQ(SectionCount(), 3);
  EXPECT_EQ(SectionTable().At(1).Name, "Dwuteownik z blachą");
  EXPECT_EQ(SectionTable().At(1).Welds.size(), 2u);
  EXPECT_EQ(SectionTable().At(3).ProfileCount(), 0);
  // Loading computes the sections again, from positions rounded to six-byte
  // reals, which may move an extent by its last bit; from then on a set
  // keeps its bytes through any number of loads and saves.
  ASSERT_TRUE(SaveSectionsFile(Name("znowu")));
  const Bytes second = platform::ReadFileBytes(dir_ / "znowu.kvs");
  EXPECT_EQ(second.size(), first.size());
  ASSERT_TRUE(LoadSectionsFile(Name("znowu")));
  ASSERT_TRUE(SaveSectionsFile(Name("znowu")));
  EXPECT_EQ(platform::ReadFileBytes(dir_ / "znowu.kvs"), second);
  EXPECT_TRUE(boxes_.empty());
}

// ---------------------------------------------------------------- versions

// What a reader of each version must make of a file written in that version.
TEST_F(SectionRecords, FilesOfEveryVersionReadAsWritten) {
  auto welded = Welded();
  auto channels = Channels();
  // Each layout change is tried just below and at its threshold: 120, 200, 215, 350, 380 and 700.
  // An off-by-one in a version test of the reader shifts the following fields and fails one of
  // each pair.
  for (std::uint16_t v : {100, 119, 120, 150, 199, 200, 214, 215, 349, 350, 379, 380, 699, 700, 2569}) {
    SCOPED_TRACE(v);
    const Bytes file = OldKvsFile({welded.get(), channels.get()}, v);
    SetStreamVersion(7);
    SectionSet set = DecodeSectionsFile(file);
    EXPECT_EQ(StreamVersion(), 7);
    EXPECT_EQ(set.Version, v);
    ASSERT_EQ(set.Sections.size(), 2u);
    const TPrzekroj& a = *set.Sections[0];
    const TPrzekroj& b = *set.Sections[1];
    EXPECT_EQ(a.Name, "Dwuteownik z blachą");
    // The channels are used for this check because their kind is 3. The welded section has kind 0,
    // which is also what a file without the kind byte yields, so it would prove nothing.
    EXPECT_EQ(b.Kind, v >= 200 ? 3 : 0);
    EXPECT_EQ(a.Material, st3_);
    EXPECT_EQ(b.Material, g18_);
    EXPECT_EQ(a.MaxY, 105);
    EXPECT_EQ(a.Welds.size(), v >= 350 ? 2u : 0u);
    if (v >= 350) {
      EXPECT_EQ(a.Welds[1]->X, 50);
      EXPECT_EQ(a.Welds[1]->Joined[0], 1);
      EXPECT_EQ(a.Welds[1]->Joined[1], 0);
      EXPECT_EQ(a.Welds[1]->Joined[2], kWeldFree);
    }
    ASSERT_EQ(a.ProfileCount(), 2);
    const TProfil& i = *a.Profiles[0];
    const TProfil& plate = *a.Profiles[1];
    EXPECT_EQ(i.FKsztalt, 'I');
    EXPECT_EQ(i.FMaterial, st3_);
    EXPECT_EQ(plate.FMaterial, g18_);
    EXPECT_EQ(i.Fy, -5);
    EXPECT_EQ(plate.Fy, 100);
    // The computed value does not in general fit a six-byte real exactly, so the expectation goes
    // through the same rounding. Values such as 105 or 3.5 survive unchanged and are compared
    // directly.
    EXPECT_EQ(i.FJx, R48(welded->Profiles[0]->FJx));
    // Second flange from 120, else the first one's.
    EXPECT_EQ(i.Fs2, v >= 120 ? 120 : 100);
    EXPECT_EQ(i.Ft2, v >= 120 ? 11 : 9);
    // Kind from 380, else from the leading "*".
    EXPECT_EQ(i.FRodzaj, v >= 380 ? kRolled : kUserDefined);
    EXPECT_EQ(b.Profiles[0]->FRodzaj, kRolled);
    if (v >= 215) {
      EXPECT_EQ(i.Fr, 8);
    }
    // The opening values from 700, else none and the mass area F.
    EXPECT_EQ(i.FKat116, v >= 700 ? 3.5 : 0);
    EXPECT_EQ(i.FPole2, v >= 700 ? 30.25 : R48(welded->Profiles[0]->FPole));
    EXPECT_TRUE(b.Profiles[1]->FSymetria);
    EXPECT_EQ(b.Profiles[1]->Ffi, 180);
  }
  // The current layout is what the program writes.
  EXPECT_GT(SectionTable().Append(Welded()), 0);
  EXPECT_GT(SectionTable().Append(Channels()), 0);
  EXPECT_EQ(EncodeSectionsFile(SectionTable()), OldKvsFile({welded.get(), channels.get()}, kCurrent));
}

TEST_F(SectionRecords, LoadingAVersion150FileReplacesTheTable) {
  FillTable();
  auto welded = Welded();
  // Version 150 has the second flange but neither the kind byte nor welds. One section replacing
  // three also shows that the old sections 2 and 3 do not linger.
  platform::WriteFileBytes(dir_ / "stary.kvs", OldKvsFile({welded.get()}, 150));
  ASSERT_TRUE(LoadSectionsFile(Name("stary")));
  ASSERT_EQ(SectionCount(), 1);
  EXPECT_EQ(SectionTable().Get(2), nullptr);
  EXPECT_EQ(SectionTable().At(1).Kind, 0);
  EXPECT_TRUE(SectionTable().At(1).Welds.empty());
  EXPECT_EQ(SectionTable().At(1).ProfileCount(), 2);
}

TEST_F(SectionRecords, EmptySetAndOddButValidRecords) {
  // A count of 0 is three bytes; loading it leaves no sections.
  ASSERT_TRUE(SaveSectionsFile(Name("pusty")));
  EXPECT_EQ(platform::ReadFileBytes(dir_ / "pusty.kvs"), (Bytes{kCurrent & 0xFF, kCurrent >> 8, 0}));
  FillTable();
  ASSERT_TRUE(LoadSectionsFile(Name("pusty")));
  EXPECT_EQ(SectionCount(), 0);
  EXPECT_EQ(SectionTable().Get(1), nullptr);

  // A profile marker 0 has no count words behind it; a weld marker with a
  // count of 0 gives no welds.
  platform::BufferWriter w;
  w.I16(3000);
  w.U8(5);
  w.ShortString("Bez profili", 20);
  w.U16(109);
  w.ShortString("18G2", 20);
  for (int k = 0; k < 4; ++k) w.Real48(k);
  w.I16(0);
  w.I16(50);
  w.I16(0);
  w.I16(2);
  w.I16(2);
  // CreateSectionFromFile takes no version, so the shared stream version must be set first. 400 is
  // high enough for the kind byte and the weld marker to be expected in the bytes above.
  SetStreamVersion(400);
  platform::BufferReader in(w.Data());
  auto s = CreateSectionFromFile(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(s->Kind, 5);
  EXPECT_EQ(s->ProfileCount(), 0);
  EXPECT_TRUE(s->Welds.empty());
  EXPECT_EQ(s->Material, g18_);
}

TEST_F(SectionRecords, MemoryRecordsBindTheMaterialByNumberOnly) {
  auto s = Welded();
  const Bytes mem = MemRecord(*s);
  // The memory record made above still holds the old name. Binding must succeed all the same,
  // because the number decides.
  st3_->FNazwa = "St3SY po zmianie";
  platform::BufferReader in(mem);
  auto back = CreateSectionFromMemStream(in);
  EXPECT_EQ(back->Material, st3_);

  // A number the library lacks, with nobody to choose a substitute: refused.
  Bytes unknown = mem;
  unknown[22] = 77;
  platform::BufferReader bad(unknown);
  EXPECT_THROW(CreateSectionFromMemStream(bad), MaterialNotChosenError);
}

// ---------------------------------------------------------------- refused files

TEST_F(SectionRecords, ARefusedFileDropsTheOldSectionsAndKeepsOnlyWholeOnes) {
  auto welded = Welded();
  auto channels = Channels();
  const Bytes good = OldKvsFile({welded.get(), channels.get()}, kCurrent);
  platform::WriteFileBytes(dir_ / "dobry.kvs", good);
  ASSERT_TRUE(LoadSectionsFile(Name("dobry")));
  // The expected sections are taken from a successful load, not from the samples, since loading
  // computes them again and may change their bytes.
  const std::vector<Bytes> fileSections = Snapshot();
  ASSERT_EQ(fileSections.size(), 2u);

  Bytes tooMany = good;
  tooMany[2] = 61;  // a table has room for 60
  Bytes shortOfOne = good;
  // The count byte still says 2 while only the first record is left, so the failure comes after
  // one section has been read in full.
  shortOfOne.resize(good.size() - FileRecord(*channels).size());  // count 2, one record
  Bytes unknownMaterial = good;
  // The offset is the 3-byte file header, the first record, then 24 bytes into the second, where
  // its material number lies. The low byte changes from 109 to 99 and the high byte stays 0.
  unknownMaterial[3 + FileRecord(*welded).size() + 24] = 99;  // the second section's material: no library material has 99
  struct Case {
    std::string name;
    Bytes bytes;
    std::size_t kept;  // the file's leading sections that were read in full
  };
  const std::vector<Case> cases = {
      {"za_duzo", tooMany, 0}, {"za_krotki", shortOfOne, 1}, {"material", unknownMaterial, 1}, {"jeden_bajt", {1}, 0}};
  for (const auto& [name, bytes, kept] : cases) {
    SCOPED_TRACE(name);
    // Another task's sections are in the table before each read.
    ResetSectionTable();
    FillTable();
    boxes_.clear();
    platform::WriteFileBytes(dir_ / (name + ".kvs"), bytes);
    // A value no file here has, so the check after the failed load proves that the stream version
    // is put back on the error path as well.
    SetStreamVersion(123);
    EXPECT_FALSE(LoadSectionsFile(Name(name)));
    EXPECT_EQ(StreamVersion(), 123);
    EXPECT_EQ(Snapshot(), std::vector<Bytes>(fileSections.begin(), fileSections.begin() + kept));
    for (int i = static_cast<int>(kept) + 1; i <= kMaxSections; ++i) EXPECT_EQ(SectionTable().Get(i), nullptr) << i;
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text.substr(0, boxes_[0].text.find('\n')), "Błąd w zbiorze: " + Name(name) + ".kvs");
    EXPECT_EQ(boxes_[0].flags, kernel::kMbOk | kernel::kMbIconError);
    // The material that could not be bound is named.
    EXPECT_EQ(boxes_[0].text.find('\n') != std::string::npos, name == "material");
  }

  // A missing file leaves no sections either, and says so.
  ResetSectionTable();
  FillTable();
  boxes_.clear();
  EXPECT_FALSE(LoadSectionsFile(Name("nie_ma")));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Błąd w zbiorze: " + Name("nie_ma") + ".kvs");
  EXPECT_EQ(SectionCount(), 0);
}

TEST_F(SectionRecords, AFailedSaveLeavesTheOldFile) {
  FillTable();
  ASSERT_TRUE(SaveSectionsFile(Name("zestaw")));
  const Bytes good = platform::ReadFileBytes(dir_ / "zestaw.kvs");
  // A six-byte real reaches only about 1.7e38. The failure arises in the second section, after the
  // first has been encoded, so a save that wrote straight into the old file would have damaged it.
  SectionTable().At(2).MaxX = 1e300;  // beyond a six-byte real
  EXPECT_FALSE(SaveSectionsFile(Name("zestaw")));
  EXPECT_EQ(platform::ReadFileBytes(dir_ / "zestaw.kvs"), good);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zestaw.kvs.tmp"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Błąd w zbiorze: " + Name("zestaw") + ".kvs");

  boxes_.clear();
  EXPECT_FALSE(SaveSectionsFile(Name("nie_ma_folderu/zestaw")));
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SectionRecords, TruncatedOrCorruptedFilesKeepOnlyWholeSections) {
  auto welded = Welded();
  auto channels = Channels();
  auto empty = Empty();
  const Bytes good = OldKvsFile({welded.get(), channels.get(), empty.get()}, kCurrent);
  platform::WriteFileBytes(dir_ / "full.kvs", good);
  ASSERT_TRUE(LoadSectionsFile(Name("full")));
  const std::vector<Bytes> fileSections = Snapshot();
  std::vector<std::size_t> recordEnds;
  std::size_t end = 3;
  // Adds each record's size to a running offset, starting behind the 3-byte header, and stores
  // where each record ends. A prefix of n bytes holds exactly the records whose end is at most n.
  for (const TPrzekroj* s : {welded.get(), channels.get(), empty.get()}) recordEnds.push_back(end += FileRecord(*s).size());

  // Every prefix: the sections whose records end inside it, and no other.
  for (std::size_t n = 0; n < good.size(); ++n) {
    ResetSectionTable();
    FillTable();
    platform::WriteFileBytes(dir_ / "cut.kvs", std::span<const std::uint8_t>(good).first(n));
    ASSERT_FALSE(LoadSectionsFile(Name("cut"))) << n;
    const auto whole = static_cast<std::size_t>(std::count_if(recordEnds.begin(), recordEnds.end(), [&](std::size_t e) { return e <= n; }));
    ASSERT_EQ(SectionCount(), static_cast<int>(whole)) << n;
    ASSERT_EQ(Snapshot(), std::vector<Bytes>(fileSections.begin(), fileSections.begin() + whole)) << n;
  }

  // Random byte flips: a file reads in full, or the table holds at most the
  // declared count with no slot past it.
  std::mt19937 random(20240517);
  int loaded = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    Bytes bad = good;
    const int flips = 1 + static_cast<int>(random() % 4);
    // The mask is 1 to 255 and never 0, so each flip changes its byte. Two flips may still hit the
    // same byte and cancel out; the checks below hold for an undamaged file too.
    for (int f = 0; f < flips; ++f) bad[random() % bad.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    platform::WriteFileBytes(dir_ / "flip.kvs", bad);
    const std::uint8_t declared = bad[2];
    ResetSectionTable();
    FillTable();
    const bool read = LoadSectionsFile(Name("flip"));
    if (read) {
      ++loaded;
      ASSERT_EQ(SectionCount(), declared) << trial;
    } else {
      // A refused file must have lost at least one declared section, so the count stays below the
      // declared one. With a damaged count of 0 the bound becomes 1, which still demands an empty
      // table.
      ASSERT_LT(SectionCount(), std::max<int>(declared, 1)) << trial;
    }
    for (int i = 1; i <= kMaxSections; ++i) ASSERT_EQ(SectionTable().Get(i) != nullptr, i <= SectionCount()) << trial;
  }
  EXPECT_GT(loaded, 0);  // flips inside values still read
  EXPECT_EQ(StreamVersion(), kCurrent);
}

// ---------------------------------------------------------------- DDE blocks

TEST_F(SectionRecords, BarSectionsBlockHoldsOneOrTwoRecords) {
  FillTable();
  Bytes one;
  ASSERT_TRUE(PackBarSections(2, 2, one));
  const Bytes channels = MemRecord(SectionTable().At(2));
  EXPECT_EQ(one.size(), 2 + channels.size());
  // The length word counts itself: the block is 2 bytes plus the record. Equal start and end
  // numbers pack a single record, different ones pack two, start first.
  EXPECT_EQ(Word(one, 0), one.size());
  EXPECT_TRUE(std::equal(channels.begin(), channels.end(), one.begin() + 2));

  Bytes two;
  ASSERT_TRUE(PackBarSections(1, 3, two));
  const Bytes welded = MemRecord(SectionTable().At(1));
  const Bytes empty = MemRecord(SectionTable().At(3));
  EXPECT_EQ(two.size(), 2 + welded.size() + empty.size());
  EXPECT_EQ(Word(two, 0), two.size());
  EXPECT_TRUE(std::equal(empty.begin(), empty.end(), two.begin() + 2 + static_cast<std::ptrdiff_t>(welded.size())));

  // No section, no block.
  Bytes none{9};
  // Neither 4, past the three sections, nor 0 can be packed. The 9 placed in the buffer must
  // survive, so a caller's data stays as it was on refusal.
  EXPECT_FALSE(PackBarSections(1, 4, none));
  EXPECT_FALSE(PackBarSections(0, 1, none));
  EXPECT_EQ(none, Bytes{9});
}

TEST_F(SectionRecords, SectionsBlockCarriesEverySection) {
  FillTable();
  Bytes block;
  ASSERT_TRUE(PackAllSections(block));
  EXPECT_EQ(Word(block, 0), block.size());
  platform::BufferReader in(block);
  in.Skip(2);
  EXPECT_EQ(in.I32(), 3);
  SetStreamVersion(kCurrent);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(MemRecord(*CreateSectionFromMemStream(in)), MemRecord(SectionTable().At(i)));
  EXPECT_TRUE(in.AtEnd());

  ResetSectionTable();
  ASSERT_TRUE(PackAllSections(block));
  // An empty table still gives a valid block: the length word 6 and a 32-bit count of 0.
  EXPECT_EQ(block, (Bytes{6, 0, 0, 0, 0, 0}));
}

TEST_F(SectionRecords, ASectionsBlockBeyondItsLengthWordIsRefused) {
  // 60 sections of six profiles: about 100 kB.
  for (int i = 0; i < kMaxSections; ++i) {
    auto s = Channels();
    // Each section gets its two channels and four copies of the first, six profiles in all. The
    // total then exceeds 65535, the largest length a 16-bit word can state.
    for (int k = 0; k < 4; ++k) s->Profiles.push_back(s->Profiles[0]->Clone());
    EXPECT_GT(SectionTable().Append(std::move(s)), 0);
  }
  Bytes block{1, 2, 3};
  EXPECT_FALSE(PackAllSections(block));
  EXPECT_EQ(block, (Bytes{1, 2, 3}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].flags, kernel::kMbOk | kernel::kMbIconError);
  EXPECT_NE(boxes_[0].text.find("65535"), std::string::npos);
  // One bar's sections still fit.
  EXPECT_TRUE(PackBarSections(1, 2, block));
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SectionRecords, UnpackedSectionsBecomeTheBarsSections) {
  FillTable();
  Bytes block;
  ASSERT_TRUE(PackBarSections(1, 2, block));
  // What the two records are once read and computed.
  auto computed = [](const TPrzekroj& s) {
    const Bytes mem = MemRecord(s);
    platform::BufferReader in(mem);
    auto copy = CreateSectionFromMemStream(in);
    copy->CalcProperties(true);
    return MemRecord(*copy);
  };
  // Both expectations are computed before unpacking, because the next call overwrites sections 3
  // and 1. They go through the same read and computation as unpacked sections do, so the
  // comparison can be exact.
  const Bytes welded = computed(SectionTable().At(1));
  const Bytes channels = computed(SectionTable().At(2));

  // Over existing sections; the stream version is the program's for the read only.
  SetStreamVersion(150);
  std::string error;
  // The first record goes to the start number and the second to the end number, even when the
  // start is the larger: section 3 becomes the welded one and section 1 the channels.
  ASSERT_TRUE(UnpackBarSections(3, 1, block, &error)) << error;
  EXPECT_EQ(StreamVersion(), 150);
  EXPECT_EQ(SectionCount(), 3);
  EXPECT_EQ(MemRecord(SectionTable().At(3)), welded);
  EXPECT_EQ(MemRecord(SectionTable().At(1)), channels);

  // Behind the table: the two new slots in either order.
  ASSERT_TRUE(UnpackBarSections(5, 4, block, &error)) << error;
  EXPECT_EQ(SectionCount(), 5);
  EXPECT_EQ(MemRecord(SectionTable().At(5)), welded);
  EXPECT_EQ(MemRecord(SectionTable().At(4)), channels);

  // A data handle may be longer than the block it carries.
  Bytes one;
  ASSERT_TRUE(PackBarSections(2, 2, one));
  // The padding is not counted by the length word, so it must be ignored. This differs from bytes
  // left over within the stated length, which are refused.
  one.resize(one.size() + 40, 0xEE);
  ASSERT_TRUE(UnpackBarSections(6, 6, one, &error)) << error;
  EXPECT_EQ(SectionCount(), 6);
}

TEST_F(SectionRecords, MalformedBarBlocksAreRefusedWithNothingChanged) {
  FillTable();
  Bytes two;
  ASSERT_TRUE(PackBarSections(1, 2, two));
  Bytes one;
  ASSERT_TRUE(PackBarSections(1, 1, one));
  // Finds the weld count of the first record from its end: the record closes with a 4-byte count
  // and two weld records. The leading 2 is the block's length word.
  const std::size_t weldsAt = 2 + MemRecord(SectionTable().At(1)).size() - 4 - 2 * kWeldMemRecordSize;

  auto withLength = [](Bytes b, std::size_t length) {
    b[0] = static_cast<std::uint8_t>(length & 0xFF);
    b[1] = static_cast<std::uint8_t>(length >> 8);
    return b;
  };
  Bytes longWord = withLength(two, two.size() + 1);
  Bytes shortWord = withLength(two, 1);
  Bytes missingEnd = one;                                    // two numbers, one record
  Bytes extraRecord = two;                                   // one number, two records
  // The length word is made to agree with the shortened data, so the check of the length passes
  // and the refusal has to come from reading the second record.
  Bytes truncated = withLength(Bytes(two.begin(), two.end() - 5), two.size() - 5);
  Bytes negativeProfiles = two;
  // The profile count is 87 bytes into the record; 3 more reach its highest byte, where 0x80 sets
  // the sign bit.
  negativeProfiles[2 + 87 + 3] = 0x80;
  Bytes badJoined = two;
  badJoined[weldsAt + 4 + 16] = 2;  // the first weld's first entry: a third profile, of two
  Bytes notANumber = two;
  for (int k = 0; k < 8; ++k) notANumber[2 + 55 + k] = 0xFF;  // MinX
  Bytes badString = two;
  badString[2 + 1] = 21;  // a name longer than its room

  struct Case {
    const char* what;
    int start, end;
    Bytes block;
  };
  const std::vector<Case> cases = {
      {"length word beyond the data", 1, 2, longWord},
      {"length word below itself", 1, 2, shortWord},
      {"no length word", 1, 2, Bytes{4}},
      {"end record missing", 1, 2, missingEnd},
      {"bytes left over", 2, 2, extraRecord},
      {"truncated record", 1, 2, truncated},
      {"negative profile count", 1, 2, negativeProfiles},
      {"weld outside the profiles", 1, 2, badJoined},
      {"not a number", 1, 2, notANumber},
      {"string too long", 1, 2, badString},
      {"gap behind the table", 5, 5, one},
      {"gap behind the table, two", 4, 6, two},
      {"section 0", 0, 1, two},
      {"section 61", 1, 61, two},
  };
  const std::vector<Bytes> before = Snapshot();
  const std::vector<TPrzekroj*> slots = Slots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStreamVersion(150);
    std::string error;
    EXPECT_FALSE(UnpackBarSections(c.start, c.end, c.block, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(StreamVersion(), 150);
    EXPECT_EQ(Slots(), slots);
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SectionRecords, TruncatedOrCorruptedBlocksNeverLoseTheTable) {
  FillTable();
  Bytes good;
  ASSERT_TRUE(PackBarSections(1, 2, good));
  const std::vector<Bytes> before = Snapshot();
  std::vector<TPrzekroj*> slots = Slots();

  // Every prefix, as handed over and with its length word made to fit.
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_FALSE(UnpackBarSections(1, 2, cut)) << n;
    // An uncorrected prefix can be refused by its length word alone. Setting the word to n takes
    // that reason away, so the cut itself must be detected; below 2 bytes there is no word to
    // correct.
    if (n >= 2) {
      cut[0] = static_cast<std::uint8_t>(n & 0xFF);
      cut[1] = static_cast<std::uint8_t>(n >> 8);
      ASSERT_FALSE(UnpackBarSections(1, 2, cut)) << n;
    }
    ASSERT_EQ(Slots(), slots) << n;
  }
  EXPECT_EQ(Snapshot(), before);

  std::mt19937 random(99);
  for (int trial = 0; trial < 1500; ++trial) {
    Bytes bad = good;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int f = 0; f < flips; ++f) bad[random() % bad.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    if (UnpackBarSections(1, 2, bad)) {
      ASSERT_EQ(SectionCount(), 3);
      // Some damage yields another valid block, which is then stored. The table is rebuilt and the
      // pointers are collected again, so the next refusal is compared with fresh slots and the
      // final snapshot still matches.
      ResetSectionTable();
      FillTable();
      slots = Slots();
    } else {
      ASSERT_EQ(Slots(), slots) << trial;
    }
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(StreamVersion(), kCurrent);
}

// ---------------------------------------------------------------- clipboard

TEST_F(SectionRecords, ClipboardPayloadsCarryTheirVersion) {
  auto s = Welded();
  SetStreamVersion(150);
  const Bytes payload = SectionClipboardPayload(*s);
  EXPECT_EQ(StreamVersion(), 150);
  EXPECT_EQ(Word(payload, 0), kCurrent);
  auto back = ReadSectionClipboardPayload(payload);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(MemRecord(*back), MemRecord(*s));
  EXPECT_EQ(StreamVersion(), 150);

  // A profile from a program of version 379: no kind byte, no r1 and c.
  auto channels = Channels();
  const TProfil& channel = *channels->Profiles[0];
  platform::BufferWriter w;
  w.U16(379);
  w.U8('U');
  // A profile in the memory layout as version 379 has it. The "*" in the name has to supply the
  // kind, and the material is written with its first number, 9, where a file record would carry
  // 109.
  w.ShortString("*U 200", 14);
  w.U16(9);
  w.ShortString("18G2", 30);
  for (double v : {channel.Fh, channel.Fs, channel.Fg, channel.Ft, channel.Fr}) w.F64(v);
  for (int k = 0; k < 12; ++k) w.F64(k);
  w.U8(0);
  w.U8(1);
  // The eight opening values are present here although the version is below 700; only the file
  // layout gains them at that version.
  for (int k = 0; k < 8; ++k) w.F64(k);
  auto old = ReadProfileClipboardPayload(w.Data());
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->FRodzaj, kUserDefined);
  EXPECT_EQ(old->Fh, 200);
  EXPECT_EQ(old->FMaterial, g18_);
  EXPECT_EQ(StreamVersion(), 150);

  const Bytes profile = ProfileClipboardPayload(channel);
  auto again = ReadProfileClipboardPayload(profile);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ProfileClipboardPayload(*again), profile);
}

TEST_F(SectionRecords, MalformedClipboardDataIsRefused) {
  auto s = Welded();
  const Bytes payload = SectionClipboardPayload(*s);
  // One extra byte is enough for a refusal: a payload must end exactly with its record, unlike a
  // DDE block, which may sit in longer data.
  Bytes longer = payload;
  longer.push_back(0);
  Bytes oldVersion = payload;  // read as 150 the record does not end where it should
  oldVersion[0] = 150;
  oldVersion[1] = 0;
  for (const Bytes& bad : {Bytes{}, Bytes{1}, Bytes(payload.begin(), payload.end() - 1), longer, oldVersion}) {
    SetStreamVersion(222);
    std::string error;
    EXPECT_EQ(ReadSectionClipboardPayload(bad, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(StreamVersion(), 222);
  }
  for (std::size_t n = 0; n < payload.size(); ++n) {
    ASSERT_EQ(ReadSectionClipboardPayload(std::span<const std::uint8_t>(payload).first(n)), nullptr) << n;
  }

  // The clipboard block: a size word, then the payload.
  const Bytes block = ClipboardBlock(payload);
  EXPECT_EQ(block.size(), payload.size() + 8);
  auto inside = ClipboardBlockPayload(block);
  ASSERT_TRUE(inside.has_value());
  EXPECT_TRUE(std::equal(inside->begin(), inside->end(), payload.begin(), payload.end()));
  // One size is a single byte too large, the other is 2 to the power 63, which turns negative in a
  // signed 64-bit integer. Both must be refused before the size is used to take a part of the
  // block.
  for (std::uint64_t size : {std::uint64_t{payload.size() + 1}, std::uint64_t{1} << 63}) {
    platform::BufferWriter lying;
    lying.U64(size);  // more than there is
    lying.WriteBytes(payload);
    EXPECT_FALSE(ClipboardBlockPayload(lying.Data()).has_value());
  }
  EXPECT_FALSE(ClipboardBlockPayload(Bytes{1, 0, 0}).has_value());
}

TEST_F(SectionRecords, DefaultSetIsNoweInTheWorkingFolder) {
  EXPECT_EQ(DefaultSectionsName(), dir_.Path().string() + "/nowe");
  FillTable();
  ASSERT_TRUE(SaveSectionsFile(DefaultSectionsName()));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "nowe.kvs"));
}

// The set the build writes for a new task, read with the shipped library.
TEST_F(SectionRecords, DefaultSetOfTheBuild) {
  const std::string setFile = platform::testing::TestPath("DEFAULT_SECTIONS_FILE");
  ASSERT_FALSE(setFile.empty()) << "data/src/nowe_kvs.cmake gives the program the default set";
  // The library must be in place before the set is decoded, as sections bind to their materials
  // while being read. The list assigned here replaces the fixture's, so st3_, g18_ and timber_
  // must not be used from here on.
  MaterialList() = TMaterialList::CreateFromFile(platform::testing::TestPath("DEFAULT_SECTIONS_LIBRARY"));
  const Bytes file = platform::ReadFileBytes(setFile);
  SectionSet set = DecodeSectionsFile(file);
  EXPECT_EQ(set.Version, kCurrent);
  TSectionTable table;
  for (auto& s : set.Sections) EXPECT_GT(table.Append(std::move(s)), 0);
  // Encoding is compared before CalcProperties runs below, since a new computation may change
  // stored values in their last bits.
  EXPECT_EQ(EncodeSectionsFile(table), file);

  // Areas and second moments of the catalogues (tables, or the tube outlines).
  struct Expected {
    const char* name;
    int profiles;
    double area;  // cm²
    double jx;    // cm⁴
  };
  const Expected expected[] = {{"IPE 200", 1, 28.48, 1943},    {"IPE 300", 1, 53.81, 8356},
                               {"HEB 200", 1, 78.08, 5696},    {"2 UPN 200", 2, 2 * 32.2, 2 * 1910},
                               {"RO 168,3x5", 1, 25.65, 856}, {"RK 100x100x5", 1, 18.7, 279.4}};
  ASSERT_EQ(table.SectionCount(), std::size(expected));
  for (int i = 1; i <= table.SectionCount(); ++i) {
    TPrzekroj& s = table.At(i);
    const Expected& e = expected[i - 1];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(s.Name, e.name);
    EXPECT_EQ(s.Kind, 0);
    ASSERT_NE(s.Material, nullptr);
    EXPECT_EQ(s.Material->FNumer, 2);
    EXPECT_EQ(s.ProfileCount(), e.profiles);
    EXPECT_TRUE(s.Welds.empty());
    ASSERT_TRUE(s.CalcProperties(true));
    EXPECT_NEAR(s.Area, e.area, 0.015 * e.area);
    EXPECT_NEAR(s.Jx, e.jx, 0.015 * e.jx);
  }
  // The channels stand back to back, 10 mm apart: flanges outwards.
  const TPrzekroj& pair = table.At(4);
  // Two flanges of 75 mm and the gap of 10 make 160, so the pair reaches from -80 to 80.
  EXPECT_NEAR(pair.MinX, -80, 1e-6);
  EXPECT_NEAR(pair.MaxX, 80, 1e-6);
  // Parallel axis theorem in cm: each channel has 148 of its own and an area of 32.2 at half the
  // gap, 0.5, plus 2.01 from its back to its centroid. That gives 148 + 32.2 * 2.51² ≈ 350.9, and
  // about 702 for both.
  EXPECT_NEAR(pair.Jy, 2 * (148 + 32.2 * (0.5 + 2.01) * (0.5 + 2.01)), 0.02 * pair.Jy);
  EXPECT_TRUE(pair.Profiles[1]->FSymetria);
  EXPECT_LT(pair.Profiles[1]->Fx, pair.Profiles[0]->Fx);
}

}  // namespace
}  // namespace framecalc::sections
