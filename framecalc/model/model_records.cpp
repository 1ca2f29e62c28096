/*
 * Converts the model's records to and from a binary layout, one field after another. Nothing in
 * the stream names a field, so each Write function and its Read partner must list the same fields
 * with the same widths in the same order; a change to one alone shifts everything after it. Links
 * between records are stored only as present or absent marks. The caller uses these marks to
 * decide which linked records to read and attaches them itself.
 */
#include "framecalc/model/model_records.h"

#include <string>

namespace framecalc::model {

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;

// A link takes 32 bits: kWirePointer when there is a target, otherwise 0. The reader accepts any
// nonzero value as present, so the exact number carries no meaning.
void Pointer(BinaryWriter& w, bool present) { w.U32(present ? kWirePointer : 0); }
bool Pointer(BinaryReader& r) { return r.U32() != 0; }

// No element count is written: the array size N is itself part of the layout, and changing it
// changes the stream.
template <std::size_t N>
void Doubles(BinaryWriter& w, const std::array<double, N>& values) {
  for (double v : values) w.F64(v);
}
template <std::size_t N>
void Doubles(BinaryReader& r, std::array<double, N>& values) {
  for (double& v : values) v = r.F64();
}

void Letter(BinaryWriter& w, char letter) { w.U8(static_cast<std::uint8_t>(letter)); }
char Letter(BinaryReader& r) { return static_cast<char>(r.U8()); }

}  // namespace

// ---------------------------------------------------------------- bar

void WritePretRec(BinaryWriter& w, const TPretRec& bar) {
  w.I32(bar.NodeA);
  w.I32(bar.NodeB);
  w.I32(bar.Release);
  w.I32(bar.SectionA);
  w.I32(bar.SectionB);
  w.F64(bar.CosA);
  w.F64(bar.SinA);
  w.F64(bar.Length);
  w.F64(bar.EJ);
  w.F64(bar.EA);
  w.F64(bar.EJReduction);
  w.I32(bar.Link);
  w.U8(bar.HasResults);
  Doubles(w, bar.FrameW);
  Doubles(w, bar.FrameU);
  Doubles(w, bar.ImperfectionW);
  w.F64(bar.SwayImperfection);
  w.F64(bar.BowImperfection);
  // The arrays ending in 2 come before those ending in 1, and ReadPretRec relies on that order.
  Doubles(w, bar.W2);
  Doubles(w, bar.U2);
  Doubles(w, bar.W1);
  Doubles(w, bar.U1);
  Pointer(w, !bar.Loads.empty());
  Pointer(w, !bar.Segments.empty());
  // Every slot gets a mark, used or not, so the record keeps its length. With two intervals, slots
  // 0 and 1 are marked and the rest are 0.
  for (std::size_t k = 0; k < kLoadIntervalSlots; ++k) Pointer(w, k < bar.LoadIntervals.size());
}

// The returned bar has no loads, segments or intervals filled in; links tells the caller which of
// them to expect. It may be null when the caller does not need to know.
TPretRec ReadPretRec(BinaryReader& r, TPretRecLinks* links) {
  TPretRec bar;
  bar.NodeA = r.I32();
  bar.NodeB = r.I32();
  bar.Release = r.I32();
  bar.SectionA = r.I32();
  bar.SectionB = r.I32();
  bar.CosA = r.F64();
  bar.SinA = r.F64();
  bar.Length = r.F64();
  bar.EJ = r.F64();
  bar.EA = r.F64();
  bar.EJReduction = r.F64();
  bar.Link = r.I32();
  bar.HasResults = r.U8();
  Doubles(r, bar.FrameW);
  Doubles(r, bar.FrameU);
  Doubles(r, bar.ImperfectionW);
  bar.SwayImperfection = r.F64();
  bar.BowImperfection = r.F64();
  Doubles(r, bar.W2);
  Doubles(r, bar.U2);
  Doubles(r, bar.W1);
  Doubles(r, bar.U1);
  // The marks are read into a local even when links is null, because the stream must still move
  // past them.
  TPretRecLinks l;
  l.Loads = Pointer(r);
  l.Segments = Pointer(r);
  for (bool& slot : l.LoadIntervals) slot = Pointer(r);
  if (links) *links = l;
  return bar;
}

// ---------------------------------------------------------------- node and support

void WriteWezelRec(BinaryWriter& w, const TWezelRec& node) {
  w.F64(node.X);
  w.F64(node.Y);
  w.F64(node.ReactX);
  w.F64(node.ReactY);
  w.F64(node.ReactM);
  w.F64(node.Ux);
  w.F64(node.Uy);
  w.F64(node.Phi);
  w.U8(node.Joint);
  Pointer(w, node.Support != nullptr);
}

// Does not fill Support. When hasSupport comes back true, the caller has a support record to read
// with ReadPodporaRec and attach.
TWezelRec ReadWezelRec(BinaryReader& r, bool* hasSupport) {
  TWezelRec node;
  node.X = r.F64();
  node.Y = r.F64();
  node.ReactX = r.F64();
  node.ReactY = r.F64();
  node.ReactM = r.F64();
  node.Ux = r.F64();
  node.Uy = r.F64();
  node.Phi = r.F64();
  node.Joint = r.U8();
  const bool support = Pointer(r);
  if (hasSupport) *hasSupport = support;
  return node;
}

// One byte, nine doubles and two bytes, 75 bytes in all. There is no link field, as the mark for a
// support is in its node.
void WritePodporaRec(BinaryWriter& w, const TPodporaRec& s) {
  w.U8(s.Kind);
  w.F64(s.Wo);
  w.F64(s.Wx);
  w.F64(s.Wy);
  w.F64(s.FI);
  w.F64(s.Do);
  w.F64(s.Dx);
  w.F64(s.Dy);
  w.F64(s.DFi);
  w.F64(s.Angle);
  w.U8(s.HasSettlement);
  w.U8(s.HasSpring);
}

TPodporaRec ReadPodporaRec(BinaryReader& r) {
  TPodporaRec s;
  s.Kind = r.U8();
  s.Wo = r.F64();
  s.Wx = r.F64();
  s.Wy = r.F64();
  s.FI = r.F64();
  s.Do = r.F64();
  s.Dx = r.F64();
  s.Dy = r.F64();
  s.DFi = r.F64();
  s.Angle = r.F64();
  s.HasSettlement = r.U8();
  s.HasSpring = r.U8();
  return s;
}

// ---------------------------------------------------------------- load

void WriteObcPretaRec(BinaryWriter& w, const TObcPretaRec& load, bool hasNext) {
  w.U8(load.Kind);
  w.F64(load.Ao);
  w.F64(load.Bo);
  Letter(w, load.Group);
  w.F64(load.P1);
  w.F64(load.P2);
  w.F64(load.Angle);
  w.U8(load.Option);
  // Copied byte for byte with no count, so the size of this array is also part of the layout.
  w.WriteBytes(load.ScheduleEntry.Bytes);
  Doubles(w, load.ScheduleFactors);
  Pointer(w, hasNext);
}

// Reading a whole chain means calling this until hasNext comes back false. The first call is made
// only when the bar's Loads mark was set.
TObcPretaRec ReadObcPretaRec(BinaryReader& r, bool* hasNext) {
  TObcPretaRec load;
  load.Kind = r.U8();
  load.Ao = r.F64();
  load.Bo = r.F64();
  load.Group = Letter(r);
  load.P1 = r.F64();
  load.P2 = r.F64();
  load.Angle = r.F64();
  load.Option = r.U8();
  r.Read(load.ScheduleEntry.Bytes.data(), load.ScheduleEntry.Bytes.size());
  Doubles(r, load.ScheduleFactors);
  const bool next = Pointer(r);
  if (hasNext) *hasNext = next;
  return load;
}

// ---------------------------------------------------------------- results

void WritePrzedzialRec(BinaryWriter& w, const TPrzedzialRec& segment, bool hasNext) {
  w.F64(segment.XFrom);
  w.F64(segment.XTo);
  Doubles(w, segment.C);
  Doubles(w, segment.A);
  Pointer(w, hasNext);
}

TPrzedzialRec ReadPrzedzialRec(BinaryReader& r, bool* hasNext) {
  TPrzedzialRec segment;
  segment.XFrom = r.F64();
  segment.XTo = r.F64();
  Doubles(r, segment.C);
  Doubles(r, segment.A);
  const bool next = Pointer(r);
  if (hasNext) *hasNext = next;
  return segment;
}

// Has no next mark, unlike loads and segments: the bar record has a slot for each interval and so
// already tells how many there are.
void WriteObcPrzedzialRec(BinaryWriter& w, const TObcPrzedzialRec& interval) {
  w.F64(interval.XFrom);
  w.F64(interval.XTo);
  Doubles(w, interval.K);
}

TObcPrzedzialRec ReadObcPrzedzialRec(BinaryReader& r) {
  TObcPrzedzialRec interval;
  interval.XFrom = r.F64();
  interval.XTo = r.F64();
  Doubles(r, interval.K);
  return interval;
}

// ---------------------------------------------------------------- groups

void WriteGrupaObcRec(BinaryWriter& w, const TGrupaObcRec& group) {
  Letter(w, group.Letter);
  // The length limit is part of the layout, so the reader passes the same constant.
  w.ShortString(group.Name, kMaxGroupNameLength);
  w.U8(group.Kind);
  w.F64(group.LongTermFactor);
  w.I32(group.Rank);
  w.F64(group.GammaMax);
  w.F64(group.GammaMin);
  w.F64(group.Factor);
}

TGrupaObcRec ReadGrupaObcRec(BinaryReader& r) {
  TGrupaObcRec group;
  group.Letter = Letter(r);
  group.Name = r.ShortString(kMaxGroupNameLength);
  group.Kind = r.U8();
  group.LongTermFactor = r.F64();
  group.Rank = r.I32();
  group.GammaMax = r.F64();
  group.GammaMin = r.F64();
  group.Factor = r.F64();
  return group;
}

// The whole table goes out in one piece, with the rows and columns of unused positions, so its
// size does not depend on the number of groups.
void WriteRelationTable(BinaryWriter& w, const TRelationTable& table) { w.WriteBytes(table); }

TRelationTable ReadRelationTable(BinaryReader& r) {
  TRelationTable table{};
  r.Read(table.data(), table.size());
  return table;
}

}  // namespace framecalc::model
