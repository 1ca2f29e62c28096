#pragma once
// String-table entries of the task file, added for the tests where the
// program's tables do not carry them yet.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/resources.h"

namespace framecalc::model::testing {

inline void AddTaskFileTexts() {
  static const std::pair<std::uint16_t, const char*> kTexts[] = {
      {2, "Brak zbioru: "},
      {79, "Zła droga dostępu do katalogu danych."},
      {220, "Stałe"},
      {221, "Zmienne"},
      {222, "Wyjątkowe"},
      {224, "Zły rodzaj podpory."},
      {225, "Zły rodzaj obciążenia."},
      {228, "WĘZŁY:     nw="},
      {229, "PRĘTY:     np="},
      {230, "nr:    A:    B: Rodz.:    Przekrój:    Wo/L:       Fo/L:   Redukcja EJ"},
      {231, "Uwzględnione"},
      {232, "NIEuwzględnione"},
      {233, "PODPORY:           Osiadania - "},
      {234, "Rodz.: Węzeł:      Kąt:    Dx(Do):     Dy:        DFi:       Wx(Wo):     Wy:        FI:"},
      {235, "Uwzględniony"},
      {236, "NIEuwzględniony"},
      {237, "OBCIĄŻENIA:         Ciężar wł. - "},
      {238, "    Aktywne: "},
      {239, "Rodz.: Pręt:     Kąt:        ao:          bo:          P1:          P2:       Grupa:"},
      {240, "TABELA RELACJI GRUP OBCIĄŻEŃ. Mnożnik ciężaru własnego: "},
      {241, "KRYTERIA KOMBINATORYKI:"},
      {242, "Czytanie danych"},
      {243, "Zapis danych"},
      {244, "Wersja: "},
      {245, "Skala schematu: "},
      {246, "Skala rysunku:  "},
      {254, "Skala schematu wydruku: "},
      {334, "Data utworzenia: "},
      {336, "Komentarz: "},
      {60402, "Tekst generatora jest dłuższy niż 2999 znaków i został obcięty: "},
      {60403, "Błąd danych w pliku "},
      {60404, ", wiersz "},
  };
  auto& resources = platform::ResourceSet::Program();
  for (const auto& [id, text] : kTexts) {
    if (resources.String(id)) continue;
    resources.AddScript("task-file-test-" + std::to_string(id),
                        "STRINGTABLE\nBEGIN\n  " + std::to_string(id) + ", \"" + text + "\"\nEND\n");
  }
}

}  // namespace framecalc::model::testing
