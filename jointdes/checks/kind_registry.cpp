/*
 * Connects each kind number with two factories, one building a new connection for a bar and one
 * reading a stored connection. The caller passes the table to be filled, so no state is kept here.
 */
#include "jointdes/checks/kind_registry.h"

#include <memory>

#include "framecalc/sections/profile.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/welded_end.h"

namespace jointdes::checks {

namespace {

// The kind number is a template argument, so each instance is a plain function with the signature
// the table expects and still hands its own number to the constructor.
template <typename Kind, std::uint8_t kKind>
std::unique_ptr<TPolacz0> CreateKind(ConnectionNode& node, std::int32_t barIndex) {
  return std::make_unique<Kind>(node, kKind, barIndex);
}

// The constructor reads the record's fields itself, so the stream must stand where that
// constructor expects it.
template <typename Kind>
std::unique_ptr<TPolacz0> ReadKind(ConnectionNode& node, platform::BinaryReader& in) {
  return std::make_unique<Kind>(node, in);
}

}  // namespace

void RegisterEndConnectionKinds(ConnectionKindTable& kinds) {
  (void)kinds.Register(kKindWeldedEnd, CreateKind<TPolaczDSpaw, kKindWeldedEnd>, ReadKind<TPolaczDSpaw>);
  (void)kinds.Register(kKindBoltedEnd, CreateKind<TPolaczDSrub, kKindBoltedEnd>, ReadKind<TPolaczDSrub>);
}

void RegisterWebConnectionKinds(ConnectionKindTable& kinds) {
  (void)kinds.Register(kKindAngleCleat, CreateKind<TPolaczNKat, kKindAngleCleat>, ReadKind<TPolaczNKat>);
  (void)kinds.Register(kKindStiffener, CreateKind<TPolaczNZeb, kKindStiffener>, ReadKind<TPolaczNZeb>);
}

void RegisterGussetKind(ConnectionKindTable& kinds) {
  (void)kinds.Register(kKindGusset, CreateKind<TPolaczBlWz, kKindGusset>, ReadKind<TPolaczBlWz>);
}

// The column bases register in column_base_kinds.cpp.

}  // namespace jointdes::checks
