#pragma once
// The 176-byte schedule record handed to callers (TZestaw), built from one
// load row: little-endian, texts as length-prefixed code page 1250 strings,
// bytes 137 to 143 zero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace loadcat {

inline constexpr std::size_t kZestawSize = 176;
inline constexpr std::size_t kZestawPozycjaMax = 15;
inline constexpr std::size_t kZestawOpisMax = 100;

using ZestawBytes = std::array<std::uint8_t, kZestawSize>;

struct TZestaw {
  std::int32_t ID = -1;
  std::int32_t Time = 0;
  std::int32_t Key = 0;
  std::int32_t Jednostka_ID = 0;
  std::int32_t Typ_ID = 0;
  std::string Pozycja;  // UTF-8, "group. load."
  std::string Opis;     // UTF-8
  double Qk = 0;
  double Gf1 = 0;
  double Gf2 = 0;
  double Psid = 0;
  bool operator==(const TZestaw&) const = default;
};

// Texts longer than their field are cut (after conversion to code page 1250).
ZestawBytes PackZestaw(const TZestaw& z);
TZestaw UnpackZestaw(const std::uint8_t* bytes);

// The units a caller asking for `unitFamily` may pick: family 6 every unit
// but the temperature ones (9, 10), family 10 only those two; any other
// family admits every unit.
bool UnitInFamily(std::int32_t unitFamily, std::int32_t unit);

}  // namespace loadcat
