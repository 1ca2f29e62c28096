#pragma once
// The member record's 344-byte image, the body of the stored "Stal" design
// block: little-endian, packed, reals as six-byte reals. Older blocks carry
// a shorter image that ends before the fields their version lacked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "steeldes/checks/member_record.h"

namespace steeldes {

using MemberRecordBytes = std::array<std::uint8_t, kMemberRecordSize>;

// Offsets of the fields that older images lack, in the order they end.
inline constexpr std::size_t kOffsetBucklingCurveX = 324;
inline constexpr std::size_t kOffsetCheck58 = 327;
inline constexpr std::size_t kOffsetDriftHeight = 328;
inline constexpr std::size_t kOffsetBetaX2 = 334;
inline constexpr std::size_t kOffsetConnectorMaterial = 340;

// The image. WallHoles is written as 0 and ConnectorMaterial as its
// material's number (0 without one); every real is rounded to six bytes
// (platform::Real48Overflow for a value no six-byte real holds).
MemberRecordBytes PackMemberRecord(const MemberRecord& record);

// How many bytes of the image a block of this version lacks at its end:
// below 201 the curves and GivenCurves (3), below 250 Check58 (1), below
// 275 DriftHeight (6), below 320 BetaX2 (6), below 400 the material (4).
std::size_t MissingRecordBytes(int version);

// Reads an image of kMemberRecordSize - MissingRecordBytes(version) bytes
// into `record`; the fields the version lacks take their defaults (the
// connector material then is looked up from OldMaterialNo by the caller).
// WallHoles and ConnectorMaterial are left as they are; the stored
// material number is returned. std::invalid_argument when `image` has
// another size.
std::uint32_t UnpackMemberRecord(std::span<const std::uint8_t> image, int version, MemberRecord& record);

// A value as the record's six-byte reals hold it.
double RoundToRecordReal(double value);

}  // namespace steeldes
