#pragma once
// The names framecalc and the design programs agree on: the services they
// serve, the items of framecalc's service, the kind bytes of the design
// blocks and the flags of message 1127 that a design changes. Every design
// program includes this header, so a name is decided here once.
#include <cstdint>
#include <string_view>

#include "framecalc/kernel/model_change_flags.h"

namespace designprotocol {

// framecalc's service is kFramecalcServicePrefix + its main window number;
// a topic is a bar number (or a node number for the node items) in decimal.
inline constexpr std::string_view kFramecalcServicePrefix = "Framecalc_";

// Request items.
inline constexpr std::string_view kItemNode = "Wezel";                       // packed node data
inline constexpr std::string_view kItemNodeConnections = "PolaczeniaStal";  // node block, kind 4
inline constexpr std::string_view kItemSteel = "Stal";                      // kind 1
inline constexpr std::string_view kItemConcrete = "Zelbet";                 // kind 2
inline constexpr std::string_view kItemTimber = "Drewno";                   // kind 3
inline constexpr std::string_view kItemTimber2000 = "Drewno2000";           // kind 7 (request)
inline constexpr std::string_view kItemCellularBeam = "StalAzur";           // kind 6
inline constexpr std::string_view kItemCorrugatedBeam = "StalSin";          // kind 5
inline constexpr std::string_view kItemBucklingLengths = "DlugoscWyb";
inline constexpr std::string_view kItemBucklingLengthsCode = "PNDlugoscWyb";
inline constexpr std::string_view kItemModel = "Dane32";
inline constexpr std::string_view kItemModelCharacteristic = "Dane32_char";
inline constexpr std::string_view kItemAllSections = "Przekroje32";        // request: all; poke: one bar's
inline constexpr std::string_view kItemBarSections = "PrzekrojePreta";     // request and poke
inline constexpr std::string_view kItemBarData = "Pret32";                 // design loads, current state
inline constexpr std::string_view kItemBarDataCharacteristic = "Pret32_char";  // characteristic, all loads
inline constexpr std::string_view kItemBarDataLongTerm = "Pret32_dlug";        // characteristic, long-term part
inline constexpr std::string_view kItemUnitMoments = "JednostkoweMomenty";
inline constexpr std::string_view kItemUnitShears = "JednostkoweTnace";

// Poke items (besides the design block items above).
inline constexpr std::string_view kItemUtilisation = "Wykorzystanie";
inline constexpr std::string_view kItemActiveGroups = "AktywneObc";
inline constexpr std::string_view kItemSectionsMaterial = "PrzekMat";
inline constexpr std::string_view kItemUnitForceMoments = "JednostkoweObcM";
inline constexpr std::string_view kItemUnitForce = "JednostkoweObc";

// The kind byte at offset 2 of a design block.
inline constexpr std::uint8_t kKindSteel = 1;
inline constexpr std::uint8_t kKindConcrete = 2;
inline constexpr std::uint8_t kKindTimber = 3;
inline constexpr std::uint8_t kKindConnections = 4;
inline constexpr std::uint8_t kKindCorrugatedBeam = 5;
inline constexpr std::uint8_t kKindCellularBeam = 6;
inline constexpr std::uint8_t kKindTimber2000 = 7;


// The 45-byte utilisation record a design program pokes.
inline constexpr std::size_t kUtilisationRecordSize = 45;
inline constexpr std::size_t kUtilisationValueOffset = 10;
// The member warning byte: bit 0 a bar slenderness above its limit, bit 1
// lateral-torsional buckling left unchecked (the value then holds only on
// that assumption). Programs that know neither write 0 there.
inline constexpr std::size_t kUtilisationMemberWarningOffset = 43;
inline constexpr std::uint8_t kUtilisationLtbUnchecked = 0x02;
// Bit 2 of the same byte: nothing of the bar was checked, so the value is
// no verdict (a refused section, an empty range, no combination results).
inline constexpr std::uint8_t kUtilisationNotChecked = 0x04;
inline constexpr std::size_t kUtilisationCheckOffset = 2;
inline constexpr std::size_t kUtilisationLabelOffset = 32;

// Execute commands.
inline constexpr std::string_view kCommandDesign = "Wymiaruj";
inline constexpr std::string_view kCommandUtilisation = "Wykorzystanie";
inline constexpr std::string_view kCommandUtilisationCombinations = "WykorzKomb";
inline constexpr std::string_view kCommandPrintRange = "Zakres wydruku";
inline constexpr std::string_view kCommandPrint = "Drukuj";
inline constexpr std::string_view kCommandEnd = "Zakoncz";

}  // namespace designprotocol
