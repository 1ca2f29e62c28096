#pragma once
// The model library (framecalc/model): the structure being edited (here:
// Model()), its records and files (model_records.h; task_file.h:
// ReadTaskFile, WriteTaskFile; design_results_file.h;
// combination_results.h), the load kinds (load_kind_table.h), structure
// templates (structure_template.h), load groups (load_groups.h), bar results
// (bar_results.h) and the blocks for the design programs (packed_blocks.h);
// model_state.h resets it for tests.
//
// The structure being edited: bars, nodes with their supports, bar loads,
// load groups with their relation table, the analysis options, the design
// blocks of the design programs and the backup copy of the bar and node
// tables. One process-wide object, Model(); everybody reads and changes it
// directly on the GUI thread.
//
// Numbering is 1-based everywhere: bar N is BarTable[N-1] (use Bar(N)).
// The records' byte layouts are in model_records.h; the structs here are the
// in-memory form, where the records' pointer fields become owning members:
//   - a bar's Loads is a TLoadList, a handle that copies of the bar record
//     share (the backup copy sees loads added to a live bar's list);
//   - Segments is a vector in list order; LoadIntervals the occupied slots
//     1..n (n <= 5) in slot order;
//   - a node's Support is shared the same way between the live table and
//     the backup copy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/schedule_record.h"

namespace framecalc::model {

// Capacities.
inline constexpr int kMaxBars = 156;
inline constexpr int kMaxNodes = 1000;
inline constexpr int kMaxGroups = 25;
inline constexpr int kLoadIntervalSlots = 5;
inline constexpr int kCombinationCriteriaCount = 9;
inline constexpr int kMaxGroupNameLength = 26;

// Texts of the refusals at the limits.
inline constexpr std::uint16_t kTextTooManyBars = 160;   // "Za dużo prętów."
inline constexpr std::uint16_t kTextTooManyNodes = 161;  // "Za dużo węzłów"

// End connections (`Release`).
inline constexpr std::int32_t kReleaseRigidRigid = 0;
inline constexpr std::int32_t kReleaseRigidHinge = 1;
inline constexpr std::int32_t kReleaseHingeRigid = 10;
inline constexpr std::int32_t kReleaseHingeHinge = 11;
inline constexpr std::int32_t kReleaseCable = 22;

// Load kinds (`TObcPretaRec::Kind`).
inline constexpr std::uint8_t kLoadForce = 0;
inline constexpr std::uint8_t kLoadDistributed = 1;
inline constexpr std::uint8_t kLoadDistributedX = 2;
inline constexpr std::uint8_t kLoadDistributedY = 3;
inline constexpr std::uint8_t kLoadTrapezoid = 4;  // 0 at end A, P1 from Ao to Bo, 0 at end B
inline constexpr std::uint8_t kLoadMoment = 5;
inline constexpr std::uint8_t kLoadTemperature = 6;

// Support kinds (`TPodporaRec::Kind`).
inline constexpr std::uint8_t kSupportRoller = 0;        // one direction, "B"
inline constexpr std::uint8_t kSupportPin = 1;           // two directions, "F"
inline constexpr std::uint8_t kSupportFixed = 2;         // two directions and rotation, "E"
inline constexpr std::uint8_t kSupportSlidingClamp = 3;  // one direction and rotation, "G"

// Load-group kinds (`TGrupaObcRec::Kind`).
inline constexpr std::uint8_t kGroupPermanent = 0;
inline constexpr std::uint8_t kGroupVariable = 1;
inline constexpr std::uint8_t kGroupAccidental = 2;

// Relation codes of the relation table.
inline constexpr std::uint8_t kRelationNever = 0;     // diagonal
inline constexpr std::uint8_t kRelationAlways = 1;    // diagonal
inline constexpr std::uint8_t kRelationExclude = 0;   // i < j
inline constexpr std::uint8_t kRelationTogether = 1;  // i < j
inline constexpr std::uint8_t kRelationIOnlyWithJ = 2;
inline constexpr std::uint8_t kRelationJOnlyWithI = 3;
inline constexpr std::uint8_t kRelationNone = 4;  // also "optional" on the diagonal

// Group letter sets: the letter with code c is bit c - 64 ("A" bit 1 .. "X" bit 24).
inline constexpr std::uint32_t GroupLetterBit(char letter) {
  return std::uint32_t{1} << static_cast<unsigned>(static_cast<unsigned char>(letter) - 64u);
}
inline constexpr bool GroupSetHas(std::uint32_t set, char letter) {
  return letter >= 'A' && letter <= 'X' && (set & GroupLetterBit(letter)) != 0;
}

// The load-schedule record that a linked load carries; the model reads its
// identifiers, the load windows its unit and Qk.
using kernel::TZestaw;

// A bar load.
struct TObcPretaRec {
  std::uint8_t Kind = kLoadForce;
  double Ao = 0;
  double Bo = 0;
  char Group = 'A';  // "A" to "X"
  double P1 = 0;
  double P2 = 0;
  double Angle = 0;  // degrees
  std::uint8_t Option = 0;
  TZestaw ScheduleEntry;
  std::array<double, 4> ScheduleFactors{1.0, 1.0, 1.0, 1.0};
  bool operator==(const TObcPretaRec&) const = default;
};

// A bar's load list in input order. Copies of a handle share one list, as
// the backup copy of the bar table shares the live table's lists; Free()
// drops this handle's reference. Appending to an empty handle starts a list
// of its own.
class TLoadList {
 public:
  using Container = std::vector<TObcPretaRec>;
  using iterator = Container::iterator;
  using const_iterator = Container::const_iterator;

  bool empty() const { return !list_ || list_->empty(); }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  iterator begin() { return Items().begin(); }
  iterator end() { return Items().end(); }
  const_iterator begin() const { return Items().cbegin(); }
  const_iterator end() const { return Items().cend(); }
  TObcPretaRec& operator[](std::size_t i) { return (*list_)[i]; }
  const TObcPretaRec& operator[](std::size_t i) const { return (*list_)[i]; }
  TObcPretaRec& front() { return list_->front(); }
  TObcPretaRec& back() { return list_->back(); }

  // Appends at the end of the list (the input order).
  TObcPretaRec& push_back(const TObcPretaRec& load);
  iterator insert(const_iterator pos, const TObcPretaRec& load);
  iterator erase(const_iterator pos);

  // Drops this handle's reference; other handles keep the list.
  void Free() { list_.reset(); }
  // A list of its own with the same loads.
  TLoadList Clone() const;
  // This handle becomes what `source.Clone()` gives (no list when `source`
  // has none); a list that this handle alone holds keeps its storage.
  void AssignCloneOf(const TLoadList& source);
  // Whether the two handles share one list.
  bool SharesWith(const TLoadList& other) const { return list_ && list_ == other.list_; }

 private:
  Container& Items() const;
  std::shared_ptr<Container> list_;
};

// A result segment: EJ·w = P(x) and EA·u = Q(x) in [XFrom, XTo], x from end A.
struct TPrzedzialRec {
  double XFrom = 0;
  double XTo = 0;
  std::array<double, 6> C{};  // C0..C5
  std::array<double, 4> A{};  // A0..A3
  bool operator==(const TPrzedzialRec&) const = default;
};

// A load interval: R(s) = K0 + K1·s + ... + K7·s^7, s = x - XFrom (second order).
struct TObcPrzedzialRec {
  double XFrom = 0;
  double XTo = 0;
  std::array<double, 8> K{};
  bool operator==(const TObcPrzedzialRec&) const = default;
};

// A bar.
struct TPretRec {
  std::int32_t NodeA = 0;
  std::int32_t NodeB = 0;
  std::int32_t Release = kReleaseRigidRigid;
  std::int32_t SectionA = 0;
  std::int32_t SectionB = 0;
  double CosA = 0;
  double SinA = 0;
  double Length = 0;
  double EJ = 0;
  double EA = 0;
  double EJReduction = 1.0;
  std::int32_t Link = 0;  // tapered bar: its first sub-bar; sub-bar: its parent
  std::uint8_t HasResults = 0;
  std::array<double, 4> FrameW{};  // F0..F3
  std::array<double, 2> FrameU{};  // G0..G1
  std::array<double, 3> ImperfectionW{};
  double SwayImperfection = 0;
  double BowImperfection = 0;
  std::array<double, 4> W2{};
  std::array<double, 2> U2{};
  std::array<double, 4> W1{};
  std::array<double, 2> U1{};
  TLoadList Loads;
  std::vector<TPrzedzialRec> Segments;             // ordered by x, covering 0..Length
  std::vector<TObcPrzedzialRec> LoadIntervals;     // slots 1..n, n <= kLoadIntervalSlots

  bool IsTapered() const { return SectionA != SectionB; }
};

// A support of a node.
struct TPodporaRec {
  std::uint8_t Kind = kSupportRoller;
  double Wo = 0;
  double Wx = 0;
  double Wy = 0;
  double FI = 0;  // radians
  double Do = 0;
  double Dx = 0;
  double Dy = 0;
  double DFi = 0;
  double Angle = 0;  // degrees
  std::uint8_t HasSettlement = 0;
  std::uint8_t HasSpring = 0;
  bool operator==(const TPodporaRec&) const = default;
};

// A node.
struct TWezelRec {
  double X = 0;
  double Y = 0;
  double ReactX = 0;
  double ReactY = 0;
  double ReactM = 0;
  double Ux = 0;
  double Uy = 0;
  double Phi = 0;
  std::uint8_t Joint = 0;
  std::shared_ptr<TPodporaRec> Support;  // none when empty; shared with the backup copy
};

// A load group.
struct TGrupaObcRec {
  char Letter = 'A';
  std::string Name;  // at most 26 characters
  std::uint8_t Kind = kGroupVariable;
  double LongTermFactor = 1.0;
  std::int32_t Rank = 1;
  double GammaMax = 1.0;
  double GammaMin = 1.0;
  double Factor = 0;
  bool operator==(const TGrupaObcRec&) const = default;
};

// A combination criterion: the groups that always occur and those that may.
struct LogKombRec {
  std::string Always;
  std::string Optional;
  bool operator==(const LogKombRec&) const = default;
};
using LogKombType = std::array<LogKombRec, kCombinationCriteriaCount>;

// A design block: the bytes a design program sent, starting with their own
// 16-bit length. Empty is "no block".
using TDesignBlob = std::vector<std::uint8_t>;

using TBarTable = std::array<TPretRec, kMaxBars>;
// std::out_of_range naming the table and the number.
[[noreturn]] void ThrowRecordNumber(const char* what, int n);
using TNodeTable = std::array<TWezelRec, kMaxNodes>;
using TGroupTable = std::array<TGrupaObcRec, kMaxGroups>;
using TRelationTable = std::array<std::uint8_t, kMaxGroups * kMaxGroups>;

struct TModelTables {
  TModelTables();
  TModelTables(const TModelTables&) = delete;
  TModelTables& operator=(const TModelTables&) = delete;

  // Counts.
  int BarCount = 0;
  int BarRecordCount = 0;
  int NodeCount = 0;
  int NodeRecordCount = 0;
  int SubBarsPerTaperedBar = 3;
  std::uint8_t GroupCount = 0;

  // Tables. The copies exist from the first SaveModelCopy on; SwapModelCopy
  // exchanges the pointers.
  std::unique_ptr<TBarTable> BarTable;
  std::unique_ptr<TNodeTable> NodeTable;
  std::unique_ptr<TBarTable> BarTableCopy;
  std::unique_ptr<TNodeTable> NodeTableCopy;
  TGroupTable GroupTable{};
  TRelationTable RelationTable{};
  std::array<TDesignBlob, kMaxBars> BarDesignBlobs{};
  std::array<TDesignBlob, kMaxNodes> NodeDesignBlobs{};
  std::array<std::uint8_t, kMaxBars> BarSelected{};
  std::array<std::uint8_t, kMaxNodes> NodeSelected{};
  LogKombType CombinationCriteria{};

  // Group sets.
  std::uint32_t UsedGroups = 0;
  std::uint32_t ActiveGroups = 0;
  std::uint32_t MinFactorGroups = 0;

  // Analysis options and flags.
  std::uint8_t SecondOrder = 0;
  std::uint8_t Imperfections = 1;
  std::uint8_t DesignLoads = 1;
  std::uint8_t LongTermPart = 0;
  std::uint8_t SelfWeight = 0;
  std::uint8_t Settlements = 0;
  std::uint8_t ResultsValid = 0;
  std::uint8_t CopyResultsValid = 0;
  std::uint8_t CombinationResultsValid = 0;
  double SelfWeightFactor = 1.1;
  // Raised by every change of the task's input (an edit, a task read, a new
  // task): whatever was solved for an older revision is stale. Which change
  // messages raise it is the rule of the cache that reads it, the design
  // service's kept solutions (design::StalesKeptSolutions). A copy starts
  // at its own 0.
  std::uint32_t InputRevision = 0;

  // Record N (1-based) of the live tables; std::out_of_range outside the
  // capacity. Inline: the analysis reads them in its innermost loops.
  TPretRec& Bar(int n) {
    if (n < 1 || n > kMaxBars) ThrowRecordNumber("bar", n);
    return (*BarTable)[static_cast<std::size_t>(n - 1)];
  }
  const TPretRec& Bar(int n) const {
    if (n < 1 || n > kMaxBars) ThrowRecordNumber("bar", n);
    return (*BarTable)[static_cast<std::size_t>(n - 1)];
  }
  TWezelRec& Node(int n) {
    if (n < 1 || n > kMaxNodes) ThrowRecordNumber("node", n);
    return (*NodeTable)[static_cast<std::size_t>(n - 1)];
  }
  const TWezelRec& Node(int n) const {
    if (n < 1 || n > kMaxNodes) ThrowRecordNumber("node", n);
    return (*NodeTable)[static_cast<std::size_t>(n - 1)];
  }
  // Group at position 1..25 of the group table.
  TGrupaObcRec& Group(int i);
  const TGrupaObcRec& Group(int i) const;
  // Relation byte of the groups at positions i and j (1..25).
  std::uint8_t& Relation(int i, int j);
  std::uint8_t Relation(int i, int j) const;
  // Design block slot of bar 1..156 or node 1..1000.
  TDesignBlob& BarDesignBlob(int n);
  TDesignBlob& NodeDesignBlob(int n);
};

// The process-wide model, or the model an analysis of another one has put
// in use (TModelInUse).
TModelTables& Model();
// Back to the start-up state: empty tables, no copy, defaults. The new
// model's input revision follows the old one's, so nothing solved for the
// old task passes for the new one.
void ResetModel();
// Marks a change of the task's input (see InputRevision).
inline void NoteInputChange(TModelTables& m) { ++m.InputRevision; }

// Puts `tables` in use: Model() answers it until the scope ends, whatever
// way it ends (an analysis of a copy). Scopes nest.
class TModelInUse {
 public:
  explicit TModelInUse(TModelTables& tables);
  ~TModelInUse();
  TModelInUse(const TModelInUse&) = delete;
  TModelInUse& operator=(const TModelInUse&) = delete;

 private:
  TModelTables* previous_;
};

// A model of its own with the same contents: load lists and supports are
// copied, not shared, so nothing done to the copy reaches `source`. A copy
// kept only to be analysed and answered from may leave out the tables'
// saved copies and the design blocks.
enum class TCopyExtent { kWhole, kForAnalysis };
std::unique_ptr<TModelTables> CopyModelTables(const TModelTables& source, TCopyExtent extent = TCopyExtent::kWhole);
// The same into tables already made (their storage is reused): `copy`
// becomes what CopyModelTables would return.
void CopyModelTablesInto(TModelTables& copy, const TModelTables& source, TCopyExtent extent = TCopyExtent::kWhole);

// Adds a bar after bar BarCount and returns its number; at 156 bars refuses
// with "Za dużo prętów." and returns 0. The bar takes the place of the first
// generated sub-bar, so the sub-bars are dropped (BarRecordCount = BarCount).
[[nodiscard]] int AddBar(const TPretRec& bar);
// Adds a node after node NodeCount and returns its number; at 1000 nodes
// refuses with "Za dużo węzłów" and returns 0. Generated nodes are dropped
// (NodeRecordCount = NodeCount).
[[nodiscard]] int AddNode(const TWezelRec& node);
// Whether `more` bars (nodes) still fit; when not, shows the refusal text.
[[nodiscard]] bool CheckBarCapacity(int more);
[[nodiscard]] bool CheckNodeCapacity(int more);

// Makes the backup copy of the bar and node tables: results are not copied,
// loads and supports are shared. CopyResultsValid becomes 0.
void SaveModelCopy();
// Exchanges the bar and node tables with their copies and ResultsValid with
// CopyResultsValid (pointers, not contents). Call it before and after the
// analysis on the copy. Does nothing before the first SaveModelCopy.
void SwapModelCopy();

// Frees the result segments and load intervals of bar records 1..n.
void FreeBarResults(int n);
// Empties them, keeping their room for the segments of the next run.
void ClearBarResults(int n);
// Deletes bar n (1..count): its loads, results and design block go; the bars
// after it and their design blocks move down; count decreases by one.
void DeleteBar(int& count, int n);
// Deletes node n when none of bars 1..barsToCheck uses it: its support and
// design block go, the nodes after it move down, count decreases, current
// (a node number the caller keeps) follows its node, and bar ends above n in
// bars 1..barsToCheck decrease by one. Returns whether it deleted.
bool DeleteNodeIfUnused(int n, int barsToCheck, int& count, int& current);
// Sets Joint of nodes 1..NodeCount from the bar ends, turns supports on hinge
// nodes into ones without rotation and recomputes the supports' flags.
void UpdateNodeJoints();
// The bar ends rigidly joined to node n (0: the node is a hinge).
int RigidBarEnds(const TModelTables& m, int n);
// A support on a hinge node: a fixed support becomes a pin, a sliding clamp a
// roller (its angle turned by -90°, kept above -180°).
void DropSupportRotation(TPodporaRec& s);
// Clears Settlements when no support of nodes 1..NodeCount has HasSettlement.
void RefreshSupportFlag();
// Frees the design blocks of bars 1..BarCount and nodes 1..NodeCount.
void FreeDesignBlobs();
void FreeBarDesignBlob(int n);
void FreeNodeDesignBlob(int n);

}  // namespace framecalc::model
