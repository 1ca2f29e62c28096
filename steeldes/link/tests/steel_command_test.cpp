/*
 * Feeds command lines to ParseSteelCommand and compares the kind and fields it returns. The first
 * test follows one command through all its fields; the second runs a table of accepted and
 * rejected lines for the other words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steeldes/link/steel_command.h"

namespace steeldes {
namespace {

using K = SteelCommandKind;

TEST(SteelCommand, DesignCommandReadsItsFieldsAndKeepsTheTaskWithItsBlanks) {
  const SteelCommand c = ParseSteelCommand("Wymiaruj 7 -1 1 2,500 1234 1234 Hala A");
  EXPECT_EQ(c.Kind, K::kDesign);
  EXPECT_EQ(c.Bar, 7);
  EXPECT_EQ(c.K, -1);
  EXPECT_EQ(c.Comb, 1);
  EXPECT_DOUBLE_EQ(c.X, 2.5);
  EXPECT_EQ(c.Instance, 1234u);
  EXPECT_EQ(c.HostWindow, 1234u);
  EXPECT_EQ(c.Task, "Hala A");

  // A decimal point reads like the comma above, the window takes the largest 32-bit value, and the
  // task keeps its double and trailing blanks.
  const SteelCommand page = ParseSteelCommand("Wymiaruj 7 3 2 2.5 10 4294967295 Hala  B ");
  EXPECT_EQ(page.K, 3);
  EXPECT_EQ(page.Comb, 2);
  EXPECT_DOUBLE_EQ(page.X, 2.5);
  EXPECT_EQ(page.HostWindow, 4294967295u);
  EXPECT_EQ(page.Task, "Hala  B ");
  // bar, k and comb are reals rounded.
  EXPECT_EQ(ParseSteelCommand("Wymiaruj 6,6 2,4 1 0 1 1 T").Bar, 7);
}

TEST(SteelCommand, TheWordIsTheFirstTokenAndEveryWordHasItsFields) {
  struct Case {
    const char* text;
    K kind;
    int bar;
    const char* task;
  };
  // Bar is 0 for words that carry none, even when the task text holds another command word and a
  // number. The window 4294967296 is one past 32 bits and is rejected, and in the short Wymiaruj
  // line "Hala" falls where the window belongs.
  const std::vector<Case> cases{
      {"Wykorzystanie 4 9 9 Drukuj", K::kUtilisation, 4, "Drukuj"},
      {"WykorzKomb 12 9 9 Zakres wydruku", K::kUtilisationCombinations, 12, "Zakres wydruku"},
      {"Drukuj 9 9 Wykorzystanie 4", K::kPrint, 0, "Wykorzystanie 4"},
      {"Zakres wydruku 9 9 Hala", K::kPrintRange, 0, "Hala"},
      {"Zakoncz", K::kEnd, 0, ""},
      // Not the command: trailing blank, word inside the text, wrong case,
      // unknown word, missing fields, a window that is no number.
      {"Zakoncz ", K::kUnknown, 0, ""},
      {"Zakoncz Hala", K::kUnknown, 0, ""},
      {"Hala Wykorzystanie 4 9 9 T", K::kUnknown, 0, ""},
      {"wykorzystanie 4 9 9 T", K::kUnknown, 0, ""},
      {"Policz 4 9 9 T", K::kUnknown, 0, ""},
      {"Wykorzystanie 4 9 9", K::kUnknown, 0, ""},
      {"Wymiaruj 7 -1 1 2,5 1234 Hala", K::kUnknown, 0, ""},
      {"Zakres 9 9 Hala", K::kUnknown, 0, ""},
      {"Drukuj 9 okno Hala", K::kUnknown, 0, ""},
      {"Drukuj 9 4294967296 Hala", K::kUnknown, 0, ""},
      {"", K::kUnknown, 0, ""},
  };
  for (const Case& c : cases) {
    const SteelCommand command = ParseSteelCommand(c.text);
    EXPECT_EQ(command.Kind, c.kind) << c.text;
    // These kinds carry no fields to compare; the rows that go on all give 9 as their instance.
    if (c.kind == K::kUnknown || c.kind == K::kEnd) continue;
    EXPECT_EQ(command.Bar, c.bar) << c.text;
    EXPECT_EQ(command.Task, c.task) << c.text;
    EXPECT_EQ(command.Instance, 9u) << c.text;
  }
}

}  // namespace
}  // namespace steeldes
