#include "loadcat/schedule/zestaw_record.h"

#include <algorithm>
#include <cstring>

#include "platform/core/cp1250.h"

namespace loadcat {

namespace {

void PutInt32(ZestawBytes& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void PutDouble(ZestawBytes& b, std::size_t at, double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, sizeof u);
  for (std::size_t i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void PutShortString(ZestawBytes& b, std::size_t at, std::size_t max, const std::string& utf8) {
  std::string bytes = platform::Utf8ToCp1250(utf8);
  if (bytes.size() > max) bytes.resize(max);
  b[at] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(b.data() + at + 1, bytes.data(), bytes.size());
}

std::int32_t GetInt32(const std::uint8_t* b, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

double GetDouble(const std::uint8_t* b, std::size_t at) {
  std::uint64_t u = 0;
  for (std::size_t i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
  double v = 0;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

std::string GetShortString(const std::uint8_t* b, std::size_t at, std::size_t max) {
  const std::size_t n = std::min<std::size_t>(b[at], max);
  return platform::Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(b + at + 1), n));
}

}  // namespace

ZestawBytes PackZestaw(const TZestaw& z) {
  ZestawBytes b{};
  PutInt32(b, 0, z.ID);
  PutInt32(b, 4, z.Time);
  PutInt32(b, 8, z.Key);
  PutInt32(b, 12, z.Jednostka_ID);
  PutInt32(b, 16, z.Typ_ID);
  PutShortString(b, 20, kZestawPozycjaMax, z.Pozycja);
  PutShortString(b, 36, kZestawOpisMax, z.Opis);
  PutDouble(b, 144, z.Qk);
  PutDouble(b, 152, z.Gf1);
  PutDouble(b, 160, z.Gf2);
  PutDouble(b, 168, z.Psid);
  return b;
}

TZestaw UnpackZestaw(const std::uint8_t* b) {
  TZestaw z;
  z.ID = GetInt32(b, 0);
  z.Time = GetInt32(b, 4);
  z.Key = GetInt32(b, 8);
  z.Jednostka_ID = GetInt32(b, 12);
  z.Typ_ID = GetInt32(b, 16);
  z.Pozycja = GetShortString(b, 20, kZestawPozycjaMax);
  z.Opis = GetShortString(b, 36, kZestawOpisMax);
  z.Qk = GetDouble(b, 144);
  z.Gf1 = GetDouble(b, 152);
  z.Gf2 = GetDouble(b, 160);
  z.Psid = GetDouble(b, 168);
  return z;
}

bool UnitInFamily(std::int32_t unitFamily, std::int32_t unit) {
  const bool temperature = unit == 9 || unit == 10;
  if (unitFamily == 6) return !temperature;
  if (unitFamily == 10) return temperature;
  return true;
}

}  // namespace loadcat
