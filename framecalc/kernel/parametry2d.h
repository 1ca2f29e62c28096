#pragma once
// The suite's options: one value per control of the options form, kept in
// the settings store under "\software\Orvane\Framecalc\Parametry", one
// subkey per page and one value per control, named after the control. Every
// program of the suite reads the same key.
//
// Code reads the process-wide `Parametry2D()`, never the form's widgets; the
// form edits a copy and hands it back on OK.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/dc.h"

namespace framecalc::kernel {

// A colour value as the options keep it: 0x00BBGGRR, or a system colour,
// which is 0xFF000000 plus the system-colour index and reads negative.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

// System colours by index (the indexes of the classic system-colour table).
inline constexpr int kSystemColorCount = 31;
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }
constexpr bool IsSystemColor(TColor color) { return color < 0; }
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);

// The RGB value of a colour, system colours resolved (0 for an index past
// the table); every drawing routine passes option colours through it.
platform::Color ColorRGB(TColor color);
// The value that ColorRGB gives for a system colour: the classic desktop
// colours until the user interface puts the desktop's own in their place.
void SetSystemColorRGB(int index, platform::Color rgb);
void ResetSystemColors();

// State of a check box: 0 off, 1 on, 2 grey.
struct CheckBoxState {
  std::int32_t State = 0;
  bool Checked() const { return State == 1; }
  void SetChecked(bool on) { State = on ? 1 : 0; }
  friend bool operator==(const CheckBoxState&, const CheckBoxState&) = default;
};

inline constexpr const char* kParametryKey = "\\software\\Orvane\\Framecalc\\Parametry";
inline constexpr const char* kDefaultProject = "Przykłady";

struct Parametry2DModel {
  // Ogolne ("Ogólne")
  CheckBoxState WczytajOstatnieZadanie{0};
  double CzestotliwoscZapisuAwaryjnego = 5;  // minutes
  CheckBoxState PodgladPlikow{1};
  std::string EdytorPrzycisk = "Do Wo&rda";
  std::string EdytorOkno = "OpusApp";
  std::int32_t EdytorCommand = 108;
  CheckBoxState PrzywrocDomyslne{0};
  CheckBoxState OdwrotneDzialanieKolka{1};
  CheckBoxState PowiekszanieZalezneOdPolozenia{1};
  CheckBoxState PrzesuwanieZawartosciCTRL{0};
  CheckBoxState PrzesuwanieZawartosciLMB{0};
  CheckBoxState PrzesuwanieZawartosciRMB{1};

  // Schemat
  double Tolerancja = 0.1;  // m
  double Skok = 0.5;        // m
  std::int32_t TolerancjaMyszy = 20;  // pixels
  double SkalaSchematu = 1.0;
  std::int32_t HNumPr = 13;
  std::int32_t HNumWz = 13;
  std::int32_t HNumObc = 13;
  std::int32_t HNumWym = 13;
  double WspCzcinonkiWydruku = 1.0;
  std::int32_t IloscCyfrObc = 3;
  std::int32_t IloscCyfrWymiar = 3;
  std::int32_t JednostkiPrzekroju = 1;  // item index: 0 "cm", 1 "mm"; not kept between runs

  // Wyniki
  CheckBoxState ZginanieCiegien{1};
  CheckBoxState PominSkroceniaPretow{0};  // never stored
  double OgraniczeniePrzemieszczen = 10;  // %
  std::int32_t IloscCyfr = 3;
  std::int32_t HNumWyn = 13;
  CheckBoxState KreskowanieWykresow{1};
  std::int32_t DokladnoscWykresow = 8;
  std::int32_t JezykWydrukow = 0;  // item index of kJezykiWydrukow

  // Wymiarowanie
  CheckBoxState UgieciaOdCieciwy{1};
  CheckBoxState UwzgledniajWarunkiKonstrukcyjneStrzemion{1};

  // Kolory
  TColor KolorTla = clWindow;
  TColor KolorTekst = clWindowText;
  TColor KolorObciazenia = clBlue;
  TColor KolorPodpory = clGreen;
  TColor KolorPodporyWyr = clLime;
  TColor KolorWyroznione = clRed;
  TColor KolorWykresy = clFuchsia;
  TColor KolorWymiar = clOlive;
  TColor KolorWygaszone = clSilver;

  // Rysunek (drawing export of the design programs)
  CheckBoxState NaPrzedluzeniu{1};
  CheckBoxState RysLinieWymiar{1};
  CheckBoxState RysOpisy{1};
  CheckBoxState PrzekrojPionowy{0};
  CheckBoxState WszystkiePrzek{0};
  double SkalaEksportu = 10;
  double SkalaEksportuPrzek = 20;
  double wspSkaliEksportu = 1.0;
  CheckBoxState ZamianaWspolrzednychTekstu{0};
  std::int32_t ArkuszRysunku = 0;  // item index of kArkuszeRysunku
  TColor RysKolorOsie = clGray;
  TColor RysKolorKontur = clBlack;
  TColor RysKolorPretyZbr = clBlue;
  TColor RysKolorOpisPretow = clPurple;
  TColor RysKolorStrzemiona = clGreen;
  TColor RysKolorKonturPrzek = clBlack;
  TColor RysKolorOznaczeniePrzek = clRed;
  TColor RysKolorPozostaleOpisy = clBlack;

  // Foldery ("Foldery dyskowe"); relative until ResolveFolders.
  std::string FolderSzablonow = "Szablony";
  std::string FolderArkuszy = "Arkusze";
  std::string FolderProfili = "../Katalogi";
  std::string FolderRoboczy = "..";
  std::string FolderProjektow = "../Projekty";  // with a trailing '/' once resolved

  // Kept beside the controls.
  std::string BiezacyProjekt = kDefaultProject;  // a folder under FolderProjektow
  std::string OstatnioOtwierane;                 // the last opened task

  // Replaces each folder by its full path, relative ones taken from
  // `programFolder`; FolderProjektow gets a trailing '/'.
  void ResolveFolders(const std::string& programFolder);

  // Reads every setting from the user's settings store. A missing key or
  // value, or a value of a type that does not fit the control, leaves the
  // current value; numbers are brought into the control's limits.
  void LoadFromRegistry();
  // Writes every setting (and the dialog font) in one update of the store.
  void SaveToRegistry() const;
  // At program end: with PrzywrocDomyslne on, deletes the stored settings of
  // the suite (kResetKeys) and saves nothing; otherwise SaveToRegistry.
  void SaveOnExit() const;

  friend bool operator==(const Parametry2DModel&, const Parametry2DModel&) = default;
};

// The process-wide options. The first call creates them as the program's
// start does: defaults, folders resolved against the program's folder, then
// LoadFromRegistry; it also makes the message journal use FolderRoboczy.
Parametry2DModel& Parametry2D();
// Replaces the options by `values` (the options form's OK).
void SetParametry2D(const Parametry2DModel& values);
// Drops the process-wide options (tests); the next Parametry2D() creates them
// again. The journal goes back to its default folder.
void ResetParametry2D();
// Copies the values that kernel routines keep in their own state (the print
// font factor) from Parametry2D(); done by every load and SetParametry2D.
void PublishParametry2D();

// Keys deleted at exit when PrzywrocDomyslne is on.
inline constexpr const char* kResetKeys[] = {
    "\\software\\Orvane\\Framecalc", "\\software\\Orvane\\cellbeam", "\\software\\Orvane\\timbdes",
    "\\software\\Orvane\\wavebeam",  "\\software\\Orvane\\loadshell", "\\software\\Orvane\\FormPodglad",
};

// Page component names, in page order; each is also the page's subkey.
inline constexpr const char* kParametryPages[] = {"Ogolne", "Schemat", "Wyniki", "Wymiarowanie",
                                                  "Kolory", "Rysunek", "Foldery"};

inline constexpr const char* kJezykiWydrukow[] = {"polski", "angielski", "francuski", "niemiecki", "rosyjski"};
inline constexpr const char* kArkuszeRysunku[] = {"A0  1188x820", "A1  820x594", "A2  594x420", "A3  420x297",
                                                  "A4  297x210"};
inline constexpr const char* kJednostkiPrzekroju[] = {"cm", "mm"};

// What kind of control holds a setting; it decides the stored type.
enum class OptionKind {
  FloatEdit,   // 8-byte binary double
  IntEdit,     // 32-bit integer
  CheckBox,    // integer state 0, 1, 2
  ColorBox,    // integer colour
  Edit,        // string
  ComboBox,    // integer item index
  RadioGroup,  // never stored
};

// One control of the form, in page and form order.
struct OptionControl {
  const char* Page;
  const char* Name;
  OptionKind Kind;
  std::variant<double Parametry2DModel::*, std::int32_t Parametry2DModel::*, CheckBoxState Parametry2DModel::*,
               std::string Parametry2DModel::*>
      Field;
  // Edits: the limits checked when the box is left. Lists and radio groups:
  // the item count as MaxValue.
  double MinValue = 0;
  double MaxValue = 0;
  // Number edits: decimals of the text, -1 for the general format.
  int Decimals = -1;
  // False for the settings that are never stored.
  bool Stored = true;
};

std::span<const OptionControl> OptionControls();
const OptionControl* FindOptionControl(std::string_view name);

}  // namespace framecalc::kernel
