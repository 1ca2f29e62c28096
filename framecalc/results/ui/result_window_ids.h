/*
 * Gives the numbers by which the result windows, their palettes, menus and dialogs refer to the
 * same commands and templates; the reactions command also serves as the help context of TOknoReak,
 * so a change of it affects both uses.
 */
#pragma once
// The command, template and message-flag numbers of the result windows.
#include <cstdint>

namespace framecalc::results {

inline constexpr int kCmResultStresses = 510;
inline constexpr int kCmResultForces = 520;
inline constexpr int kCmResultReactions = 530;
inline constexpr int kCmResultDisplacements = 540;
inline constexpr int kCmResultSearch = 10006;
inline constexpr int kCmResultOptions = 630;
inline constexpr int kCmResultValues = 10002;
inline constexpr int kCmUtilisationChart = 10012;
inline constexpr int kTemplateStressBar = 5105;
inline constexpr int kTemplateForceBar = 5205;
inline constexpr int kTemplateNodeResults = 5305;
inline constexpr int kTemplateDisplacementBar = 5401;
// Status refresh codes.
inline constexpr std::int16_t kStatusAll = 4369;
inline constexpr std::int16_t kStatusResults = 273;

}  // namespace framecalc::results
