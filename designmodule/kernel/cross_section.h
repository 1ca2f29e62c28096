#pragma once
// A bar's cross-section in the second-generation design programs: placed
// profiles, weld points and a material, with its section properties, its
// short name, its drawing, and its memory record, the one framecalc reads
// back in a bar's sections block.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/profile.h"
#include "platform/core/binary_stream.h"

namespace designmodule {

// A weld point joining profiles of the section (mm, section coordinates).
class TSpaw {
 public:
  TSpaw() = default;
  explicit TSpaw(const TModelPoint& point) : Point(point) {}

  // X and Y are the weld point; the two other fields travel with it.
  TModelPoint Point;
  // Indices of the joined profiles, -1 for a free entry.
  std::array<std::int32_t, 6> Joined{-1, -1, -1, -1, -1, -1};
};

inline constexpr std::size_t kSectionNameCapacity = 20;
inline constexpr std::size_t kWeldRecordSize = 26;
// The item a program pokes a bar's sections block to framecalc as.
inline constexpr const char* kSectionsBlockItem = "Przekroje32";
// The sections block's length word is 16 bits.
inline constexpr std::size_t kMaxSectionsBlock = 65535;

// The kinds of built-up sections with fixed names.
inline constexpr std::uint8_t kFirstNamedKind = 15;
inline constexpr std::uint8_t kLastNamedKind = 24;

class TPrzekroj {
 public:
  // Kind 0, no profiles, no welds, the library's steel material number 2.
  TPrzekroj();
  TPrzekroj(const TPrzekroj& other);
  TPrzekroj& operator=(const TPrzekroj& other);
  virtual ~TPrzekroj() = default;

  std::uint8_t Kind = 0;
  double Jx = 0, Jy = 0, Jxy = 0;  // cm⁴, centroidal axes parallel to x, y
  double J1 = 0, J2 = 0;           // principal
  double JAlfa = 0;                // for bending about the section's x axis
  double Alfa = 0;                 // principal axis, degrees
  double A = 0;                    // cm²
  double Mass = 0;                 // kg/m
  double Xc = 0, Yc = 0;           // cm
  double Beta = 0;                 // neutral axis from the principal axis, degrees
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // extreme fibres on the neutral-axis normal, cm
  double E1 = 0, E2 = 0;                  // largest and smallest fibre distances, cm
  double W1Plus = 0, W1Minus = 0, W2Minus = 0, W2Plus = 0;
  double XMin = 0, XMax = 0, YMax = 0, YMin = 0;  // mm
  double UMin = 0, UMax = 0, VMax = 0, VMin = 0;  // cm, principal axes
  double ERef = 0;
  std::array<double, 4> Thermal{};  // T1..T4
  bool MixedMaterial = false;
  TMaterial* Material = nullptr;  // an item of the material library; not owned
  std::string Name;               // at most 20 characters
  TProfList Profiles;
  std::vector<TSpaw> Welds;

  // Fills the properties; with `centre` first moves the profiles and welds
  // so that the centroid is the origin, with `moduli` weights each profile
  // by its modulus over the section material's. True when the area and both
  // principal moments are positive; otherwise the values computed so far stay.
  bool ComputeProperties(bool centre, bool moduli);
  // "3 I IPE 200", or a built-up kind's name with its height and width; at
  // most 20 characters.
  std::string NameText() const;

  virtual void AddProfileNumbers(TRysunek& drawing);
  virtual void AddFills(TRysunek& drawing);
  virtual void AddOutlines(TRysunek& drawing, int extra);
  virtual void AddWelds(TRysunek& drawing);
  // Fills, welds and contact lines only with `full`; outlines always.
  virtual void Draw(TRysunek& drawing, bool full, int extra);
  void AddDimensions(TRysunek& drawing) const;
  void AddAxes(TRysunek& drawing, bool alternativeLabels) const;
  // The dashed lines where the profiles of the built-up kinds touch.
  void AddContactLines(TRysunek& drawing) const;

  // The memory record; the profile and weld counts are int32.
  void SaveToStream(platform::BinaryWriter& out) const;
};

// Reads a section record. The material is bound by its number; throws
// platform::StreamError on short data, negative counts or an unknown
// profile letter.
std::unique_ptr<TPrzekroj> ReadPrzekroj(platform::BinaryReader& in);

// A list that owns its sections.
class TPrzekroje {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TPrzekroj* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  void Add(std::unique_ptr<TPrzekroj> section) { items_.push_back(std::move(section)); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TPrzekroj>> items_;
};

// The sections block of a bar from its two sections: the total length as
// 16 bits (itself included), the end-A record, and the end-B record when
// `endB` is another section. A block above 65535 bytes is refused with a
// message (false, `block` untouched): its length word could not say it.
[[nodiscard]] bool BuildSectionsBlock(const TPrzekroj& endA, const TPrzekroj* endB, platform::Bytes& block);

// The sections of a block: one or two records filling its stated length.
// Throws platform::StreamError when the length word does not fit the data
// or the records do not fill it exactly.
std::vector<std::unique_ptr<TPrzekroj>> ReadSectionsBlock(std::span<const std::uint8_t> block);

}  // namespace designmodule
