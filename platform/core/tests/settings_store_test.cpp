/*
 * Exercises SettingsStore, a registry-like tree of keys and typed values kept in one text file.
 * Most tests write through one store and read through a second one from Fresh, so what they see
 * has passed through the file and not just through memory. Single writes and Update both save to
 * the file, and Update gathers many edits into one save. Further tests cover several processes and
 * threads on one file, damaged files, and the choice of the user's file from the environment.
 */
#include "platform/core/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace platform {
namespace {

// Starts with a backslash, which the store treats as optional: other tests reach the same key
// without it, with a trailing one, or in another case.
constexpr const char* kParametry = "\\software\\Orvane\\Framecalc\\Parametry";

// Binary mode keeps line ends as they are, which the search for "\r" in a rewritten file relies
// on. A file that cannot be opened gives an empty text.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file but makes no folders, so tests that plant a file under File() call
// create_directories first. The stream closes at the end, before a store looks at the file.
void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Each test gets a temporary folder of its own. The Orvane folder below it is not made here, so
// the first write has to create it.
class SettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "Orvane" / "registry.ini"; }
  // A second store on the file reads it afresh, as another program would.
  SettingsStore Fresh() const { return SettingsStore(File()); }

  platform::testing::TempDir dir_;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesTheFile) {
  const std::vector<std::uint8_t> blob = {0x00, 0xFF, 0x10, 0x0A, 0x3D};
  {
    SettingsStore store(File());
    store.WriteString(kParametry, "BiezacyProjekt", "Przykłady");
    store.WriteString(kParametry, "Pusty", "");
    store.WriteInt(kParametry, "IloscCyfr", -5);
    store.WriteInt(kParametry, "Min", std::numeric_limits<std::int32_t>::min());
    store.WriteDword(kParametry, "Kolor", 0xFF00000Fu);
    store.WriteBool(kParametry, "Wlaczone", true);
    store.WriteBinary(kParametry, "Blok", blob);
    store.WriteBinary(kParametry, "PustyBlok", {});
  }
  SettingsStore store = Fresh();
  EXPECT_EQ(store.ReadString(kParametry, "BiezacyProjekt"), "Przykłady");
  EXPECT_EQ(store.ReadString(kParametry, "Pusty"), "");
  EXPECT_EQ(store.ReadInt(kParametry, "IloscCyfr"), -5);
  // Both integer forms share the same 32 bits: -5 read without a sign is 2^32 - 5 = 0xFFFFFFFB.
  // Kolor below goes the other way, from unsigned to signed.
  EXPECT_EQ(store.ReadDword(kParametry, "IloscCyfr"), 0xFFFFFFFBu);
  EXPECT_EQ(store.ReadInt(kParametry, "Min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.ReadDword(kParametry, "Kolor"), 0xFF00000Fu);
  EXPECT_EQ(store.ReadInt(kParametry, "Kolor"), static_cast<std::int32_t>(0xFF00000Fu));
  EXPECT_EQ(store.ReadBool(kParametry, "Wlaczone"), true);
  // A bool is stored as the integer 1 or 0 and has no kind of its own.
  EXPECT_EQ(store.ReadInt(kParametry, "Wlaczone"), 1);
  EXPECT_EQ(store.ReadBinary(kParametry, "Blok"), blob);
  // An empty block is a value that exists, so the result must hold an empty vector and not be
  // absent.
  EXPECT_EQ(store.ReadBinary(kParametry, "PustyBlok"), Bytes{});
  EXPECT_EQ(store.KindOf(kParametry, "Blok"), SettingKind::Binary);
  EXPECT_EQ(store.KindOf(kParametry, "Kolor"), SettingKind::Integer);
  EXPECT_EQ(store.KindOf(kParametry, "Pusty"), SettingKind::String);
}

TEST_F(SettingsStoreTest, DoublesComeBackBitExact) {
  // The awkward cases are here: a fraction with no exact binary form, both zeros, the extremes,
  // subnormal numbers, infinities and the neighbour of 1.0. A text form with too few digits would
  // change some of them.
  const double values[] = {0.1,
                           1.0 / 3.0,
                           -0.0,
                           0.0,
                           1e30,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           4.9406564584124654e-320,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::nextafter(1.0, 2.0),
                           -123456.789e-200};
  {
    SettingsStore store(File());
    store.Update([&](SettingsEditor& e) {
      for (std::size_t i = 0; i < std::size(values); ++i) e.WriteFloat(kParametry, "v" + std::to_string(i), values[i]);
      e.WriteFloat(kParametry, "nan", std::numeric_limits<double>::quiet_NaN());
      // A NaN with a payload of its own is still 8 bytes of binary.
      e.WriteFloat(kParametry, "nanPayload", std::bit_cast<double>(0x7FF0000000012345ull));
    });
  }
  SettingsStore store = Fresh();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    const auto v = store.ReadFloat(kParametry, "v" + std::to_string(i));
    ASSERT_TRUE(v.has_value());
    // The bits are compared because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(values[i]));
    // The class library's layout: the double's 8 bytes, little-endian.
    const auto bytes = store.ReadBinary(kParametry, "v" + std::to_string(i));
    ASSERT_EQ(bytes->size(), 8u);
    std::uint64_t bits = 0;
    // Rebuilds the number from the lowest byte up: byte b goes to bits 8 * b and above.
    for (int b = 0; b < 8; ++b) bits |= std::uint64_t{(*bytes)[b]} << (8 * b);
    EXPECT_EQ(bits, std::bit_cast<std::uint64_t>(values[i]));
  }
  // NaN is unequal to itself, so the test asks with isnan and leaves the payload open.
  EXPECT_TRUE(std::isnan(*store.ReadFloat(kParametry, "nan")));
  EXPECT_TRUE(std::isnan(*store.ReadFloat(kParametry, "nanPayload")));

  const std::string text = ReadText(File());
  // The file holds a short decimal text rather than 17 digits, yet the loop above has shown that
  // it reads back bit for bit. The line for v2 keeps the minus sign of zero.
  EXPECT_NE(text.find("v0=double:0.1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("v2=double:-0\n"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeReadsAsAbsent) {
  SettingsStore store(File());
  store.Update([](SettingsEditor& e) {
    e.WriteString("k", "s", "12");
    e.WriteInt("k", "i", 12);
    e.WriteFloat("k", "f", 12.0);
    // Seven and nine bytes sit on either side of the eight that a double takes, so ReadFloat must
    // turn both down.
    e.WriteBinary("k", "b7", std::vector<std::uint8_t>(7, 1));
    e.WriteBinary("k", "b9", std::vector<std::uint8_t>(9, 1));
  });
  for (const char* name : {"i", "f", "b7", "b9"}) EXPECT_FALSE(store.ReadString("k", name)) << name;
  // Integers are not parsed out of strings: "s" holds "12" and still reads as absent for all three
  // integer forms.
  for (const char* name : {"s", "f", "b7", "b9"}) {
    EXPECT_FALSE(store.ReadInt("k", name)) << name;
    EXPECT_FALSE(store.ReadDword("k", name)) << name;
    EXPECT_FALSE(store.ReadBool("k", name)) << name;
  }
  for (const char* name : {"s", "i", "b7", "b9"}) EXPECT_FALSE(store.ReadFloat("k", name)) << name;
  for (const char* name : {"s", "i"}) EXPECT_FALSE(store.ReadBinary("k", name)) << name;
  // The one crossing allowed here is that a double can also be read as its 8 raw bytes.
  EXPECT_EQ(store.ReadBinary("k", "f")->size(), 8u);
  // Missing values and keys are absent too.
  EXPECT_FALSE(store.ReadString("k", "missing"));
  EXPECT_FALSE(store.ReadFloat("missing", "f"));
  EXPECT_FALSE(store.ValueExists("k", "missing"));
  EXPECT_FALSE(store.KindOf("k", "missing"));
}

TEST_F(SettingsStoreTest, KeysAndValueNamesIgnoreCaseAndKeepTheFirstSpelling) {
  SettingsStore store(File());
  store.WriteString(kParametry, "BiezacyProjekt", "A");
  // The same key and value as the line before, spelled otherwise. It changes the text to "B" but
  // keeps the name that was written first, as ValueNames shows below.
  store.WriteString("software\\orvane\\framecalc\\parametry\\", "biezacyprojekt", "B");
  store.WriteInt("\\SOFTWARE\\ORVANE\\FRAMECALC\\PARAMETRY\\Ogolne", "PodgladPlikow", 1);
  store.WriteInt("\\software\\Orvane\\Framecalc\\Zelbet", "Średnica prętów zbrojenia", 5);
  // Case is ignored beyond ASCII too: ś, ę and ó in the name have to match Ś, Ę and Ó.
  store.WriteInt("\\software\\Orvane\\Framecalc\\ZELBET", "śREDNICA PRĘTÓW ZBROJENIA", 6);

  SettingsStore other = Fresh();
  EXPECT_EQ(other.ReadString("\\Software\\ORVANE\\framecalc\\Parametry", "BIEZACYPROJEKT"), "B");
  EXPECT_EQ(other.ValueNames(kParametry), std::vector<std::string>{"BiezacyProjekt"});
  // The empty path and a lone backslash both mean the root.
  EXPECT_EQ(other.SubKeyNames(""), std::vector<std::string>{"software"});
  EXPECT_EQ(other.SubKeyNames("\\"), std::vector<std::string>{"software"});
  EXPECT_EQ(other.SubKeyNames("software\\orvane"), std::vector<std::string>{"Framecalc"});
  EXPECT_EQ(other.SubKeyNames("software\\orvane\\framecalc"), (std::vector<std::string>{"Parametry", "Zelbet"}));
  EXPECT_EQ(other.SubKeyNames(kParametry), std::vector<std::string>{"Ogolne"});
  EXPECT_EQ(other.ValueNames("\\software\\Orvane\\Framecalc\\Zelbet"),
            std::vector<std::string>{"Średnica prętów zbrojenia"});
  EXPECT_EQ(other.ReadInt("\\software\\Orvane\\Framecalc\\Zelbet", "średnica prętów zbrojenia"), 6);
  EXPECT_TRUE(other.KeyExists("\\software"));
  EXPECT_TRUE(other.KeyExists("\\software\\orvane\\FRAMECALC\\parametry\\ogolne"));
  // Ogolne exists below Parametry only; a key is found by its full path.
  EXPECT_FALSE(other.KeyExists("\\software\\Orvane\\Framecalc\\Ogolne"));
  // Section headers carry the full path without the leading backslash, in the spelling first used.
  EXPECT_NE(ReadText(File()).find("[software\\Orvane\\Framecalc\\Parametry\\Ogolne]\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesTheWholeTree) {
  SettingsStore store(File());
  store.Update([](SettingsEditor& e) {
    e.WriteString(kParametry, "BiezacyProjekt", "P");
    e.WriteInt("\\software\\Orvane\\Framecalc\\Parametry\\Schemat", "HNumPr", 13);
    e.WriteInt("\\software\\Orvane\\Framecalc\\Zelbet\\Init", "Nr stali", 3);
    e.WriteInt("\\software\\Orvane\\timbdes", "x", 1);
    // Makes a key without values, which still counts as existing and has to be deleted by itself.
    e.CreateKey("\\software\\Orvane\\FormPodglad");
  });
  EXPECT_TRUE(store.KeyExists("\\software\\Orvane\\FormPodglad"));

  EXPECT_TRUE(store.DeleteKey("\\software\\orvane\\framecalc"));
  EXPECT_TRUE(store.DeleteKey("\\software\\Orvane\\FormPodglad"));
  // Deleting a key that is not there reports false, and so does deleting the root, which is
  // refused.
  EXPECT_FALSE(store.DeleteKey("\\software\\Orvane\\cellbeam"));
  EXPECT_FALSE(store.DeleteKey("\\"));

  SettingsStore other = Fresh();
  EXPECT_FALSE(other.KeyExists("\\software\\Orvane\\Framecalc"));
  EXPECT_FALSE(other.KeyExists("\\software\\Orvane\\Framecalc\\Parametry\\Schemat"));
  EXPECT_FALSE(other.ReadString(kParametry, "BiezacyProjekt"));
  // The neighbour timbdes survives the removal of the framecalc tree and the empty key.
  EXPECT_EQ(other.SubKeyNames("\\software\\Orvane"), std::vector<std::string>{"timbdes"});
  EXPECT_EQ(other.ReadInt("\\software\\Orvane\\timbdes", "x"), 1);

  // Value names ignore case here as well, so "X" removes "x" and the second call finds nothing
  // left.
  EXPECT_TRUE(other.DeleteValue("\\software\\Orvane\\timbdes", "X"));
  EXPECT_FALSE(other.DeleteValue("\\software\\Orvane\\timbdes", "x"));
  EXPECT_TRUE(store.KeyExists("\\software\\Orvane\\timbdes"));  // an emptied key stays
  EXPECT_TRUE(store.ValueNames("\\software\\Orvane\\timbdes").empty());
}

TEST_F(SettingsStoreTest, OddNamesAndTextsSurviveTheFile) {
  // Holds the characters that mean something in the file (= [ ] ; # % and line ends), spaces at
  // the edges, an empty text, a NUL and bytes that are not UTF-8. Each text serves both as a value
  // name and as a value, so names and values have to be escaped in their own way. The NUL entry
  // passes its length of 8, or the string would stop after "nul".
  const std::vector<std::string> texts = {"Czcionka - nazwa",
                                          "a=b==c",
                                          "[section]",
                                          "; not a comment",
                                          "# nor this",
                                          "  leading and trailing  ",
                                          " ",
                                          "%41%",
                                          "tab\there",
                                          "new\nline\r\n",
                                          "..\\Katalogi",
                                          "str:x=dword:1",
                                          "",
                                          "zażółć gęślą jaźń",
                                          std::string("nul\0byte", 8),
                                          "bad utf-8 \xFF\xC3(",
                                          "\x7F"};
  // Splits at the backslashes into "software", "Or]vane [x]", " 100% " and "a=b;c". The spaces
  // around 100% belong to the name.
  const std::string oddKey = "\\software\\Or]vane [x]\\ 100% \\a=b;c";
  {
    SettingsStore store(File());
    store.Update([&](SettingsEditor& e) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        e.WriteString(oddKey, texts[i], texts[i]);
        e.WriteString("plain", "v" + std::to_string(i), texts[i]);
      }
    });
  }
  SettingsStore store = Fresh();
  // Value names come back in the order in which they were first written, which is the order of the
  // list.
  EXPECT_EQ(store.ValueNames(oddKey), texts);
  EXPECT_EQ(store.SubKeyNames("software"), std::vector<std::string>{"Or]vane [x]"});
  EXPECT_EQ(store.SubKeyNames("software\\Or]vane [x]"), std::vector<std::string>{" 100% "});
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.ReadString(oddKey, texts[i]), texts[i]);
    EXPECT_EQ(store.ReadString("plain", "v" + std::to_string(i)), texts[i]);
  }
  const std::string text = ReadText(File());
  // Escaping is kept to what needs it: inner spaces, Polish letters and backslashes stay readable
  // in the file.
  EXPECT_NE(text.find("Czcionka - nazwa=str:Czcionka - nazwa\n"), std::string::npos) << text;
  EXPECT_NE(text.find("=str:zażółć gęślą jaźń\n"), std::string::npos) << text;
  EXPECT_NE(text.find("=str:..\\Katalogi\n"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, AnotherStoreSeesEveryChangeOfTheFile) {
  SettingsStore reader(File());
  SettingsStore writer = Fresh();
  EXPECT_FALSE(reader.ReadInt("k", "a"));
  writer.WriteInt("k", "a", 1);
  EXPECT_EQ(reader.ReadInt("k", "a"), 1);
  // One digit replaces another, so a reader that watched the file's size alone would miss the
  // change.
  writer.WriteInt("k", "a", 2);  // the same size of file
  EXPECT_EQ(reader.ReadInt("k", "a"), 2);
  // The reader turns writer here and must add to the file as it now stands; saving an older
  // picture of it would lose a = 2.
  reader.WriteInt("k", "b", 3);
  EXPECT_EQ(writer.ReadInt("k", "a"), 2);
  EXPECT_EQ(writer.ReadInt("k", "b"), 3);
  std::filesystem::remove(File());
  // A file that has gone reads as an empty store, and values seen earlier must not linger.
  EXPECT_FALSE(reader.KeyExists("k"));
}

TEST_F(SettingsStoreTest, UpdateSavesOnceAndOnlyWhenSomethingChanged) {
  SettingsStore store(File());
  store.Update([](SettingsEditor& e) {
    e.WriteFloat("k", "Tolerancja", 0.1);
    e.WriteInt("k", "HNumPr", 13);
    EXPECT_EQ(e.ReadInt("k", "HNumPr"), 13);  // the editor sees its own writes
    e.WriteInt("k", "HNumPr", 14);
  });
  EXPECT_EQ(store.ReadInt("k", "HNumPr"), 14);

  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  // Every step asks for what is already there, or removes what is not, so the update ends with
  // nothing to save.
  store.Update([](SettingsEditor& e) {
    e.WriteFloat("k", "Tolerancja", 0.1);
    e.WriteInt("k", "HNumPr", 14);
    e.CreateKey("k");
    EXPECT_FALSE(e.DeleteValue("k", "missing"));
  });
  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  // A save that puts a new file in place of the old one shows as another inode number, even if the
  // contents are equal.
  EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged store was rewritten";

  // An exception leaves Update without a save and reaches the caller, so the 99 is dropped and the
  // file still says 14.
  EXPECT_THROW(store.Update([](SettingsEditor& e) {
    e.WriteInt("k", "HNumPr", 99);
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(Fresh().ReadInt("k", "HNumPr"), 14);

  // Inside Update, changes have to go through the editor; a write through the store itself is
  // refused with SettingsError.
  EXPECT_THROW(store.Update([&](SettingsEditor&) { store.WriteInt("k", "x", 1); }), SettingsError);
  // Nothing but the file and its lock is left in the folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"registry.ini", "registry.ini.lock"}));
}

// Every writer, in its own process or thread and with its own store, writes
// values of its own into a shared key and a key of its own.
constexpr int kWriters = 4;
constexpr int kValuesPerWriter = 60;

// Each WriteInt has to reread, change and save the file as one step, or a writer would erase what
// another saved in between. The values cannot collide: i stays below 60, and writers are 1000
// apart. For i = 0, 10, ... 50 it also makes one Update with two values, so each writer saves 66
// times.
void WriteAsWriter(const std::filesystem::path& file, int writer) {
  SettingsStore store(file);
  for (int i = 0; i < kValuesPerWriter; ++i) {
    const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
    store.WriteInt("\\software\\Orvane\\Shared", name, writer * 1000 + i);
    if (i % 10 == 0) {
      store.Update([&](SettingsEditor& e) {
        e.WriteFloat("\\software\\Orvane\\Own" + std::to_string(writer), name, i + 0.5);
        e.WriteString("\\software\\Orvane\\Own" + std::to_string(writer), name + "s", name);
      });
    }
  }
}

void ExpectEveryWriterValue(const std::filesystem::path& file) {
  SettingsStore store(file);
  // 4 * 60 = 240 names. Counting them catches stray or doubled names, which the lookups below
  // would not notice.
  EXPECT_EQ(store.ValueNames("\\software\\Orvane\\Shared").size(), std::size_t{kWriters * kValuesPerWriter});
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int i = 0; i < kValuesPerWriter; ++i) {
      const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
      EXPECT_EQ(store.ReadInt("\\software\\Orvane\\Shared", name), writer * 1000 + i) << name;
      if (i % 10 == 0) {
        EXPECT_EQ(store.ReadFloat("\\software\\Orvane\\Own" + std::to_string(writer), name), i + 0.5) << name;
        EXPECT_EQ(store.ReadString("\\software\\Orvane\\Own" + std::to_string(writer), name + "s"), name);
      }
    }
  }
}

TEST_F(SettingsStoreTest, ProcessesWritingAtOnceKeepEachOthersValues) {
  // A pipe serves as the starting gate: the children block on reading it, so they begin writing
  // together rather than one after another as they are forked.
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      // read returns 0 only once all write ends are closed, which is why the child closes its own
      // copy first. Children forked later inherit that end too and close it in the same way; the
      // parent's copy is the last to go.
      while (::read(gate[0], &c, 1) > 0) {
      }  // every child starts when the parent closes the gate
      int code = 0;
      // An exception becomes exit code 1 for the parent to see. The child then leaves with _exit,
      // which runs no destructors, so its copy of the fixture cannot clean up the folder that the
      // others still use.
      try {
        WriteAsWriter(File(), writer);
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    // All children have to be finished before the values are counted. One killed by a signal fails
    // the WIFEXITED test.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectEveryWriterValue(File());
}

// The same contest inside one process. POSIX record locks belong to the process and would not keep
// its threads apart, so passing the process test does not imply passing this one.
TEST_F(SettingsStoreTest, ThreadsWithStoresOfTheirOwnKeepEachOthersValues) {
  std::vector<std::thread> threads;
  for (int writer = 0; writer < kWriters; ++writer) threads.emplace_back(WriteAsWriter, File(), writer);
  for (auto& t : threads) t.join();
  ExpectEveryWriterValue(File());
}

TEST_F(SettingsStoreTest, UnreadableLinesAreSkippedAndDroppedByTheNextWrite) {
  std::filesystem::create_directories(File().parent_path());
  // One file with good and bad lines mixed, so that each bad one can be shown to cost nothing but
  // itself. A header that cannot be read does cost more: the values below it are dropped up to the
  // next good header. The line with a NUL passes its length of 12, as a plain literal would end at
  // the NUL.
  WriteText(File(),
            "orphan=dword:1\n"
            "garbage without equals\n"
            "[software\\Orvane\\Framecalc\\Parametry]\r\n"
            "BiezacyProjekt=str:Projekt 1\r\n"
            "  HNumPr = dword : 13  \n"
            "Kolor=dword:0xff00000f\n"
            "Big=dword:4294967296\n"
            "Neg=dword:-2147483649\n"
            "Word=dword:twelve\n"
            "Odd=hex:abc\n"
            "NotHex=hex:zz\n"
            "Float=double:1.5x\n"
            "Future=qword:5\n"
            "NoType=5\n"
            "Blok=hex:01,02, 03\n"
            "Tolerancja=double:0.25\n"
            "Percent=str:50% and 100%\n"
            "Raw=str:\xFF\xFE\n"
            "Dup=dword:1\n"
            "Dup=dword:2\n" +
                std::string("Nul=str:a\0b\n", 12) +
                "[broken header\n"
                "Lost=dword:7\n"
                "[software\\Orvane\\Framecalc\\Parametry\\Ogolne]junk\n"
                "AlsoLost=dword:8\n"
                "[software\\Orvane\\Framecalc\\Parametry\\Schemat]\n"
                "Last=dword:9");  // no final line end
  SettingsStore store(File());
  const char* key = kParametry;
  EXPECT_EQ(store.ReadString(key, "BiezacyProjekt"), "Projekt 1");
  // Spaces around the name, the type and the number are ignored for an integer.
  EXPECT_EQ(store.ReadInt(key, "HNumPr"), 13);
  EXPECT_EQ(store.ReadDword(key, "Kolor"), 0xFF00000Fu);
  EXPECT_EQ(store.ReadBinary(key, "Blok"), (Bytes{1, 2, 3}));
  EXPECT_EQ(store.ReadFloat(key, "Tolerancja"), 0.25);
  // A percent sign without two hex digits behind it is taken as it stands.
  EXPECT_EQ(store.ReadString(key, "Percent"), "50% and 100%");
  EXPECT_EQ(store.ReadString(key, "Raw"), "\xFF\xFE");
  // Of two lines with the same name the later one wins.
  EXPECT_EQ(store.ReadInt(key, "Dup"), 2);
  EXPECT_EQ(store.ReadString(key, "Nul"), std::string("a\0b", 3));
  EXPECT_EQ(store.ReadInt("\\software\\Orvane\\Framecalc\\Parametry\\Schemat", "Last"), 9);
  // Big is 2^32 and Neg is one below the lowest 32-bit integer, so neither fits. Odd has an odd
  // number of hex digits. Lost and AlsoLost follow unreadable headers and must not end up in the
  // last good key.
  for (const char* bad : {"Big", "Neg", "Word", "Odd", "NotHex", "Float", "Future", "NoType", "Lost", "AlsoLost"}) {
    EXPECT_FALSE(store.ValueExists(key, bad)) << bad;
  }
  EXPECT_FALSE(store.KeyExists("orphan"));
  EXPECT_FALSE(store.KeyExists("broken header"));
  EXPECT_FALSE(store.KeyExists("\\software\\Orvane\\Framecalc\\Parametry\\Ogolne"));

  // One write rewrites the whole file from what was understood, so the lines that were skipped are
  // gone from it, and so are the carriage returns.
  store.WriteInt(key, "IloscCyfr", 3);
  const std::string text = ReadText(File());
  for (const char* gone : {"orphan", "garbage", "Big", "qword", "Lost", "junk", "\r"}) {
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in\n" << text;
  }
  SettingsStore again = Fresh();
  // The surviving values keep their order, and the new one comes last.
  EXPECT_EQ(again.ValueNames(key),
            (std::vector<std::string>{"BiezacyProjekt", "HNumPr", "Kolor", "Blok", "Tolerancja", "Percent", "Raw",
                                      "Dup", "Nul", "IloscCyfr"}));
  EXPECT_EQ(again.ReadString(key, "Raw"), "\xFF\xFE");
  EXPECT_EQ(again.ReadString(key, "Nul"), std::string("a\0b", 3));
  EXPECT_EQ(again.ReadInt("\\software\\Orvane\\Framecalc\\Parametry\\Schemat", "Last"), 9);
}

// Everything a store holds, key by key, skipping the top-level key "check".
void Dump(const SettingsReader& store, const std::string& key, std::string& out) {
  // Walks the tree depth first through the read interface alone, so two stores with equal contents
  // and order give equal texts.
  out += "[" + key + "]\n";
  for (const std::string& name : store.ValueNames(key)) {
    // The kind is written as a number in front of the value, or a string and a block of the same
    // bytes would look alike.
    out += name + "=" + std::to_string(static_cast<int>(*store.KindOf(key, name))) + ":";
    if (auto s = store.ReadString(key, name)) out += *s;
    if (auto d = store.ReadDword(key, name)) out += std::to_string(*d);
    // Covers doubles too, which show as their 8 raw bytes, so a change in a single bit is noticed.
    if (auto b = store.ReadBinary(key, name)) out += std::string(b->begin(), b->end());
    out += "\n";
  }
  for (const std::string& sub : store.SubKeyNames(key)) {
    // The test writes this key between its two dumps; with it the second could not equal the
    // first.
    if (key.empty() && sub == "check") continue;
    Dump(store, key.empty() ? sub : key + "\\" + sub, out);
  }
}

TEST_F(SettingsStoreTest, DamagedFilesNeverBreakReads) {
  std::filesystem::create_directories(File().parent_path());
  std::mt19937 random(12345);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // Syntax characters, digits, letters and the bytes of two Polish letters, plus 0xFF. They are
  // picked byte by byte, so UTF-8 sequences often come out broken.
  const std::string alphabet = "[]\\=:%;# \tAbz0129fF-.x\xC3\xB3\xC5\x81\xFF";
  const auto chars = [&](std::size_t maxLength) {
    std::string out;
    for (std::size_t n = pick(maxLength + 1); n > 0; --n) out += alphabet[pick(alphabet.size())];
    return out;
  };
  const char* types[] = {"str", "dword", "hex", "double", "qword", "STR", ""};
  // Holds numbers that suit one type and not another, a value too large for a double (1e400) and
  // an escape that breaks off (%41%4), each to be paired with any type.
  const char* payloads[] = {"12", "-7", "0x1F", "0.25", "-0", "inf", "nan", "1e400", "0a0B", "abc", "%41%4", ""};
  int filled = 0;
  SettingsStore store(File());
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (std::size_t lines = pick(12); lines > 0; --lines) {
      switch (pick(4)) {
        // Two of the four draws go to the default branch, so about half the lines look like
        // values; the others are headers and scraps.
        case 0:
          text += "[" + chars(3) + "\\" + chars(3) + "]";
          break;
        case 1:
          text += chars(2);
          break;
        default:
          text += chars(4) + "=" + types[pick(std::size(types))] + ":" +
                  (pick(2) ? std::string(payloads[pick(std::size(payloads))]) : chars(6));
      }
      text += pick(5) ? "\n" : "\r\n";
    }
    for (char& c : text) {
      // Replaces about one byte in sixty with an arbitrary one, which can hit line ends and
      // headers as well.
      if (pick(60) == 0) c = static_cast<char>(random());  // damage
    }
    WriteText(File(), text);
    std::string before;
    Dump(store, "", before);
    if (before.find('=') != std::string::npos) ++filled;
    // What was read is written back and reads the same.
    store.WriteInt("check", "round", round);
    std::string after;
    // Read through a new store, so this is what the file says and not what the writing store
    // remembers.
    Dump(Fresh(), "", after);
    EXPECT_EQ(after, before) << "from:\n" << text;
  }
  // A parser that rejected every line would pass all the comparisons above with empty dumps; this
  // floor rules that out.
  EXPECT_GT(filled, 50);   // the files held values to read, not only noise
}

TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenThrowsOnWriteOnly) {
  // A plain file stands where the settings folder would have to be, so the folder cannot be
  // created.
  WriteText(dir_ / "plain-file", "x");
  SettingsStore store(dir_ / "plain-file" / "registry.ini");
  // Reading takes the unreachable file for an empty store and does not throw.
  EXPECT_FALSE(store.ReadInt("k", "a"));
  EXPECT_FALSE(store.KeyExists("k"));
  EXPECT_THROW(store.WriteInt("k", "a", 1), SettingsError);
}

TEST(SettingsStoreUser, FileComesFromTheEnvironment) {
  // Puts a variable back when the test ends, even by an exception. The optional tells a variable
  // that was unset, which is unset again, from one that was set to an empty text.
  struct SavedEnv {
    std::string name;
    std::optional<std::string> value;
    explicit SavedEnv(std::string n) : name(std::move(n)) {
      if (const char* v = std::getenv(name.c_str())) value = v;
    }
    ~SavedEnv() {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  } savedFile("FC_SETTINGS_FILE"), savedXdg("XDG_CONFIG_HOME"), savedHome("HOME");

  ::unsetenv("FC_SETTINGS_FILE");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsStore::DefaultUserFile(), std::filesystem::path("/cfg/Orvane/registry.ini"));
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/someone", 1);
  // With a relative XDG_CONFIG_HOME the path falls back to .config below HOME.
  EXPECT_EQ(SettingsStore::DefaultUserFile(), std::filesystem::path("/home/someone/.config/Orvane/registry.ini"));
  ::setenv("FC_SETTINGS_FILE", "/tmp/elsewhere.ini", 1);
  // FC_SETTINGS_FILE comes before the other two, which are still set here, and names the file
  // itself rather than a folder.
  EXPECT_EQ(SettingsStore::DefaultUserFile(), std::filesystem::path("/tmp/elsewhere.ini"));

  platform::testing::TempDir dir;
  // User() is shared by the whole process, so its file is remembered and restored before the
  // temporary folder goes.
  const std::filesystem::path previous = SettingsStore::User().File();
  SettingsStore::SetUserFile(dir / "user.ini");
  SettingsStore::User().WriteString(kParametry, "OstatnioOtwierane", "rama");
  // A separate store on the same path shows that the value reached the file.
  EXPECT_EQ(SettingsStore(dir / "user.ini").ReadString(kParametry, "OstatnioOtwierane"), "rama");
  SettingsStore::SetUserFile(previous);
}

}  // namespace
}  // namespace platform
