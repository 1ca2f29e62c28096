#pragma once
// Whether the LEFT Alt key is held down. The dialogs' Alt accelerators act
// only then, so that the right Alt (AltGr, which types Polish letters) never
// presses a button.
#include <cstdint>

namespace framecalc::kernel {

// Installs the application event filter that follows the left Alt key; later
// calls do nothing. Needs a QApplication.
void InstallLeftAltTracker();

bool IsLeftAltDown();
// Sets the state directly (tests; the offscreen platform's key events carry
// no scan codes).
void SetLeftAltDown(bool down);

enum class AltSide : std::uint8_t { NotAlt, Left, Right };

// Which Alt key a key event is, from the Qt key and the native codes: X11
// scan code 64 is the left Alt, 108 the right one; without a scan code the
// X key symbol tells (0xFFE9 left, 0xFFEA right, 0xFE03 AltGr); an Alt with
// neither counts as the left one.
AltSide AltKeySide(int qtKey, std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey);

}  // namespace framecalc::kernel
