#pragma once
// Records of a run of buckling lengths kept for the next runs on the same
// frame. A design program asks for one bar's record after another, each a
// run of its own that prepares the frame again; the run that prepares it
// first works out every bar's record, and the later runs take theirs while
// the task reads the same, bit for bit, as it read for that run.
// Only records whose every unit load the common factor solved are kept:
// they depend on the frame alone, not on what the run did before them.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framecalc/analysis/buckling_records.h"

namespace framecalc::analysis {

// What a run by the code formulas reads of the task before it prepares the
// frame, bit for bit: the bars and nodes as the user gave them, the options
// the preparation reads and, of each section a bar uses, what the section
// check has just worked out. Read from `m` in use after the section check.
// None for a frame with a bar of varying section (its sub-bars read more of
// the sections than the key holds). Whatever more of the task the
// preparation, the assembly or the code formulas come to read, the key must
// read too.
class TBucklingFrameKey {
 public:
  static std::optional<TBucklingFrameKey> Of(const model::TModelTables& m);
  // Whether Of(m) would be this key (read without building it).
  bool Matches(const model::TModelTables& m) const;
  bool operator==(const TBucklingFrameKey&) const = default;

 private:
  // Hands every word of the key of `m` to put (false: stop); false when
  // the frame has none or put stopped.
  template <typename Put>
  static bool Read(const model::TModelTables& m, Put&& put);

  std::vector<std::uint64_t> words_;
};

class TBucklingKeptRecords {
 public:
  // Whether records of `table` are kept for the frame `key` describes, or
  // for the frame of `m` in use.
  bool Holds(const std::unique_ptr<TBucklingTable>* table, const TBucklingFrameKey& key) const;
  bool HoldsFrameOf(const std::unique_ptr<TBucklingTable>* table, const model::TModelTables& m) const;
  bool HoldsAnyOf(const std::unique_ptr<TBucklingTable>* table) const { return key_ && table_ == table; }
  // Keeps records of `table` for the frame of `key` from now on, none yet.
  void Start(const std::unique_ptr<TBucklingTable>* table, TBucklingFrameKey key);
  void Clear();
  // The run turned record `before` of bar n into `after`.
  void Keep(int bar, const TBucklingRec& before, const TBucklingRec& after);
  // What a run makes of record `before` of bar n, when kept; nullptr else.
  const TBucklingRec* Find(int bar, const TBucklingRec& before) const;

 private:
  struct TEntry {
    bool Kept = false;
    TBucklingRec Before;
    TBucklingRec After;
  };
  const std::unique_ptr<TBucklingTable>* table_ = nullptr;
  std::optional<TBucklingFrameKey> key_;
  std::vector<TEntry> entries_;  // bar n at n - 1
};

}  // namespace framecalc::analysis
