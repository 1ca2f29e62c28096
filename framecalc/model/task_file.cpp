#include "framecalc/model/task_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <sstream>
#include <system_error>
#include <utility>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/text_columns.h"
#include "platform/core/cp1250.h"

namespace framecalc::model {
namespace {

// Version thresholds of the older layouts.
constexpr std::uint16_t kVersionGroupKinds = 250;
constexpr std::uint16_t kVersionScales = 251;
constexpr std::uint16_t kVersionHeader = 330;
constexpr std::uint16_t kVersionShortHeader = 900;
constexpr std::uint16_t kVersionLoadOption = 520;
constexpr std::uint16_t kVersionScheduleLink = 701;
constexpr std::uint16_t kVersionScheduleIds = 901;
constexpr std::uint16_t kVersionPrintScale = 2567;

constexpr char kGroupNameDelimiter = '\xAF';  // "Ż" in code page 1250
constexpr const char* kCrLf = "\r\n";

std::string Cp(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }
std::string Utf8(std::string_view cp1250) { return platform::Cp1250ToUtf8(cp1250); }
std::string Text(std::uint16_t n) { return Cp(kernel::ResText(n)); }

LinkedLoadsRefresh& Refresh() {
  static LinkedLoadsRefresh refresh;
  return refresh;
}

// ---------------------------------------------------------------- writing

char RelationChar(std::uint8_t code, bool diagonal) {
  switch (code) {
    case 0:
      return diagonal ? 'A' : 'a';
    case 1:
      return diagonal ? 'D' : 'p';
    case 2:
      return '<';
    case 3:
      return '^';
    default:
      return '.';
  }
}

std::string LoadCode(std::uint8_t kind) {
  switch (kind) {
    case kLoadForce:
      return "k ";
    case kLoadDistributed:
      return "v ";
    case kLoadDistributedX:
      return "vx";
    case kLoadDistributedY:
      return "vy";
    case kLoadTrapezoid:
      return "p ";
    case kLoadMoment:
      return "m ";
    case kLoadTemperature:
      return "t ";
    default:
      return "? ";
  }
}

std::string LoadValues(const TObcPretaRec& load) {
  const std::string angle = " " + ColumnFixed(load.Angle, 7, 2);
  const std::string ao = " " + ColumnFixed(load.Ao, 12, 5);
  const std::string bo = " " + ColumnFixed(load.Bo, 12, 5);
  const std::string p1 = " " + ColumnFixed(load.P1, 12, 4);
  const std::string p2 = " " + ColumnFixed(load.P2, 12, 4);
  switch (load.Kind) {
    case kLoadForce:
      return angle + ao + ColumnBlank(13) + p1 + ColumnBlank(13);
    case kLoadDistributed:
    case kLoadDistributedX:
    case kLoadDistributedY:
      return angle + ao + bo + p1 + p2;
    case kLoadTrapezoid:
      return angle + ao + bo + p1 + ColumnBlank(13);
    case kLoadMoment:
      return ColumnBlank(8) + ao + ColumnBlank(13) + p1 + ColumnBlank(13);
    case kLoadTemperature:
      return ColumnBlank(8) + ColumnBlank(13) + ColumnBlank(13) + p1 + p2;
    default:
      return "";
  }
}

// Angles and springs are written so that they read back as they are: the
// columns keep their width while the value fits them.
std::string SupportLine(int node, const TPodporaRec& s) {
  static constexpr char kLetters[] = {'B', 'F', 'E', 'G'};
  const char letter = s.Kind < 4 ? kLetters[s.Kind] : '_';
  std::string line(1, letter);
  line += ColumnInt(node, 12) + ColumnFixedExact(s.Angle, 8, 0) + "   ";
  const double fi = s.FI * 180.0 / std::numbers::pi;
  auto spring = [](double v) { return ColumnExpExact(v, 10); };
  auto shift = [](double v) { return ColumnFixed(v, 10, 4); };
  switch (s.Kind) {
    case kSupportRoller:
      line += spring(s.Do) + ColumnBlank(11) + ColumnBlank(11) + " " + shift(s.Wo);
      break;
    case kSupportPin:
      line += spring(s.Dx) + " " + spring(s.Dy) + ColumnBlank(11) + " " + shift(s.Wx) + " " + shift(s.Wy);
      break;
    case kSupportFixed:
      line += spring(s.Dx) + " " + spring(s.Dy) + " " + spring(s.DFi) + " " + shift(s.Wx) + " " + shift(s.Wy) + " " +
              shift(fi);
      break;
    case kSupportSlidingClamp:
      line +=
          spring(s.Do) + ColumnBlank(11) + " " + spring(s.DFi) + " " + shift(s.Wo) + ColumnBlank(11) + " " + shift(fi);
      break;
    default:
      break;
  }
  return line;
}

std::uint16_t GroupKindText(std::uint8_t kind) {
  if (kind == kGroupPermanent) return kTextGroupPermanent;
  if (kind == kGroupAccidental) return kTextGroupAccidental;
  return kTextGroupVariable;
}

}  // namespace

TTaskState& TaskState() {
  static TTaskState state;
  return state;
}

void ResetTaskState() { TaskState() = TTaskState{}; }

std::string TaskFilePath(const std::string& name) { return name + kTaskFileExtension; }

std::string EncodeTaskFile(const TModelTables& m, const TTaskState& task, double drawingScale,
                           std::string_view generatorText, std::uint16_t version) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += kCrLf;
  };

  // Header.
  line(Text(kTextVersion) + ColumnInt(version));
  line(Text(kTextCreationDate) + Cp(task.Metryka.CreationDate));
  line("Pos: " + Cp(task.Metryka.Position));
  const std::string comment = Cp(task.Metryka.Comment);
  line(Text(kTextComment) + ColumnInt(static_cast<std::int64_t>(comment.size())));
  if (!comment.empty()) line(comment);
  line("");
  line(Text(kTextPrintSchemeScale) + ColumnFixed(task.PrintSchemeScale, 0, 3));
  line(Text(kTextTaskSchemeScale) + ColumnFixed(task.TaskSchemeScale, 0, 1));
  line(Text(kTextDrawingScale) + ColumnFixed(drawingScale, 0, 3));
  line("");

  // Nodes, the structure's lower left extent at 0,0.
  const int nw = m.NodeCount;
  line(Text(kTextNodesTitle) + ColumnInt(nw));
  const int columns = nw < 12 ? 1 : 4;
  std::string header;
  for (int c = 0; c < columns; ++c) header += "nr:     X:        Y:         ";
  line(header);
  double xmin = 0;
  double ymin = 0;
  for (int k = 1; k <= nw; ++k) {
    const TWezelRec& node = m.Node(k);
    xmin = k == 1 ? node.X : std::min(xmin, node.X);
    ymin = k == 1 ? node.Y : std::min(ymin, node.Y);
  }
  const int rows = columns == 1 ? nw : (nw + 3) / 4;
  for (int r = 1; r <= rows; ++r) {
    std::string text;
    for (int c = 1; c <= columns; ++c) {
      const int k = (c - 1) * rows + r;
      if (k > nw) continue;
      const TWezelRec& node = m.Node(k);
      text += ColumnInt(k, 3) + "  " + ColumnFixed(node.X - xmin, 8, 3) + "  " + ColumnFixed(node.Y - ymin, 8, 3) +
              "      ";
    }
    line(text);
  }
  line("");

  // Bars.
  line(Text(kTextBarsTitle) + ColumnInt(m.BarCount));
  line(Text(kTextBarsHeader));
  for (int i = 1; i <= m.BarCount; ++i) {
    const TPretRec& bar = m.Bar(i);
    line(ColumnInt(i, 3) + "   " + ColumnInt(bar.NodeA, 3) + "   " + ColumnInt(bar.NodeB, 3) + "   " +
         ColumnInt(bar.Release, 3) + "     " + ColumnInt(bar.SectionA, 2) + " " + ColumnInt(bar.SectionB, 2) + "     " +
         ColumnFixed(bar.BowImperfection, 9, 6) + "   " + ColumnFixed(bar.SwayImperfection, 9, 6) + "   " +
         ColumnFixed(bar.EJReduction, 8, 3));
  }
  line("");

  // Supports.
  line(Text(kTextSupportsTitle) + Text(m.Settlements ? kTextSettlementsOn : kTextSettlementsOff));
  line(Text(kTextSupportsHeader));
  for (int k = 1; k <= nw; ++k) {
    if (m.Node(k).Support) line(SupportLine(k, *m.Node(k).Support));
  }
  line("");

  // Loads.
  std::string active;
  for (int i = 1; i <= m.GroupCount; ++i) {
    const char letter = m.Group(i).Letter;
    if (!GroupSetHas(m.ActiveGroups, letter)) continue;
    active += GroupSetHas(m.MinFactorGroups, letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
  }
  line(Text(kTextLoadsTitle) + Text(m.SelfWeight ? kTextSelfWeightOn : kTextSelfWeightOff) + Text(kTextActiveGroups) +
       active);
  line(Text(kTextLoadsHeader));
  for (int i = 1; i <= m.BarCount; ++i) {
    for (const TObcPretaRec& load : m.Bar(i).Loads) {
      std::string text = LoadCode(load.Kind) + ColumnInt(i, 10) + LoadValues(load) + ColumnBlank(10) + load.Group +
                         ColumnInt(load.Option, 3) + " " + ColumnInt(load.ScheduleEntry.Id(0)) + "  " +
                         ColumnInt(load.ScheduleEntry.Id(1)) + " " + ColumnInt(load.ScheduleEntry.Id(2));
      for (double f : load.ScheduleFactors) text += "  " + ColumnFixed(f, 12, 5);
      line(text);
    }
  }
  line("");

  // Load groups and their relations (upper triangle).
  const int groups = m.GroupCount;
  line(Text(kTextRelationsTitle) + ColumnFixed(m.SelfWeightFactor, 5, 2));
  std::string letters = "   ";
  for (int i = 1; i <= groups; ++i) letters += std::string(1, m.Group(i).Letter) + " ";
  line(letters);
  for (int i = 1; i <= groups; ++i) {
    const TGrupaObcRec& g = m.Group(i);
    std::string text(1, g.Letter);
    text += ColumnBlank(2 * i);
    for (int j = i; j <= groups; ++j) text += std::string(1, RelationChar(m.Relation(i, j), j == i)) + " ";
    std::string kind = Text(GroupKindText(g.Kind));
    if (kind.size() < 10) kind.append(10 - kind.size(), ' ');
    text += " " + kind + " " + ColumnInt(g.Rank, 2) + " " + ColumnFixed(g.GammaMax, 6, 3) + " " +
            ColumnFixed(g.GammaMin, 6, 3) + " " + ColumnFixed(g.LongTermFactor, 6, 3) + " " + kGroupNameDelimiter +
            Cp(g.Name);
    line(text);
  }

  // Combination criteria.
  line(Text(kTextCriteriaTitle));
  for (const LogKombRec& criterion : m.CombinationCriteria) {
    line("*");
    line(Cp(criterion.Always));
    line(Cp(criterion.Optional));
  }
  line("");

  // The generator's tail carries its own line ends.
  out += Cp(generatorText);
  return out;
}

std::string EncodeTaskFile() {
  return EncodeTaskFile(Model(), TaskState(), kernel::Parametry2D().SkalaSchematu, GeneratorText(),
                        kernel::Program().ProgramVersion);
}

bool WriteTaskFile(const std::string& name) {
  const std::filesystem::path path = TaskFilePath(name);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const std::string bytes = EncodeTaskFile();
  bool written = false;
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) {
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      file.close();
      written = static_cast<bool>(file);
    }
  }
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    kernel::ShowMessageBox(kernel::ResText(kTextWriteCaption), kernel::ResText(kTextBadDataFolder),
                           kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  TaskState().TaskSaved = 1;
  return true;
}

// ---------------------------------------------------------------- reading

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c) || c == '\f' || c == '\v' || c == '\x1A'; }

// The reader's primitives over the file's bytes.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }

  [[noreturn]] void Fail(const std::string& what) const {
    const auto line = 1 + std::count(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n');
    throw TaskFileError(what, static_cast<int>(line));
  }

  char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }

  char Get() {
    if (AtEnd()) Fail("unexpected end of file");
    return bytes_[pos_++];
  }

  // Characters up to and including c.
  void SkipTo(char c) {
    const std::size_t at = bytes_.find(c, pos_);
    if (at == std::string_view::npos) {
      pos_ = bytes_.size();
      Fail(std::string("missing '") + c + "'");
    }
    pos_ = at + 1;
  }

  std::string_view Token() {
    while (!AtEnd() && IsSpace(bytes_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (!AtEnd() && !IsSpace(bytes_[pos_])) ++pos_;
    if (start == pos_) Fail("number expected at the end of the file");
    return bytes_.substr(start, pos_ - start);
  }

  double Real() {
    const std::size_t start = pos_;
    const std::string_view token = Token();
    double value = 0;
    if (!ParseRealToken(token, value) || !std::isfinite(value)) {
      pos_ = start;
      Fail("'" + std::string(token) + "' is no number");
    }
    return value;
  }

  std::int64_t Int() {
    const std::size_t start = pos_;
    const std::string_view token = Token();
    std::int64_t value = 0;
    if (!ParseIntToken(token, value)) {
      pos_ = start;
      Fail("'" + std::string(token) + "' is no whole number");
    }
    return value;
  }

  int IntIn(std::int64_t low, std::int64_t high, const char* what) {
    const std::size_t start = pos_;
    const std::int64_t value = Int();
    if (value < low || value > high) {
      pos_ = start;
      Fail(std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
           std::to_string(high));
    }
    return static_cast<int>(value);
  }

  // The rest of the current line, its end left unread.
  std::string_view Rest() {
    const std::size_t start = pos_;
    while (!AtEnd() && !IsLineEnd(bytes_[pos_])) ++pos_;
    return bytes_.substr(start, pos_ - start);
  }

  // To the start of the next line (or the end of the file).
  void NextLine() {
    const std::size_t at = bytes_.find('\n', pos_);
    pos_ = at == std::string_view::npos ? bytes_.size() : at + 1;
  }

  std::string_view Bytes(std::size_t n) {
    if (bytes_.size() - pos_ < n) {
      pos_ = bytes_.size();
      Fail("file ends inside the comment");
    }
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

  // Skips blanks; true when the line ends there.
  bool LineIsBlank() {
    while (!AtEnd() && IsBlank(bytes_[pos_])) ++pos_;
    return AtEnd() || IsLineEnd(bytes_[pos_]);
  }
  bool AtLineEnd() const { return AtEnd() || IsLineEnd(bytes_[pos_]); }

  bool OnlySpaceRemains() const {
    return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end(), IsSpace);
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view DropFirst(std::string_view s) { return s.empty() ? s : s.substr(1); }

void Warn(std::uint16_t text) {
  kernel::ShowMessageBox(kernel::ResText(kTextReadCaption), kernel::ResText(text),
                         kernel::kMbOk | kernel::kMbIconError);
}

std::uint16_t ReadVersion(Cursor& in, bool& hasVersionLine) {
  hasVersionLine = !in.AtEnd() && in.Peek() == 'W';
  if (in.AtEnd()) in.Fail("empty file");
  in.Get();
  if (!hasVersionLine) return kTaskFileVersionNone;
  in.SkipTo(':');
  const std::int64_t major = in.Int();
  const std::string_view rest = TrimBlanks(in.Rest());
  std::int64_t minor = -1;
  if (!ParseIntToken(rest, minor) || minor < 0 || minor > 255) return static_cast<std::uint16_t>(major);
  return static_cast<std::uint16_t>(major * 256 + minor);
}

void ReadHeader(Cursor& in, TaskFileContent& c, bool hasVersionLine) {
  const std::uint16_t v = c.Version;
  if (v >= kVersionHeader) {
    in.SkipTo(':');
    std::string date(DropFirst(in.Rest()));
    if (date.size() > kCreationDateLength) date.resize(kCreationDateLength);
    c.Metryka.CreationDate = Utf8(date);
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
  c.Metryka.Position = Utf8(DropFirst(in.Rest()));

  if (v >= kVersionHeader) {
    in.SkipTo(':');
    const int n = in.IntIn(0, std::numeric_limits<int>::max(), "comment length");
    in.NextLine();
    if (n > 0) {
      c.Metryka.Comment = Utf8(in.Bytes(static_cast<std::size_t>(n)));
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
    c.HasDrawingScale = true;
    in.NextLine();
  }
  in.NextLine();
}

void ReadNodes(Cursor& in, TModelTables& m) {
  in.SkipTo('=');
  const std::int64_t nw = in.Int();
  in.NextLine();
  in.NextLine();
  if (nw > kMaxNodes) throw TaskFileError("too many nodes", 0, kTextTooManyNodes);
  if (nw < 0) in.Fail("negative node count");
  m.NodeCount = m.NodeRecordCount = static_cast<int>(nw);
  for (std::int64_t i = 0; i < nw; ++i) {
    TWezelRec& node = m.Node(in.IntIn(1, kMaxNodes, "node"));
    node.X = in.Real();
    node.Y = in.Real();
    node.Support.reset();
  }
  if (nw > 0) {
    in.NextLine();
    in.NextLine();
  }
}

void ReadBars(Cursor& in, TModelTables& m) {
  in.SkipTo('=');
  const std::int64_t np = in.Int();
  in.NextLine();
  if (np > kMaxBars) throw TaskFileError("too many bars", 0, kTextTooManyBars);
  if (np < 0) in.Fail("negative bar count");
  in.NextLine();
  m.BarCount = m.BarRecordCount = static_cast<int>(np);
  for (int i = 1; i <= np; ++i) {
    TPretRec& bar = m.Bar(i);
    in.Int();  // the bar's number: bars take their places in file order
    bar.NodeA = in.IntIn(1, m.NodeCount, "node");
    bar.NodeB = in.IntIn(1, m.NodeCount, "node");
    bar.Release = static_cast<std::int32_t>(in.Int());
    bar.SectionA = static_cast<std::int32_t>(in.Int());
    bar.SectionB = static_cast<std::int32_t>(in.Int());
    bar.BowImperfection = in.Real();
    bar.SwayImperfection = in.Real();
    bar.EJReduction = in.LineIsBlank() ? 1.0 : in.Real();
    in.NextLine();
    const TWezelRec& a = m.Node(bar.NodeA);
    const TWezelRec& b = m.Node(bar.NodeB);
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    bar.Length = std::sqrt(dx * dx + dy * dy);
    // A bar whose ends coincide has no direction.
    bar.CosA = bar.Length > 0 ? dx / bar.Length : 0;
    bar.SinA = bar.Length > 0 ? dy / bar.Length : 0;
  }
  in.NextLine();
}

void ReadSupports(Cursor& in, TModelTables& m) {
  in.SkipTo('-');
  in.Get();
  m.Settlements = in.Get() == 'N' ? 0 : 1;
  in.NextLine();
  in.NextLine();
  while (!in.LineIsBlank()) {
    const char letter = in.Get();
    if (letter != 'B' && letter != 'F' && letter != 'E' && letter != 'G') {
      Warn(kTextBadSupportKind);
      in.NextLine();
      continue;
    }
    TWezelRec& node = m.Node(in.IntIn(1, m.NodeCount, "node"));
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
    s->FI = s->FI * std::numbers::pi / 180.0;
    node.Support = std::move(s);
    in.NextLine();
  }
  in.NextLine();
}

void ReadLoads(Cursor& in, TModelTables& m, std::uint16_t version, bool& linked) {
  in.SkipTo('-');
  in.Get();
  m.SelfWeight = in.Get() == 'N' ? 0 : 1;
  in.SkipTo(':');
  m.ActiveGroups = m.MinFactorGroups = m.UsedGroups = 0;
  m.GroupCount = 0;
  while (!in.AtLineEnd()) {
    const char c = in.Get();
    if (c >= 'A' && c <= 'Z') m.ActiveGroups |= GroupLetterBit(c);
    if (c >= 'a' && c <= 'z') {
      const char upper = static_cast<char>(c - 'a' + 'A');
      m.ActiveGroups |= GroupLetterBit(upper);
      m.MinFactorGroups |= GroupLetterBit(upper);
    }
  }
  in.NextLine();
  in.NextLine();

  while (!in.LineIsBlank()) {
    const char letter = in.Get();
    const char second = in.Get();
    std::uint8_t kind = 0;
    switch (letter) {
      case 'k':
        kind = kLoadForce;
        break;
      case 'v':
        kind = second == ' '   ? kLoadDistributed
               : second == 'x' ? kLoadDistributedX
               : second == 'y' ? kLoadDistributedY
                               : 255;
        break;
      case 'p':
        kind = kLoadTrapezoid;
        break;
      case 'm':
        kind = kLoadMoment;
        break;
      case 't':
        kind = kLoadTemperature;
        break;
      default:
        kind = 255;
        break;
    }
    if (kind == 255) {
      Warn(kTextBadLoadKind);
      in.NextLine();
      continue;
    }
    TPretRec& bar = m.Bar(in.IntIn(1, m.BarCount, "bar"));
    TObcPretaRec load;
    load.Kind = kind;
    load.Bo = bar.Length;
    switch (kind) {
      case kLoadForce:
        load.Angle = in.Real();
        load.Ao = in.Real();
        load.P1 = in.Real();
        break;
      case kLoadTrapezoid:
        load.Angle = in.Real();
        load.Ao = in.Real();
        load.Bo = in.Real();
        load.P1 = in.Real();
        break;
      case kLoadMoment:
        load.Ao = in.Real();
        load.P1 = in.Real();
        break;
      case kLoadTemperature:
        load.P1 = in.Real();
        load.P2 = in.Real();
        break;
      default:
        load.Angle = in.Real();
        load.Ao = in.Real();
        load.Bo = in.Real();
        load.P1 = in.Real();
        load.P2 = in.Real();
        break;
    }
    // Letters past "X" are no group: the next one that is counts.
    char group = in.Get();
    while (group < 'A' || group > 'X') group = in.Get();
    load.Group = group;
    if (!GroupSetHas(m.UsedGroups, group)) {
      m.UsedGroups |= GroupLetterBit(group);
      ++m.GroupCount;
    }
    if (version >= kVersionLoadOption) load.Option = static_cast<std::uint8_t>(in.IntIn(0, 255, "option"));
    if (version >= kVersionScheduleIds) {
      for (int k = 0; k < 3; ++k) {
        load.ScheduleEntry.SetId(k, in.IntIn(std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max(), "schedule entry"));
      }
    } else if (version >= kVersionScheduleLink) {
      load.ScheduleEntry.SetId(0, in.IntIn(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), "schedule entry"));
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
}

void ReadGroups(Cursor& in, TModelTables& m, std::uint16_t version) {
  m.RelationTable.fill(kRelationNone);
  in.NextLine();
  in.SkipTo(':');
  m.SelfWeightFactor = in.Real();
  in.NextLine();
  in.NextLine();
  m.UsedGroups = 0;
  const int groups = m.GroupCount;
  for (int i = 1; i <= groups; ++i) {
    TGrupaObcRec& g = m.Group(i);
    g = TGrupaObcRec{};
    g.Letter = in.Get();
    if (g.Letter < 'A' || g.Letter > 'X') in.Fail("group letter expected");
    m.UsedGroups |= GroupLetterBit(g.Letter);
    in.Get();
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
      if (kind == 'S') g.Kind = kGroupPermanent;
      if (kind == 'Z') g.Kind = kGroupVariable;
      if (kind == 'W') g.Kind = kGroupAccidental;
      for (int k = 0; k < 9 && !in.AtLineEnd(); ++k) in.Get();
      g.Rank = in.IntIn(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "rank");
      g.GammaMax = in.Real();
      g.GammaMin = in.Real();
      g.LongTermFactor = in.Real();
    } else {
      for (int k = 0; k < 7; ++k) in.Get();
      for (int k = 0; k < 11 && !in.AtLineEnd(); ++k) in.Get();
      g.GammaMax = in.Real();
      g.Kind = kGroupVariable;
      g.Rank = 1;
      g.GammaMin = g.GammaMax;
      g.LongTermFactor = 1.0;
    }
    in.SkipTo(kGroupNameDelimiter);
    std::string_view name = in.Rest();
    if (name.size() > static_cast<std::size_t>(kMaxGroupNameLength)) name = name.substr(0, kMaxGroupNameLength);
    g.Name = Utf8(name);
    in.NextLine();
  }
}

void ReadCriteria(Cursor& in, TModelTables& m) {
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

// Each line gets one blank and CR LF; blanks it already ends with are not
// doubled, so a task read and written again keeps its tail as it was. A tail
// past the generator text's bound keeps the whole lines that fit.
void ReadTail(Cursor& in, TaskFileContent& c) {
  std::size_t chars = 0;
  while (!in.OnlySpaceRemains()) {
    std::string_view line = in.Rest();
    in.NextLine();
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const std::string text = Utf8(line) + " \r\n";
    const std::size_t more = GeneratorTextChars(text);
    if (chars + more > kGeneratorTextMaxChars) {
      c.GeneratorTextCut = true;
      break;
    }
    c.GeneratorText += text;
    chars += more;
  }
}

void DeleteObsoleteSideFiles(const std::string& name) {
  for (const char* ext : {".kxb", ".kxn", ".kxr", ".kxs", ".kxv"}) {
    std::error_code ignored;
    std::filesystem::remove(name + ext, ignored);
  }
}

std::uint32_t FileStamp(const std::filesystem::path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  return kernel::PackDosDateTime(std::chrono::file_clock::to_sys(time));
}

}  // namespace

TaskFileContent DecodeTaskFile(std::string_view bytes) {
  TaskFileContent c;
  c.Tables = std::make_unique<TModelTables>();
  TModelTables& m = *c.Tables;
  Cursor in(bytes);
  bool hasVersionLine = false;
  c.Version = ReadVersion(in, hasVersionLine);
  ReadHeader(in, c, hasVersionLine);
  ReadNodes(in, m);
  ReadBars(in, m);
  ReadSupports(in, m);
  ReadLoads(in, m, c.Version, c.HasLinkedLoads);
  ReadGroups(in, m, c.Version);
  ReadCriteria(in, m);
  ReadTail(in, c);
  return c;
}

bool ReadTaskFile(const std::string& name) {
  const std::filesystem::path path = TaskFilePath(name);
  const std::uint32_t stamp = FileStamp(path);
  std::string bytes;
  {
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
  std::swap(m.BarTable, f.BarTable);
  std::swap(m.NodeTable, f.NodeTable);
  m.BarCount = f.BarCount;
  m.BarRecordCount = f.BarRecordCount;
  m.NodeCount = f.NodeCount;
  m.NodeRecordCount = f.NodeRecordCount;
  m.GroupCount = f.GroupCount;
  m.GroupTable = f.GroupTable;
  m.RelationTable = f.RelationTable;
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
  task.TaskSaved = 1;
  task.EmergencyCopyCurrent = 1;
  m.ResultsValid = 0;
  m.CopyResultsValid = 0;
  m.CombinationResultsValid = 0;

  DeleteObsoleteSideFiles(name);
  if (c.GeneratorTextCut) ReportGeneratorTextCut(path.string());

  if (Refresh() && c.HasLinkedLoads) {
    std::string folder = path.parent_path().string();
    if (folder.empty()) folder = ".";
    if (Refresh()(folder + "/")) {
      task.TaskSaved = 0;
      m.CombinationResultsValid = 0;
    }
  }
  return true;
}

LinkedLoadsRefresh SetLinkedLoadsRefresh(LinkedLoadsRefresh refresh) {
  return std::exchange(Refresh(), std::move(refresh));
}

}  // namespace framecalc::model
