/*
 * Gives typed access to the fields of a fixed 176-byte record. Each accessor pairs an offset with
 * one of the read or write helpers, which build values byte by byte, so neither the machine's byte
 * order nor alignment matters. The byte array is the only state: nothing is cached, and bytes
 * outside the field being set keep their values.
 */
#include "framecalc/kernel/schedule_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/core/cp1250.h"

namespace framecalc::kernel {

namespace {

constexpr std::size_t kJednostkaAt = 12;
constexpr std::size_t kTypAt = 16;
// A text field takes one length byte plus its maximum: 20 + 1 + 15 = 36, where Opis starts, and 36
// + 1 + 100 = 137, which leaves seven bytes before Qk.
constexpr std::size_t kPozycjaAt = 20;
constexpr std::size_t kOpisAt = 36;
constexpr std::size_t kQkAt = 144;
constexpr std::size_t kGf1At = 152;
constexpr std::size_t kGf2At = 160;
constexpr std::size_t kPsidAt = 168;

using RecordBytes = std::array<std::uint8_t, TZestaw::kSize>;

// Goes from the highest byte down, so the byte at `at` ends up lowest: 04 03 02 01 gives
// 0x01020304.
std::uint64_t Read(const RecordBytes& b, std::size_t at, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | b[at + i];
  return v;
}

void Write(RecordBytes& b, std::size_t at, std::size_t n, std::uint64_t v) {
  for (std::size_t i = 0; i < n; ++i, v >>= 8) b[at + i] = static_cast<std::uint8_t>(v & 0xFF);
}

std::int32_t ReadInt32(const RecordBytes& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Read(b, at, 4)));
}
void WriteInt32(RecordBytes& b, std::size_t at, std::int32_t v) { Write(b, at, 4, static_cast<std::uint32_t>(v)); }

double ReadDouble(const RecordBytes& b, std::size_t at) { return std::bit_cast<double>(Read(b, at, 8)); }
void WriteDouble(RecordBytes& b, std::size_t at, double v) { Write(b, at, 8, std::bit_cast<std::uint64_t>(v)); }

// The stored length is capped at the field's size, so a damaged length byte can't pull in the
// fields behind it.
std::string ReadShortString(const RecordBytes& b, std::size_t at, std::size_t max) {
  const std::size_t n = std::min<std::size_t>(b[at], max);
  return platform::Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(b.data() + at + 1), n));
}

// The cut comes after conversion, when each character is one byte, so none is split. Clearing the
// whole field first removes the tail of a longer old text; otherwise two records with equal texts
// could differ under the bytewise operator==.
void WriteShortString(RecordBytes& b, std::size_t at, std::size_t max, const std::string& utf8) {
  std::string text = platform::Utf8ToCp1250(utf8);
  if (text.size() > max) text.resize(max);
  std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), max + 1, std::uint8_t{0});
  b[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

// Throws before a byte is read or written; k = 2 gives offset 8, the last one before Jednostka_ID.
std::size_t IdOffset(int k) {
  if (k < 0 || k > 2) throw std::out_of_range("TZestaw identifier " + std::to_string(k));
  return static_cast<std::size_t>(k) * 4;
}

}  // namespace

// `bytes` must have kSize readable bytes; the copy also replaces the -1 that the constructor put
// in identifier 0.
TZestaw TZestaw::FromBytes(const std::uint8_t* bytes) {
  TZestaw z;
  std::memcpy(z.Bytes.data(), bytes, kSize);
  return z;
}

std::int32_t TZestaw::Id(int k) const { return ReadInt32(Bytes, IdOffset(k)); }
void TZestaw::SetId(int k, std::int32_t value) { WriteInt32(Bytes, IdOffset(k), value); }

std::int32_t TZestaw::Jednostka_ID() const { return ReadInt32(Bytes, kJednostkaAt); }
std::int32_t TZestaw::Typ_ID() const { return ReadInt32(Bytes, kTypAt); }
std::string TZestaw::Pozycja() const { return ReadShortString(Bytes, kPozycjaAt, kPozycjaMax); }
std::string TZestaw::Opis() const { return ReadShortString(Bytes, kOpisAt, kOpisMax); }
double TZestaw::Qk() const { return ReadDouble(Bytes, kQkAt); }
double TZestaw::Gf1() const { return ReadDouble(Bytes, kGf1At); }
double TZestaw::Gf2() const { return ReadDouble(Bytes, kGf2At); }
double TZestaw::Psid() const { return ReadDouble(Bytes, kPsidAt); }

void TZestaw::SetJednostka_ID(std::int32_t unit) { WriteInt32(Bytes, kJednostkaAt, unit); }
void TZestaw::SetTyp_ID(std::int32_t type) { WriteInt32(Bytes, kTypAt, type); }
void TZestaw::SetPozycja(const std::string& utf8) { WriteShortString(Bytes, kPozycjaAt, kPozycjaMax, utf8); }
void TZestaw::SetOpis(const std::string& utf8) { WriteShortString(Bytes, kOpisAt, kOpisMax, utf8); }
void TZestaw::SetQk(double v) { WriteDouble(Bytes, kQkAt, v); }
void TZestaw::SetGf1(double v) { WriteDouble(Bytes, kGf1At, v); }
void TZestaw::SetGf2(double v) { WriteDouble(Bytes, kGf2At, v); }
void TZestaw::SetPsid(double v) { WriteDouble(Bytes, kPsidAt, v); }

}  // namespace framecalc::kernel
