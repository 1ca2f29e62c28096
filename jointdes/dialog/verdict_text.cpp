/*
 * Turns a connection's status number into a sentence in the language of the report and puts it
 * into the report text. The language letter comes from the template's file name through
 * TemplateLanguage, and the caller passes it on to FillVerdict, which gets the sentence from
 * VerdictText. Polish comes from the program's resources, the other four languages from a table
 * here. A status outside the verdict range gives the "not checked" sentence, so a report written
 * before any check still says something definite.
 */
#include "jointdes/dialog/verdict_text.h"

#include <array>

#include "designkernel/report_template.h"
#include "designkernel/rtf_text.h"
#include "framecalc/kernel/resource_text.h"

namespace jointdes {

namespace fk = framecalc::kernel;

namespace {

// Both ends belong to the range. A new status beyond 919 needs kLastStatus raised as well as a row
// in the table, or the report will call the connection unchecked.
constexpr std::int32_t kFirstStatus = 870, kLastStatus = 919;

// One row of the table, found by its Status and not by position, so gaps are allowed: 909 has no
// row and falls back to the resource text. Each row needs all four texts, since a missing one
// would be a null pointer from which a std::string can't be built. Some statuses share their
// wording, such as 900 and 912 or 903 and 913, so a corrected phrase may have to be changed twice.
struct Translation {
  std::int32_t Status;
  std::array<const char*, 4> Texts;  // English, French, German, Russian
};

// The dialog's status texts in the other report languages.
constexpr Translation kTranslations[] = {
    {870, {"The connection is adequate.", "L'assemblage est vérifié.", "Der Anschluss ist ausreichend.",
           "Соединение прочно."}},
    {871, {"Wrong bolt layout.", "Mauvaise disposition des boulons.", "Falsche Schraubenanordnung.",
           "Неправильное размещение болтов."}},
    {872, {"No bolts.", "Pas de boulons.", "Keine Schrauben.", "Нет болтов."}},
    {873, {"End plate too thin.", "Platine d'about trop mince.", "Stirnplatte zu dünn.", "Слишком тонкий фланец."}},
    {874, {"Unsuitable bolts.", "Boulons mal choisis.", "Ungeeignete Schrauben.", "Неподходящие болты."}},
    {875, {"Bolts torn off.", "Rupture des boulons.", "Schrauben reißen ab.", "Разрыв болтов."}},
    {876, {"The joint opens.", "Ouverture du joint.", "Die Fuge öffnet sich.", "Раскрытие стыка."}},
    {877, {"The joint slips.", "Glissement du joint.", "Die Fuge gleitet.", "Сдвиг стыка."}},
    {878, {"Bolts sheared.", "Cisaillement des boulons.", "Abscheren der Schrauben.", "Срез болтов."}},
    {879, {"Weld throat too small.", "Gorge de soudure trop faible.", "Schweißnahtdicke zu klein.",
           "Слишком малая толщина шва."}},
    {880, {"Weld throat too large.", "Gorge de soudure trop forte.", "Schweißnahtdicke zu groß.",
           "Слишком большая толщина шва."}},
    {881, {"Weld capacity exceeded.", "Résistance des soudures dépassée.", "Tragfähigkeit der Nähte überschritten.",
           "Превышена несущая способность швов."}},
    {882, {"Stiffener weld throat too small.", "Gorge de soudure du raidisseur trop faible.",
           "Nahtdicke der Steife zu klein.", "Слишком малая толщина шва ребра."}},
    {883, {"Stiffener weld throat too large.", "Gorge de soudure du raidisseur trop forte.",
           "Nahtdicke der Steife zu groß.", "Слишком большая толщина шва ребра."}},
    {884, {"Stiffener weld capacity exceeded.", "Résistance des soudures du raidisseur dépassée.",
           "Tragfähigkeit der Steifennähte überschritten.", "Превышена несущая способность швов ребра."}},
    {885, {"Bolt diameter too large.", "Diamètre des boulons trop grand.", "Schraubendurchmesser zu groß.",
           "Слишком большой диаметр болтов."}},
    {886, {"Bolt bearing exceeded.", "Pression diamétrale dépassée.", "Lochleibung überschritten.",
           "Превышено смятие под болтом."}},
    {887, {"Capacity of the weakened section.", "Résistance de la section affaiblie.",
           "Tragfähigkeit des geschwächten Querschnitts.", "Несущая способность ослабленного сечения."}},
    {888, {"No fillet welds.", "Pas de soudures d'angle.", "Keine Kehlnähte.", "Нет угловых швов."}},
    {889, {"Weld too short.", "Soudure trop courte.", "Naht zu kurz.", "Слишком короткий шов."}},
    {890, {"Weld too long.", "Soudure trop longue.", "Naht zu lang.", "Слишком длинный шов."}},
    {891, {"Wrong bolt edge distance.", "Mauvaise pince des boulons.", "Falscher Randabstand der Schrauben.",
           "Неправильное расстояние болтов до края."}},
    {892, {"Wrong bolt spacing in a row.", "Mauvais entraxe des boulons dans la file.",
           "Falscher Schraubenabstand in der Reihe.", "Неправильный шаг болтов в ряду."}},
    {893, {"Wrong spacing of bolt rows.", "Mauvais entraxe des files de boulons.", "Falscher Abstand der Schraubenreihen.",
           "Неправильное расстояние между рядами болтов."}},
    {894, {"Bolt too close to the section.", "Boulon trop près de la section.", "Schraube zu nah am Querschnitt.",
           "Болт слишком близко к сечению."}},
    {895, {"No welds.", "Pas de soudures.", "Keine Nähte.", "Нет швов."}},
    {896, {"Connection in bending.", "Assemblage fléchi.", "Biegebeanspruchter Anschluss.", "Соединение изгибается."}},
    {897, {"No axial force.", "Pas d'effort normal.", "Keine Normalkraft.", "Нет продольной силы."}},
    {898, {"Wrong base layout.", "Mauvaise conception du pied.", "Falsche Ausbildung des Fußes.",
           "Неправильная конструкция базы."}},
    {899, {"Trapezoid plates too small.", "Goussets trapézoïdaux trop petits.", "Trapezbleche zu klein.",
           "Слишком малые трапециевидные пластины."}},
    {900, {"Concrete bearing exceeded.", "Pression sur le béton dépassée.", "Betonpressung überschritten.",
           "Превышено смятие бетона."}},
    {901, {"Wrong anchorage of the bolts.", "Mauvais ancrage des tiges.", "Falsche Verankerung der Anker.",
           "Неправильная анкеровка болтов."}},
    {902, {"Wrong connection layout.", "Mauvaise conception de l'assemblage.", "Falsche Ausbildung des Anschlusses.",
           "Неправильная конструкция соединения."}},
    {903, {"Base plate too thin.", "Platine d'assise trop mince.", "Fußplatte zu dünn.", "Слишком тонкая опорная плита."}},
    {904, {"Anchor bolts torn off.", "Rupture des tiges d'ancrage.", "Anker reißen ab.", "Разрыв фундаментных болтов."}},
    {905, {"Bending or bending with tension.", "Flexion ou flexion avec traction.", "Biegung oder Biegung mit Zug.",
           "Изгиб или изгиб с растяжением."}},
    {906, {"Connection of the gusset plate to the chords.", "Assemblage du gousset aux membrures.",
           "Anschluss des Knotenblechs an die Gurte.", "Соединение фасонки с поясами."}},
    {907, {"Connection capacity exceeded.", "Résistance de l'assemblage dépassée.", "Tragfähigkeit des Anschlusses überschritten.",
           "Превышена несущая способность соединения."}},
    {908, {"Shear capacity exceeded.", "Résistance à l'effort tranchant dépassée.", "Querkrafttragfähigkeit überschritten.",
           "Превышена несущая способность на поперечную силу."}},
    {910, {"Base dimensions too large.", "Dimensions du pied trop grandes.", "Abmessungen des Fußes zu groß.",
           "Слишком большие размеры базы."}},
    {911, {"Bolt capacity too low.", "Résistance des boulons trop faible.", "Tragfähigkeit der Schrauben zu gering.",
           "Слишком малая несущая способность болтов."}},
    {912, {"Concrete bearing exceeded.", "Pression sur le béton dépassée.", "Betonpressung überschritten.",
           "Превышено смятие бетона."}},
    {913, {"Base plate too thin.", "Platine d'assise trop mince.", "Fußplatte zu dünn.", "Слишком тонкая опорная плита."}},
    {914, {"Wrong anchorage of the bolts.", "Mauvais ancrage des tiges.", "Falsche Verankerung der Anker.",
           "Неправильная анкеровка болтов."}},
    {915, {"Connection in compression.", "Assemblage comprimé.", "Druckbeanspruchter Anschluss.", "Соединение сжато."}},
    {916, {"Connection in tension.", "Assemblage tendu.", "Zugbeanspruchter Anschluss.", "Соединение растянуто."}},
    {917, {"No connected element.", "Pas d'élément assemblé.", "Kein angeschlossenes Bauteil.",
           "Нет присоединяемого элемента."}},
    {918, {"Bolts too far from the section.", "Boulons trop loin de la section.", "Schrauben zu weit vom Querschnitt.",
           "Болты слишком далеко от сечения."}},
    {919, {"No solution.", "Pas de solution.", "Keine Lösung.", "Нет решения."}},
};

// Indexed directly by LanguageIndex, with Polish at 0. The table rows above have no Polish entry,
// so their index is one lower: German is 3 here but 2 there.
constexpr std::array<const char*, 5> kNotChecked{"Połączenie nie zostało sprawdzone.",
                                                 "The connection has not been checked.",
                                                 "L'assemblage n'a pas été vérifié.",
                                                 "Der Anschluss wurde nicht nachgewiesen.", "Соединение не проверено."};

// The numbers are positions in kNotChecked, and less one in Translation::Texts. Any letter not
// listed, 'p' included, means Polish. A further language needs a case here, its letter in
// TemplateLanguage, and a text in kNotChecked and in each table row, with both array sizes raised.
int LanguageIndex(char language) {
  switch (language) {
    case 'e': return 1;
    case 'f': return 2;
    case 'g': return 3;
    case 'r': return 4;
    default: return 0;
  }
}

}  // namespace

// Reads the language from the ending "_x.rtf" of the name. "raport_e.rtf" has the stem "raport_e",
// whose last but one character is '_', so the answer is 'e'. The comparison is case-sensitive:
// "raport_E.rtf" and "raport_e.RTF" both give 'p', as does any name without a known ending.
char TemplateLanguage(std::string_view templateName) {
  constexpr std::string_view kExtension = ".rtf";
  // The name must hold at least two characters before the extension, six in all. Without this, a
  // name such as "x.rtf" would leave a stem of one character, and the index size() - 2 below would
  // wrap around.
  if (templateName.size() < kExtension.size() + 2 || !templateName.ends_with(kExtension)) return 'p';
  const std::string_view stem = templateName.substr(0, templateName.size() - kExtension.size());
  if (stem[stem.size() - 2] != '_') return 'p';
  const char c = stem.back();
  // Unknown letters become 'p' here, so callers get one of just five values.
  return c == 'e' || c == 'f' || c == 'g' || c == 'r' ? c : 'p';
}

// Picks the sentence in steps: range first, then Polish from the resources, then the table. An
// unknown language letter ends in Polish rather than in an error.
std::string VerdictText(std::int32_t status, char language) {
  const int index = LanguageIndex(language);
  // Catches 0 and any other number that isn't a verdict. It has to come before the casts to 16
  // bits below, where 66406 would wrap to 870 and report a good connection.
  if (status < kFirstStatus || status > kLastStatus) return kNotChecked[static_cast<std::size_t>(index)];
  if (index == 0) return fk::ResText(static_cast<std::uint16_t>(status));
  for (const Translation& t : kTranslations) {
    // Index 0 has already returned, so the subtraction gives 0 to 3: 'e' reads Texts[0] and 'r'
    // reads Texts[3].
    if (t.Status == status) return t.Texts[static_cast<std::size_t>(index - 1)];
  }
  // Reached by a status in the range without a row, which is 909 at present. The report then
  // carries the resource text, whatever its own language.
  return fk::ResText(static_cast<std::uint16_t>(status));
}

// Changes the report text in place. The sentence goes through RtfUserText before it is inserted,
// because the target is RTF source, where accented and Cyrillic letters can't simply be pasted in
// as they stand in the table.
void FillVerdict(std::string& text, std::int32_t status, char language) {
  designkernel::ReplaceAllFields(text, "$Werdykt$", designkernel::RtfUserText(VerdictText(status, language)));
}

}  // namespace jointdes
