/*
 * Packs a girder's design data into one flat byte block and restores it. Writer and reader share a
 * fixed field order, so a change on one side needs the same change on the other and in the header
 * size constant. The block opens with its own length, a kind byte and a version word, and the
 * reader uses the version to tell whether the support flags are present. A refusal in either
 * direction shows a message and returns false.
 */
#include "wavebeam/checks/stal_sin_block.h"

#include <cmath>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"

namespace wavebeam {

namespace {

void Refuse(const char* text) {
  framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

// "Dowolne", "L/350" … "L/1000".
constexpr int kDeflectionLimits = 9;

bool Within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// What the form lets a user enter: St3S or 18G2A, the offsets in mm up to
// 1E300, the bracing spacings and lx positive (a bar's length, or 0.1 m and
// more), µx 0.1 to 100, a deflection limit of the list, positions and
// widths not negative.
bool DataInRange(const TDane& d) {
  constexpr double kMost = 1e300;
  if (d.FlangeSteel > 1) return false;
  // The offsets are held in metres, so the 1E300 mm ceiling becomes 1E297 here. Within also turns
  // away NaN and infinities, which raw bytes can hold.
  if (!Within(d.OffsetA, 0, kMost / 1000) || !Within(d.OffsetB, 0, kMost / 1000)) return false;
  for (const double length : {d.BracingTop, d.BracingBottom, d.Lx}) {
    if (!Within(length, 0, kMost) || length == 0) return false;
  }
  if (!Within(d.MiX, 0.1, 100)) return false;
  if (d.DeflectionLimit < 0 || d.DeflectionLimit >= kDeflectionLimits) return false;
  for (const TRozdzial& e : d.Rozdzial) {
    if (!Within(e.X, 0, kMost) || !Within(e.A1, 0, kMost) || !Within(e.A2, 0, kMost)) return false;
  }
  return true;
}

}  // namespace

TDane DefaultDane(double L) {
  TDane d;
  d.BracingTop = L;
  d.BracingBottom = L;
  d.Lx = L;
  return d;
}

bool BuildStalSinBlock(const TDane& dane, std::uint16_t version, platform::Bytes& block) {
  const std::size_t size = kStalSinHeaderSize + kStalSinEntrySize * dane.Rozdzial.size();
  // The length field has 16 bits, so this test must come before the casts below: 2727 entries give
  // 64 + 24 · 2727 = 65512 bytes and fit, 2728 give 65536, which would be stored as 0.
  if (size > kMaxStalSinBlock) {
    Refuse(kTextStalSinBlockTooLarge);
    return false;
  }
  platform::BufferWriter out;
  out.U16(static_cast<std::uint16_t>(size));
  out.U8(kStalSinKind);
  out.U16(version);
  out.U8(dane.FlangeSteel);
  out.F64(dane.OffsetA);
  out.F64(dane.OffsetB);
  out.U8(dane.SupportA ? 1 : 0);
  out.U8(dane.SupportB ? 1 : 0);
  out.F64(dane.BracingTop);
  out.F64(dane.BracingBottom);
  out.I32(dane.DeflectionLimit);
  out.U8(dane.DeflectionFromChord ? 1 : 0);
  out.U8(dane.MiXGiven ? 1 : 0);
  out.F64(dane.MiX);
  out.F64(dane.Lx);
  out.U16(static_cast<std::uint16_t>(dane.Rozdzial.size()));
  for (const TRozdzial& e : dane.Rozdzial) {
    out.F64(e.X);
    out.F64(e.A1);
    out.F64(e.A2);
  }
  block = out.Take();
  return true;
}

bool BuildStalSinBlock(const TDane& dane, platform::Bytes& block) {
  return BuildStalSinBlock(dane, framecalc::kernel::kProgramVersionWord, block);
}

bool ReadStalSinBlock(TDane& dane, std::span<const std::uint8_t> block) {
  // Everything is checked before anything is taken, so a refused block
  // leaves the caller's defaults whole.
  if (block.size() < 5) {
    Refuse(kTextStalSinBlockDamaged);
    return false;
  }
  const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
  const std::uint16_t version = static_cast<std::uint16_t>(block[3] | block[4] << 8);
  const bool supports = version > kLastVersionWithoutSupports;
  const std::size_t header = supports ? kStalSinHeaderSize : kStalSinHeaderSize - 2;
  // A length of at least the header keeps the count's two bytes inside the block. Bytes past the
  // announced length are ignored.
  if (block[2] != kStalSinKind || length > block.size() || length < header) {
    Refuse(kTextStalSinBlockDamaged);
    return false;
  }
  // The count closes the header: bytes 62 and 63, or 60 and 61 in an older block without the two
  // flags.
  const std::size_t count = block[header - 2] | static_cast<std::size_t>(block[header - 1]) << 8;
  if (header + kStalSinEntrySize * count != length) {
    Refuse(kTextStalSinBlockDamaged);
    return false;
  }
  platform::BufferReader in(block.subspan(5, length - 5));
  // Working on a copy lets an older block keep the caller's support flags.
  TDane d = dane;
  d.FlangeSteel = in.U8();
  d.OffsetA = in.F64();
  d.OffsetB = in.F64();
  if (supports) {
    d.SupportA = in.U8() != 0;
    d.SupportB = in.U8() != 0;
  }
  d.BracingTop = in.F64();
  d.BracingBottom = in.F64();
  d.DeflectionLimit = in.I32();
  d.DeflectionFromChord = in.U8() != 0;
  d.MiXGiven = in.U8() != 0;
  d.MiX = in.F64();
  d.Lx = in.F64();
  // The count is already known; this only moves the reader on to the first entry.
  in.U16();
  d.Rozdzial.assign(count, TRozdzial{});
  for (TRozdzial& e : d.Rozdzial) {
    e.X = in.F64();
    e.A1 = in.F64();
    e.A2 = in.F64();
  }
  if (!DataInRange(d)) {
    Refuse(kTextStalSinBlockDamaged);
    return false;
  }
  dane = std::move(d);
  return true;
}

}  // namespace wavebeam
