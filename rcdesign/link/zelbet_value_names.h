#pragma once
// The keys and value names that concdes and concdesold share in the user's
// settings store: the design options and the remembered inputs ("Init").
#include <array>
#include <string_view>

namespace rcdesign {

inline constexpr std::string_view kZelbetOptionsKey = "\\software\\Orvane\\Framecalc\\Zelbet";
inline constexpr std::string_view kZelbetInitKey = "\\software\\Orvane\\Framecalc\\Zelbet\\Init";

}  // namespace rcdesign

namespace rcdesign::link {

// The value names, of the options key.
inline constexpr std::string_view kBarDiameter = "Średnica prętów zbrojenia";
inline constexpr std::string_view kCover = "Otulenie";
inline constexpr std::string_view kAnchorage = "Uwzględnianie długości kotwienia";
inline constexpr std::string_view kIterations = "Maksymala liczba iteracji";
inline constexpr std::string_view kBendAngle = "Kąt odginania prętów";
inline constexpr std::string_view kRatioFa = "Wstępny stopień zbrojenia Fa";
inline constexpr std::string_view kRatioFac = "Wstępny stopień zbrojenia Fac";
// The drawing switches, in the order of the options.
inline constexpr std::array<std::string_view, 7> kDrawNames{
    "Rysowanie - symbole sił",     "Rysowanie - krawędzie zbrojenia", "Rysowanie - pręty zbrojenia",
    "Rysowanie - średnice prętów", "Rysowanie - zbrojenie główne",    "Rysowanie - strzemiona",
    "Rysowanie - wykres sił"};

// Of the "Init" key.
inline constexpr std::string_view kSteel = "Nr stali";
inline constexpr std::string_view kStirrupDiameter = "Średnica strzemion";
inline constexpr std::string_view kStirrupSteel = "Nr stali strzemion";
inline constexpr std::string_view kCoverInit = "Otulenie_";
inline constexpr std::string_view kLongTermOnly = "Tylko obciążenia długotrwałe";
inline constexpr std::string_view kKappa = "kappa";
inline constexpr std::string_view kCrackIndex = "adop_idx";
inline constexpr std::string_view kDeflectionIndex = "fdop_idx";

}  // namespace rcdesign::link
