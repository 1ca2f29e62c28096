#pragma once
// What the per-load-case result windows and dialogs share: their captions,
// the dialogs' item numbers, number formats and colours, the panels'
// load-case items and the refresh of message 1127.
#include <QWidget>
#include <cstdint>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/ui/status_panel.h"
#include "platform/core/dc.h"

namespace framecalc::results {

inline constexpr const char* kForceKindNames[] = {"Momenty", "Tnące", "Normalne"};
inline constexpr const char* kForceKindButtons[] = {"Mome&nty", "T&nące", "&Normalne"};
inline constexpr const char* kForcesSearchCaption = "Wyszukiwanie sił przekrojowych";
inline constexpr const char* kStressSearchCaption = "Wyszukiwanie naprężeń";
inline constexpr const char* kDisplacementSearchCaption = "Wyszukiwanie deformacji";
inline constexpr const char* kNodeSearchCaption = "Wyszukiwanie przemieszczeń węzłów";
inline constexpr const char* kNoExtreme = "Brak ekstremum.";
// Items of the bar dialogs.
inline constexpr int kItemFindMaximum = 650;
inline constexpr int kItemFindMinimum = 651;
inline constexpr int kItemFindZero = 652;
// The forces dialog.
inline constexpr int kItemForceValue = 116;
inline constexpr int kItemForceValueCaption = 200;
inline constexpr int kItemForceKind = 120;
// The stresses dialog.
inline constexpr int kItemStressM = 411;
inline constexpr int kItemStressT = 412;
inline constexpr int kItemStressN = 413;
inline constexpr int kItemSigmaTop = 421;
inline constexpr int kItemRatioTop = 422;
inline constexpr int kItemSigmaBottom = 423;
inline constexpr int kItemRatioBottom = 424;
inline constexpr int kItemStressRatio = 425;
inline constexpr int kItemRatioUnits[] = {431, 432, 433};
inline constexpr int kItemBarSections = 135;
inline constexpr int kItemViewMaterial = 305;
inline constexpr int kItemSectionViewPlace = 1001;
// Refresh bit of the stresses dialog: the view's material changed.
inline constexpr std::intptr_t kRefreshMaterial = 4;
// The displacements dialog.
inline constexpr int kItemDeflection = 116;
inline constexpr int kItemAxialDisplacement = 117;
inline constexpr int kItemSlope = 120;
inline constexpr int kItemSpanToDeflection = 121;
// The node dialog.
inline constexpr int kItemReactionsCaption = 100;
inline constexpr int kItemReactX = 111;
inline constexpr int kItemReactY = 112;
inline constexpr int kItemReaction = 113;
inline constexpr int kItemReactM = 114;
inline constexpr int kItemUx = 115;
inline constexpr int kItemUy = 116;
inline constexpr int kItemDisplacement = 117;
inline constexpr int kItemRotation = 120;
inline constexpr int kItemMomentCaption = 104;
inline constexpr int kItemRotationCaption = 108;
inline constexpr int kItemNextNode = 118;
inline constexpr int kItemPreviousNode = 119;
inline constexpr int kItemExportReactions = 150;
inline constexpr int kItemSketchPlace = 1000;
// Runs `f` with first-order results switched on for its duration.
template <class F>
void WithFirstOrder(F f) {
  model::TModelTables& m = model::Model();
  const std::uint8_t saved = m.SecondOrder;
  m.SecondOrder = 0;
  f();
  m.SecondOrder = saved;
}

std::string ResultNumber(double value, int width, int decimals);
int ResultDigits();
platform::Color ResultOptionRgb(kernel::TColor color);
// Items 110, 604, 603 and 113 of the per-case panels.
void UpdateLoadCaseItems(sections::TStatusL& panel, int current, std::int16_t what);
// Message 1127 to the main window.
void PostResultChange(QWidget* sender, std::intptr_t flags);
bool ShiftHeld();
// The refresh of message 1127 shared by the bar and node windows: false
// when the window is to close.
bool ResultsUsable(std::intptr_t flags);
// "Wszystkie" for 0, else the number and name of a material of the list.
std::string MaterialText(int number);
// Each channel halved: the first-order results under second order.
platform::Color HalfColour(platform::Color full);

}  // namespace framecalc::results
