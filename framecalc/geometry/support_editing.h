#pragma once
// Rules of the support dialog and of the nodes window over the supports:
// which values each kind uses, the record that OK stores, giving a node its
// support and copying or deleting supports.
#include <array>
#include <cstdint>
#include <span>

#include "framecalc/model/model_tables.h"

namespace framecalc::geometry {

inline constexpr std::uint16_t kTextSupportKind0 = 172;  // "Przesuwna" .. 175
inline constexpr std::uint16_t kTextSpringSupport = 168; // "Podp. spręż."
inline constexpr std::uint16_t kTextForced = 169;        // "Wymusz."
// Magnitudes above these set the forced and the flexible flags.
inline constexpr double kForcedZeroBand = 1e-5;
inline constexpr double kFlexibleZeroBand = 1e-25;

// The value edits of the support dialog, in the order of their items
// 411 Wx, 412 Wy, 413 Wo, 414 Fi, 421 Dx, 422 Dy, 423 Do, 424 Dfi.
enum SupportField { kFieldWx, kFieldWy, kFieldWo, kFieldFi, kFieldDx, kFieldDy, kFieldDo, kFieldDfi };
inline constexpr int kSupportFieldCount = 8;
using SupportValues = std::array<double, kSupportFieldCount>;  // Fi in degrees

// Whether support kind 0..3 uses the field.
bool KindUsesField(std::uint8_t kind, SupportField field);

// The orientation after a click on the sketch: +90 for the left button, +15
// for the right; above 180 it comes back by 360.
double TurnSupportAngle(double alfa, bool leftButton);

// What OK stores: the typed values (Fi converted to radians), the fields the
// kind does not use cleared, and both flags.
model::TPodporaRec MakeSupportRecord(std::uint8_t kind, double alfa, const SupportValues& values);

// The 75 bytes of the record.
std::array<std::uint8_t, 75> SupportBytes(const model::TPodporaRec& record);

// Stores `record` as node n's support (a new one when it has none). True when
// the support is new or its bytes changed; then a forced displacement also
// switches the settlements on.
bool StoreNodeSupport(int node, const model::TPodporaRec& record);

// Node `from`'s support copied to every node of `nodes` (stopping at a 0).
void CopySupportToNodes(int from, std::span<const int> nodes);

// Whether any of the nodes has a support.
bool AnyNodeHasSupport(std::span<const int> nodes);
// Frees the supports of the nodes; true when one was freed.
bool DeleteSupports(std::span<const int> nodes);

}  // namespace framecalc::geometry
