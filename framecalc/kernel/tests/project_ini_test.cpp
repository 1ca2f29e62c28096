/*
 * Checks the reading and writing of cp1250 INI files through UTF-8 strings, and the project record
 * kept in such a file. Each test works in a TempDir of its own, so none sees another's files. Read
 * tests plant exact bytes and look at the decoded text, while write tests compare the whole file
 * byte by byte, which also catches a changed line end, order or encoding. The record tests then go
 * through the same format one level up.
 */
#include "framecalc/kernel/project_ini.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framecalc/kernel/string_routines.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

using platform::testing::TempDir;

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the code under test opens it. Binary mode keeps each CR LF as given.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(IniFile, ReadsValuesAsThePrivateProfileFunctionsDo) {
  TempDir dir;
  const auto file = dir / "test.ini";
  // cp1250 bytes: 0xB3 is "ł", 0xEA is "ę".
  WriteBytes(file,
             "[Metryka]\r\n"
             "Projektant =  Jan Kowalski  \r\n"
             "Projekt=\"Hala stalowa\"\r\n"
             "Cytat='pojedyncze'\r\n"
             "Krzywy=\"bez pary'\r\n"
             "Sam=\"\r\n"
             "Projekt=drugi\r\n"
             "Goly\r\n"
             "Polski=Pi\xEA"
             "kny \xB3uk\n"  // a bare LF ends a line as well
             "   [ Inna ]  \r\n"
             "Klucz=inny\r\n"
             "[metryka]\r\n"
             "Pozycja=z drugiej sekcji\r\n");
  struct Case {
    const char* Section;
    const char* Key;
    const char* Expected;
  };
  const Case cases[] = {
      {"Metryka", "Projektant", "Jan Kowalski"},  // blanks around the name and value
      {"METRYKA", "projektant", "Jan Kowalski"},  // names without regard to case
      {"Metryka", "Projekt", "Hala stalowa"},     // the first key of the name; quotes dropped
      {"Metryka", "Cytat", "pojedyncze"},
      {"Metryka", "Krzywy", "\"bez pary'"},  // quotes that do not pair stay
      {"Metryka", "Sam", "\""},
      {"Metryka", "Goly", ""},  // a line without "=" is a key without a value
      {"Metryka", "Polski", "Piękny łuk"},
      {"inna", "Klucz", "inny"},
      {"Metryka", "Pozycja", "brak"},  // only the first section of a name counts
      {"Metryka", "Klucz", "brak"},
      {"Brak", "Projekt", "brak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
    // The default "brak" tells an absent key from one that is present but empty: Goly yields "",
    // not the default.
    EXPECT_EQ(ReadIniString(c.Section, c.Key, "brak", file), c.Expected);
  }
}

TEST(IniFile, MissingFileGivesTheDefaultWithoutTrailingBlanks) {
  TempDir dir;
  EXPECT_EQ(ReadIniString("Metryka", "Projekt", "  domyślny  ", dir / "brak.ini"), "  domyślny");
}

TEST(IniFile, WritingCreatesTheFileTheSectionAndTheKey) {
  TempDir dir;
  const auto file = dir / "projekt.ini";
  // Blanks before the value are not stored, and "Ł" becomes the single cp1250 byte 0xA3.
  ASSERT_TRUE(WriteIniString("Metryka", "Projektant", "  Łukasz", file));
  EXPECT_EQ(ReadBytes(file), "[Metryka]\r\nProjektant=\xA3ukasz\r\n");

  ASSERT_TRUE(WriteIniString("Metryka", "Projekt", "Hala", file));
  ASSERT_TRUE(WriteIniString("Druga", "A", "1", file));
  EXPECT_EQ(ReadBytes(file), "[Metryka]\r\nProjektant=\xA3ukasz\r\nProjekt=Hala\r\n[Druga]\r\nA=1\r\n");
}

TEST(IniFile, WritingChangesOnlyWhatItMust) {
  TempDir dir;
  const auto file = dir / "projekt.ini";
  WriteBytes(file,
             "; uwaga\r\n"
             "[METRYKA]\r\n"
             "PROJEKT = stary\r\n"
             "Inny=1\r\n"
             "\r\n"
             "[Dalej]\r\n"
             "Projekt=nie ten\r\n");
  // The lookup ignores case and stays inside the section, so the Projekt under [Dalej] keeps its
  // value. Replacing rewrites the line as name=value, which drops the blanks around the equals
  // sign.
  ASSERT_TRUE(WriteIniString("Metryka", "projekt", "nowy", file));
  ASSERT_TRUE(WriteIniString("metryka", "Projektant", "Jan", file));
  EXPECT_EQ(ReadBytes(file),
            "; uwaga\r\n"
            "[METRYKA]\r\n"
            "PROJEKT=nowy\r\n"  // the stored key name stays
            "Inny=1\r\n"
            "Projektant=Jan\r\n"  // after the section's last entry
            "\r\n"
            "[Dalej]\r\n"
            "Projekt=nie ten\r\n");
}

TEST(IniFile, WritingIntoAMissingFolderFails) {
  TempDir dir;
  EXPECT_FALSE(WriteIniString("Metryka", "Projekt", "x", dir / "brak" / "projekt.ini"));
}

TEST(ProjectRecord, TextsAreCutToFortyCharactersWhenWritten) {
  TempDir dir;
  // The text takes more than sixty bytes in UTF-8, so a cut by bytes would show: 40 bytes end at
  // "łączniki", 40 characters at "łącznikiem".
  const std::string sixty = "Przebudowa hali magazynowej z łącznikiem ą ę ó ś ż ź ć ń ł 1";
  ASSERT_EQ(Utf8Length(sixty), 60u);
  ASSERT_TRUE(WriteProjectRecord(dir.Path(), {"Jan Kowalski", sixty}));
  const ProjectRecord read = ReadProjectRecord(dir.Path());
  EXPECT_EQ(read.Projektant, "Jan Kowalski");
  EXPECT_EQ(read.Projekt, "Przebudowa hali magazynowej z łącznikiem");
  // The literal is split after \xB9 because a hex escape takes in every hex digit that follows,
  // and the "c" of "cznikiem" is one.
  EXPECT_EQ(ReadBytes(dir / kProjectIniName),
            "[Metryka]\r\nProjektant=Jan Kowalski\r\nProjekt=Przebudowa hali magazynowej z \xB3\xB9"
            "cznikiem\r\n");
}

TEST(ProjectRecord, AbsentRecordIsEmpty) {
  TempDir dir;
  EXPECT_EQ(ReadProjectRecord(dir.Path()), ProjectRecord{});
  EXPECT_EQ(ReadProjectRecord(dir / "brak"), ProjectRecord{});
}

}  // namespace
}  // namespace framecalc::kernel
