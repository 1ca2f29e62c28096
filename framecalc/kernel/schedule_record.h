#pragma once
// The 176-byte load-schedule record (TZestaw): what the schedule library
// hands to its callers and what a linked load carries in the task file.
// Little-endian fields at fixed offsets, texts as length-prefixed code page
// 1250 strings, bytes 137 to 143 unused. The record keeps its bytes as they
// came, so that a record read from a file is written back unchanged; the
// accessors read and write one field each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace framecalc::kernel {

struct TZestaw {
  static constexpr std::size_t kSize = 176;
  static constexpr std::size_t kPozycjaMax = 15;
  static constexpr std::size_t kOpisMax = 100;

  std::array<std::uint8_t, kSize> Bytes{};

  // Not linked: identifiers -1, 0, 0, every other byte zero.
  TZestaw() { SetId(0, -1); }
  // The record in `bytes` (kSize of them), as it is.
  static TZestaw FromBytes(const std::uint8_t* bytes);

  // Identifier k = 0, 1, 2: `ID`, `Time`, `Key` (the 32-bit fields at 0, 4, 8).
  std::int32_t Id(int k) const;
  void SetId(int k, std::int32_t value);
  bool IsLinked() const { return Id(0) >= 0; }

  std::int32_t Jednostka_ID() const;  // offset 12
  std::int32_t Typ_ID() const;        // offset 16
  std::string Pozycja() const;        // offset 20, UTF-8, "group. load."
  std::string Opis() const;           // offset 36, UTF-8
  double Qk() const;                  // offset 144
  double Gf1() const;                 // offset 152
  double Gf2() const;                 // offset 160
  double Psid() const;                // offset 168

  void SetJednostka_ID(std::int32_t unit);
  void SetTyp_ID(std::int32_t type);
  // Texts longer than their field are cut after conversion to code page
  // 1250; the rest of the field is cleared.
  void SetPozycja(const std::string& utf8);
  void SetOpis(const std::string& utf8);
  void SetQk(double v);
  void SetGf1(double v);
  void SetGf2(double v);
  void SetPsid(double v);

  bool operator==(const TZestaw&) const = default;
};

}  // namespace framecalc::kernel
