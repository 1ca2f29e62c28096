/*
 * Writes and reads profiles as two fixed-order binary layouts: a file record of six-byte reals and
 * a memory record of doubles. A writer stores the whole current layout, while a reader takes the
 * fields that StreamVersion says the data holds and fills in the rest. The two entry functions
 * read the letter, let NewProfil pick the class and hand over to its virtual reader. Writer and
 * reader must keep one field order, since nothing in the data labels a field.
 */
#include "framecalc/sections/profile_records.h"

#include <string>

#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/cp1250.h"

namespace framecalc::sections {
namespace {

// A one-byte letter: cp1250 byte to and from the char the profile holds.
std::uint8_t LetterByte(char letter) { return static_cast<std::uint8_t>(letter); }

}  // namespace

std::int16_t ProfilRecordId(char letter) { return static_cast<std::int16_t>(2000 + ShapeNumber(letter)); }

// With a short string taking its capacity plus a length byte, the head is 2 + 1 + 15 + 1 + 2 + 21
// = 42 bytes; 19 reals add 114, the flags 2 and the last 8 reals 48, which makes
// kProfilFileRecordSize = 206. A field added here changes that constant and needs a version test
// in ReadFileRecord.
void TProfil::WriteToFile(platform::BinaryWriter& out) const {
  out.I16(ProfilRecordId(FKsztalt));
  out.U8(LetterByte(FKsztalt));
  out.ShortString(FNazwa, 14);
  out.U8(FRodzaj);
  out.U16(detail::MaterialIdMater16(FMaterial));
  out.ShortString(detail::MaterialName(FMaterial), 20);
  for (double v : {Fh, Fs, Fg, Ft, Fr, Fr1, Fc, Fvx, Fvy, Fex, Fey, FPole, FJx, FJy, FDxy, Fi1, Fx, Fy, Ffi}) {
    out.Real48(v);
  }
  out.U8(FSymetria ? 1 : 0);
  out.U8(FMilimetry);
  for (double v : {Fho, Fa, Fe, FKat116, FKat122, FKat128, FKat134, FPole2}) out.Real48(v);
}

// The head without an id is 1 + 15 + 1 + 2 + 31 = 50 bytes; 27 doubles and 2 flag bytes bring it
// to 268.
void TProfil::WriteToMemStream(platform::BinaryWriter& out) const {
  out.U8(LetterByte(FKsztalt));
  out.ShortString(FNazwa, 14);
  out.U8(FRodzaj);
  out.U16(detail::MaterialNumber(FMaterial));
  out.ShortString(detail::MaterialName(FMaterial), 30);
  for (double v : {Fh, Fs, Fg, Ft, Fr, Fr1, Fc, Fvx, Fvy, Fex, Fey, FPole, FJx, FJy, FDxy, Fi1, Fx, Fy, Ffi}) {
    out.F64(v);
  }
  out.U8(FSymetria ? 1 : 0);
  out.U8(FMilimetry);
  for (double v : {Fho, Fa, Fe, FKat116, FKat122, FKat128, FKat134, FPole2}) out.F64(v);
}

void TProfil::ReadFileRecord(platform::BinaryReader& in, char letter) {
  const std::uint16_t version = StreamVersion();
  Fs2 = Ft2 = Fr = 0;
  FKsztalt = letter;
  FNazwa = in.ShortString(14);
  if (version >= kStreamHasKind) {
    FRodzaj = in.U8();
  } else {
    // Older records hold no kind byte, so the name decides: "*200" is user-defined, while "200" or
    // an empty name is rolled.
    FRodzaj = !FNazwa.empty() && FNazwa[0] == '*' ? kUserDefined : kRolled;
  }
  const std::uint16_t materialNumber = in.U16();
  const std::string materialName = in.ShortString(20);
  Fh = in.Real48();
  Fs = in.Real48();
  Fg = in.Real48();
  Ft = in.Real48();
  if (version >= kStreamHasRootRadius) Fr = in.Real48();
  // From version 215 to 379 Fr is present but Fr1 and Fc are not: at version 300 the value after
  // Ft is Fr and the next one is already Fvx.
  if (version >= kStreamHasKind) {
    Fr1 = in.Real48();
    Fc = in.Real48();
  } else {
    Fr1 = Fc = 0;
  }
  for (double* v : {&Fvx, &Fvy, &Fex, &Fey, &FPole, &FJx, &FJy, &FDxy, &Fi1, &Fx, &Fy, &Ffi}) *v = in.Real48();
  FSymetria = in.U8() != 0;
  FMilimetry = in.U8();
  if (version >= kStreamHasOpenings) {
    for (double* v : {&Fho, &Fa, &Fe, &FKat116, &FKat122, &FKat128, &FKat134, &FPole2}) *v = in.Real48();
  } else {
    Fho = Fa = Fe = FKat116 = FKat122 = FKat128 = FKat134 = 0;
    // A section's mass is summed from FPole2, so a record without it takes FPole; left at 0, the
    // profile would weigh nothing.
    FPole2 = FPole;
  }
  FMaterial = detail::BindMaterial(materialNumber, materialName, true);
  // These fields are not part of the record, so a profile read back starts with fixed values
  // whatever it held when written.
  FKotwica = 2;
  FKotwicaX = FKotwicaY = 0;
  FWybrany = false;
}

void TProfil::ReadMemRecord(platform::BinaryReader& in, char letter) {
  Fs2 = Ft2 = Fr = 0;
  FKsztalt = letter;
  FNazwa = in.ShortString(14);
  if (StreamVersion() >= kStreamHasKind) {
    FRodzaj = in.U8();
  } else {
    FRodzaj = !FNazwa.empty() && FNazwa[0] == '*' ? kUserDefined : kRolled;
  }
  const std::uint16_t materialNumber = in.U16();
  in.ShortString(30);  // the number alone binds the material
  Fh = in.F64();
  Fs = in.F64();
  Fg = in.F64();
  Ft = in.F64();
  if (StreamVersion() >= kStreamHasRootRadius) Fr = in.F64();
  if (StreamVersion() >= kStreamHasKind) {
    Fr1 = in.F64();
    Fc = in.F64();
  } else {
    Fr1 = Fc = 0;
  }
  for (double* v : {&Fvx, &Fvy, &Fex, &Fey, &FPole, &FJx, &FJy, &FDxy, &Fi1, &Fx, &Fy, &Ffi}) *v = in.F64();
  FSymetria = in.U8() != 0;
  FMilimetry = in.U8();
  // No version test here, unlike in the file record: a memory record must hold these eight values
  // whatever StreamVersion says.
  for (double* v : {&Fho, &Fa, &Fe, &FKat116, &FKat122, &FKat128, &FKat134, &FPole2}) *v = in.F64();
  FMaterial = detail::BindMaterial(materialNumber, std::string(), false);
  FKotwica = 2;
  FKotwicaX = FKotwicaY = 0;
  FWybrany = false;
}

// "I" and "S" carry their second flange.
#define FC_SECOND_FLANGE_RECORDS(Cls)                                         \
  void Cls::WriteToFile(platform::BinaryWriter& out) const {                  \
    TProfil::WriteToFile(out);                                                \
    out.Real48(Fs2);                                                          \
    out.Real48(Ft2);                                                          \
  }                                                                           \
  void Cls::WriteToMemStream(platform::BinaryWriter& out) const {             \
    TProfil::WriteToMemStream(out);                                           \
    out.F64(Fs2);                                                             \
    out.F64(Ft2);                                                             \
  }                                                                           \
  void Cls::ReadFileRecord(platform::BinaryReader& in, char letter) {         \
    TProfil::ReadFileRecord(in, letter);                                      \
    if (StreamVersion() >= kStreamHasSecondFlange) {                          \
      Fs2 = in.Real48();                                                      \
      Ft2 = in.Real48();                                                      \
    } else {                                                                  \
      Fs2 = Fs;                                                               \
      Ft2 = Ft;                                                               \
    }                                                                         \
  }                                                                           \
  void Cls::ReadMemRecord(platform::BinaryReader& in, char letter) {          \
    TProfil::ReadMemRecord(in, letter);                                       \
    if (StreamVersion() >= kStreamHasSecondFlange) {                          \
      Fs2 = in.F64();                                                         \
      Ft2 = in.F64();                                                         \
    } else {                                                                  \
      Fs2 = Fs;                                                               \
      Ft2 = Ft;                                                               \
    }                                                                         \
  }
// The base part has to run first: the extra values stand behind it, and below version 120 the
// fallback copies Fs and Ft, which it has just read. With Fs = 100 and Ft = 10 the second flange
// then becomes 100 by 10.
FC_SECOND_FLANGE_RECORDS(TProfilI)
FC_SECOND_FLANGE_RECORDS(TProfilS)
#undef FC_SECOND_FLANGE_RECORDS

std::unique_ptr<TProfil> ReadProfilFromFile(platform::BinaryReader& in) {
  in.I16();  // the id follows from the letter
  const char letter = static_cast<char>(in.U8());
  // The class must fit the letter before reading goes on, because "I" and "S" may take 12 more
  // bytes; a wrong class would leave the stream out of step for whatever follows.
  std::unique_ptr<TProfil> p = NewProfil(letter);
  p->ReadFileRecord(in, letter);
  return p;
}

std::unique_ptr<TProfil> CreateProfileFromStream(platform::BinaryReader& in) {
  const char letter = static_cast<char>(in.U8());
  std::unique_ptr<TProfil> p = NewProfil(letter);
  p->ReadMemRecord(in, letter);
  return p;
}

}  // namespace framecalc::sections
