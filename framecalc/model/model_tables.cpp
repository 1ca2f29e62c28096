/*
 * Holds the process-wide structure tables and the operations that keep them consistent: checked
 * access, copying, adding and deleting records, and deriving joints and support flags. The editing
 * functions reach the tables through Model(), which answers the process-wide instance or the
 * tables a TModelInUse scope has put in its place, so the same code also works on a copy. Loads
 * and supports sit behind shared pointers: SaveModelCopy lets the backup share them, while
 * CopyModelTables duplicates them. Deleting shifts later records down, so numbers a caller has
 * kept may need adjusting.
 */
#include "framecalc/model/model_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"

namespace framecalc::model {

// ---------------------------------------------------------------- TLoadList

TLoadList::Container& TLoadList::Items() const {
  // An empty handle iterates over an empty list that nobody fills.
  static Container none;
  // begin() and end() of an empty handle must come from the same container to be comparable, which
  // one static list ensures.
  return list_ ? *list_ : none;
}

// Handles that share the list see the new load too. A later append or insert can invalidate the
// returned reference, since the loads sit in a vector.
TObcPretaRec& TLoadList::push_back(const TObcPretaRec& load) {
  if (!list_) list_ = std::make_shared<Container>();
  list_->push_back(load);
  return list_->back();
}

TLoadList::iterator TLoadList::insert(const_iterator pos, const TObcPretaRec& load) {
  if (!list_) {
    // On an empty handle `pos` belongs to the static empty list, so it cannot be used on the new
    // one; begin() is the only position there.
    list_ = std::make_shared<Container>();
    return list_->insert(list_->begin(), load);
  }
  return list_->insert(pos, load);
}

// Needs a handle that has a list, and `pos` on one of its loads. The list object stays even when
// its last load goes, so sharing handles remain connected.
TLoadList::iterator TLoadList::erase(const_iterator pos) { return list_->erase(pos); }

TLoadList TLoadList::Clone() const {
  TLoadList copy;
  if (list_) copy.list_ = std::make_shared<Container>(*list_);
  return copy;
}

namespace {

// `own` becomes a copy of its own of what `source` points to (nothing when
// it points to nothing); storage that `own` alone holds is filled in place.
template <class T>
void AssignOwnCopy(std::shared_ptr<T>& own, const std::shared_ptr<T>& source) {
  if (!source) {
    own.reset();
  } else if (own && own.use_count() == 1 && own != source) {
    *own = *source;
  } else {
    // Reached when `own` is empty, shared, or the same pointer as `source`. Filling a shared
    // object in place would change it for its other holders.
    own = std::make_shared<T>(*source);
  }
}

}  // namespace

void TLoadList::AssignCloneOf(const TLoadList& source) { AssignOwnCopy(list_, source.list_); }

// ---------------------------------------------------------------- the tables

namespace {

// Must run before n - 1 is cast to an unsigned index, where number 0 would become a huge value.
void CheckNumber(int n, int capacity, const char* what) {
  if (n < 1 || n > capacity) ThrowRecordNumber(what, n);
}

void RefuseAtLimit(std::uint16_t text) { kernel::AppMessageBox(kernel::ResText(text), kernel::kMbOk); }

}  // namespace

TModelTables::TModelTables()
    : BarTable(std::make_unique<TBarTable>()), NodeTable(std::make_unique<TNodeTable>()) {
  // Zero-initialised bytes would mean "never" on the diagonal and "exclude" above it, so unset
  // relations need this explicit code.
  RelationTable.fill(kRelationNone);
}

void ThrowRecordNumber(const char* what, int n) { throw std::out_of_range(std::string(what) + " " + std::to_string(n)); }

TGrupaObcRec& TModelTables::Group(int i) {
  CheckNumber(i, kMaxGroups, "group");
  return GroupTable[static_cast<std::size_t>(i - 1)];
}
const TGrupaObcRec& TModelTables::Group(int i) const {
  CheckNumber(i, kMaxGroups, "group");
  return GroupTable[static_cast<std::size_t>(i - 1)];
}
std::uint8_t& TModelTables::Relation(int i, int j) {
  CheckNumber(i, kMaxGroups, "group");
  CheckNumber(j, kMaxGroups, "group");
  // Row-major: positions i = 2 and j = 3 give (2 - 1) * 25 + 2 = 27.
  return RelationTable[static_cast<std::size_t>((i - 1) * kMaxGroups + (j - 1))];
}
std::uint8_t TModelTables::Relation(int i, int j) const {
  CheckNumber(i, kMaxGroups, "group");
  CheckNumber(j, kMaxGroups, "group");
  return RelationTable[static_cast<std::size_t>((i - 1) * kMaxGroups + (j - 1))];
}
TDesignBlob& TModelTables::BarDesignBlob(int n) {
  CheckNumber(n, kMaxBars, "bar");
  return BarDesignBlobs[static_cast<std::size_t>(n - 1)];
}
TDesignBlob& TModelTables::NodeDesignBlob(int n) {
  CheckNumber(n, kMaxNodes, "node");
  return NodeDesignBlobs[static_cast<std::size_t>(n - 1)];
}

namespace {
// Returns the owning pointer by reference so that ResetModel can replace the whole object.
std::unique_ptr<TModelTables>& Instance() {
  static std::unique_ptr<TModelTables> model = std::make_unique<TModelTables>();
  return model;
}

// Null stands for the process-wide instance, so replacing that object leaves no stale pointer
// here.
TModelTables*& ModelInUse() {
  static TModelTables* inUse = nullptr;
  return inUse;
}
}  // namespace

TModelTables& Model() { return ModelInUse() != nullptr ? *ModelInUse() : *Instance(); }

// Works on Instance(), not Model(), so tables put in use by a TModelInUse stay in use. References
// taken earlier into the old instance dangle afterwards.
void ResetModel() {
  const std::uint32_t next = Instance() ? Instance()->InputRevision + 1 : 0;
  Instance() = std::make_unique<TModelTables>();
  Instance()->InputRevision = next;
}

// Only a pointer is kept, so `tables` must outlive the scope. Scopes must end in reverse order,
// because each puts back the value it found.
TModelInUse::TModelInUse(TModelTables& tables) : previous_(ModelInUse()) {
  // Naming the instance itself stores null, so an inner scope can return to the live model while
  // an outer one uses a copy.
  ModelInUse() = &tables == Instance().get() ? nullptr : &tables;
}
TModelInUse::~TModelInUse() { ModelInUse() = previous_; }

namespace {
// A plain table copy still shares lists and supports with its source; this step gives each record
// its own.
void OwnLists(TBarTable& bars, TNodeTable& nodes) {
  for (TPretRec& bar : bars) bar.Loads = bar.Loads.Clone();
  for (TWezelRec& node : nodes)
    if (node.Support) node.Support = std::make_shared<TPodporaRec>(*node.Support);
}
// The tables of `bars` and `nodes` as OwnLists leaves a copy of the source's;
// the lists and supports that only they held keep their storage.
void CopyOwnTables(TBarTable& bars, TNodeTable& nodes, const TBarTable& sourceBars, const TNodeTable& sourceNodes) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    TPretRec& bar = bars[i];
    // Set aside first, because assigning the record would overwrite the handle with the source's
    // shared one and lose the storage to be reused.
    TLoadList own = std::move(bar.Loads);
    bar = sourceBars[i];
    bar.Loads = std::move(own);
    bar.Loads.AssignCloneOf(sourceBars[i].Loads);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    TWezelRec& node = nodes[i];
    std::shared_ptr<TPodporaRec> own = std::move(node.Support);
    node = sourceNodes[i];
    // `own` still holds the old support here, so its storage can be refilled if nobody else holds
    // it.
    AssignOwnCopy(own, sourceNodes[i].Support);
    node.Support = std::move(own);
  }
}

}  // namespace

std::unique_ptr<TModelTables> CopyModelTables(const TModelTables& source, TCopyExtent extent) {
  auto copy = std::make_unique<TModelTables>();
  CopyModelTablesInto(*copy, source, extent);
  return copy;
}

// Fields are assigned one by one, so a field added to TModelTables needs a line here; otherwise
// reused tables would keep their old value.
void CopyModelTablesInto(TModelTables& c, const TModelTables& source, TCopyExtent extent) {
  // Copying onto itself would drop the source's backup tables and reset its revision.
  if (&c == &source) return;
  const bool whole = extent == TCopyExtent::kWhole;
  // What the copy does not take is left as a new set of tables has it.
  c.BarTableCopy.reset();
  c.NodeTableCopy.reset();
  c.InputRevision = 0;
  c.BarCount = source.BarCount;
  c.BarRecordCount = source.BarRecordCount;
  c.NodeCount = source.NodeCount;
  c.NodeRecordCount = source.NodeRecordCount;
  c.SubBarsPerTaperedBar = source.SubBarsPerTaperedBar;
  c.GroupCount = source.GroupCount;
  CopyOwnTables(*c.BarTable, *c.NodeTable, *source.BarTable, *source.NodeTable);
  if (whole && source.BarTableCopy && source.NodeTableCopy) {
    c.BarTableCopy = std::make_unique<TBarTable>(*source.BarTableCopy);
    c.NodeTableCopy = std::make_unique<TNodeTable>(*source.NodeTableCopy);
    // The copied backup gets lists and supports separate from those of the copied live tables, so
    // the sharing set up by SaveModelCopy is not reproduced.
    OwnLists(*c.BarTableCopy, *c.NodeTableCopy);
  }
  c.GroupTable = source.GroupTable;
  c.RelationTable = source.RelationTable;
  if (whole) {
    c.BarDesignBlobs = source.BarDesignBlobs;
    c.NodeDesignBlobs = source.NodeDesignBlobs;
  } else {
    // clear() keeps each block's capacity for a later whole copy into the same tables.
    for (TDesignBlob& blob : c.BarDesignBlobs) blob.clear();
    for (TDesignBlob& blob : c.NodeDesignBlobs) blob.clear();
  }
  c.BarSelected = source.BarSelected;
  c.NodeSelected = source.NodeSelected;
  c.CombinationCriteria = source.CombinationCriteria;
  c.UsedGroups = source.UsedGroups;
  c.ActiveGroups = source.ActiveGroups;
  c.MinFactorGroups = source.MinFactorGroups;
  c.SecondOrder = source.SecondOrder;
  c.Imperfections = source.Imperfections;
  c.DesignLoads = source.DesignLoads;
  c.LongTermPart = source.LongTermPart;
  c.SelfWeight = source.SelfWeight;
  c.Settlements = source.Settlements;
  c.ResultsValid = source.ResultsValid;
  c.CopyResultsValid = source.CopyResultsValid;
  c.CombinationResultsValid = source.CombinationResultsValid;
  c.SelfWeightFactor = source.SelfWeightFactor;
}

// ---------------------------------------------------------------- limits

bool CheckBarCapacity(int more) {
  // Counts only BarCount, not generated sub-bars: with 150 bars, 6 more fit and 7 are refused.
  if (Model().BarCount + more <= kMaxBars) return true;
  RefuseAtLimit(kTextTooManyBars);
  return false;
}

bool CheckNodeCapacity(int more) {
  if (Model().NodeCount + more <= kMaxNodes) return true;
  RefuseAtLimit(kTextTooManyNodes);
  return false;
}

int AddBar(const TPretRec& bar) {
  TModelTables& m = Model();
  // Checked before anything changes, so a refusal leaves the sub-bars and counts as they were.
  if (!CheckBarCapacity(1)) return 0;
  // Generated sub-bars would be overwritten; they are rebuilt by the next analysis.
  for (int n = m.BarCount + 1; n <= m.BarRecordCount; ++n) {
    // With BarCount 4 and BarRecordCount 10, records 5 to 10 are emptied and the new bar becomes
    // number 5. `bar` must therefore not refer to one of these records.
    TPretRec& sub = m.Bar(n);
    sub.Loads.Free();
    sub.Segments.clear();
    sub.LoadIntervals.clear();
  }
  // The assignment copies the load handle, so the new bar shares its list with the caller's
  // record.
  m.Bar(++m.BarCount) = bar;
  m.BarRecordCount = m.BarCount;
  return m.BarCount;
}

int AddNode(const TWezelRec& node) {
  TModelTables& m = Model();
  if (!CheckNodeCapacity(1)) return 0;
  // The count goes up first, so it is already the new node's number. The support is shared with
  // the caller's record.
  m.Node(++m.NodeCount) = node;
  m.NodeRecordCount = m.NodeCount;
  return m.NodeCount;
}

// ---------------------------------------------------------------- copy and swap

void FreeBarResults(int n) {
  TModelTables& m = Model();
  for (int i = 1; i <= n && i <= kMaxBars; ++i) {
    TPretRec& bar = m.Bar(i);
    bar.Segments.clear();
    // clear() alone keeps the capacity, which is what ClearBarResults relies on; this call asks
    // for the memory back.
    bar.Segments.shrink_to_fit();
    bar.LoadIntervals.clear();
    bar.LoadIntervals.shrink_to_fit();
  }
}

void ClearBarResults(int n) {
  TModelTables& m = Model();
  for (int i = 1; i <= n && i <= kMaxBars; ++i) {
    TPretRec& bar = m.Bar(i);
    bar.Segments.clear();
    bar.LoadIntervals.clear();
  }
}

void SaveModelCopy() {
  TModelTables& m = Model();
  if (m.BarTableCopy) {
    // FreeBarResults works on the live table only, so the backup takes its place for the call and
    // is exchanged back right after.
    std::swap(m.BarTable, m.BarTableCopy);
    FreeBarResults(m.BarRecordCount);
    std::swap(m.BarTable, m.BarTableCopy);
  } else {
    m.BarTableCopy = std::make_unique<TBarTable>();
  }
  if (!m.NodeTableCopy) m.NodeTableCopy = std::make_unique<TNodeTable>();

  // Loads stay shared with the live bars; results are the copy's own.
  *m.BarTableCopy = *m.BarTable;
  for (TPretRec& bar : *m.BarTableCopy) {
    bar.Segments.clear();
    bar.LoadIntervals.clear();
  }
  *m.NodeTableCopy = *m.NodeTable;  // supports shared
  // The copy's results have just been emptied, so validity left from an earlier analysis must not
  // survive.
  m.CopyResultsValid = 0;
}

void SwapModelCopy() {
  TModelTables& m = Model();
  if (!m.BarTableCopy || !m.NodeTableCopy) return;
  // Counts, design blocks and selections are not exchanged, so both sets of tables are read with
  // the same BarCount and NodeCount. A record reference taken before the swap belongs to the copy
  // after it.
  std::swap(m.BarTable, m.BarTableCopy);
  std::swap(m.NodeTable, m.NodeTableCopy);
  std::swap(m.ResultsValid, m.CopyResultsValid);
}

// ---------------------------------------------------------------- delete

void DeleteBar(int& count, int n) {
  TModelTables& m = Model();
  if (n < 1 || n > count || count > kMaxBars) return;
  TPretRec& bar = m.Bar(n);
  bar.Loads.Free();
  bar.Segments.clear();
  bar.LoadIntervals.clear();
  FreeBarDesignBlob(n);

  // With count 5 and n = 3, bar 4 becomes 3 and bar 5 becomes 4. Each design block moves with its
  // bar, since both are found by the same number.
  for (int i = n; i < count; ++i) {
    m.Bar(i) = std::move(m.Bar(i + 1));
    m.BarDesignBlob(i) = std::move(m.BarDesignBlob(i + 1));
  }
  // Moving from a record leaves its plain fields, such as node numbers, in place, so the vacated
  // last record is reset to defaults.
  m.Bar(count) = TPretRec{};
  m.BarDesignBlob(count).clear();
  --count;
}

bool DeleteNodeIfUnused(int n, int barsToCheck, int& count, int& current) {
  TModelTables& m = Model();
  if (n < 1 || n > count || count > kMaxNodes) return false;
  // Clamped up front so that Bar() cannot throw in the second loop, when the nodes have already
  // moved.
  barsToCheck = std::min(barsToCheck, kMaxBars);
  for (int b = 1; b <= barsToCheck; ++b) {
    const TPretRec& bar = m.Bar(b);
    if (bar.NodeA == n || bar.NodeB == n) return false;
  }

  FreeNodeDesignBlob(n);
  // Drops only this node's reference; a backup that shares the support keeps it.
  m.Node(n).Support.reset();
  for (int i = n; i < count; ++i) {
    m.Node(i) = std::move(m.Node(i + 1));
    m.NodeDesignBlob(i) = std::move(m.NodeDesignBlob(i + 1));
  }
  m.Node(count) = TWezelRec{};
  m.NodeDesignBlob(count).clear();
  --count;
  // With n = 3, a current of 5 becomes 4. A current of 3 stays and then names the node that moved
  // into its place, or count + 1 if the last node was deleted.
  if (n < current) --current;

  for (int b = 1; b <= barsToCheck; ++b) {
    TPretRec& bar = m.Bar(b);
    // No checked bar ends at n itself, as that was refused above, so a strict comparison is
    // enough: after deleting node 3, end 7 becomes 6.
    if (bar.NodeA > n) --bar.NodeA;
    if (bar.NodeB > n) --bar.NodeB;
  }
  return true;
}

// ---------------------------------------------------------------- joints and supports

namespace {

bool Above(double value, double limit) { return std::fabs(value) > limit; }

void RefreshSupportFlags(TPodporaRec& s) {
  constexpr double kDisplacement = 1e-5;
  constexpr double kSpring = 1e-25;
  bool settlement = false;
  bool spring = false;
  switch (s.Kind) {
    case kSupportRoller:
      settlement = Above(s.Wo, kDisplacement);
      spring = Above(s.Do, kSpring);
      break;
    case kSupportPin:
      settlement = Above(s.Wx, kDisplacement) || Above(s.Wy, kDisplacement);
      spring = Above(s.Dx, kSpring) || Above(s.Dy, kSpring);
      break;
    case kSupportFixed:
      settlement = Above(s.Wx, kDisplacement) || Above(s.Wy, kDisplacement) || Above(s.FI, kDisplacement);
      spring = Above(s.Dx, kSpring) || Above(s.Dy, kSpring) || Above(s.DFi, kSpring);
      break;
    case kSupportSlidingClamp:
      settlement = Above(s.Wo, kDisplacement) || Above(s.FI, kDisplacement);
      spring = Above(s.Do, kSpring) || Above(s.DFi, kSpring);
      break;
    default:
      break;
  }
  s.HasSettlement = settlement ? 1 : 0;
  s.HasSpring = spring ? 1 : 0;
}

}  // namespace

// Release code 1 is rigid at end A only, 10 at end B only. Cables and hinged ends add nothing, so
// a node without bars also yields 0.
int RigidBarEnds(const TModelTables& m, int n) {
  const int bars = std::min(m.BarCount, kMaxBars);
  int rigidEnds = 0;
  for (int b = 1; b <= bars; ++b) {
    const TPretRec& bar = m.Bar(b);
    if (bar.NodeA == n && (bar.Release == kReleaseRigidRigid || bar.Release == kReleaseRigidHinge)) ++rigidEnds;
    if (bar.NodeB == n && (bar.Release == kReleaseRigidRigid || bar.Release == kReleaseHingeRigid)) ++rigidEnds;
  }
  return rigidEnds;
}

// The other kinds pass through unchanged, so a second call has no further effect.
void DropSupportRotation(TPodporaRec& s) {
  if (s.Kind == kSupportFixed) {
    s.Kind = kSupportPin;
    s.Angle = 0;
  } else if (s.Kind == kSupportSlidingClamp) {
    s.Kind = kSupportRoller;
    s.Angle -= 90;
    // An angle of -120 becomes -210 and wraps to 150; exactly -180 stays as it is.
    if (s.Angle < -180) s.Angle += 360;
  }
}

void UpdateNodeJoints() {
  TModelTables& m = Model();
  const int nodes = std::min(m.NodeCount, kMaxNodes);
  for (int n = 1; n <= nodes; ++n) {
    const int rigidEnds = RigidBarEnds(m, n);
    TWezelRec& node = m.Node(n);
    node.Joint = rigidEnds == 0 ? 1 : 0;
    if (!node.Support) continue;
    // The support may be shared with the backup tables, which then see these changes too. The
    // conversion is one-way: a rigid bar added later does not bring the rotation back.
    TPodporaRec& s = *node.Support;
    // A hinge cannot hold a rotation.
    if (rigidEnds == 0) DropSupportRotation(s);
    // Must follow the possible change of kind, since the kind decides which components count.
    RefreshSupportFlags(s);
  }
}

// Only ever clears the option and never sets it. It trusts the stored HasSettlement flags, so
// UpdateNodeJoints has to run first after a support is edited.
void RefreshSupportFlag() {
  TModelTables& m = Model();
  const int nodes = std::min(m.NodeCount, kMaxNodes);
  for (int n = 1; n <= nodes; ++n) {
    const TWezelRec& node = m.Node(n);
    if (node.Support && node.Support->HasSettlement) return;
  }
  m.Settlements = 0;
}

// ---------------------------------------------------------------- design blocks

void FreeBarDesignBlob(int n) {
  TDesignBlob& blob = Model().BarDesignBlob(n);
  blob.clear();
  blob.shrink_to_fit();
}

void FreeNodeDesignBlob(int n) {
  TDesignBlob& blob = Model().NodeDesignBlob(n);
  blob.clear();
  blob.shrink_to_fit();
}

void FreeDesignBlobs() {
  TModelTables& m = Model();
  // Blocks above the current counts are left alone, so call this before lowering the counts.
  for (int n = 1; n <= std::min(m.BarCount, kMaxBars); ++n) FreeBarDesignBlob(n);
  for (int n = 1; n <= std::min(m.NodeCount, kMaxNodes); ++n) FreeNodeDesignBlob(n);
}

}  // namespace framecalc::model
