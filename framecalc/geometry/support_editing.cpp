/*
 * Turns what is typed for a support into a stored record and puts such records on nodes of the
 * process-wide model. MakeSupportRecord filters the values through KindUsesField and derives both
 * flags; StoreNodeSupport then attaches the record to one node and tells whether anything changed.
 * The copying and deleting functions work on node lists and read or write the same Support
 * pointers, where null means no support.
 */
#include "framecalc/geometry/support_editing.h"

#include <cmath>
#include <memory>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/model_records.h"
#include "platform/core/binary_stream.h"

namespace framecalc::geometry {

bool KindUsesField(std::uint8_t kind, SupportField field) {
  switch (kind) {
    case model::kSupportRoller:
      return field == kFieldWo || field == kFieldDo;
    case model::kSupportPin:
      return field == kFieldWx || field == kFieldWy || field == kFieldDx || field == kFieldDy;
    case model::kSupportFixed:
      return field == kFieldWx || field == kFieldWy || field == kFieldFi || field == kFieldDx ||
             field == kFieldDy || field == kFieldDfi;
    case model::kSupportSlidingClamp:
      return field == kFieldWo || field == kFieldFi || field == kFieldDo || field == kFieldDfi;
    // An unknown kind uses no field, so MakeSupportRecord clears all eight values and leaves both
    // flags 0.
    default:
      return false;
  }
}

double TurnSupportAngle(double alfa, bool leftButton) {
  double result = alfa + (leftButton ? 90.0 : 15.0);
  // Exactly 180 stays: 90 + 90 gives 180, while 135 + 90 = 225 becomes -135.
  if (result > 180) result -= 360;
  return result;
}

model::TPodporaRec MakeSupportRecord(std::uint8_t kind, double alfa, const SupportValues& typed) {
  SupportValues v = typed;
  v[kFieldFi] = v[kFieldFi] * kernel::kPi / 180;
  for (int f = 0; f < kSupportFieldCount; ++f) {
    // Cleared before the flags are computed, so a value left in a field the kind does not use
    // cannot set one.
    if (!KindUsesField(kind, static_cast<SupportField>(f))) v[static_cast<std::size_t>(f)] = 0;
  }
  model::TPodporaRec r;
  r.Kind = kind;
  r.Angle = alfa;
  r.Wx = v[kFieldWx];
  r.Wy = v[kFieldWy];
  r.Wo = v[kFieldWo];
  r.FI = v[kFieldFi];
  r.Dx = v[kFieldDx];
  r.Dy = v[kFieldDy];
  r.Do = v[kFieldDo];
  r.DFi = v[kFieldDfi];
  const auto above = [](double x, double band) { return std::abs(x) > band; };
  // FI is compared in radians: 0.0005 degrees is about 8.7e-6 and sets no flag.
  r.HasSettlement = above(r.Wx, kForcedZeroBand) || above(r.Wy, kForcedZeroBand) || above(r.Wo, kForcedZeroBand) ||
                            above(r.FI, kForcedZeroBand)
                        ? 1
                        : 0;
  r.HasSpring = above(r.Dx, kFlexibleZeroBand) || above(r.Dy, kFlexibleZeroBand) || above(r.Do, kFlexibleZeroBand) ||
                        above(r.DFi, kFlexibleZeroBand)
                    ? 1
                    : 0;
  return r;
}

std::array<std::uint8_t, 75> SupportBytes(const model::TPodporaRec& record) {
  std::array<std::uint8_t, 75> bytes{};
  platform::SpanWriter w(bytes);
  model::WritePodporaRec(w, record);
  return bytes;
}

bool StoreNodeSupport(int node, const model::TPodporaRec& record) {
  model::TModelTables& m = model::Model();
  model::TWezelRec& n = m.Node(node);
  bool changed = true;
  if (n.Support) {
    // Compared before the overwrite, which would otherwise make both sides equal.
    changed = SupportBytes(*n.Support) != SupportBytes(record);
    *n.Support = record;
  } else {
    n.Support = std::make_shared<model::TPodporaRec>(record);
  }
  // Settlements is only switched on here; storing a support without forced displacements leaves it
  // as it was.
  if (changed && record.HasSettlement == 1) m.Settlements = 1;
  return changed;
}

void CopySupportToNodes(int from, std::span<const int> nodes) {
  model::TModelTables& m = model::Model();
  const std::shared_ptr<model::TPodporaRec>& source = m.Node(from).Support;
  if (!source) return;
  for (int n : nodes) {
    if (n == 0) break;
    if (n == from) continue;
    model::TWezelRec& node = m.Node(n);
    if (node.Support) {
      *node.Support = *source;
    } else {
      // Each node gets a record of its own, so a later edit in place, as in StoreNodeSupport, does
      // not reach the other nodes.
      node.Support = std::make_shared<model::TPodporaRec>(*source);
    }
  }
}

bool AnyNodeHasSupport(std::span<const int> nodes) {
  const model::TModelTables& m = model::Model();
  for (int n : nodes) {
    if (m.Node(n).Support) return true;
  }
  return false;
}

bool DeleteSupports(std::span<const int> nodes) {
  model::TModelTables& m = model::Model();
  bool freed = false;
  for (int n : nodes) {
    if (m.Node(n).Support) {
      m.Node(n).Support.reset();
      freed = true;
    }
  }
  return freed;
}

}  // namespace framecalc::geometry
