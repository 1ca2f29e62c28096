/*
 * Reads a template file into node and bar tables, parses the dimension lines and coordinate
 * formulas of the generator text, and writes both back as generator text or as a saved file. The
 * process-wide TTemplateTables is the shared state; its table pointers lead either to tables it
 * owns or to those of the model in use. A read is staged in a local structure and installed only
 * when the whole file was accepted. Parsing works on the stored generator text, so that text must
 * be set first, and dimensions must be measured again after nodes move.
 */
#include "framecalc/model/structure_template.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/task_file_format.h"
#include "framecalc/model/text_columns.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"

namespace framecalc::model {
namespace {

// ---------------------------------------------------------------- reading

[[noreturn]] void FailOnLine(int line, const std::string& what) { throw kernel::TextFormatError(what, line); }

// What a template file gives, before it becomes the template tables.
struct ReadTemplate {
  std::unique_ptr<TNodeTable> Nodes = std::make_unique<TNodeTable>();
  std::unique_ptr<TBarTable> Bars = std::make_unique<TBarTable>();
  int NodeCount = 0;
  int BarCount = 0;
  TMetryka Header;
  std::string Tail;  // UTF-8 generator text
  // Set when a line was left out for the length limit. The tail that was kept then fits, so its
  // length alone no longer shows the loss.
  bool TailCut = false;
};

void ReadSupport(kernel::TextCursor& in, TNodeTable& nodes, int nodeCount) {
  // The token's first character selects the kind, and each read below takes the next field of the
  // line, so the order of the statements is the order of the columns.
  const char letter = in.Token("the support kind")[0];
  const int node = static_cast<int>(in.Integer(1, nodeCount, "the support's node"));
  auto support = std::make_shared<TPodporaRec>();
  switch (letter) {
    case 'B':
      support->Kind = kSupportRoller;
      support->Angle = in.Real("the support's angle");
      support->Do = in.Real("Do");
      support->Wo = in.Real("Wo");
      break;
    case 'F':
      support->Kind = kSupportPin;
      support->Angle = in.Real("the support's angle");
      support->Dx = in.Real("Dx");
      support->Dy = in.Real("Dy");
      support->Wx = in.Real("Wx");
      support->Wy = in.Real("Wy");
      break;
    case 'E':
      support->Kind = kSupportFixed;
      support->Angle = in.Real("the support's angle");
      support->Dx = in.Real("Dx");
      support->Dy = in.Real("Dy");
      support->DFi = in.Real("DFi");
      support->Wx = in.Real("Wx");
      support->Wy = in.Real("Wy");
      // The file gives FI in degrees and the record holds radians: 90 becomes about 1.5708. Angle
      // is stored as it was read.
      support->FI = in.Real("FI") * kernel::kPi / 180;
      break;
    case 'G':
      support->Kind = kSupportSlidingClamp;
      support->Angle = in.Real("the support's angle");
      support->Do = in.Real("Do");
      support->DFi = in.Real("DFi");
      support->Wo = in.Real("Wo");
      support->FI = in.Real("FI") * kernel::kPi / 180;
      break;
    default:
      // Not a support the format knows: the node keeps none.
      in.NextLine();
      return;
  }
  // The node number was checked against the node count above. A second support line for the same
  // node replaces the first.
  nodes[static_cast<std::size_t>(node - 1)].Support = std::move(support);
  in.NextLine();
}

// Appends the tail from the "WYMIARY:" line on: whole lines, each followed by
// " \r\n", blank lines dropped, leading blanks of the later lines dropped.
void ReadTail(kernel::TextCursor& in, ReadTemplate& t) {
  // The cursor walks the raw bytes of the file, so the title is converted to their encoding before
  // it is compared.
  const std::string title = platform::Utf8ToCp1250(kernel::LoadResText(kTextDimensionsTitle));
  if (title.empty()) return;
  while (!in.AtEnd()) {
    const std::string line(in.Rest());
    in.NextLine();
    if (kernel::TrimFieldBlanks(line) == title) {
      t.Tail = platform::Cp1250ToUtf8(title) + " \r\n";
      break;
    }
  }
  if (t.Tail.empty()) return;
  while (!in.AtEnd()) {
    const std::string line(in.Rest());
    in.NextLine();
    std::string_view kept = line;
    while (!kept.empty() && kernel::IsFieldBlank(kept.front())) kept.remove_prefix(1);
    if (kept.empty()) continue;
    const std::string add = platform::Cp1250ToUtf8(kept) + " \r\n";
    // The limit is tested before a line is added, so the tail ends with a whole line. Reading
    // stops at the first line that does not fit, even if a shorter one follows.
    if (GeneratorTextChars(t.Tail) + GeneratorTextChars(add) > kGeneratorTextMaxChars) {
      t.TailCut = true;
      return;
    }
    t.Tail += add;
  }
}

void ReadTemplateBody(kernel::TextCursor& in, ReadTemplate& t) {
  // Header.
  if (in.AtEnd()) FailOnLine(in.Line(), "the file is empty");
  // Used when the first line does not begin with 'W'. That line is then not consumed here, and the
  // steps for version 251 and later are skipped.
  int version = 245;
  if (in.Get() == 'W') {
    version = ReadVersionNumbers(in);
    in.NextLine();
  }
  if (version >= 330) {
    in.SkipTo(':');
    t.Header.CreationDate = std::string(
        kernel::Utf8Prefix(platform::Cp1250ToUtf8(DropFirstChar(in.Rest())), kCreationDateLength));
  }
  // The number of lines passed before the position field depends on the version: 245 moves on one
  // line, 330 two and 900 none.
  if (version >= 330 && version < 900) in.NextLine();
  if (version < 900) in.NextLine();
  in.SkipTo(':');
  t.Header.Position = platform::Cp1250ToUtf8(DropFirstChar(in.Rest()));
  if (version >= 330) {
    in.SkipTo(':');
    // The length counts bytes as they stand in the file, so the comment is cut out before the
    // conversion to UTF-8, which can make it longer.
    const int length = static_cast<int>(in.Integer(0, 1 << 30, "the comment's length"));
    in.NextLine();
    if (length > 0) {
      t.Header.Comment = platform::Cp1250ToUtf8(in.Bytes(static_cast<std::size_t>(length), "the comment"));
      in.NextLine();
    }
    in.NextLine();
  }
  if (version >= 2567) in.NextLine();
  if (version >= 251) in.SkipLines(2);
  in.NextLine();

  // Nodes.
  in.SkipTo('=');
  // Taken before the count is read, so that an error names the line on which the count stands.
  const int nodeLine = in.Line();
  const std::int64_t nodeCount = in.Integer("the node count");
  if (nodeCount > kMaxNodes) FailOnLine(nodeLine, "more than 1000 nodes");
  if (nodeCount < 1) FailOnLine(nodeLine, "a template needs at least one node");
  in.NextLine();
  if (in.AtEnd()) FailOnLine(in.Line(), "the file ends after the node count");
  in.NextLine();
  // Every node of the template is given once: a bar or support on a node
  // past the count, or on one never given, would be taken into the model
  // as a structure nobody drew.
  std::vector<bool> given(static_cast<std::size_t>(nodeCount) + 1, false);
  // Exactly nodeCount entries, each within the count and none repeated, leave no node out. With a
  // count of 3, the order 3, 1, 2 is accepted, while 1, 2, 2 fails at the third entry.
  for (std::int64_t i = 0; i < nodeCount; ++i) {
    const int line = in.Line();
    // The upper bound is the table size rather than the count, so a number between the two gets
    // the clearer message below.
    const int k = static_cast<int>(in.Integer(1, kMaxNodes, "the node number"));
    if (k > nodeCount) FailOnLine(line, "node " + std::to_string(k) + " above the node count");
    if (given[static_cast<std::size_t>(k)]) FailOnLine(line, "node " + std::to_string(k) + " given twice");
    given[static_cast<std::size_t>(k)] = true;
    // Stored by the number in the file, not by the position of the line.
    TWezelRec& node = (*t.Nodes)[static_cast<std::size_t>(k - 1)];
    node.X = in.Real("the node's x");
    node.Y = in.Real("the node's y");
    node.Support.reset();
  }
  t.NodeCount = static_cast<int>(nodeCount);
  in.SkipLines(2);

  // Bars.
  in.SkipTo('=');
  const int barLine = in.Line();
  const std::int64_t barCount = in.Integer("the bar count");
  // Both limits are tested on the 64-bit value, before it is used as an index or narrowed to int.
  if (barCount > kMaxBars) FailOnLine(barLine, "157 bars or more");
  if (barCount < 0) FailOnLine(barLine, "a negative bar count");
  in.NextLine();
  in.NextLine();
  for (int i = 0; i < barCount; ++i) {
    // The number is read only to move past it. Bars are numbered by their order in the file,
    // unlike nodes.
    in.Integer("the bar number");
    TPretRec& bar = (*t.Bars)[static_cast<std::size_t>(i)];
    bar.NodeA = static_cast<int>(in.Integer(1, nodeCount, "the bar's node A"));
    bar.NodeB = static_cast<int>(in.Integer(1, nodeCount, "the bar's node B"));
    bar.Release = static_cast<std::int32_t>(in.Integer(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max(),
                                                         "the bar's end connections"));
    bar.SectionA = static_cast<int>(in.Integer(0, 255, "the bar's section A"));
    bar.SectionB = static_cast<int>(in.Integer(0, 255, "the bar's section B"));
    bar.BowImperfection = in.Real("Wo/L");
    bar.SwayImperfection = in.Real("Fo/L");
    // The last column is optional; a line that ends after Fo/L gets the factor 1.0.
    bar.EJReduction = !in.RestOfLineIsBlank() ? in.Real("the EJ reduction") : 1.0;
    in.NextLine();
    // The nodes were all read before the bars, so the coordinates used for length and direction
    // are final.
    const TWezelRec& a = (*t.Nodes)[static_cast<std::size_t>(bar.NodeA - 1)];
    const TWezelRec& b = (*t.Nodes)[static_cast<std::size_t>(bar.NodeB - 1)];
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // A bar from (0,0) to (3,4) gets Length 5, CosA 0.6 and SinA 0.8.
    bar.Length = std::sqrt(dx * dx + dy * dy);
    // Coinciding ends give no direction; the generator drops such bars.
    bar.CosA = bar.Length > 0 ? dx / bar.Length : 1.0;
    bar.SinA = bar.Length > 0 ? dy / bar.Length : 0.0;
    // A Link below 1 means that the bar has no sub-bars.
    bar.Link = 0;
  }
  t.BarCount = static_cast<int>(barCount);

  // Supports, up to the first empty line.
  in.SkipLines(3);
  while (!in.AtEnd() && !in.RestOfLineIsBlank()) ReadSupport(in, *t.Nodes, t.NodeCount);

  ReadTail(in, t);
}

// ---------------------------------------------------------------- parsing

std::vector<std::string_view> SplitLines(std::string_view text) {
  // The lines are views into text, which must outlive them. A final line break adds no empty line,
  // while an empty line in the middle is kept.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> Words(std::string_view s) {
  // Runs of blanks count as one separator, so there are no empty words; the views are valid as
  // long as s is.
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < s.size()) {
    while (pos < s.size() && kernel::IsFieldBlank(s[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < s.size() && !kernel::IsFieldBlank(s[pos])) ++pos;
    if (pos > start) words.push_back(s.substr(start, pos - start));
  }
  return words;
}

// A numeric field by the kernel's text-to-number rule; false for a word that
// is no number at all.
bool NumberWord(std::string_view word, double& value) {
  std::string text(word);
  const std::size_t comma = text.find(',');
  // from_chars knows neither a decimal comma nor a leading plus sign, so both are dealt with
  // before the call: "+1,5" gives 1.5.
  if (comma != std::string::npos) text[comma] = '.';
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole word has to be used up, so "12a" fails. The finite test is needed because from_chars
  // also accepts "inf" and "nan".
  return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
}

bool IntegerWord(std::string_view word, int low, int high, int& value) {
  double v = 0;
  if (!NumberWord(word, v)) return false;
  v = std::round(v);
  // The range is tested on the rounded double, before the cast, so a huge number is refused
  // instead of overflowing int. With the limits 1 and 255, "0.6" becomes 1 and "255.5" is refused.
  if (v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

double Coordinate(const TNodeTable& nodes, char kind, int node) {
  // Nodes in dimension lines go up to 255, which lies inside the table even when the template has
  // fewer nodes.
  const TWezelRec& n = nodes[static_cast<std::size_t>(node - 1)];
  return kind == 'X' ? n.X : n.Y;
}

void Measure(TWymiar& d, const TNodeTable& nodes) {
  // Value holds the sign as well as the length: after parsing it is the sign field, after
  // measuring the signed length. With sign -1, nodes at x 2 and 6.5 give -4.5, and after the
  // second moves to 8 a new call gives -6.
  d.Value = std::abs(Coordinate(nodes, d.Kind, d.Node1) - Coordinate(nodes, d.Kind, d.Node2)) *
            kernel::FloatSign(d.Value);
}

// A dimension line: the letter (maybe glued to the next field), Node1,
// Node2, RefNode, Offset, sign, Name, Range.
std::optional<TWymiar> ParseDimensionLine(std::string_view line) {
  TWymiar d;
  // The caller passes only lines that begin with 'X' or 'Y', so front() is valid here.
  d.Kind = line.front();
  // Splitting after the letter makes "X1 2" and "X 1 2" read alike.
  const std::vector<std::string_view> f = Words(line.substr(1));
  if (f.size() < 7) return std::nullopt;
  int n1 = 0, n2 = 0, ref = 0, offset = 0;
  double sign = 0;
  // The limits are those of the one-byte fields filled below, so the casts lose nothing.
  if (!IntegerWord(f[0], 1, 255, n1) || !IntegerWord(f[1], 1, 255, n2) || !IntegerWord(f[2], 1, 255, ref) ||
      !IntegerWord(f[3], -128, 127, offset) || !NumberWord(f[4], sign)) {
    return std::nullopt;
  }
  d.Node1 = static_cast<std::uint8_t>(n1);
  d.Node2 = static_cast<std::uint8_t>(n2);
  d.RefNode = static_cast<std::uint8_t>(ref);
  d.Offset = static_cast<std::int8_t>(offset);
  // Only the sign is stored for now; Measure needs it there to work out the signed length.
  d.Value = sign;
  d.Name = std::string(kernel::Utf8Prefix(f[5], kDimensionNameLength));
  d.Range = std::string(f[6]);
  return d;
}

// ---------------------------------------------------------------- text building

std::string IntRight(int value, int width) {
  std::string s = std::to_string(value);
  // Pads but never cuts: 7 in width 3 gets two blanks, 1234 stays four characters wide.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// The fields of a dimension line are read back as blank-separated words, so
// a value that fills its column (a node above 99, an offset of three digits,
// a name as wide as its column) keeps one blank before it.
std::string Field(const std::string& text) { return text.empty() || text.front() == ' ' ? text : ' ' + text; }

// In width 3, 42 gives " 42" and 100 gives " 100". The wider field shifts the columns after it,
// but the words can still be told apart.
std::string IntField(int value, int width) { return Field(IntRight(value, width)); }

std::string NameField(const std::string& name, int width) {
  // The width counts characters; the byte size would give names with accented letters too little
  // padding.
  const int length = static_cast<int>(kernel::Utf8Length(name));
  return Field(length < width ? std::string(static_cast<std::size_t>(width - length), ' ') + name : name);
}

// Letter, Node1, Node2, RefNode, Offset and sign in columns of 3, then the
// name in a column of `nameWidth`.
std::string DimensionFields(const TWymiar& d, int nameWidth) {
  std::string line(1, d.Kind);
  line += IntField(d.Node1, 3) + IntField(d.Node2, 3) + IntField(d.RefNode, 3) + IntField(d.Offset, 3);
  // Only the sign is written, not the length, which the parser measures again from the nodes.
  line += IntField(kernel::FloatSign(d.Value), 3);
  return line + NameField(d.Name, nameWidth);
}

}  // namespace

// ---------------------------------------------------------------- TTemplateTables

TWezelRec& TTemplateTables::Node(int n) {
  // The bound is the table size, not TemplateNodeCount, so a number past the count reaches an
  // unused record instead of throwing.
  if (!TemplateNodeTable || n < 1 || n > kMaxNodes) throw std::out_of_range("template node " + std::to_string(n));
  return (*TemplateNodeTable)[static_cast<std::size_t>(n - 1)];
}

TPretRec& TTemplateTables::Bar(int n) {
  if (!TemplateBarTable || n < 1 || n > kMaxBars) throw std::out_of_range("template bar " + std::to_string(n));
  return (*TemplateBarTable)[static_cast<std::size_t>(n - 1)];
}

bool TTemplateTables::UsesModelTables() const {
  // Compares addresses, so the answer follows the model's current node table; the bar table is not
  // looked at.
  return TemplateNodeTable != nullptr && TemplateNodeTable == Model().NodeTable.get();
}

void TTemplateTables::AllocateTables() {
  ReleaseTables();
  ownNodes_ = std::make_unique<TNodeTable>();
  ownBars_ = std::make_unique<TBarTable>();
  // The own pointers carry the ownership and the raw ones are what other code reads through, since
  // they may lead to the model's tables instead.
  TemplateNodeTable = ownNodes_.get();
  TemplateBarTable = ownBars_.get();
}

void TTemplateTables::UseModelTables() {
  ReleaseTables();
  TModelTables& m = Model();
  // Nothing is copied: a change made through these pointers changes the model itself. The counts
  // below are copies and do not follow later changes of the model's counts.
  TemplateNodeTable = m.NodeTable.get();
  TemplateBarTable = m.BarTable.get();
  TemplateNodeCount = m.NodeCount;
  TemplateBarCount = m.BarCount;
}

void TTemplateTables::ReleaseTables() {
  // Loads and supports go with their bars and nodes; the model's own tables stay.
  ownBars_.reset();
  ownNodes_.reset();
  // Cleared together with the owners, because the raw pointers would otherwise still refer to
  // destroyed tables.
  TemplateNodeTable = nullptr;
  TemplateBarTable = nullptr;
  TemplateNodeCount = 0;
  TemplateBarCount = 0;
  // The other header fields stay; ResetTemplateTables clears those too, along with the dimensions
  // and formulas.
  TemplateHeader.Comment.clear();
}

TTemplateTables& TemplateTables() {
  static TTemplateTables tables;
  return tables;
}

void ResetTemplateTables() {
  TTemplateTables& t = TemplateTables();
  t.ReleaseTables();
  t.TemplateHeader = {};
  t.TemplateDimensions.clear();
  t.TemplateFormulas.clear();
  t.TemplateSectionCount = 0;
}

// ---------------------------------------------------------------- reader

bool ReadTemplateFile(const std::string& fileName, std::string* error) {
  TTemplateTables& tables = TemplateTables();
  // Released before the file is opened, so a failed read leaves no tables rather than those of the
  // previous template.
  tables.ReleaseTables();
  tables.TemplateDimensions.clear();
  tables.TemplateFormulas.clear();

  ReadTemplate t;
  try {
    const platform::Bytes bytes = platform::ReadFileBytes(fileName);
    const std::string text(bytes.begin(), bytes.end());
    kernel::TextCursor in(text);
    try {
      ReadTemplateBody(in, t);
    } catch (const kernel::TextFormatError& e) {
      // Thrown inside the outer try, so the handler below receives it with the file name and line
      // number added.
      throw std::runtime_error(fileName + ":" + std::to_string(e.Line()) + ": " + e.what());
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }

  tables.AllocateTables();
  *tables.TemplateNodeTable = std::move(*t.Nodes);
  *tables.TemplateBarTable = std::move(*t.Bars);
  // The counts have to follow AllocateTables, which sets them to zero while releasing the old
  // tables.
  tables.TemplateNodeCount = t.NodeCount;
  tables.TemplateBarCount = t.BarCount;
  tables.TemplateHeader = std::move(t.Header);
  Model().NodeRecordCount = t.NodeCount;
  // The tail was read up to the bound, so a cut is known either way.
  if (SetGeneratorText(t.Tail) || t.TailCut) ReportGeneratorTextCut(fileName);
  return true;
}

// ---------------------------------------------------------------- parser

bool ParseTemplateText(const TNodeTable& nodes, std::string* error) {
  const std::string& text = GeneratorText();
  // A text that does not begin with 'W' is no error, and the dimensions and formulas parsed
  // earlier are kept.
  if (text.empty() || text.front() != 'W') return true;
  TTemplateTables& t = TemplateTables();
  t.TemplateDimensions.clear();
  t.TemplateFormulas.clear();
  bool ok = true;
  auto fault = [&](std::size_t index, std::string_view line) {
    // Only the first faulty line is reported, though parsing goes on and keeps the good ones. The
    // number counts lines of the generator text, not of the template file.
    if (ok && error) *error = "line " + std::to_string(index + 1) + ": \"" + std::string(line) + "\"";
    ok = false;
  };

  const std::vector<std::string_view> lines = SplitLines(text);
  std::size_t i = 1;
  for (; i < lines.size() && !lines[i].empty() && (lines[i].front() == 'X' || lines[i].front() == 'Y'); ++i) {
    std::optional<TWymiar> d = ParseDimensionLine(lines[i]);
    if (!d) {
      fault(i, lines[i]);
      continue;
    }
    Measure(*d, nodes);
    t.TemplateDimensions.push_back(std::move(*d));
  }
  for (; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    while (!line.empty() && kernel::IsFieldBlank(line.front())) line.remove_prefix(1);
    std::size_t end = 0;
    while (end < line.size() && !kernel::IsFieldBlank(line[end])) ++end;
    const double number = kernel::TextToFloat(line.substr(0, end));
    const long node = std::lround(number);
    // A first word that rounds to 0 or less passes the line over without a fault.
    if (node <= 0) continue;
    std::string_view rest = line.substr(end);
    while (!rest.empty() && kernel::IsFieldBlank(rest.front())) rest.remove_prefix(1);
    const std::size_t comma = rest.find(',');
    // A numbered line without a comma ends the formulas; it is not a fault, and nothing after it
    // is read.
    if (comma == std::string_view::npos) break;
    // Node is a single byte in the record, so a greater number cannot be stored and the line is
    // reported.
    if (node > 255) {
      fault(i, lines[i]);
      continue;
    }
    std::string_view y = rest.substr(comma + 1);
    std::size_t yEnd = 0;
    while (yEnd < y.size() && !kernel::IsFieldBlank(y[yEnd])) ++yEnd;
    TWxy f;
    f.Node = static_cast<std::uint8_t>(node);
    // FormulaX is everything up to the first comma, inner blanks included, while FormulaY ends at
    // the first blank: "12 a+b,h/2 " gives node 12, "a+b" and "h/2".
    f.FormulaX = std::string(rest.substr(0, comma));
    f.FormulaY = std::string(y.substr(0, yEnd));
    t.TemplateFormulas.push_back(std::move(f));
  }
  return ok;
}

void RemeasureDimensions() {
  TTemplateTables& t = TemplateTables();
  if (!t.TemplateNodeTable) return;
  // Works on values measured before, because each still carries its sign. Without tables the old
  // values stay.
  for (TWymiar& d : t.TemplateDimensions) Measure(d, *t.TemplateNodeTable);
}

// ---------------------------------------------------------------- builder

bool BuildTemplateText(const std::string& source) {
  const TTemplateTables& t = TemplateTables();
  std::vector<std::string> lines;
  lines.push_back(kernel::LoadResText(kTextDimensionsTitle) + " \r\n");
  for (const TWymiar& d : t.TemplateDimensions) lines.push_back(DimensionFields(d, 3) + "   " + d.Range + " \r\n");
  // The parser stops reading dimensions at this empty line.
  lines.push_back("\r\n");
  lines.push_back(kernel::LoadResText(kTextFormulasTitle) + " \r\n");
  for (const TWxy& f : t.TemplateFormulas) {
    lines.push_back(IntRight(f.Node, 2) + " " + f.FormulaX + "," + f.FormulaY + " \r\n");
  }
  // Whole lines only: a line cut short would parse as another formula.
  std::string text;
  std::size_t chars = 0;
  bool cut = false;
  for (const std::string& line : lines) {
    const std::size_t more = GeneratorTextChars(line);
    // The first line that does not fit ends the text, and the lines after it are dropped too, even
    // shorter ones.
    if (chars + more > kGeneratorTextMaxChars) {
      cut = true;
      break;
    }
    text += line;
    chars += more;
  }
  SetGeneratorText(text);
  if (cut) ReportGeneratorTextCut(source);
  // True means that lines were lost, not that the call succeeded.
  return cut;
}

// ---------------------------------------------------------------- bars and nodes

void DeleteTemplateBar(int n) {
  TTemplateTables& t = TemplateTables();
  if (!t.TemplateBarTable || n < 1 || n > t.TemplateBarCount) return;
  TBarTable& bars = *t.TemplateBarTable;
  // Deleting bar 2 of 4 moves 3 to 2 and 4 to 3, then empties slot 4. The numbers of the later
  // bars drop by one, which a caller deleting several has to allow for.
  for (int i = n; i < t.TemplateBarCount; ++i) {
    bars[static_cast<std::size_t>(i - 1)] = std::move(bars[static_cast<std::size_t>(i)]);
  }
  // The last slot still holds a moved-from record, or the deleted bar itself when n is the last
  // one.
  bars[static_cast<std::size_t>(t.TemplateBarCount - 1)] = TPretRec{};
  --t.TemplateBarCount;
}

double TemplateNodeDistance(int a, int b) {
  TTemplateTables& t = TemplateTables();
  // Node throws std::out_of_range for a bad number, and also when no tables are in place.
  const TWezelRec& na = t.Node(a);
  const TWezelRec& nb = t.Node(b);
  return std::hypot(na.X - nb.X, na.Y - nb.Y);
}

std::vector<FormulaDimension> TemplateFormulaDimensions() {
  std::vector<FormulaDimension> dims;
  // Value goes out with its sign, as Measure left it.
  for (const TWymiar& d : TemplateTables().TemplateDimensions) dims.push_back({d.Name, d.Value});
  return dims;
}

// ---------------------------------------------------------------- writer

bool SaveTemplate(const std::string& fileName) {
  const TTemplateTables& t = TemplateTables();
  const TModelTables& model = Model();

  // The task text of the template's structure with the model's groups.
  TModelTables task;
  // The records are copied into a scratch model, so that the encoder gets the template's structure
  // while the model in use keeps its own tables and counts.
  if (t.TemplateNodeTable) *task.NodeTable = *t.TemplateNodeTable;
  if (t.TemplateBarTable) *task.BarTable = *t.TemplateBarTable;
  // The record counts equal the plain counts, so no record past the template's own nodes and bars
  // is counted in.
  task.NodeCount = task.NodeRecordCount = t.TemplateNodeCount;
  task.BarCount = task.BarRecordCount = t.TemplateBarCount;
  task.GroupCount = model.GroupCount;
  task.GroupTable = model.GroupTable;
  task.RelationTable = model.RelationTable;
  task.CombinationCriteria = model.CombinationCriteria;
  task.UsedGroups = model.UsedGroups;
  task.ActiveGroups = model.ActiveGroups;
  task.MinFactorGroups = model.MinFactorGroups;
  task.SelfWeight = model.SelfWeight;
  task.Settlements = model.Settlements;
  task.SelfWeightFactor = model.SelfWeightFactor;
  const std::string taskText =
      EncodeTaskFile(task, TaskState(), kernel::Parametry2D().SkalaSchematu, "", kernel::Program().ProgramVersion);

  // The leading line break puts the title on a line of its own whatever the task text ends with;
  // ReadTail finds it by comparing whole lines.
  std::string text = "\r\n" + kernel::LoadResText(kTextDimensionsTitle) + "\r\n";
  // The column widths differ from those in BuildTemplateText, which does no harm because the
  // fields are read back as words between blanks.
  for (const TWymiar& d : t.TemplateDimensions) text += DimensionFields(d, 4) + "  " + d.Range + "\r\n";
  text += "\r\n" + kernel::LoadResText(kTextFormulasTitle) + "\r\n";
  for (const TWxy& f : t.TemplateFormulas) {
    text += std::to_string(f.Node) + " " + f.FormulaX + "," + f.FormulaY + "\r\n";
  }

  // Only the appended lines are converted; the task text goes in as EncodeTaskFile returned it.
  const std::string bytes = taskText + platform::Utf8ToCp1250(text);
  try {
    platform::WriteFileBytes(fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    // Any failed write shows this same message; the text of the exception is not passed on.
    kernel::ShowMessageBox(kernel::ResText2(kTextWriteCaption), kernel::ResText(kTextBadDataFolder),
                           kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  return true;
}

}  // namespace framecalc::model
