#pragma once
// The connection kinds of this folder in the kernel's kind registry.
namespace jointdes::checks {

// Registers the welded end connection (kind 1) and the bolted end plate
// (kind 2); the program calls it once at start, tests after resetting the
// registry.
void RegisterEndConnectionKinds();

// Registers the angle-cleat connection (kind 3) and the connection to a
// stiffener plate (kind 4).
void RegisterWebConnectionKinds();

// Registers the connection to a gusset plate (kind 5).
void RegisterGussetKind();

// Registers the column base designed to PN-B-03215:1998 (kind 7).
void RegisterColumnBaseKind();

// Registers the column base designed to PN-85/B-03215 (kind 6).
void RegisterColumnBase1985Kind();

}  // namespace jointdes::checks
