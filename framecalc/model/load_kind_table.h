#pragma once
// The one table of bar load kinds: the code a kind has in the task file, the
// fields of TObcPretaRec it uses (and so the value columns of its task-file
// line) and its list text. The task file's writer and reader go by it; the
// solver's load routines and the load dialogs ask it what a kind uses.
#include <array>
#include <cstdint>

#include "framecalc/model/model_tables.h"

namespace framecalc::model {

// The value fields of a load in the order of the task file's columns.
enum class LoadField : std::uint8_t { Angle, Ao, Bo, P1, P2 };
inline constexpr int kLoadFieldCount = 5;

struct TLoadKindInfo {
  std::uint8_t Kind = 0;
  char Code[3] = {};  // the two characters that start its task-file line
  std::array<bool, kLoadFieldCount> Uses{};  // by LoadField

  bool UsesField(LoadField f) const { return Uses[static_cast<std::size_t>(f)]; }
  // Positions along the bar it uses: 1 (Ao) or 2 (Ao, Bo), none for temperature.
  int PositionCount() const { return UsesField(LoadField::Ao) + UsesField(LoadField::Bo); }
  // A direction β (the Angle field).
  bool HasDirection() const { return UsesField(LoadField::Angle); }
  // A second value (P2).
  bool UsesSecondValue() const { return UsesField(LoadField::P2); }
};

// String-table number of the first kind's list text; kind k has this + k.
inline constexpr std::uint16_t kTextFirstLoadKindName = 193;

// Kinds kLoadForce .. kLoadTemperature, in kind order.
inline constexpr std::array<TLoadKindInfo, 7> kLoadKinds{{
    {kLoadForce, "k ", {true, true, false, true, false}},
    {kLoadDistributed, "v ", {true, true, true, true, true}},
    {kLoadDistributedX, "vx", {true, true, true, true, true}},
    {kLoadDistributedY, "vy", {true, true, true, true, true}},
    {kLoadTrapezoid, "p ", {true, true, true, true, false}},
    {kLoadMoment, "m ", {false, true, false, true, false}},
    {kLoadTemperature, "t ", {false, false, false, true, true}},
}};

// The row of a kind; nullptr for a kind no load record has.
constexpr const TLoadKindInfo* FindLoadKind(std::uint8_t kind) {
  return kind < kLoadKinds.size() ? &kLoadKinds[kind] : nullptr;
}

// The row whose code starts a task-file line with these two characters. A
// letter that only one kind has needs no second character ("k", "p", "m",
// "t"); "v" is told apart by it. nullptr when no kind has the code.
constexpr const TLoadKindInfo* FindLoadKindByCode(char first, char second) {
  const TLoadKindInfo* only = nullptr;
  int withLetter = 0;
  for (const TLoadKindInfo& k : kLoadKinds) {
    if (k.Code[0] != first) continue;
    if (k.Code[1] == second) return &k;
    only = &k;
    ++withLetter;
  }
  return withLetter == 1 ? only : nullptr;
}

}  // namespace framecalc::model
