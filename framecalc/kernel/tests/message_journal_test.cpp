/*
 * Writes journal entries through AppendMessageLog or AppMessageBoxLogged into a real temporary
 * folder, then reads the file back as raw bytes and compares it line by line. The fixture points
 * the process-wide working folder provider at that folder and swaps the message box presenter for
 * one that records each call and returns a preset answer, so no box opens. The tests cover the
 * entry format, trimming at fifty items, file permissions, failed writes and several processes
 * appending at once.
 */
#include "framecalc/kernel/message_journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "platform/core/cp1250.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

struct ShownBox {
  std::string caption;
  std::string text;
  unsigned flags;
};

class MessageJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The provider reads folder_ at each call, so a test moves the journal just by assigning
    // folder_.
    oldFolder_ = SetWorkingFolderProvider([this] { return folder_; });
    oldPresenter_ = SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned flags) {
      shown_.push_back({caption, text, flags});
      return answer_;
    });
  }
  void TearDown() override {
    // Both hooks are process-wide and hold a pointer to this fixture; left installed, they would
    // call into a destroyed object.
    SetWorkingFolderProvider(oldFolder_);
    SetMessageBoxPresenter(oldPresenter_);
  }

  // A journal that does not exist reads as an empty string, since the unopened stream yields no
  // characters.
  std::string JournalBytes() const {
    std::ifstream in(dir_ / kMessageJournalName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Splits on CR LF alone, so a lone CR or LF would stay inside a line. A tail without CR LF
  // records a failure and is dropped.
  std::vector<std::string> JournalLines() const {
    std::vector<std::string> lines;
    const std::string bytes = JournalBytes();
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // Writes old1 first, in the place of the newest entry, so the highest number is the oldest line.
  void WriteJournal(int lineCount) const {
    std::ofstream out(dir_ / kMessageJournalName, std::ios::binary);
    for (int i = 1; i <= lineCount; ++i) out << "old" << i << "\r\n";
  }

  platform::testing::TempDir dir_;
  // Must stay below dir_, whose path its initialiser reads.
  std::string folder_ = dir_.Path().string();
  int answer_ = kIdOk;
  std::vector<ShownBox> shown_;
  WorkingFolderProvider oldFolder_;
  MessageBoxPresenter oldPresenter_;
};

// "$" + eight upper-case hex digits + the text.
MATCHER_P(IsEntry, text, "") {
  // The length test comes first because substr(9) throws on a string shorter than nine characters.
  return arg.size() == 9 + std::string(text).size() &&
         std::regex_match(arg.substr(0, 9), std::regex("\\$[0-9A-F]{8}")) && arg.substr(9) == text;
}

TEST_F(MessageJournalTest, FirstCallCreatesTheJournalWithOneDatedEntry) {
  const auto year = [](std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // tm_year counts from 1900 and the packed year from 1980, so 2024 gives 124 + 1900 - 1980 =
    // 44.
    return static_cast<unsigned>(t.tm_year + 1900 - 1980);
  };
  const unsigned yearBefore = year(std::time(nullptr));
  ASSERT_TRUE(AppendMessageLog("Błąd odczytu"));
  const std::string bytes = JournalBytes();
  // The journal holds CP1250 while the source text is UTF-8, so the expected text is converted;
  // the closing CR LF is cut off and checked by itself.
  EXPECT_THAT(bytes.substr(0, bytes.size() - 2), IsEntry(platform::Utf8ToCp1250("Błąd odczytu")));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  // The header is today's local date and time in the packed file format.
  const unsigned packed = std::stoul(bytes.substr(1, 8), nullptr, 16);
  // The year as the clock read it before or after the entry (a run may
  // cross New Year's midnight).
  const unsigned yearAfter = year(std::time(nullptr));
  EXPECT_TRUE(packed >> 25 == yearBefore || packed >> 25 == yearAfter) << (packed >> 25);
  // Below the 7 bits of year come 4 of month, 5 of day, 5 of hour, 6 of minute and 5 counting
  // two-second steps, so 23:59:58 unpacks to 23, 59 and 29.
  const unsigned month = (packed >> 21) & 0xF, day = (packed >> 16) & 0x1F;
  const unsigned hour = (packed >> 11) & 0x1F, minute = (packed >> 5) & 0x3F, halfSeconds = packed & 0x1F;
  EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << month << "/" << day;
  EXPECT_TRUE(hour < 24 && minute < 60 && halfSeconds < 30) << hour << ":" << minute << ":" << halfSeconds;
}

TEST_F(MessageJournalTest, WrittenAsideWithoutFollowingALinkAndForTheUserOnly) {
  // A link planted at the name the journal used to be written aside under.
  const std::filesystem::path elsewhere = dir_ / "elsewhere.txt";
  std::ofstream(elsewhere, std::ios::binary) << "keep";
  const std::filesystem::path journal = dir_ / kMessageJournalName;
  std::filesystem::create_symlink(elsewhere, journal.string() + ".tmp" + std::to_string(::getpid()));
  WriteJournal(2);
  // Starting from a journal that others may read shows that the append narrows the mode to 0600
  // instead of carrying the old one over.
  std::filesystem::permissions(journal, std::filesystem::perms(0644));
  ASSERT_TRUE(AppendMessageLog("Błąd"));
  std::ifstream in(elsewhere, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(journal));
  EXPECT_EQ(JournalLines().size(), 3u);
  EXPECT_EQ(std::filesystem::status(journal).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(MessageJournalTest, NewestEntryFirstAndTheOldestLineDropsAtFifty) {
  WriteJournal(50);
  // The new entry makes 51 items, so old50 at the bottom is the one that goes.
  ASSERT_TRUE(AppendMessageLog("nowy"));
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_THAT(lines[0], IsEntry("nowy"));
  EXPECT_EQ(lines[1], "old1");
  EXPECT_EQ(lines[49], "old49");
}

TEST_F(MessageJournalTest, MultiLineEntryCountsAsOneItemUntilReadBack) {
  WriteJournal(49);
  // LF and CR LF inside the text both come out as CR LF, and only the first of the three lines
  // carries the header.
  ASSERT_TRUE(AppendMessageLog("a\nb\r\nc"));
  auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 52u);  // 49 old items + one item of three lines
  EXPECT_THAT(lines[0], IsEntry("a"));
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(lines[51], "old49");

  // The file is now read as 52 separate lines. With the new entry there are 53, and the first 50
  // stay: d, a, b, c and old1 to old46.
  ASSERT_TRUE(AppendMessageLog("d"));
  lines = JournalLines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_THAT(lines[0], IsEntry("d"));
  EXPECT_THAT(lines[1], IsEntry("a"));
  EXPECT_EQ(lines[3], "c");
  EXPECT_EQ(lines[49], "old46");
}

TEST_F(MessageJournalTest, ReadsLinesEndedByLfOrCrAlone) {
  {
    std::ofstream out(dir_ / kMessageJournalName, std::ios::binary);
    // The last line has no ending and must still be read; the rewrite gives it CR LF, or
    // JournalLines would report it.
    out << "x1\ny2\rz3";
  }
  ASSERT_TRUE(AppendMessageLog("n"));
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "x1");
  EXPECT_EQ(lines[2], "y2");
  EXPECT_EQ(lines[3], "z3");
}

TEST_F(MessageJournalTest, WorkingFolderGetsADelimiter) {
  // A closing backslash counts as a delimiter just like a slash, and an empty folder stays empty
  // rather than becoming the root.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/tmp/roboczy", "/tmp/roboczy/"}, {"/tmp/roboczy/", "/tmp/roboczy/"}, {"C:\\Robo\\", "C:\\Robo\\"}, {"", ""}};
  for (const auto& [text, expected] : cases) {
    folder_ = text;
    EXPECT_EQ(WorkingFolder(), expected) << text;
  }
  folder_ = "/tmp/roboczy";
  EXPECT_EQ(MessageJournalPath(), "/tmp/roboczy/Komunikaty.log");
  // Without a provider the folder falls back to the current directory.
  SetWorkingFolderProvider(nullptr);
  EXPECT_EQ(WorkingFolder(), "./");
}

TEST_F(MessageJournalTest, LoggedBoxJournalsTitleAndTextThenShowsTheBox) {
  // Differs from the fixture's default answer, so a match shows that the presenter's result is
  // passed through.
  answer_ = kIdNo;
  EXPECT_EQ(AppMessageBoxLogged("Nie można zapisać pliku", kMbYesNo | kMbIconQuestion), kIdNo);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "Framecalc");
  EXPECT_EQ(shown_[0].text, "Nie można zapisać pliku");
  EXPECT_EQ(shown_[0].flags, kMbYesNo | kMbIconQuestion);
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 2u);
  // Caption and text form one entry of two lines, so the header stands only before the caption.
  EXPECT_THAT(lines[0], IsEntry("Framecalc"));
  EXPECT_EQ(lines[1], platform::Utf8ToCp1250("Nie można zapisać pliku"));
}

TEST_F(MessageJournalTest, BoxIsShownWhenTheJournalCannotBeWritten) {
  std::filesystem::create_directory(dir_ / "jako_folder");
  std::filesystem::create_directory(dir_ / "jako_folder" / kMessageJournalName);
  const std::vector<std::string> folders = {
      (dir_ / "brak" / "folderu").string(),  // missing working folder
      (dir_ / "jako_folder").string(),       // the journal's name is taken by a folder
  };
  for (const std::string& folder : folders) {
    folder_ = folder;
    shown_.clear();
    EXPECT_FALSE(AppendMessageLog("x")) << folder;
    EXPECT_EQ(AppMessageBoxLogged("Błąd biblioteki", kMbOk | kMbIconError), kIdOk) << folder;
    ASSERT_EQ(shown_.size(), 1u) << folder;
    EXPECT_EQ(shown_[0].text, "Błąd biblioteki");
  }
  // The failed write must leave the folder that holds the journal's name in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "jako_folder" / kMessageJournalName));
}

// Programs appending at once are serialised: nobody's entry is lost.
TEST_F(MessageJournalTest, ConcurrentProgramsLoseNoEntry) {
  constexpr int kPrograms = 4;
  constexpr int kEntriesEach = 10;  // 40 entries stay under the trim
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Nothing is ever written to the pipe: read returns 0 once every write end is closed. The
      // child must close its inherited copy, or it would wait for itself forever.
      close(gate[1]);
      char c;
      while (read(gate[0], &c, 1) > 0) {
      }
      // The append stands to the left of && below, so one failure does not skip the later entries
      // but still shows in the exit code.
      bool ok = true;
      for (int i = 0; i < kEntriesEach; ++i)
        ok = AppendMessageLog("p" + std::to_string(p) + "-" + std::to_string(i)) && ok;
      // _exit skips destructors and exit handlers, so the child's copy of the fixture is not torn
      // down while the parent still uses the folder.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);  // let them all go at once
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kPrograms * kEntriesEach));
  for (int p = 0; p < kPrograms; ++p) {
    // Each program's entries are all there, its later ones first.
    int expected = kEntriesEach - 1;
    // Other programs' lines may stand in between, but this one's numbers must run down from 9 to
    // 0, which leaves expected at -1.
    for (const std::string& line : lines) {
      const std::string text = line.substr(9);
      if (text.rfind("p" + std::to_string(p) + "-", 0) != 0) continue;
      EXPECT_EQ(text, "p" + std::to_string(p) + "-" + std::to_string(expected));
      --expected;
    }
    EXPECT_EQ(expected, -1) << "program " << p;
  }
  // Nothing left behind but the journal and its lock file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    ++files;
    EXPECT_THAT(entry.path().filename().string(), ::testing::StartsWith(kMessageJournalName));
  }
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace framecalc::kernel
