#pragma once
// The end offsets of a bar under design: the stretches at its ends that
// the checks leave out. Offsets that together reach the bar's length leave
// nothing to check; the forms refuse them and the checks never show such a
// bar as passing. Shared by every design program that has end offsets.
#include <string>

namespace timbdes {

// Whether the offsets (m) leave a stretch of the bar (m) to check: more
// than 10^-5 m between them.
bool OffsetsLeaveRange(double offsetA, double offsetB, double length);

// What an offset edit (in mm) answers to an offset (m) that with the other
// end's offset (m) leaves nothing of the bar to check: the range message
// of the values it takes, <0; up to the length left open>. Empty when the
// offset is taken.
std::string EndOffsetRefusal(double offset, double otherOffset, double length);

// The status text of a scan whose range holds no point.
inline constexpr const char* kTextNoRangeToCheck = "Odsunięcia od węzłów nie zostawiają nic do sprawdzenia !";

}  // namespace timbdes
