#pragma once
// Where a result window's results come from: the active load set, solved
// again when needed, or the envelopes over all load combinations.
#include <cstdint>

namespace framecalc::results {

// What sets the windows of the active load set apart from the envelope
// windows.
struct TResultSource {
  // Whether there are results to draw.
  bool (*Usable)();
  // Whether a window stays after message 1127 with these flags; the active
  // set is solved again when its results are not valid.
  bool (*Stays)(std::intptr_t flags);
  // The active set's windows: the load scheme command, the group letters,
  // a fresh fit after a new solution, the values toggle kept for the
  // windows opened later.
  bool ActiveLoadSet;
};
const TResultSource& ActiveLoadSetSource();
const TResultSource& EnvelopeSource();

}  // namespace framecalc::results
