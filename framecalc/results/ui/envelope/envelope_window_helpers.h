#pragma once
// What the envelope windows and dialogs share: their captions, the dialogs'
// item numbers, the number format, the bar selection the searches keep to,
// the panels' common items and whether a window stays on message 1127.
#include <cstdint>
#include <span>
#include <string>

#include "framecalc/sections/ui/status_panel.h"

namespace framecalc::results::envelope {

inline constexpr const char* kEnvelopeKindNames[] = {"Momenty", "Tnące", "Normalne"};
inline constexpr const char* kEnvelopeKindButtons[] = {"Mome&nty", "T&nące", "&Normalne"};
inline constexpr const char* kEnvelopeForcesCaption = "Wyszukiwanie sił przekrojowych";
inline constexpr const char* kEnvelopeStressCaption = "Wyszukiwanie naprężeń";
inline constexpr const char* kEnvelopeDeformCaption = "Wyszukiwanie deformacji";
inline constexpr const char* kEnvelopeNodeCaption = "Wyszukiwanie przemieszczeń węzłów";
inline constexpr const char* kEnvelopeNoExtreme = "Brak ekstremum.";
// Items of the bar dialogs.
inline constexpr int kItemFindMaximum = 650;
inline constexpr int kItemFindMinimum = 651;
// The forces dialog: a column of M, T, N and its combination for the
// maximum, then one for the minimum; the column captions mark the kind.
inline constexpr int kItemForceKind = 120;
inline constexpr int kItemMaxValues = 204;
inline constexpr int kItemMinValues = 214;
inline constexpr int kItemMaxLabel = 207;
inline constexpr int kItemMinLabel = 217;
inline constexpr int kItemMaxCaptions = 201;
inline constexpr int kItemMinCaptions = 211;
inline constexpr int kItemActivateMax = 401;
inline constexpr int kItemActivateMin = 402;
// The stresses dialog: four rows of value and combination.
inline constexpr int kItemStressValues = 201;
inline constexpr int kItemStressLabels = 231;
inline constexpr int kItemStressUnits = 211;
inline constexpr int kItemStressMPa = 221;
inline constexpr int kItemStressExtreme = 650;
inline constexpr int kItemActivateStress = 401;
// The node dialog.
inline constexpr int kItemDisplacementValues = 201;
inline constexpr int kItemDisplacementLabels = 211;
inline constexpr int kItemNextQuantity = 134;
inline constexpr int kItemExportReactions = 150;
inline constexpr int kItemNextNode = 118;
inline constexpr int kItemPreviousNode = 119;
inline constexpr int kItemMaxReactionLabel = 220;
inline constexpr int kItemMaxReactions = 231;
inline constexpr int kItemMinReactionLabel = 240;
inline constexpr int kItemMinReactions = 251;
inline constexpr int kItemMaxQuantityCaptions = 221;
inline constexpr int kItemMinQuantityCaptions = 241;
inline constexpr int kItemActivateNode = 401;

std::string EnvelopeNumber(double value, int width, int decimals);
// The selected bars, bar b at index b - 1.
std::span<const std::uint8_t> EnvelopeSelection();
// Items 110, 604, 603 and 113 of the envelope panels; `reversed` for the
// deformations panel, whose item 604 takes the other colours.
void UpdateEnvelopeCommonItems(sections::TStatusL& panel, int current, bool reversed);
bool EnvelopeWindowStays(std::intptr_t flags);

}  // namespace framecalc::results::envelope
