#pragma once
// The connection base class: one object for every bar of the node being
// designed (kind 0 where the bar has no connection, kinds 1-7 the classes
// derived from it), the node run's data it reads (bar table, connection
// list, gusset and profile data, drawing list, result source) and the table
// of connection kinds through which the kinds plug in.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/program.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {
class TMaterial;
class TProfil;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes {

// What the kinds calculate and verify in (kind_context.h); a plain
// connection needs none of it.
struct KindContext;

// The design kernel's point and sketch list, which the connections draw with.
using designkernel::DrawingList;
using designkernel::Point2;

class TPolacz0;

// One contour line of a bar in elevation (not a drawing object): abscissa
// across the section, ordinate of the line (already signed by the bar's
// orientation), direction in node axes, and whether it is seen from outside.
struct TKonturPr {
  double x = 0;
  double y = 0;
  Point2 Direction{};
  std::uint8_t Visible = 1;
};

inline constexpr int kMaxNodeBars = 8;
inline constexpr std::uint8_t kMaxConnectionKind = 7;

// A bar record of the node's bar table, as framecalc serves it.
struct NodeBar {
  std::int32_t FirstNode = 0;
  std::int32_t SectionFirst = 0;   // section index at the first end
  std::int32_t SectionSecond = 0;  // at the second end
  double Cx = 0, Cy = 0;           // direction cosines, first to second node
  double Length = 0;               // m
  std::int32_t Number = 0;         // bar number in the frame model
};

// The forces of one result set at a point of a bar (kNm, kN).
struct BarForces {
  double M = 0, V = 0, N = 0;
};

// Where the connection forces come from: the DDE link with framecalc in the
// program, a table in tests.
class BarResultSource {
 public:
  virtual ~BarResultSource() = default;
  // Makes both result sets of the bar available. False when framecalc
  // cannot be reached; the source has told the user and ended the module.
  [[nodiscard]] virtual bool RequestBarResults(std::int32_t barNumber) = 0;
  // M, V and N of result set 1 or 2 at x (m from the bar's first node),
  // taking the limit from the side `side` (+1 or -1).
  virtual BarForces ForcesAt(int resultSet, double x, int side) = 0;
};

// The main dialog as the connections see it.
class ConnectionDialog {
 public:
  virtual ~ConnectionDialog() = default;
  virtual void ShowItem(int id, bool show) = 0;
  virtual void EnableItem(int id, bool enable) = 0;
  // What the kinds' hooks use besides; a dialog without them ignores them.
  virtual void SetItemText(int /*id*/, const std::string& /*text*/) {}
  virtual void CheckItem(int /*id*/, bool /*checked*/) {}
  // The check state before the click that is being handled.
  virtual bool IsItemChecked(int /*id*/) const { return false; }
  // Message 1124 (wParam 0, lParam 1): the forces at the connection again,
  // Verify, the status panel and the sketches.
  virtual void Refresh() {}
  // Message 1127 to framecalc's window (the dialog's window in wParam,
  // lParam 0x8000): the node's connection data changed.
  virtual void PostDataChanged() {}
  // Runs the kind's own input (item 310) or results (item 320) dialog for
  // the connection modally.
  virtual void RunKindDialog(TPolacz0& /*connection*/, int /*item*/) {}
  // The kind context of the run the dialog shows: the hooks calculate in it.
  virtual KindContext& Context() = 0;
};

// Items 201..399 hidden, the offset (110) enabled: what every kind's items
// start from, and all that a connection of kind 0 shows.
void PrepareConnectionItems(ConnectionDialog& dialog);

// The node's gusset plate data, shared by the connections of kind 5. The
// plate values are the gusset kind's business; the kernel stores them, in
// the order of the stored record.
struct GussetRecord {
  std::int16_t FirstBar = 0;   // 1-based index in the node's bar table
  std::int16_t SecondBar = 0;
  std::uint8_t SteelOrdinal = 0;  // of the steel among the library's steels (old blocks)
  // The plate's drawn flag as the record carries it; the run keeps its own
  // in Drawn and writes this byte back as it was read.
  std::uint8_t StoredDrawn = 0;
  // l1, l1', h1, l2, l2', h2 and the thickness t (mm).
  std::array<double, 7> PlateSizes{};
  double ChordWeldSize = 3.0;       // a of the gusset-to-chord welds, mm
  std::int16_t ChordLayout = 0;     // the chord welds' layout (1+1, 2, 2+2)
  std::uint8_t ChordButtWelds = 1;  // the plate butt-welded to the chords
  framecalc::sections::TMaterial* Material = nullptr;  // a library item; not owned
  // Set by the gusset kind while it draws the plate, cleared before each
  // node drawing: the plate is drawn once.
  bool Drawn = false;
};

using ConnectionList = std::vector<std::unique_ptr<TPolacz0>>;

// The node's connection data in memory.
struct NodeConnectionsHeader {
  NodeConnectionsHeader();
  ~NodeConnectionsHeader();
  NodeConnectionsHeader(NodeConnectionsHeader&&) noexcept;
  NodeConnectionsHeader& operator=(NodeConnectionsHeader&&) noexcept;

  std::uint16_t Length = 15;
  std::uint8_t Kind = 4;
  ConnectionList Connections;
  std::unique_ptr<GussetRecord> Gusset;
  std::unique_ptr<framecalc::sections::TProfil> Profile;
};

// The node of the run: what the node run fills and the connections read.
// The node run owns it (a test its fixture); its connections hold on to it,
// so it stays where it is for their life.
struct ConnectionNode {
  std::int32_t NodeNumber = 0;
  std::vector<NodeBar> Bars;  // at most kMaxNodeBars
  NodeConnectionsHeader Header;
  DrawingList Drawing;
  BarResultSource* Results = nullptr;  // not owned
  // framecalc's data version, read with the node.
  std::uint16_t FramecalcDataVersion = framecalc::kernel::kProgramVersionWord;
  // Right edge of the sketch remembered by the last section view built
  // beside it.
  double SketchRightEdge = 0;
  // Index of the bar whose connection the dialog shows.
  std::int32_t CurrentBar = 0;
};

// How each connection draws its views; the drawing library answers by kind,
// so the connection classes hold no drawing code of their own.
struct ConnectionViews {
  void (*SectionView)(TPolacz0& connection, platform::Dc& dc, double angle);
  void (*ConnectionView)(TPolacz0& connection);
};

// The views every connection shares (the bar's section, its cut and
// contour), which the kinds' views draw first.
ConnectionViews BaseConnectionViews();

// Rebuilds the node's drawing list: every connection in elevation, and the
// sections of all of them (option WszystkiePrzek) or of the current bar's.
void BuildNodeDrawing(ConnectionNode& node, platform::Dc& dc, const ConnectionViews& views);

// The section of a table slot; a slot outside the table or an empty one is
// a range error, as the table's bounds would report it.
framecalc::sections::TPrzekroj& ConnectionSectionAt(std::int32_t index);

// The 1-based index of the last bar of the node with that number; 0 when none.
std::int32_t BarIndexOfNumber(const ConnectionNode& node, std::int32_t barNumber);
// The last connection of the node's list that belongs to the bar index.
TPolacz0* FindConnectionOfBar(const ConnectionNode& node, std::int32_t barIndex);

class TPolacz0 {
 public:
  // TPolacz0.Create: everything zero except kind, bar index and the force
  // factor 1.0. A connection belongs to one node for its whole life: the
  // node whose list holds it, whose bars and drawing it reads.
  TPolacz0(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // TPolacz0.CreateFromStream: the common header of a stored connection,
  // the stream at the kind byte. Throws platform::StreamError past the end.
  TPolacz0(ConnectionNode& node, platform::BinaryReader& in);
  virtual ~TPolacz0();
  TPolacz0(const TPolacz0&) = delete;
  TPolacz0& operator=(const TPolacz0&) = delete;

  std::uint8_t Kind = 0;
  std::int32_t BarIndex = 0;
  std::int32_t SupportingBar = 0;
  std::uint8_t DynamicLoad = 0;
  double Offset = 0;        // mm
  double OffsetAtCalc = 0;  // mm
  double DrawnEnd = 0;      // mm from the node
  std::uint8_t PositionSet = 0;
  std::uint8_t ForcesGiven = 0;
  double M1 = 0, V1 = 0, N1 = 0;
  double ForceFactor = 1.0;
  std::array<double, 2> KindValues{};
  TPolacz0* SupportingConnection = nullptr;  // not owned
  std::int32_t Status = 0;
  std::int32_t SectionIndex = 0;
  Point2 Direction{};
  Point2 UpperEdgeDirection{};
  Point2 LowerEdgeDirection{};
  double CutAngle = 0;      // α, degrees
  double SupportAngle = 0;  // degrees
  double XMin = 0, XMax = 0, YMax = 0, YMin = 0;
  std::array<double, 2> KindReserve{};
  double M2 = 0, V2 = 0, N2 = 0;
  std::vector<TKonturPr> Contour;

  // The kinds' operations, in the order of the kinds' table.
  // A plain TPolacz0 writes the tag 0, then every object the common header.
  // False (after the user has been told) when a value does not fit its
  // record; the stream then holds a partial record.
  [[nodiscard]] virtual bool WriteToStream(platform::BinaryWriter& out) const;
  virtual void BindToBar();
  // The report template's file name in the report language (0..4).
  virtual void TemplateName(std::string& text, std::int32_t language);
  virtual void Calculate(KindContext& context);
  [[nodiscard]] virtual bool Verify(KindContext& context);
  // The views every connection shares; the kinds' own views (the drawing
  // library's) draw these first.
  void BuildSectionView(platform::Dc& dc, double angle);
  void BuildConnectionView();

  void FetchForces();
  void FindSupportingBar();
  void ComputeClearance();
  void BuildContour();
  void LocalToSketch(Point2& p, Point2& q) const;
  void AddBoltSideView(Point2 p1, Point2 p2, double d);
  void AddBoltMark(Point2 p, double d);

  // The node the connection belongs to.
  ConnectionNode& Node() const { return node_; }

  // +1 when the bar starts at the node, -1 otherwise.
  int OrientationSign() const;
  // The bar record; std::out_of_range for a bar index outside the table.
  const NodeBar& Bar() const;

 protected:
  // The common header of a stored connection (kind byte to force factor).
  [[nodiscard]] bool WriteCommonHeader(platform::BinaryWriter& out) const;
  // A point of the connection's axes in the node's axes.
  Point2 ToNodeAxes(Point2 p) const;

 private:
  ConnectionNode& node_;
};

// --- the table of connection kinds ---

using ConnectionFactory = std::unique_ptr<TPolacz0> (*)(ConnectionNode& node, std::int32_t barIndex);
using ConnectionStreamFactory = std::unique_ptr<TPolacz0> (*)(ConnectionNode& node, platform::BinaryReader& in);

struct ConnectionKindEntry {
  std::int16_t Tag = 0;
  ConnectionFactory Create = nullptr;
  ConnectionStreamFactory CreateFromStream = nullptr;
};

// The tags of the stored records, kinds 0..7.
inline constexpr std::array<std::int16_t, 8> kConnectionTags{0, 10010, 10020, 10030, 10040, 10050, 10060, 10061};

// A new connection of the kind for the bar as no table knows it: a plain
// TPolacz0 of that kind (kind 0's are always so).
std::unique_ptr<TPolacz0> CreateConnection(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);

// A kind byte that no stored record carries.
struct UnknownConnectionKind : platform::StreamError {
  using platform::StreamError::StreamError;
};
// The connection kinds a run makes and reads, by kind byte: the program
// fills one at its start, a test the kinds it needs.
class ConnectionKindTable {
 public:
  // A kind 1..7 registers its class; false for another kind.
  [[nodiscard]] bool Register(std::uint8_t kind, ConnectionFactory create, ConnectionStreamFactory createFromStream);
  // A new connection of the kind for the bar (the main dialog's kind list); a
  // kind nobody registered is a plain TPolacz0 of that kind.
  std::unique_ptr<TPolacz0> Create(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex) const;
  // Reads one stored connection: the tag, then the object of the kind byte
  // from the kind byte on. A kind outside 0..7 throws UnknownConnectionKind
  // (the record's length is unknown); the end of the data throws
  // platform::StreamError.
  std::unique_ptr<TPolacz0> CreateFromStream(ConnectionNode& node, platform::BinaryReader& in) const;

 private:
  std::array<ConnectionKindEntry, kConnectionTags.size()> entries_{};
};

}  // namespace jointdes
