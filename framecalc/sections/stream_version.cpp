/*
 * Holds one version word in a function-local static that starts at the program's version; getter,
 * setter and reset share it through Word().
 */
#include "framecalc/sections/stream_version.h"

#include "framecalc/kernel/program.h"

namespace framecalc::sections {
namespace {

std::uint16_t& Word() {
  static std::uint16_t word = kernel::kProgramVersionWord;
  return word;
}

}  // namespace

std::uint16_t StreamVersion() { return Word(); }
void SetStreamVersion(std::uint16_t version) { Word() = version; }
void ResetStreamVersion() { Word() = kernel::kProgramVersionWord; }

}  // namespace framecalc::sections
