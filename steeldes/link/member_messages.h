#pragma once
// How the member's record and requests tell the user: a message with its
// icon, through a notifier the command passes in (the application's message
// box; tests record).
#include <cstdint>
#include <string>

#include "steeldes/checks/member_notifier.h"

namespace steeldes {

inline constexpr std::uint16_t kTextStabilityBucklingFailed = 310;  // + " " + bar
inline constexpr std::uint16_t kTextCodeBucklingFailed = 338;       // + " " + bar
inline constexpr std::uint16_t kTextUnsuitableSection = 702;
inline constexpr std::uint16_t kTextNewerDesignData = 709;  // + " " + bar
inline constexpr std::uint16_t kTextOlderDesignData = 710;  // + " " + bar
inline constexpr std::uint16_t kTextNoMaterialLibrary = 713;     // + the library's path
inline constexpr std::uint16_t kTextEmptyMaterialLibrary = 714;  // + the library's path

// The application's message box, captioned with its title.
class AppMemberNotifier final : public MemberNotifier {
 public:
  void Notify(const std::string& text, unsigned flags) override;
  void NotifyWithCaption(const std::string& caption, const std::string& text, unsigned flags) override;
};

// Text n of the program's table, a blank and the bar number.
std::string BarMessageText(std::uint16_t text, int bar);

}  // namespace steeldes
