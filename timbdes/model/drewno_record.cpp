/*
 * Turns a bar's design record into a length-prefixed byte block and back, fills in the defaults,
 * and decides whether a design differs from them enough to be stored. Writer and reader share one
 * field walk, ForEachField, so the order of the plain fields is fixed in one place; positions,
 * holes and exactly two joints follow them. Lengths equal to the bar's travel as -1.0 and take the
 * length of the bar they are read for. The reader fills local copies and touches the caller's
 * record only after the whole block has parsed, so a refused block changes nothing.
 */
#include "timbdes/model/drewno_record.h"

#include <cmath>
#include <string>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"

namespace timbdes {

using designmodule::TPret;
using designmodule::TZadanie;

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;

constexpr std::size_t kBlockHead = 5;  // length, kind, version
// B, H, Y, Z and Fifth as doubles, 40 bytes in the block.
constexpr std::size_t kOtworSize = 5 * 8;

// The fields in stored order with their widths, for the writer and for a
// reader that stops after a number of bytes.
template <typename Pola, typename Visit>
void ForEachField(Pola& p, Visit&& visit) {
  // This order is the stored format: moving, removing or resizing a field shifts the ones after it
  // and makes stored blocks read wrongly.
  visit(p.OdWezlaA);
  visit(p.OdWezlaB);
  visit(p.Lprzew);
  visit(p.Mi);
  visit(p.Lwo);
  visit(p.Mi_);
  visit(p.Lwo_);
  visit(p.GranicaSGU);
  visit(p.SGUOdCieciwy);
  visit(p.SposobNaDlug);
  visit(p.Remont);
  visit(p.KlasaTrwania);
  visit(p.KlasaTrwaniaZm);
  visit(p.KlasaUzytkowania);
  visit(p.Ma);
  visit(p.Mb);
  visit(p.Q);
  visit(p.GammaF);
  visit(p.Mtor);
  visit(p.WOsiachGL);
  visit(p.PodciecieA);
  visit(p.PodciecieB);
  visit(p.HeA);
  visit(p.HeB);
  visit(p.PodXA);
  visit(p.PodXB);
  visit(p.IA);
  visit(p.IB);
  visit(p.KrawedzA);
  visit(p.KrawedzB);
  // Carried along so that ZwichrzPrzypadek stays at offset 161 of the plain part.
  visit(p.Unused[0]);
  visit(p.Unused[1]);
  visit(p.ZwichrzPrzypadek);
  visit(p.ZwichrzMiejsce);
  visit(p.A_lacz);
  visit(p.D_lacz);
  visit(p.L_lacz);
  visit(p.RodzLacz);
  visit(p.D_laczP);
  visit(p.L_laczP);
  visit(p.Bprzew);
  visit(p.T_przew);
  visit(p.N_laczP);
  visit(p.M_laczP);
  visit(p.RodzLaczP);
  // Lw (offset 232) and Lsgu (offset 240) must stay last, because blocks of older versions are
  // read by cutting the plain part short here.
  visit(p.Lw);
  visit(p.Lsgu);
}

// Overload resolution picks the stored width from the field's type: 8, 4 or 1 bytes. Changing a
// type in TDanePola therefore changes the block's layout.
void Write(BinaryWriter& out, double v) { out.F64(v); }
void Write(BinaryWriter& out, std::int32_t v) { out.I32(v); }
void Write(BinaryWriter& out, std::uint8_t v) { out.U8(v); }
void Read(BinaryReader& in, double& v) { v = in.F64(); }
void Read(BinaryReader& in, std::int32_t& v) { v = in.I32(); }
void Read(BinaryReader& in, std::uint8_t& v) { v = in.U8(); }

bool NearLength(double value, double L) { return std::abs(value - L) < kBarLengthTolerance; }

void Refuse(const char* text = kTextDrewnoBlockDamaged) {
  framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

// A count of records that must fit in what is left of the block.
std::size_t Count(BinaryReader& in, std::size_t recordSize) {
  // A negative count is refused before the cast, which would make it huge. Dividing what remains,
  // rather than multiplying the count, cannot overflow; with 46 bytes left and 40-byte holes at
  // most one hole is accepted. The check also comes before the caller's resize, so a damaged count
  // never causes a large allocation.
  const std::int32_t n = in.I32();
  if (n < 0 || static_cast<std::size_t>(n) > in.Remaining() / recordSize) {
    throw platform::StreamError("design block: count beyond its end");
  }
  return static_cast<std::size_t>(n);
}

// An unreadable joint has no length to skip by, so it fails the whole block instead of being left
// out.
std::unique_ptr<TPolacz0> ReadJoint(BinaryReader& in, std::uint16_t version, const TJointReaders& readers) {
  const std::uint8_t kind = in.U8();
  std::unique_ptr<TPolacz0> joint = PolaczFromStream(in, kind, version, readers);
  if (!joint) throw platform::StreamError("design block: joint of an unknown kind");
  return joint;
}

}  // namespace

void SetDaneDefaults(TDane& dane, double L, double heightA, double heightB) {
  // Assigning a fresh base part resets the plain fields alone; the lists and joints are cleared
  // below.
  static_cast<TDanePola&>(dane) = TDanePola{};
  dane.Lprzew = L / 5;
  dane.Lwo = dane.Lwo_ = dane.Lw = dane.Lsgu = L;
  // Half the section height, from cm to mm: 20 cm gives 100 mm.
  dane.HeA = heightA * 10 / 2;
  dane.HeB = heightB * 10 / 2;
  // The two bar ends are the default positions, and IsEmptyDesign expects exactly this pair.
  dane.PolozeniaOslab = {0, L};
  dane.Oslabienia.clear();
  dane.WezelA.reset();
  dane.WezelB.reset();
}

void WriteDanePlain(BinaryWriter& out, const TDanePola& plain) {
  ForEachField(plain, [&out](auto v) { Write(out, v); });
}

void ReadDanePlain(BinaryReader& in, TDanePola& plain, std::size_t size) {
  std::size_t read = 0;
  ForEachField(plain, [&](auto& v) {
    // A field is read whole or keeps its value. The sizes passed by ReadDrewnoRecord, 232, 240 and
    // 248, each end on a field boundary.
    if (read + sizeof(v) > size) return;
    Read(in, v);
    read += sizeof(v);
  });
}

bool WriteDrewnoRecord(const TDane& dane, double L, platform::Bytes& block) {
  return WriteDrewnoRecord(dane, L, framecalc::kernel::kProgramVersionWord, block);
}

bool WriteDrewnoRecord(const TDane& dane, double L, std::uint16_t version, platform::Bytes& block) {
  // The lengths are replaced in a copy, so the caller's record keeps its real values.
  TDanePola plain = dane;
  for (double* v : {&plain.Lwo, &plain.Lwo_, &plain.Lw, &plain.Lsgu}) {
    // For a 4 m bar 4.005 is stored as -1.0, while 4.02 is stored as it is.
    if (NearLength(*v, L)) *v = -1.0;
  }
  platform::BufferWriter out;
  // Holds the place of the length word, which is known only once everything is written.
  out.U16(0);
  out.U8(kDrewnoKind);
  out.U16(version);
  WriteDanePlain(out, plain);
  out.I32(static_cast<std::int32_t>(dane.PolozeniaOslab.size()));
  for (double x : dane.PolozeniaOslab) out.F64(x);
  out.I32(static_cast<std::int32_t>(dane.Oslabienia.size()));
  for (const TOtwor& o : dane.Oslabienia) {
    for (double v : {o.B, o.H, o.Y, o.Z, o.Fifth}) out.F64(v);
  }
  // The reader expects two joints, end A first, so both ends are written even when there is no
  // joint.
  for (const auto& [joint, endA] : {std::pair{dane.WezelA.get(), 1}, std::pair{dane.WezelB.get(), 0}}) {
    if (joint) {
      joint->WriteToStream(out);
    } else {
      TPolacz0(static_cast<std::uint8_t>(endA)).WriteToStream(out);
    }
  }
  platform::Bytes data = out.Take();
  // The length word could not say a larger size.
  if (data.size() > 0xFFFF) {
    Refuse(kTextDrewnoBlockTooLarge);
    return false;
  }
  // Low byte first; the length counts the whole block, these two bytes included.
  data[0] = static_cast<std::uint8_t>(data.size() & 0xFF);
  data[1] = static_cast<std::uint8_t>(data.size() >> 8);
  block = std::move(data);
  return true;
}

// True as soon as a bar other than barIndex has either end at the node. ReadDrewnoRecord relies on
// this to decide whether a joint is kept.
bool OtherBarAtNode(const TZadanie& task, int barIndex, int node) {
  for (std::size_t i = 0; i < task.Prety.size(); ++i) {
    if (static_cast<int>(i) == barIndex) continue;
    if (task.Prety[i]->NodeA == node || task.Prety[i]->NodeB == node) return true;
  }
  return false;
}

bool ReadDrewnoRecord(TDane& dane, std::span<const std::uint8_t> block, const TZadanie& task, int barIndex,
                      const TJointReaders& readers) {
  // Looked up outside the try block: barIndex must name a bar of the task, and a bad index is not
  // reported as a damaged block.
  const TPret& bar = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const double L = bar.L;
  // Starts from the caller's values, so fields that an older block lacks are never left undefined.
  TDanePola plain = dane;
  std::vector<double> positions;
  std::vector<TOtwor> holes;
  std::unique_ptr<TPolacz0> jointA, jointB;
  try {
    if (block.size() < 2) throw platform::StreamError("design block without its length");
    const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
    if (length == 0) return true;  // no design stored: the defaults stand
    // Bytes beyond the announced length are tolerated and ignored; a length beyond the data is
    // not.
    if (length < kBlockHead || length > block.size()) throw platform::StreamError("design block: bad length");
    platform::BufferReader in(block.first(length));
    in.Skip(2);
    if (in.U8() != kDrewnoKind) throw platform::StreamError("design block of another program");
    const std::uint16_t version = in.U16();
    // Versions from 225 on hold 248 bytes, 205 to 224 hold 240, and older ones 232.
    const std::size_t plainSize = version >= kVersionWithLsgu ? kDanePlainSize
                                  : version >= kVersionWithLw ? kDanePlainSize - 8
                                                              : kDanePlainSize - 16;
    if (in.Remaining() < plainSize) throw platform::StreamError("design block: plain fields cut short");
    ReadDanePlain(in, plain, plainSize);
    if (version < kVersionWithLsgu) plain.Lsgu = L;
    if (version < kVersionWithLw) plain.Lw = L;
    positions.resize(Count(in, 8));
    for (double& x : positions) x = in.F64();
    holes.resize(Count(in, kOtworSize));
    for (TOtwor& o : holes) {
      for (double* v : {&o.B, &o.H, &o.Y, &o.Z, &o.Fifth}) *v = in.F64();
    }
    jointA = ReadJoint(in, version, readers);
    jointB = ReadJoint(in, version, readers);
  } catch (const platform::StreamError&) {
    Refuse();
    return false;
  }
  // Undoes the writer's -1.0 with the bar's present length: a design stored at 4 m and read for a
  // bar now 6 m long gets 6. Any negative value counts as the mark.
  for (double* v : {&plain.Lwo, &plain.Lwo_, &plain.Lw, &plain.Lsgu}) {
    if (*v < 0) *v = L;
  }
  // Done after parsing, so a joint that will be dropped must still be readable.
  if (!OtherBarAtNode(task, barIndex, bar.NodeA)) jointA.reset();
  if (!OtherBarAtNode(task, barIndex, bar.NodeB)) jointB.reset();
  static_cast<TDanePola&>(dane) = plain;
  dane.PolozeniaOslab = std::move(positions);
  // Holes are added behind those already in the record, whereas positions replace theirs; the
  // record must therefore come in without holes, as SetDaneDefaults leaves it.
  dane.Oslabienia.insert(dane.Oslabienia.end(), holes.begin(), holes.end());
  dane.WezelA = std::move(jointA);
  dane.WezelB = std::move(jointB);
  return true;
}

// Compares with the values set by SetDaneDefaults and the initialisers of TDanePola, which are
// repeated here as numbers. A default changed there must be changed here too, or untouched bars
// would count as designed.
bool IsEmptyDesign(const TDane& dane, double L) {
  // A base joint counts as no joint, since that is what a missing one becomes when written.
  const auto kindOf = [](const std::unique_ptr<TPolacz0>& j) { return j ? j->Kind : kJointKindBase; };
  // The tolerance for lengths, the one within which the writer stores "the bar's length" anyway.
  const auto off = [](double v, double want) { return std::abs(v - want) > kBarLengthTolerance; };
  // Measures the distance from the wanted value, not from zero: GammaF 1.3 against 1.2 counts as a
  // change.
  const auto nonZero = [](double v, double want) { return std::abs(v - want) > 1e-5; };
  const TDane& d = dane;
  if (kindOf(d.WezelA) != kJointKindBase || kindOf(d.WezelB) != kJointKindBase) return false;
  if (d.PodciecieA || d.PodciecieB || d.ZwichrzPrzypadek != 0 || d.ZwichrzMiejsce != 0 || !d.Oslabienia.empty()) {
    return false;
  }
  if (d.PolozeniaOslab.size() != 2 || off(d.PolozeniaOslab[0], 0) || off(d.PolozeniaOslab[1], L)) return false;
  if (d.KlasaUzytkowania != 1 || d.KlasaTrwania != 0 || d.KlasaTrwaniaZm != 0 || d.RodzLacz != 0 ||
      d.RodzLaczP != 0 || d.N_laczP != 2 || d.M_laczP != 1 || d.GranicaSGU != 1 || d.SGUOdCieciwy ||
      d.Remont || d.SposobNaDlug) {
    return false;
  }
  if (off(d.Lprzew, L / 5) || off(d.Lwo, L) || off(d.Lwo_, L) || off(d.Lw, L) || off(d.Lsgu, L)) return false;
  for (auto [v, want] : {std::pair{d.Ma, 0.0}, {d.Mb, 0.0}, {d.Q, 0.0}, {d.Mtor, 0.0}, {d.GammaF, 1.2},
                         {d.Mi_, 1.0}, {d.A_lacz, 100.0}, {d.D_lacz, 4.0}, {d.L_lacz, 100.0}, {d.D_laczP, 4.0},
                         {d.L_laczP, 100.0}, {d.Bprzew, 250.0}, {d.T_przew, 30.0}}) {
    if (nonZero(v, want)) return false;
  }
  if (d.OdWezlaA > 1e-5 || d.OdWezlaB > 1e-5) return false;
  // "W osiach głównych" is the user's choice like any other.
  return d.WOsiachGL == 0;
}

}  // namespace timbdes
