#pragma once
// The connection kinds of this folder in a run's table of connection kinds.
namespace jointdes {
class ConnectionKindTable;
}  // namespace jointdes

namespace jointdes::checks {

// Registers the welded end connection (kind 1) and the bolted end plate
// (kind 2) in the table; the program fills its run's table at start, a test
// its own.
void RegisterEndConnectionKinds(ConnectionKindTable& kinds);

// Registers the angle-cleat connection (kind 3) and the connection to a
// stiffener plate (kind 4).
void RegisterWebConnectionKinds(ConnectionKindTable& kinds);

// Registers the connection to a gusset plate (kind 5).
void RegisterGussetKind(ConnectionKindTable& kinds);

// Registers the column base designed to PN-B-03215:1998 (kind 7).
void RegisterColumnBaseKind(ConnectionKindTable& kinds);

// Registers the column base designed to PN-85/B-03215 (kind 6).
void RegisterColumnBase1985Kind(ConnectionKindTable& kinds);

}  // namespace jointdes::checks
