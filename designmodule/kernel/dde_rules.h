#pragma once
// The rules of the module kernel's DDE layer that need no transport: the
// service a program serves, how an execute text becomes lines, whether a
// topic names a server, when a partner program may be started, and the
// layer's error texts.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace designmodule {

// The layer's exception; its text is one of the texts below.
class EDdeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kDdeErrLowMemory = 0x4007;
inline constexpr std::uint32_t kDdeErrMemory = 0x4008;
inline constexpr std::uint32_t kDdeErrNoConversation = 0x400A;
inline constexpr std::uint32_t kDdeErrSystem = 0x400F;

// The text of a start-up failure with `code`.
std::string DdeErrorText(std::uint32_t code);
inline constexpr std::string_view kTextUnableToConnect = "Unable to connect DDE conversation";

// The acknowledgement an execute is answered with.
inline constexpr std::uint32_t kDdeFack = 0x8000;

// The service a program answers under: its file name cut at the first
// "." ("/opt/suite/timbdes.bin" gives "timbdes").
std::string ServiceNameFromPath(std::string_view programPath);

// An execute text as lines: read up to its first zero byte, split at CR,
// LF or CR LF; a break at the very end opens no empty line.
std::vector<std::string> SplitMacroText(std::string_view text);

// Whether `topic` names the server `name` (compared without case).
bool TopicMatches(std::string_view topic, std::string_view name);

// Whether a failed connection may start `serviceApplication`: only a
// program the caller configured by its absolute path. Nothing is ever
// built from service or topic names.
bool MayStartPartner(std::string_view serviceApplication);

// The environment variable through which a partner started detached
// learns the process that started it.
inline constexpr const char* kDdeStarterVariable = "FC_DDE_STARTER";

}  // namespace designmodule
