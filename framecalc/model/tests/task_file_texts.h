/*
 * Hands a fixed list of text numbers and Polish texts to the kernel's ExpectProgramTexts. Both
 * test fixtures that include this header call the function first in SetUp, before a test can ask
 * for a text. It is inline, so several test sources can include it and still link as one program.
 */
#pragma once
// The task file's texts by number, as the program's table must hold them.
#include <cstdint>
#include <string>
#include <utility>

#include "framecalc/kernel/testing/program_texts.h"
#include "platform/core/resources.h"

namespace framecalc::model::testing {

inline void ExpectTaskFileTexts() {
  // Numbers reach 60406, which an unsigned 16-bit key holds and a signed one would not. Leading
  // and trailing blanks belong to the texts, since some are fragments joined to other values:
  // "Brak zbioru: " is followed directly by the path of the file in the message box.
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
      {60405, "Brak miejsca na dysku. Zadanie nie zostało zapisane w: "},
      {60406, "Folder jest chroniony przed zapisem. Zadanie nie zostało zapisane w: "},
  };
  kernel::testing::ExpectProgramTexts(kTexts);
}

}  // namespace framecalc::model::testing
