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
// frame: the bars and nodes as the user gave them, the options the
// preparation reads and, of each section a bar uses, what the section check
// has just worked out; taken from `m` in use after the section check. Each
// part is a record of its own, compared whole and bit for bit (a zero's
// sign included), and the key is those records compared whole. None for a
// frame with a bar of varying section (its sub-bars read more of the
// sections than the key holds). The model's records the key is taken from
// are pinned by size beside it: a field added to one fails the build there,
// where the key is to take it in or say why not.
class TBucklingFrameKey {
 public:
  static std::optional<TBucklingFrameKey> Of(const model::TModelTables& m);
  // Whether Of(m) would be this key.
  bool Matches(const model::TModelTables& m) const;
  bool operator==(const TBucklingFrameKey&) const = default;

  // Integers are 64-bit, so that no record has padding.
  struct TOptions {
    std::int64_t BarCount, NodeCount, SecondOrder, Imperfections, SelfWeight, Settlements, SkipShortening,
        SectionCount;
    friend bool operator==(const TOptions& a, const TOptions& b);
  };
  struct TBar {
    std::int64_t NodeA, NodeB, Release, SectionA;
    double CosA, SinA, Length, EJReduction, SwayImperfection, BowImperfection;
    friend bool operator==(const TBar& a, const TBar& b);
  };
  // The node and its support, every field of it (zeros without one).
  struct TNode {
    double X, Y;
    std::int64_t Joint, HasSupport, Kind;
    double Wo, Wx, Wy, FI, Do, Dx, Dy, DFi, Angle;
    std::int64_t HasSettlement, HasSpring;
    friend bool operator==(const TNode& a, const TNode& b);
  };
  // A section a bar uses (zeros but the number when there is none).
  struct TSection {
    std::int64_t Number, Present, MaterialKind;
    double E0, JBend, Area;
    friend bool operator==(const TSection& a, const TSection& b);
  };

 private:
  TOptions options_{};
  std::vector<TBar> bars_;
  std::vector<TNode> nodes_;
  std::vector<TSection> sections_;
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
