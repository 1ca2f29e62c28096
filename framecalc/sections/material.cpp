/*
 * Reads, writes, copies and creates material records in a binary layout that depends on the file
 * version. ReadMaterial picks a class from the kind byte, and the shared TMaterial constructor
 * reads the common part followed by the fields of that kind. MaterialFileVersion is global state
 * that has to hold the file's version before a record is read; writing ignores it and uses one
 * fixed layout. The reading constructor, WriteToStream and MaterialRecordSize describe the same
 * sequence of fields, so a change to one has to be carried into the others.
 */
#include "framecalc/sections/material.h"

#include "framecalc/kernel/resource_text.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {
namespace {

// Capacity of `FKlasa` in the layout of the file being read: files up to
// version 102 kept the class in a shorter field.
std::size_t KlasaCapacity(std::uint8_t layoutKind, std::int32_t version) {
  if (version > 102) return kKlasaCapacity;
  switch (layoutKind) {
    case kRodzajBeton:
    case kRodzajBeton84:
      return 5;
    case kRodzajStalZbr:
    case kRodzajStalZbr84:
      return 6;
    // Both timber kinds end here; the other kinds that do have no class field, so the value is not
    // used for them.
    default:
      return 4;
  }
}

std::string ReadKlasa(platform::BinaryReader& in, std::uint8_t layoutKind) {
  return in.ShortString(KlasaCapacity(layoutKind, MaterialFileVersion()));
}

// The values of an empty material of the kind: all empty but the species
// of 1981 timber.
TMaterialKindValues EmptyKindValues(std::uint8_t kind) {
  TMaterialKindValues v;
  if (kind == kRodzajDrewno81) v.FGatunek = "Sosna";
  return v;
}

template <class T>
std::unique_ptr<TMaterial> CloneOf(const T& material) {
  return std::make_unique<T>(material);
}

}  // namespace

// Returned by reference so that callers can set it. The initial 0 selects the oldest layout: short
// class fields, and kind 4 read as 1981 timber.
std::int32_t& MaterialFileVersion() {
  static std::int32_t version = 0;
  return version;
}

MaterialColorTable& MaterialColors() {
  static MaterialColorTable colors = [] {
    MaterialColorTable c;
    c.fill(kDefaultMaterialColor);
    return c;
  }();
  return colors;
}

std::string MaterialKindName(std::uint8_t kind) {
  return kernel::LoadResText(static_cast<std::uint16_t>(kTextMaterialKindBase + kind));
}

// --- TMaterial ---

TMaterial::TMaterial() = default;

TMaterial::TMaterial(std::uint8_t kind) : TMaterialKindValues(EmptyKindValues(kind)), FRodzaj(kind) {}

// Kind 0 has no case in the switch of the constructor called here, so nothing past the common part
// is read.
TMaterial::TMaterial(platform::BinaryReader& in) : TMaterial(kRodzajNieokreslony, in) {}

// The order of the reads is the file format. `kind` need not equal the byte in the file: for a
// kind 4 record of version 100, ReadMaterial goes through TDrewno81Mat, which passes 7, and
// FRodzaj then holds 7.
TMaterial::TMaterial(std::uint8_t kind, platform::BinaryReader& in) : FRodzaj(kind) {
  FNumer = in.U16();
  FIDMater16 = in.U16();
  FNazwa = in.ShortString(kNazwaCapacity);
  FE = in.F64();
  FRo = in.F64();
  FAlfaT = in.F64();
  FGestosc = in.F64();
  FG = in.F64();
  FNi = in.F64();
  switch (kind) {
    case kRodzajStal:
      for (double& v : FFd) v = in.F64();
      for (double& v : FRe) v = in.F64();
      FRm = in.F64();
      break;
    case kRodzajBeton:
      FKlasa = ReadKlasa(in, kind);
      for (double* v : {&FFcCube, &FFck, &FFctk, &FFctm}) *v = in.F64();
      break;
    case kRodzajStalZbr:
      FKlasa = ReadKlasa(in, kind);
      FGatunek = in.ShortString(kGatunekCapacity);
      FFiMin = in.U8();
      FFiMax = in.U8();
      for (double* v : {&FFyk, &FFyd, &FFtk}) *v = in.F64();
      break;
    case kRodzajDrewno:
      FKlasa = ReadKlasa(in, kind);
      // The density fallback below needs FGestosc, which the common part has already read. Taking
      // a ninth value from a version 101 record would run 8 bytes past its end.
      for (double* v : {&FFmk, &FFt0k, &FFt90k, &FFc0k, &FFc90k, &FFvk, &FE005, &FE90Mean}) *v = in.F64();
      // Files up to version 101 had no characteristic density.
      FRoK = MaterialFileVersion() > 101 ? in.F64() : FGestosc;
      break;
    case kRodzajBeton84:
      FKlasa = ReadKlasa(in, kind);
      for (double* v : {&FRbk, &FRbzk, &FRb, &FRbz, &FRbb, &FRbbz}) *v = in.F64();
      break;
    case kRodzajStalZbr84:
      FKlasa = ReadKlasa(in, kind);
      FGatunek = in.ShortString(kGatunekCapacity);
      FDMin = in.U8();
      FDMax = in.U8();
      for (double* v : {&FRak, &FRa}) *v = in.F64();
      break;
    case kRodzajDrewno81:
      FKlasa = ReadKlasa(in, kind);
      FGatunek = in.ShortString(kGatunekCapacity);
      // Nineteen values with FReserved81 in sixth place; leaving it out would shift the values
      // after it by 8 bytes.
      for (double* v : {&FRdm, &FRdt, &FRdt90, &FRdc, &FRdc90, &FReserved81, &FRdv, &FRdv90, &FEm, &FEm90, &FGm,
                        &FRkm, &FRkt, &FRkt90, &FRkc, &FRkc90, &FRkv, &FRkv90, &FEk}) {
        *v = in.F64();
      }
      break;
    default:
      break;
  }
}

// Writes the layout of version 103 whatever version was read: a class of 10 characters, and FRoK
// for timber. The kind byte goes first, which the reading constructors expect to be consumed
// already. The switch goes by FRodzaj and not by the class, so a material changed by ChangeKind is
// written in the layout of its new kind.
void TMaterial::WriteToStream(platform::BinaryWriter& out) const {
  out.U8(FRodzaj);
  out.U16(FNumer);
  out.U16(FIDMater16);
  out.ShortString(FNazwa, kNazwaCapacity);
  for (double v : {FE, FRo, FAlfaT, FGestosc, FG, FNi}) out.F64(v);
  switch (FRodzaj) {
    case kRodzajStal:
      for (double v : FFd) out.F64(v);
      for (double v : FRe) out.F64(v);
      out.F64(FRm);
      break;
    case kRodzajBeton:
      out.ShortString(FKlasa, kKlasaCapacity);
      for (double v : {FFcCube, FFck, FFctk, FFctm}) out.F64(v);
      break;
    case kRodzajStalZbr:
      out.ShortString(FKlasa, kKlasaCapacity);
      out.ShortString(FGatunek, kGatunekCapacity);
      out.U8(FFiMin);
      out.U8(FFiMax);
      for (double v : {FFyk, FFyd, FFtk}) out.F64(v);
      break;
    case kRodzajDrewno:
      out.ShortString(FKlasa, kKlasaCapacity);
      for (double v : {FFmk, FFt0k, FFt90k, FFc0k, FFc90k, FFvk, FE005, FE90Mean, FRoK}) out.F64(v);
      break;
    case kRodzajBeton84:
      out.ShortString(FKlasa, kKlasaCapacity);
      for (double v : {FRbk, FRbzk, FRb, FRbz, FRbb, FRbbz}) out.F64(v);
      break;
    case kRodzajStalZbr84:
      out.ShortString(FKlasa, kKlasaCapacity);
      out.ShortString(FGatunek, kGatunekCapacity);
      out.U8(FDMin);
      out.U8(FDMax);
      for (double v : {FRak, FRa}) out.F64(v);
      break;
    case kRodzajDrewno81:
      out.ShortString(FKlasa, kKlasaCapacity);
      out.ShortString(FGatunek, kGatunekCapacity);
      for (double v : {FRdm, FRdt, FRdt90, FRdc, FRdc90, FReserved81, FRdv, FRdv90, FEm, FEm90, FGm, FRkm, FRkt,
                       FRkt90, FRkc, FRkc90, FRkv, FRkv90, FEk}) {
        out.F64(v);
      }
      break;
    default:
      break;
  }
}

// The kind classes override this because CloneOf copies as the static type; without the override
// the copy would be a plain TMaterial. FRodzaj is copied as it stands: a TStalMat changed to kind
// 2 gives another TStalMat of kind 2.
std::unique_ptr<TMaterial> TMaterial::Clone() const { return CloneOf(*this); }

void TMaterial::ChangeKind(std::uint8_t kind) {
  // Comes before the comparison, so that asking for 9 on a material of kind 0 counts as no change
  // and clears nothing.
  if (kind >= kMaterialKindCount) kind = kRodzajNieokreslony;
  if (kind == FRodzaj) return;
  // Assigns the base part alone, so nothing of the old kind is left behind while the members of
  // TMaterial stay. Going from kind 3 to 7 replaces the old grade with "Sosna".
  static_cast<TMaterialKindValues&>(*this) = EmptyKindValues(kind);
  FRodzaj = kind;
}

// --- the kinds ---

TStalMat::TStalMat() : TMaterial(kRodzajStal) {}
TStalMat::TStalMat(platform::BinaryReader& in) : TMaterial(kRodzajStal, in) {}
std::unique_ptr<TMaterial> TStalMat::Clone() const { return CloneOf(*this); }

TBetonMat::TBetonMat() : TMaterial(kRodzajBeton) {}
TBetonMat::TBetonMat(platform::BinaryReader& in) : TMaterial(kRodzajBeton, in) {}
std::unique_ptr<TMaterial> TBetonMat::Clone() const { return CloneOf(*this); }

TStalZbrMat::TStalZbrMat() : TMaterial(kRodzajStalZbr) {}
TStalZbrMat::TStalZbrMat(platform::BinaryReader& in) : TMaterial(kRodzajStalZbr, in) {}
std::unique_ptr<TMaterial> TStalZbrMat::Clone() const { return CloneOf(*this); }

TDrewnoMat::TDrewnoMat() : TMaterial(kRodzajDrewno) {}
TDrewnoMat::TDrewnoMat(platform::BinaryReader& in) : TMaterial(kRodzajDrewno, in) {}
std::unique_ptr<TMaterial> TDrewnoMat::Clone() const { return CloneOf(*this); }

TBeton84Mat::TBeton84Mat() : TMaterial(kRodzajBeton84) {}
TBeton84Mat::TBeton84Mat(platform::BinaryReader& in) : TMaterial(kRodzajBeton84, in) {}
std::unique_ptr<TMaterial> TBeton84Mat::Clone() const { return CloneOf(*this); }

TStalZbr84Mat::TStalZbr84Mat() : TMaterial(kRodzajStalZbr84) {}
TStalZbr84Mat::TStalZbr84Mat(platform::BinaryReader& in) : TMaterial(kRodzajStalZbr84, in) {}
std::unique_ptr<TMaterial> TStalZbr84Mat::Clone() const { return CloneOf(*this); }

TDrewno81Mat::TDrewno81Mat() : TMaterial(kRodzajDrewno81) {}
// Presets no "Sosna", unlike the constructor above: the species is whatever the record holds.
TDrewno81Mat::TDrewno81Mat(platform::BinaryReader& in) : TMaterial(kRodzajDrewno81, in) {}
std::unique_ptr<TMaterial> TDrewno81Mat::Clone() const { return CloneOf(*this); }

// --- factories ---

std::unique_ptr<TMaterial> CreateMaterial(std::uint8_t kind) {
  switch (kind) {
    case kRodzajStal:
      return std::make_unique<TStalMat>();
    case kRodzajBeton:
      return std::make_unique<TBetonMat>();
    case kRodzajStalZbr:
      return std::make_unique<TStalZbrMat>();
    case kRodzajDrewno:
      return std::make_unique<TDrewnoMat>();
    case kRodzajBeton84:
      return std::make_unique<TBeton84Mat>();
    case kRodzajStalZbr84:
      return std::make_unique<TStalZbr84Mat>();
    case kRodzajDrewno81:
      return std::make_unique<TDrewno81Mat>();
    default:
      return std::make_unique<TMaterial>();
  }
}

std::unique_ptr<TMaterial> ReadMaterial(std::uint8_t kindByte, platform::BinaryReader& in) {
  switch (kindByte) {
    case kRodzajStal:
      return std::make_unique<TStalMat>(in);
    case kRodzajBeton:
      return std::make_unique<TBetonMat>(in);
    case kRodzajStalZbr:
      return std::make_unique<TStalZbrMat>(in);
    case kRodzajDrewno:
      // Version 100 and older stored 1981 timber under kind 4.
      if (MaterialFileVersion() > 100) return std::make_unique<TDrewnoMat>(in);
      return std::make_unique<TDrewno81Mat>(in);
    case kRodzajBeton84:
      return std::make_unique<TBeton84Mat>(in);
    case kRodzajStalZbr84:
      return std::make_unique<TStalZbr84Mat>(in);
    case kRodzajDrewno81:
      return std::make_unique<TDrewno81Mat>(in);
    default:
      // An unknown byte such as 9 ends with FRodzaj 0; the byte itself is not kept.
      return std::make_unique<TMaterial>(in);
  }
}

// Takes the version as an argument and does not look at MaterialFileVersion. A kind 4 record has
// 166 bytes in version 103, 160 in 102 (shorter class), 152 in 101 (no FRoK) and 261 in 100, where
// it is 1981 timber.
std::size_t MaterialRecordSize(std::uint8_t kindByte, std::int32_t version) {
  // Comes to 2 + 2 + 31 + 48 = 83 bytes; the 1 is the length byte of the name.
  constexpr std::size_t kCommon = 2 + 2 + (1 + kNazwaCapacity) + 6 * 8;
  constexpr std::size_t kGatunek = 1 + kGatunekCapacity;
  std::uint8_t layout = kindByte;
  if (kindByte == kRodzajDrewno && version <= 100) layout = kRodzajDrewno81;
  const std::size_t klasa = 1 + KlasaCapacity(layout, version);
  switch (layout) {
    case kRodzajStal:
      return kCommon + 9 * 8;
    case kRodzajBeton:
      return kCommon + klasa + 4 * 8;
    case kRodzajStalZbr:
      return kCommon + klasa + kGatunek + 2 + 3 * 8;
    case kRodzajDrewno:
      return kCommon + klasa + (version > 101 ? 9 : 8) * 8;
    case kRodzajBeton84:
      return kCommon + klasa + 6 * 8;
    case kRodzajStalZbr84:
      return kCommon + klasa + kGatunek + 2 + 2 * 8;
    case kRodzajDrewno81:
      return kCommon + klasa + kGatunek + 19 * 8;
    default:
      return kCommon;
  }
}

}  // namespace framecalc::sections
