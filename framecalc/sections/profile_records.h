#pragma once
// Profiles inside section records: the file record (six-byte reals, with a
// record id) and the memory record (doubles, no id). Readers follow
// StreamVersion (stream_version.h).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framecalc/sections/profile.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {

inline constexpr std::size_t kProfilFileRecordSize = 206;    // 218 for "I" and "S"
inline constexpr std::size_t kProfilMemRecordSize = 268;     // 284 for "I" and "S"
// Versions from which a file record holds Fs2/Ft2 ("I", "S"), Fr, the kind
// with Fr1 and Fc, and the opening values.
inline constexpr std::uint16_t kStreamHasSecondFlange = 120;
inline constexpr std::uint16_t kStreamHasRootRadius = 215;
inline constexpr std::uint16_t kStreamHasKind = 380;
inline constexpr std::uint16_t kStreamHasOpenings = 700;

// A stored material reference that neither the library nor the user could
// bind; the record is refused as a read error. The text says which material.
struct MaterialNotChosenError : platform::StreamError {
  using platform::StreamError::StreamError;
};

// 2000 + the shape's number; 2000 for a letter that is none of the eleven.
std::int16_t ProfilRecordId(char letter);

// The stream stands at the record id. Throws platform::StreamError at the
// end of the data and MaterialNotChosenError when the material stays unbound.
std::unique_ptr<TProfil> ReadProfilFromFile(platform::BinaryReader& in);
// The stream stands at the shape letter.
std::unique_ptr<TProfil> CreateProfileFromStream(platform::BinaryReader& in);

}  // namespace framecalc::sections
