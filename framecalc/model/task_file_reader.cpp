/*
 * Turns the bytes of a task file into a fresh TaskFileContent and then puts that content in the
 * place of the process-wide model. DecodeTaskFile passes one cursor through the section readers in
 * file order, and later sections depend on earlier ones: bars need the node count and coordinates,
 * loads the bar count and lengths, groups the number of groups the loads named. Format errors
 * leave it as TaskFileError. ReadTaskFile touches the model, task state and options only after
 * decoding succeeded, then drops old results, shows warnings and lets an installed callback
 * refresh linked loads.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/text_cursor.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/load_kind_table.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/task_file_format.h"

namespace framecalc::model {
namespace {

using kernel::TextCursor;

// Empty until SetLinkedLoadsRefresh installs a callback, so it must be tested before it is called.
LinkedLoadsRefresh& Refresh() {
  static LinkedLoadsRefresh refresh;
  return refresh;
}

// Reading goes on after this box: the support and load readers skip the wrong line and take the
// next, so a file with three wrong lines shows three boxes.
void Warn(std::uint16_t text) {
  kernel::ShowMessageBox(kernel::ResText(kTextReadCaption), kernel::ResText(text),
                         kernel::kMbOk | kernel::kMbIconError);
}

// A file that states version 245 and one without a version line have the same Version; Present
// tells them apart, because ReadHeader has one line more to pass in the first.
struct VersionLine {
  std::uint16_t Version = kTaskFileVersionNone;
  bool Present = false;  // the file opens with a version line
};

// The first character alone decides: 'W' opens a version line. It is consumed in both cases, which
// does no harm without a version line, since ReadHeader then passes over the whole first line.
VersionLine ReadVersion(TextCursor& in) {
  if (in.AtEnd()) in.Fail("empty file");
  const bool present = in.Peek() == 'W';
  in.Get();
  if (!present) return {kTaskFileVersionNone, false};
  return {ReadVersionNumbers(in), true};
}

void ReadHeader(TextCursor& in, TaskFileContent& c, bool hasVersionLine) {
  const std::uint16_t v = c.Version;
  if (v >= kVersionHeader) {
    in.SkipTo(':');
    std::string date(DropFirstChar(in.Rest()));
    // Cut before the conversion to UTF-8, while one byte is still one character; cutting
    // afterwards could split a Polish letter.
    if (date.size() > kCreationDateLength) date.resize(kCreationDateLength);
    c.Metryka.CreationDate = Utf8(date);
    // Versions 330 to 899 have two more lines after the date. They are passed here so that a ':'
    // in them is not taken for the one of the position line.
    if (v < kVersionShortHeader) {
      in.NextLine();
      in.NextLine();
      in.NextLine();
    }
  } else {
    // The old first line (after the version line, when there is one).
    if (hasVersionLine) in.NextLine();
    in.NextLine();
  }

  in.SkipTo(':');
  c.Metryka.Position = Utf8(DropFirstChar(in.Rest()));

  if (v >= kVersionHeader) {
    in.SkipTo(':');
    // The length counts bytes of the file, before the conversion to UTF-8. The comment may hold
    // line breaks, so it is taken by this count and not by lines; a wrong count would put the
    // cursor out of step for what follows.
    const int n = static_cast<int>(in.Integer(0, std::numeric_limits<int>::max(), "comment length"));
    in.NextLine();
    if (n > 0) {
      c.Metryka.Comment = Utf8(in.Bytes(static_cast<std::size_t>(n), "the comment"));
      in.NextLine();
    }
    in.NextLine();
  }

  if (v >= kVersionPrintScale) {
    in.SkipTo(':');
    c.PrintSchemeScale = in.Real();
    in.NextLine();
  }
  if (v >= kVersionScales) {
    in.SkipTo(':');
    c.TaskSchemeScale = in.Real();
    in.NextLine();
    in.SkipTo(':');
    c.DrawingScale = in.Real();
    // Stays false for files below version 251, and ReadTaskFile then leaves the current
    // SkalaSchematu alone instead of setting it to the default 1.
    c.HasDrawingScale = true;
    in.NextLine();
  }
  in.NextLine();
}

// What the node lines gave, so that a node the bars or supports use but no
// line gave (or two lines gave) can be told.
struct NodeLines {
  // Indexed by the node number itself, hence one entry more than kMaxNodes; entry 0 is not used.
  // The values are 0 for not given, 1 for given once and 2 for given more often.
  std::vector<std::uint8_t> Given = std::vector<std::uint8_t>(kMaxNodes + 1, 0);
  int FirstOddLine = 0;  // a node line numbered past the count or a second time
  int FirstUseLine = 0;  // a bar or support line on such a node
  void Use(int node, int line) {
    if (Given[static_cast<std::size_t>(node)] != 1 && FirstUseLine == 0) FirstUseLine = line;
  }
};

// The loop has no NextLine: numbers are read as tokens across line ends, three to a node. The
// nodes may come in any order, since each is stored under its own number.
void ReadNodes(TextCursor& in, TModelTables& m, NodeLines& lines) {
  in.SkipTo('=');
  const std::int64_t nw = in.Integer("the node count");
  // Thrown directly with a text number, so DecodeTaskFile's catch for format errors does not touch
  // it and the user is told of the limit instead of a line.
  if (nw > kMaxNodes) throw TaskFileError("too many nodes", in.Line(), kTextTooManyNodes);
  if (nw < 0) in.FailAt(in.LastTokenStart(), "negative node count");
  in.NextLine();
  in.NextLine();
  m.NodeCount = m.NodeRecordCount = static_cast<int>(nw);
  for (std::int64_t i = 0; i < nw; ++i) {
    const int k = static_cast<int>(in.Integer(1, kMaxNodes, "node"));
    std::uint8_t& given = lines.Given[static_cast<std::size_t>(k)];
    // A number past the count is noted, not refused. With nw = 3 and nodes 1, 2 and 5, the line of
    // node 5 is the odd one and node 3 stays not given; a bar on node 3 then makes it a fault.
    if ((k > nw || given > 0) && lines.FirstOddLine == 0) lines.FirstOddLine = in.Line();
    // Stops at 2, because a byte that counted on would wrap after 255 and a number given 257 times
    // would look like one given once.
    if (given < 2) ++given;
    TWezelRec& node = m.Node(k);
    node.X = in.Real();
    node.Y = in.Real();
    node.Support.reset();
  }
  if (nw > 0) {
    in.NextLine();
    in.NextLine();
  }
}

void ReadBars(TextCursor& in, TModelTables& m, NodeLines& lines) {
  in.SkipTo('=');
  const std::int64_t np = in.Integer("the bar count");
  if (np > kMaxBars) throw TaskFileError("too many bars", in.Line(), kTextTooManyBars);
  if (np < 0) in.FailAt(in.LastTokenStart(), "negative bar count");
  in.NextLine();
  in.NextLine();
  m.BarCount = m.BarRecordCount = static_cast<int>(np);
  for (int i = 1; i <= np; ++i) {
    TPretRec& bar = m.Bar(i);
    in.Integer();  // the bar's number: bars take their places in file order
    // The bound is the node count of this file, so with no nodes a bar line fails here.
    bar.NodeA = static_cast<int>(in.Integer(1, m.NodeCount, "node"));
    bar.NodeB = static_cast<int>(in.Integer(1, m.NodeCount, "node"));
    lines.Use(bar.NodeA, in.Line());
    lines.Use(bar.NodeB, in.Line());
    bar.Release = static_cast<std::int32_t>(in.Integer());
    bar.SectionA = static_cast<std::int32_t>(in.Integer());
    bar.SectionB = static_cast<std::int32_t>(in.Integer());
    bar.BowImperfection = in.Real();
    bar.SwayImperfection = in.Real();
    // A line may end before this value, which then counts as 1. The test must come first: reading
    // a number would go on into the next line and take the next bar's number.
    bar.EJReduction = in.RestOfLineIsBlank() ? 1.0 : in.Real();
    in.NextLine();
    const TWezelRec& a = m.Node(bar.NodeA);
    const TWezelRec& b = m.Node(bar.NodeB);
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // Length and direction are not in the file but come from the end nodes. With dx = 3 and dy = 4
    // the length is 5, CosA 0.6 and SinA 0.8.
    bar.Length = std::sqrt(dx * dx + dy * dy);
    // A bar whose ends coincide has no direction.
    bar.CosA = bar.Length > 0 ? dx / bar.Length : 0;
    bar.SinA = bar.Length > 0 ? dy / bar.Length : 0;
  }
  in.NextLine();
}

void ReadSupports(TextCursor& in, TModelTables& m, NodeLines& lines) {
  in.SkipTo('-');
  in.Get();
  // The first letter after "- " decides: 'N' turns settlements off, and another character turns
  // them on.
  m.Settlements = in.Get() == 'N' ? 0 : 1;
  in.NextLine();
  in.NextLine();
  // The table has no row count; the first blank line ends it.
  while (!in.RestOfLineIsBlank()) {
    const char letter = in.Get();
    if (letter != 'B' && letter != 'F' && letter != 'E' && letter != 'G') {
      Warn(kTextBadSupportKind);
      in.NextLine();
      continue;
    }
    const int supported = static_cast<int>(in.Integer(1, m.NodeCount, "node"));
    lines.Use(supported, in.Line());
    TWezelRec& node = m.Node(supported);
    auto s = std::make_shared<TPodporaRec>();
    s->Angle = in.Real();
    switch (letter) {
      case 'B':
        s->Kind = kSupportRoller;
        s->Do = in.Real();
        s->Wo = in.Real();
        break;
      case 'F':
        s->Kind = kSupportPin;
        s->Dx = in.Real();
        s->Dy = in.Real();
        s->Wx = in.Real();
        s->Wy = in.Real();
        break;
      case 'E':
        s->Kind = kSupportFixed;
        s->Dx = in.Real();
        s->Dy = in.Real();
        s->DFi = in.Real();
        s->Wx = in.Real();
        s->Wy = in.Real();
        s->FI = in.Real();
        break;
      default:
        s->Kind = kSupportSlidingClamp;
        s->Do = in.Real();
        s->DFi = in.Real();
        s->Wo = in.Real();
        s->FI = in.Real();
        break;
    }
    // Turns degrees into radians, 90 into about 1.5708, once for both kinds that read FI. Angle
    // and DFi stay as read.
    s->FI = s->FI * kernel::kPi / 180.0;
    // A second line for the same node replaces the support of the first.
    node.Support = std::move(s);
    in.NextLine();
  }
  in.NextLine();
}

// The full 32-bit range is allowed, negative numbers too; a larger number fails the read instead
// of being cut by the cast.
std::int32_t ScheduleId(TextCursor& in) {
  return static_cast<std::int32_t>(
      in.Integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "schedule entry"));
}

// True when a load is linked to the schedule.
bool ReadLoads(TextCursor& in, TModelTables& m, std::uint16_t version) {
  bool linked = false;
  in.SkipTo('-');
  in.Get();
  m.SelfWeight = in.Get() == 'N' ? 0 : 1;
  in.SkipTo(':');
  m.ActiveGroups = m.MinFactorGroups = m.UsedGroups = 0;
  m.GroupCount = 0;
  while (!in.AtLineEnd()) {
    const char c = in.Get();
    // A capital marks an active group, a small letter an active group that is also in
    // MinFactorGroups. "Ab" gives ActiveGroups A and B, and MinFactorGroups B alone. Other
    // characters are passed over.
    if (c >= 'A' && c <= 'Z') m.ActiveGroups |= GroupLetterBit(c);
    if (c >= 'a' && c <= 'z') {
      const char upper = static_cast<char>(c - 'a' + 'A');
      m.ActiveGroups |= GroupLetterBit(upper);
      m.MinFactorGroups |= GroupLetterBit(upper);
    }
  }
  in.NextLine();
  in.NextLine();

  while (!in.RestOfLineIsBlank()) {
    const char letter = in.Get();
    const char second = in.Get();
    const TLoadKindInfo* kind = FindLoadKindByCode(letter, second);
    if (!kind) {
      Warn(kTextBadLoadKind);
      in.NextLine();
      continue;
    }
    TPretRec& bar = m.Bar(static_cast<int>(in.Integer(1, m.BarCount, "bar")));
    TObcPretaRec load;
    load.Kind = kind->Kind;
    // Set before the fields are read: a kind that has no Bo in its line keeps the whole bar
    // length, which ReadBars has worked out by now.
    load.Bo = bar.Length;
    // The order must match the indices of the kind's Uses table, and it is also the order of the
    // numbers in the line. Fields the kind does not use are absent from the line, so reading them
    // would shift the rest.
    double* const fields[] = {&load.Angle, &load.Ao, &load.Bo, &load.P1, &load.P2};
    for (int f = 0; f < kLoadFieldCount; ++f) {
      if (kind->Uses[static_cast<std::size_t>(f)]) *fields[f] = in.Real();
    }
    // Letters past "X" are no group: the next one that is counts.
    char group = in.Get();
    while (group < 'A' || group > 'X') group = in.Get();
    load.Group = group;
    // Counts a letter the first time it appears: loads in groups A, A and C give GroupCount 2.
    // ReadGroups reads exactly that many rows and columns.
    if (!GroupSetHas(m.UsedGroups, group)) {
      m.UsedGroups |= GroupLetterBit(group);
      ++m.GroupCount;
    }
    if (version >= kVersionLoadOption) load.Option = static_cast<std::uint8_t>(in.Integer(0, 255, "option"));
    // From version 901 on the line holds three ids; versions 701 to 900 hold one, and the other
    // two become 0. The factors follow the ids in both layouts.
    if (version >= kVersionScheduleIds) {
      for (int k = 0; k < 3; ++k) {
        load.ScheduleEntry.SetId(k, ScheduleId(in));
      }
    } else if (version >= kVersionScheduleLink) {
      load.ScheduleEntry.SetId(0, ScheduleId(in));
      load.ScheduleEntry.SetId(1, 0);
      load.ScheduleEntry.SetId(2, 0);
    }
    if (version >= kVersionScheduleLink) {
      for (double& f : load.ScheduleFactors) f = in.Real();
    }
    in.NextLine();
    if (load.ScheduleEntry.IsLinked()) linked = true;
    bar.Loads.push_back(load);
  }
  return linked;
}

void ReadGroups(TextCursor& in, TModelTables& m, std::uint16_t version) {
  // Filled first because the rows below set a cell only for a known sign; a blank or other
  // character leaves kRelationNone.
  m.RelationTable.fill(kRelationNone);
  in.NextLine();
  in.SkipTo(':');
  m.SelfWeightFactor = in.Real();
  in.NextLine();
  in.NextLine();
  // Built anew from the letters of the group rows, while GroupCount stays as the loads gave it,
  // since it sets the size of the table.
  m.UsedGroups = 0;
  const int groups = m.GroupCount;
  for (int i = 1; i <= groups; ++i) {
    TGrupaObcRec& g = m.Group(i);
    g = TGrupaObcRec{};
    g.Letter = in.Get();
    if (g.Letter < 'A' || g.Letter > 'X') in.Fail("group letter expected");
    m.UsedGroups |= GroupLetterBit(g.Letter);
    in.Get();
    // A cell is two characters, a separator and a sign, and a blank sign has a meaning, so tokens
    // would not do. With two groups, 'A', four blanks and '<' leave the first cell without a
    // relation and set the second to 2.
    for (int j = 1; j <= groups; ++j) {
      in.Get();
      switch (in.Get()) {
        case 'a':
        case 'A':
          m.Relation(i, j) = 0;
          break;
        case 'p':
        case 'D':
          m.Relation(i, j) = 1;
          break;
        case '<':
          m.Relation(i, j) = 2;
          break;
        case '^':
          m.Relation(i, j) = 3;
          break;
        default:
          break;
      }
    }
    in.Get();
    in.Get();
    const char kind = in.Get();
    if (version >= kVersionGroupKinds) {
      // Another letter leaves the kind that the fresh record has by default.
      if (kind == 'S') g.Kind = kGroupPermanent;
      if (kind == 'Z') g.Kind = kGroupVariable;
      if (kind == 'W') g.Kind = kGroupAccidental;
      // Passes the rest of the kind's word so that the rank is the next token; the longest,
      // "Wyjątkowe", has eight letters after its W. A short line stops the loop early.
      for (int k = 0; k < 9 && !in.AtLineEnd(); ++k) in.Get();
      g.Rank = static_cast<std::int32_t>(
          in.Integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "rank"));
      g.GammaMax = in.Real();
      g.GammaMin = in.Real();
      g.LongTermFactor = in.Real();
    } else {
      // Before version 250 a row has one load factor and no kind or rank. The group becomes
      // variable with rank 1, and the factor serves as both GammaMax and GammaMin.
      for (int k = 0; k < 7; ++k) in.Get();
      for (int k = 0; k < 11 && !in.AtLineEnd(); ++k) in.Get();
      g.GammaMax = in.Real();
      g.Kind = kGroupVariable;
      g.Rank = 1;
      g.GammaMin = g.GammaMax;
      g.LongTermFactor = 1.0;
    }
    // The name runs from the first delimiter to the line's end, so it may hold blanks and even
    // another "Ż". It is cut while still in code page 1250, where a byte is a character.
    in.SkipTo(kGroupNameDelimiter);
    std::string_view name = in.Rest();
    if (name.size() > static_cast<std::size_t>(kMaxGroupNameLength)) name = name.substr(0, kMaxGroupNameLength);
    g.Name = Utf8(name);
    in.NextLine();
  }
}

void ReadCriteria(TextCursor& in, TModelTables& m) {
  // A file that ends after the groups is valid and gets default criteria. Otherwise each criterion
  // takes three lines: one that is passed over, then Always, then Optional.
  if (in.OnlySpaceRemains()) {
    m.CombinationCriteria = LogKombType{};
  } else {
    in.NextLine();
    for (LogKombRec& criterion : m.CombinationCriteria) {
      in.NextLine();
      criterion.Always = Utf8(in.Rest());
      in.NextLine();
      criterion.Optional = Utf8(in.Rest());
      in.NextLine();
    }
  }
  in.NextLine();
}

// A line of the tail that holds nothing but token space.
bool IsBlankLine(std::string_view line) {
  // True for an empty line as well.
  return std::all_of(line.begin(), line.end(), kernel::IsTokenSpace);
}

// The tail's blank lines at its end go: the next read would not see them,
// since the tail ends where only blanks remain.
void DropTrailingBlankLines(std::string& text) {
  while (text.size() >= 2 && text.ends_with("\r\n")) {
    // Finds where the last line starts. Lines must be at least three characters long, as ReadTail
    // makes them, or size() - 3 would wrap. "a \r\n \r\n" loses its second line; then "a " is not
    // blank and the loop ends.
    const std::size_t prior = text.rfind("\r\n", text.size() - 3);
    const std::size_t start = prior == std::string::npos ? 0 : prior + 2;
    if (!IsBlankLine(std::string_view(text).substr(start, text.size() - 2 - start))) return;
    text.erase(start);
  }
}

// Each line gets one blank and CR LF; blanks it already ends with are not
// doubled, so a task read and written again keeps its tail as it was. A tail
// past the generator text's bound keeps the whole lines that fit, up to the
// last one that is not blank.
void ReadTail(TextCursor& in, TaskFileContent& c) {
  std::size_t chars = 0;
  while (!in.OnlySpaceRemains()) {
    std::string_view line = in.Rest();
    in.NextLine();
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const std::string text = Utf8(line) + " \r\n";
    const std::size_t more = GeneratorTextChars(text);
    if (chars + more > kGeneratorTextMaxChars) {
      c.GeneratorTextCut = true;
      DropTrailingBlankLines(c.GeneratorText);
      break;
    }
    c.GeneratorText += text;
    chars += more;
  }
}

// Errors are ignored, since a missing file is the usual case.
void DeleteObsoleteSideFiles(const std::string& name) {
  for (const char* ext : {".kxb", ".kxn", ".kxr", ".kxs", ".kxv"}) {
    std::error_code ignored;
    std::filesystem::remove(name + ext, ignored);
  }
}

std::uint32_t FileStamp(const std::filesystem::path& path) {
  // Gives 0 when the time cannot be had, for instance when the file does not exist; the error code
  // keeps that from throwing.
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  return kernel::PackDosDateTime(std::chrono::file_clock::to_sys(time));
}

}  // namespace

// "Wersja: 2569" or "Wersja: 10 9": the major number of two is a byte.
std::uint16_t ReadVersionNumbers(TextCursor& in) {
  in.SkipTo(':');
  const std::int64_t major = in.Integer("the version");
  // Kept before the rest of the line is read, so that a version out of range is reported at the
  // major number.
  const std::size_t majorAt = in.LastTokenStart();
  const std::string_view rest = kernel::TrimFieldBlanks(in.Rest());
  std::int64_t minor = -1;
  // A second number counts only within 0..255: "10 9" gives 10 * 256 + 9 = 2569, the same as
  // "2569". After "2569 300" the 300 is ignored, but "300 5" fails, because 300 does not fit the
  // high byte.
  if (kernel::ParseIntToken(rest, minor) && minor >= 0 && minor <= 255) {
    if (major < 0 || major > 255) in.FailAt(majorAt, "version " + std::to_string(major) + " outside 0..255");
    return static_cast<std::uint16_t>(major * 256 + minor);
  }
  if (major < 0 || major > std::numeric_limits<std::uint16_t>::max()) {
    in.FailAt(majorAt, "version " + std::to_string(major) + " outside 0..65535");
  }
  return static_cast<std::uint16_t>(major);
}

TaskFileContent DecodeTaskFile(std::string_view bytes) {
  TaskFileContent c;
  c.Tables = std::make_unique<TModelTables>();
  TModelTables& m = *c.Tables;
  TextCursor in(bytes);
  try {
    const VersionLine versionLine = ReadVersion(in);
    c.Version = versionLine.Version;
    ReadHeader(in, c, versionLine.Present);
    NodeLines lines;
    ReadNodes(in, m, lines);
    ReadBars(in, m, lines);
    ReadSupports(in, m, lines);
    // An odd node line alone is no fault; some bar or support must be on a node not given exactly
    // once. The odd line is named first, as the likelier cause of the bad use.
    if (lines.FirstUseLine != 0) c.NodeLinesFaultLine = lines.FirstOddLine != 0 ? lines.FirstOddLine : lines.FirstUseLine;
    c.HasLinkedLoads = ReadLoads(in, m, c.Version);
    ReadGroups(in, m, c.Version);
    ReadCriteria(in, m);
    ReadTail(in, c);
  } catch (const kernel::TextFormatError& e) {
    throw TaskFileError(e.what(), e.Line());
  }
  return c;
}

bool ReadTaskFile(const std::string& name) {
  const std::filesystem::path path = TaskFilePath(name);
  const std::uint32_t stamp = FileStamp(path);
  std::string bytes;
  {
    // Binary mode keeps CR LF as it is, which the comment's byte count relies on. An empty file
    // gives an empty string, and ReadVersion refuses it.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      kernel::ShowMessageBox(kernel::ResText(kTextReadCaption), kernel::ResText(kTextNoFile) + name,
                             kernel::kMbOk | kernel::kMbIconError);
      return false;
    }
    std::ostringstream all;
    all << file.rdbuf();
    bytes = std::move(all).str();
  }

  TaskFileContent c;
  try {
    c = DecodeTaskFile(bytes);
  } catch (const TaskFileError& e) {
    const std::string text = e.LimitText() != 0 ? kernel::ResText(e.LimitText())
                                                : kernel::ResText(kTextReadError) + path.string() +
                                                      kernel::ResText(kTextReadErrorLine) + std::to_string(e.Line());
    kernel::ShowMessageBox(kernel::ResText(kTextReadCaption), text, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }

  // The whole file was read: the task replaces the old one.
  TModelTables& m = Model();
  TModelTables& f = *c.Tables;
  // From here on nothing is refused any more. The old tables pass into c and go with it when the
  // function returns.
  std::swap(m.BarTable, f.BarTable);
  std::swap(m.NodeTable, f.NodeTable);
  m.BarCount = f.BarCount;
  m.BarRecordCount = f.BarRecordCount;
  m.NodeCount = f.NodeCount;
  m.NodeRecordCount = f.NodeRecordCount;
  m.GroupCount = f.GroupCount;
  m.GroupTable = f.GroupTable;
  m.RelationTable = f.RelationTable;
  // Design data belongs to the old bars and nodes. ReadTaskFamily reads the new task's design
  // results after this function, so clearing later would lose them.
  for (TDesignBlob& blob : m.BarDesignBlobs) blob.clear();
  for (TDesignBlob& blob : m.NodeDesignBlobs) blob.clear();
  m.CombinationCriteria = f.CombinationCriteria;
  m.UsedGroups = f.UsedGroups;
  m.ActiveGroups = f.ActiveGroups;
  m.MinFactorGroups = f.MinFactorGroups;
  m.SelfWeight = f.SelfWeight;
  m.Settlements = f.Settlements;
  m.SelfWeightFactor = f.SelfWeightFactor;

  TTaskState& task = TaskState();
  task.Metryka = c.Metryka;
  task.Metryka.TimeStamp = stamp;
  task.PrintSchemeScale = c.PrintSchemeScale;
  task.TaskSchemeScale = c.TaskSchemeScale;
  if (c.HasDrawingScale) kernel::Parametry2D().SkalaSchematu = c.DrawingScale;
  SetGeneratorText(c.GeneratorText);
  // The generator's lists belong to the old task's text.
  TemplateTables().TemplateDimensions.clear();
  TemplateTables().TemplateFormulas.clear();

  UpdateNodeJoints();
  NormalizeLoadGroups();
  // The model now stands as the file gave it, so the task counts as saved. The refresh of linked
  // loads below may take this back, so it has to come later.
  task.TaskSaved = 1;
  task.EmergencyCopyCurrent = 1;
  m.ResultsValid = 0;
  m.CopyResultsValid = 0;
  m.CombinationResultsValid = 0;
  NoteInputChange(m);

  // Reached only after a successful read; a failed one leaves these files on the disk.
  DeleteObsoleteSideFiles(name);
  if (c.NodeLinesFaultLine != 0) {
    // Opened as read, but the structure is not the one the file meant.
    kernel::ShowMessageBox(kernel::ResText(kTextReadCaption),
                           kernel::ResText(kTextReadError) + path.string() + kernel::ResText(kTextReadErrorLine) +
                               std::to_string(c.NodeLinesFaultLine),
                           kernel::kMbOk | kernel::kMbIconWarning);
  }
  if (c.GeneratorTextCut) ReportGeneratorTextCut(path.string());

  // The callback runs last, when the new loads are in the model. If it changed some, the model
  // differs from the file, so the task is marked unsaved and the combination results invalid.
  if (Refresh() && c.HasLinkedLoads) {
    std::string folder = path.parent_path().string();
    // A bare name has no parent folder: "frame" gives "./", while "/work/frame" gives "/work/".
    if (folder.empty()) folder = ".";
    if (Refresh()(folder + "/")) {
      task.TaskSaved = 0;
      m.CombinationResultsValid = 0;
      NoteInputChange(m);
    }
  }
  return true;
}

LinkedLoadsRefresh SetLinkedLoadsRefresh(LinkedLoadsRefresh refresh) {
  // Hands back the callback that was installed before, so a caller can restore it; an empty
  // function switches the refresh off.
  return std::exchange(Refresh(), std::move(refresh));
}

}  // namespace framecalc::model
