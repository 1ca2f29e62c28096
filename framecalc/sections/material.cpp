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
    default:
      return 4;
  }
}

std::string ReadKlasa(platform::BinaryReader& in, std::uint8_t layoutKind) {
  return in.ShortString(KlasaCapacity(layoutKind, MaterialFileVersion()));
}

template <class T>
std::unique_ptr<TMaterial> CloneOf(const T& material) {
  return std::make_unique<T>(material);
}

}  // namespace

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

TMaterial::TMaterial(platform::BinaryReader& in) : TMaterial(kRodzajNieokreslony, in) {}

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
}

void TMaterial::WriteCommon(platform::BinaryWriter& out) const {
  out.U8(FRodzaj);
  out.U16(FNumer);
  out.U16(FIDMater16);
  out.ShortString(FNazwa, kNazwaCapacity);
  out.F64(FE);
  out.F64(FRo);
  out.F64(FAlfaT);
  out.F64(FGestosc);
  out.F64(FG);
  out.F64(FNi);
}

void TMaterial::WriteToStream(platform::BinaryWriter& out) const { WriteCommon(out); }

std::unique_ptr<TMaterial> TMaterial::Clone() const { return CloneOf(*this); }

// --- TStalMat ---

TStalMat::TStalMat() : TMaterial(kRodzajStal) {}

TStalMat::TStalMat(platform::BinaryReader& in) : TMaterial(kRodzajStal, in) {
  for (double& v : FFd) v = in.F64();
  for (double& v : FRe) v = in.F64();
  FRm = in.F64();
}

void TStalMat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  for (double v : FFd) out.F64(v);
  for (double v : FRe) out.F64(v);
  out.F64(FRm);
}

std::unique_ptr<TMaterial> TStalMat::Clone() const { return CloneOf(*this); }

// --- TBetonMat ---

TBetonMat::TBetonMat() : TMaterial(kRodzajBeton) {}

TBetonMat::TBetonMat(platform::BinaryReader& in) : TMaterial(kRodzajBeton, in) {
  FKlasa = ReadKlasa(in, kRodzajBeton);
  FFcCube = in.F64();
  FFck = in.F64();
  FFctk = in.F64();
  FFctm = in.F64();
}

void TBetonMat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.F64(FFcCube);
  out.F64(FFck);
  out.F64(FFctk);
  out.F64(FFctm);
}

std::unique_ptr<TMaterial> TBetonMat::Clone() const { return CloneOf(*this); }

// --- TStalZbrMat ---

TStalZbrMat::TStalZbrMat() : TMaterial(kRodzajStalZbr) {}

TStalZbrMat::TStalZbrMat(platform::BinaryReader& in) : TMaterial(kRodzajStalZbr, in) {
  FKlasa = ReadKlasa(in, kRodzajStalZbr);
  FGatunek = in.ShortString(kGatunekCapacity);
  FFiMin = in.U8();
  FFiMax = in.U8();
  FFyk = in.F64();
  FFyd = in.F64();
  FFtk = in.F64();
}

void TStalZbrMat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.ShortString(FGatunek, kGatunekCapacity);
  out.U8(FFiMin);
  out.U8(FFiMax);
  out.F64(FFyk);
  out.F64(FFyd);
  out.F64(FFtk);
}

std::unique_ptr<TMaterial> TStalZbrMat::Clone() const { return CloneOf(*this); }

// --- TDrewnoMat ---

TDrewnoMat::TDrewnoMat() : TMaterial(kRodzajDrewno) {}

TDrewnoMat::TDrewnoMat(platform::BinaryReader& in) : TMaterial(kRodzajDrewno, in) {
  FKlasa = ReadKlasa(in, kRodzajDrewno);
  FFmk = in.F64();
  FFt0k = in.F64();
  FFt90k = in.F64();
  FFc0k = in.F64();
  FFc90k = in.F64();
  FFvk = in.F64();
  FE005 = in.F64();
  FE90Mean = in.F64();
  // Files up to version 101 had no characteristic density.
  FRoK = MaterialFileVersion() > 101 ? in.F64() : FGestosc;
}

void TDrewnoMat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.F64(FFmk);
  out.F64(FFt0k);
  out.F64(FFt90k);
  out.F64(FFc0k);
  out.F64(FFc90k);
  out.F64(FFvk);
  out.F64(FE005);
  out.F64(FE90Mean);
  out.F64(FRoK);
}

std::unique_ptr<TMaterial> TDrewnoMat::Clone() const { return CloneOf(*this); }

// --- TBeton84Mat ---

TBeton84Mat::TBeton84Mat() : TMaterial(kRodzajBeton84) {}

TBeton84Mat::TBeton84Mat(platform::BinaryReader& in) : TMaterial(kRodzajBeton84, in) {
  FKlasa = ReadKlasa(in, kRodzajBeton84);
  FRbk = in.F64();
  FRbzk = in.F64();
  FRb = in.F64();
  FRbz = in.F64();
  FRbb = in.F64();
  FRbbz = in.F64();
}

void TBeton84Mat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.F64(FRbk);
  out.F64(FRbzk);
  out.F64(FRb);
  out.F64(FRbz);
  out.F64(FRbb);
  out.F64(FRbbz);
}

std::unique_ptr<TMaterial> TBeton84Mat::Clone() const { return CloneOf(*this); }

// --- TStalZbr84Mat ---

TStalZbr84Mat::TStalZbr84Mat() : TMaterial(kRodzajStalZbr84) {}

TStalZbr84Mat::TStalZbr84Mat(platform::BinaryReader& in) : TMaterial(kRodzajStalZbr84, in) {
  FKlasa = ReadKlasa(in, kRodzajStalZbr84);
  FGatunek = in.ShortString(kGatunekCapacity);
  FDMin = in.U8();
  FDMax = in.U8();
  FRak = in.F64();
  FRa = in.F64();
}

void TStalZbr84Mat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.ShortString(FGatunek, kGatunekCapacity);
  out.U8(FDMin);
  out.U8(FDMax);
  out.F64(FRak);
  out.F64(FRa);
}

std::unique_ptr<TMaterial> TStalZbr84Mat::Clone() const { return CloneOf(*this); }

// --- TDrewno81Mat ---

TDrewno81Mat::TDrewno81Mat() : TMaterial(kRodzajDrewno81), FGatunek("Sosna") {}

TDrewno81Mat::TDrewno81Mat(platform::BinaryReader& in) : TMaterial(kRodzajDrewno81, in) {
  FKlasa = ReadKlasa(in, kRodzajDrewno81);
  FGatunek = in.ShortString(kGatunekCapacity);
  for (double* v : {&FRdm, &FRdt, &FRdt90, &FRdc, &FRdc90, &FReserved81, &FRdv, &FRdv90, &FEm, &FEm90, &FGm,
                    &FRkm, &FRkt, &FRkt90, &FRkc, &FRkc90, &FRkv, &FRkv90, &FEk}) {
    *v = in.F64();
  }
}

void TDrewno81Mat::WriteToStream(platform::BinaryWriter& out) const {
  WriteCommon(out);
  out.ShortString(FKlasa, kKlasaCapacity);
  out.ShortString(FGatunek, kGatunekCapacity);
  for (double v : {FRdm, FRdt, FRdt90, FRdc, FRdc90, FReserved81, FRdv, FRdv90, FEm, FEm90, FGm, FRkm, FRkt, FRkt90,
                   FRkc, FRkc90, FRkv, FRkv90, FEk}) {
    out.F64(v);
  }
}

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
      return std::make_unique<TMaterial>(in);
  }
}

std::size_t MaterialRecordSize(std::uint8_t kindByte, std::int32_t version) {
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
