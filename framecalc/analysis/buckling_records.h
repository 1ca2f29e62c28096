#pragma once
// Buckling-length records: one TBucklingRec a user bar, in two tables, the
// stability method's (DlugosciWyboczeniowe, served as "DlugoscWyb") and the
// code formulas' (DlugosciWyboczeniowePN, served as "PNDlugoscWyb"). A table
// is absent until the first run and freed on model changes; the next request
// builds it again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

struct TBucklingRec {
  double mu = 0;  // buckling length = mu·L
  double ma = 0;  // rotational restraint at the start node, per EI/L of the bar
  double mb = 0;  // the same at the end node
  double kv = 0;  // sway restraint, per EI/L³ of the bar
  double wA = 0;  // start node's displacement across the bar under the unit sway pair
  double wB = 0;  // the same at the end node
  std::array<double, 8> shape{};  // w(ξ) = c0 + c1·ξ + … + c7·ξ⁷, ξ = x/L
  std::uint8_t valid = 0;
  bool operator==(const TBucklingRec&) const = default;
};

// The record's bytes as peers see them: little-endian, packed.
inline constexpr std::size_t kBucklingRecSize = 113;
using TBucklingRecBytes = std::array<std::uint8_t, kBucklingRecSize>;
TBucklingRecBytes PackBucklingRec(const TBucklingRec& rec);
// std::invalid_argument when fewer than 113 bytes are given.
TBucklingRec UnpackBucklingRec(std::span<const std::uint8_t> bytes);

// Record i (1-based) for user bar i.
using TBucklingTable = std::array<TBucklingRec, model::kMaxBars>;

// The process-wide tables; empty while absent.
std::unique_ptr<TBucklingTable>& DlugosciWyboczeniowe();
std::unique_ptr<TBucklingTable>& DlugosciWyboczeniowePN();
// Creates the table with every field 0 when it is absent.
TBucklingTable& EnsureBucklingTable(std::unique_ptr<TBucklingTable>& table);
// Record n (1..156) of a present table.
TBucklingRec& BucklingRecord(TBucklingTable& table, int n);
// Whether records first..last of the table exist and are all valid.
[[nodiscard]] bool BucklingRecordsValid(const std::unique_ptr<TBucklingTable>& table, int first, int last);

// DDE request items.
inline constexpr std::string_view kItemDlugoscWyb = "DlugoscWyb";
inline constexpr std::string_view kItemPNDlugoscWyb = "PNDlugoscWyb";

// Answers a request for bar n: when the table is absent or record n is not
// valid, runs calc(n, n); then returns the 113 bytes of record n when the
// table exists and the record is valid, else nothing ("no data"). A bar
// number outside 1..156 gets no data and runs nothing.
using TBucklingCalc = std::function<bool(int first, int last)>;
std::optional<std::vector<std::uint8_t>> ServeBucklingRecord(std::unique_ptr<TBucklingTable>& table, int n,
                                                             const TBucklingCalc& calc);

}  // namespace framecalc::analysis
