#pragma once
// Message boxes captioned with the application title. The box itself is
// shown by a presenter that the UI installs; tests install a recorder.
#include <functional>
#include <string>

namespace framecalc::kernel {

// Buttons and icons, with the values of the system's message-box flags.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbOkCancel = 0x01;
inline constexpr unsigned kMbYesNoCancel = 0x03;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbButtonMask = 0x0F;
inline constexpr unsigned kMbIconMask = 0xF0;

// The pressed button.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows a box and returns the pressed button.
using MessageBoxPresenter = std::function<int(const std::string& caption, const std::string& text, unsigned flags)>;

// Installs the presenter and returns the one it replaces. With none
// installed, the text goes to standard error and the box answers kIdOk
// (kIdYes for a yes/no box).
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// A box with the given caption, through the installed presenter.
int ShowMessageBox(const std::string& caption, const std::string& text, unsigned flags);

// A box captioned with the application title; nothing is journaled.
int AppMessageBox(const std::string& text, unsigned flags);

}  // namespace framecalc::kernel
