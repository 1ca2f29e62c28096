# Writes the five check-page document templates st90_?.txt from one
# structure, so that every language holds the same page blocks, sections and
# fields; edit the texts here and run `python3 write_st90.py <this folder>`.
# The build itself only converts the .txt files (steeldes_reports.cmake).
import sys
LANGS = ["p", "e", "f", "g", "r"]
L = 0

def T(pl, en, fr, de, ru):
    return [pl, en, fr, de, ru][L]

# Greek letters as Unicode escapes (the text font draws them; a symbol font
# would vanish in word processors without it). Keyed by the Latin letter
# that stands for each in the formulas below.
GREEK = {"s": 963, "t": 964, "l": 955, "j": 966, "y": 968, "h": 951, "b": 946, "D": 916, "m": 956, "k": 954,
         "w": 969, "a": 945}

def G(ch):
    return "\\u" + str(GREEK[ch]) + "?"

sig, tau, lam, phi, psi, eta, beta, Delta, mu, kap, om, alf = (G(c) for c in "stljyhbDmkwa")
def sub(s): return "{\\sub " + s + "}"
def sup(s): return "{\\super " + s + "}"
lamb = G("l") + "\\u772?"  # λ with a bar over it

def head(label, title_pl, title_en, title_fr, title_de, title_ru, clause):
    return [f"<{label}>", "\\par \\pard\\plain\\sb120\\sa60\\keepn\\f0\\fs22\\b " +
            T(title_pl, title_en, title_fr, title_de, title_ru) + "\\par",
            "\\pard\\plain\\f0\\fs20 " + T("Punkt pręta: x = $xa$ m od początku, $xb$ m od końca. ",
                                           "Point of the member: x = $xa$ m from its start, $xb$ m from its end. ",
                                           "Point de la barre : x = $xa$ m depuis l'origine, $xb$ m depuis l'extrémité. ",
                                           "Stelle des Stabes: x = $xa$ m vom Anfang, $xb$ m vom Ende. ",
                                           "Точка стержня: x = $xa$ м от начала, $xb$ м от конца. ") +
            T("PN-90/B-03200, ", "PN-90/B-03200, clause ", "PN-90/B-03200, article ", "PN-90/B-03200, Abschnitt ",
              "PN-90/B-03200, п. ") + clause + ".\\par"]

def tail(label):
    return [f"<{label}>"]

def pic(field):
    return "\\pard\\qc " + field + "\\par\\pard\\plain\\f0\\fs20"

def page0():
    b = head("0", "PRZEKRÓJ I MATERIAŁ", "SECTION AND MATERIAL", "SECTION ET MATÉRIAU", "QUERSCHNITT UND WERKSTOFF",
             "СЕЧЕНИЕ И МАТЕРИАЛ", "4.2")
    b += [T("Zadanie: $0.01$, pręt nr $0.1$.", "Task: $0.01$, bar $0.1$.", "Tâche : $0.01$, barre n° $0.1$.",
            "Aufgabe: $0.01$, Stab Nr. $0.1$.", "Задача: $0.01$, стержень № $0.1$.") + "\\par",
          T("Przekrój: $0.2$", "Section: $0.2$", "Section : $0.2$", "Querschnitt: $0.2$", "Сечение: $0.2$") + "\\par",
          T("Wymiary: $0.3$", "Dimensions: $0.3$", "Dimensions : $0.3$", "Abmessungen: $0.3$", "Размеры: $0.3$") + "\\par",
          T("Charakterystyka [cm]: $0.4$", "Properties [cm]: $0.4$", "Caractéristiques [cm] : $0.4$",
            "Querschnittswerte [cm]: $0.4$", "Характеристики [см]: $0.4$") + "\\par",
          T("Stal $0.5$: f" + sub("d") + " = $0.6$ MPa dla grubości ścianki t = $0.7$ mm.",
            "Steel $0.5$: f" + sub("d") + " = $0.6$ MPa for the wall thickness t = $0.7$ mm.",
            "Acier $0.5$ : f" + sub("d") + " = $0.6$ MPa pour l'épaisseur de paroi t = $0.7$ mm.",
            "Stahl $0.5$: f" + sub("d") + " = $0.6$ MPa für die Wanddicke t = $0.7$ mm.",
            "Сталь $0.5$: f" + sub("d") + " = $0.6$ МПа при толщине стенки t = $0.7$ мм.") + "\\par",
          T("Klasa przekroju: $2.0$", "Section class: $2.0$", "Classe de la section : $2.0$", "Querschnittsklasse: $2.0$",
            "Класс сечения: $2.0$") +
          "(*Kl12 " + T(" (przekrój zwarty, bez redukcji nośności).", " (compact: no reduction of the resistance).",
                          " (section compacte, sans réduction de la résistance).", " (kompakt, ohne Abminderung der Tragfähigkeit).",
                          " (компактное, без снижения несущей способности).") + "*)\\par",
          "\\pard\\plain\\pvpara\\phmrg\\posxc\\absw4320\\absh2880\\dxfrtext180\\f0\\fs20 $Przek$\\par",
          "\\pard\\plain\\f0\\fs20"]
    return b + tail("0")

def page1():
    b = head("1", "SIŁY WEWNĘTRZNE I NAPRĘŻENIA", "SECTION FORCES AND STRESSES", "EFFORTS ET CONTRAINTES",
             "SCHNITTGRÖSSEN UND SPANNUNGEN", "ВНУТРЕННИЕ УСИЛИЯ И НАПРЯЖЕНИЯ", "4.3")
    b += [T("Grupy obciążeń: $1.10$ (małe litery: współczynnik minimalny).",
            "Load groups: $1.10$ (lower case: minimum factor).", "Groupes de charges : $1.10$ (minuscules : coefficient minimal).",
            "Lastgruppen: $1.10$ (Kleinbuchstaben: kleinster Beiwert).", "Группы нагрузок: $1.10$ (строчные: минимальный коэффициент).") + "\\par",
          "(*Mx M" + sub("x") + " = $1.1.1$ kNm, V" + sub("y") + " = $1.2.1$ kN\\par *)",
          "(*My M" + sub("y") + " = $1.1.2$ kNm, V" + sub("x") + " = $1.2.2$ kN\\par *)",
          "N = $1.3$ kN\\par",
          T("Naprężenia skrajne: ", "Extreme stresses: ", "Contraintes extrêmes : ", "Randspannungen: ", "Крайние напряжения: ") +
          sig + sub("t") + " = $1.4$ MPa, " + sig + sub("c") + " = $1.5$ MPa\\par",
          "(*Prostpad " + T("Obciążenie prostopadłe do płaszczyzny układu: ", "Loading out of the frame's plane: ",
                            "Charge perpendiculaire au plan de l'ossature : ", "Belastung senkrecht zur Rahmenebene: ",
                            "Нагрузка из плоскости рамы: ") +
          "M" + sub("A") + " = $1.11$ kNm, M" + sub("B") + " = $1.12$ kNm, q = $1.13$ kN/m, " +
          T("współczynnik", "factor", "coefficient", "Beiwert", "коэффициент") + " $1.14$.\\par *)"]
    return b + tail("1")

def page2(label, full):
    b = head(label, "STATECZNOŚĆ MIEJSCOWA", "LOCAL STABILITY", "STABILITÉ LOCALE", "ÖRTLICHE STABILITÄT",
             "МЕСТНАЯ УСТОЙЧИВОСТЬ", "4.2.2")
    b += [T("Klasa przekroju $2.0$; rozstaw żeber a = $2.1$ mm.", "Section class $2.0$; stiffener spacing a = $2.1$ mm.",
            "Classe de la section $2.0$ ; espacement des raidisseurs a = $2.1$ mm.", "Querschnittsklasse $2.0$; Steifenabstand a = $2.1$ mm.",
            "Класс сечения $2.0$; шаг рёбер a = $2.1$ мм.") + "\\par",
          "(*b1 " + T("Szerokość współpracująca pasa b1 = $2.2$ mm.", "Effective flange width b1 = $2.2$ mm.",
                       "Largeur participante de la semelle b1 = $2.2$ mm.", "Mittragende Gurtbreite b1 = $2.2$ mm.",
                       "Расчётная ширина полки b1 = $2.2$ мм.") + "\\par *)",
          "(*RuraNaprez " + T("Rura spawana z naprężeniami spawalniczymi.", "Welded tube with welding stresses.",
                               "Tube soudé avec contraintes de soudage.", "Geschweißtes Rohr mit Schweißeigenspannungen.",
                               "Сварная труба с остаточными сварочными напряжениями.") + "\\par *)",
          "(*RuraNaGoraco " + T("Rura walcowana na gorąco.", "Hot-rolled tube.", "Tube laminé à chaud.", "Warmgewalztes Rohr.",
                                  "Горячекатаная труба.") + "\\par *)",
          T("Warunek (9): ", "Condition (9): ", "Condition (9) : ", "Bedingung (9): ", "Условие (9): ") + "$W9$\\par"]
    if full:
        b += ["(*NK " + T("Stan nadkrytyczny: ", "Post-critical state: ", "État post-critique : ", "Überkritischer Zustand: ",
                           "Закритическое состояние: ") + phi + sub("p") + " = $2.3.1$, $2.3.2$, $2.3.3$\\par *)",
              "(*N " + T("Ściskanie: ", "Compression: ", "Compression : ", "Druck: ", "Сжатие: ") +
              "A" + sub("e") + " = $2.1.3$ cm" + sup("2") + ", A = $2.2.3$ cm" + sup("2") + ", " + psi + sub("o") +
              " = $2.4.3$, N = $1.3$ kN\\par *)",
              "(*Mx W" + sub("ec,x") + " = $2.1.1$ cm" + sup("3") + ", W" + sub("x") + " = $2.2.1$ cm" + sup("3") + ", " +
              psi + sub("x") + " = $2.4.1$, e" + sub("y") + " = $2.10.1$ m, " + Delta + "M" + sub("x") + " = $2.11.1$ kNm\\par *)",
              "(*My W" + sub("ec,y") + " = $2.1.2$ cm" + sup("3") + ", W" + sub("y") + " = $2.2.2$ cm" + sup("3") + ", " +
              psi + sub("y") + " = $2.4.2$, e" + sub("x") + " = $2.10.2$ m, " + Delta + "M" + sub("y") + " = $2.11.2$ kNm\\par *)"]
    return b + tail(label)

def page3(label, holes):
    b = head(label, "NOŚNOŚĆ PRZEKROJU, OSŁABIENIA OTWORAMI" if holes else "NOŚNOŚĆ PRZEKROJU",
             "SECTION RESISTANCE, WEAKENING BY HOLES" if holes else "SECTION RESISTANCE",
             "RÉSISTANCE DE LA SECTION, AFFAIBLISSEMENT PAR TROUS" if holes else "RÉSISTANCE DE LA SECTION",
             "QUERSCHNITTSTRAGFÄHIGKEIT, LOCHSCHWÄCHUNG" if holes else "QUERSCHNITTSTRAGFÄHIGKEIT",
             "ПРОЧНОСТЬ СЕЧЕНИЯ, ОСЛАБЛЕНИЕ ОТВЕРСТИЯМИ" if holes else "ПРОЧНОСТЬ СЕЧЕНИЯ", "4.5")
    b += ["N = $1.3$ kN(*Mx , M" + sub("x") + " = $1.1.1$ kNm, V" + sub("y") + " = $1.2.1$ kN*)(*My , M" + sub("y") +
          " = $1.1.2$ kNm, V" + sub("x") + " = $1.2.2$ kN*)\\par",
          T("Naprężenia skrajne: ", "Extreme stresses: ", "Contraintes extrêmes : ", "Randspannungen: ", "Крайние напряжения: ") +
          "$1.4$ MPa, $1.5$ MPa; " + sig + sub("N") + " = $3.5$ MPa, " + sig + sub("M") + " = $3.6$ MPa\\par",
          T("Pole otworów $3.1$ cm" + sup("2") + ", ", "Hole area $3.1$ cm" + sup("2") + ", ", "Aire des trous $3.1$ cm" + sup("2") + ", ",
            "Lochfläche $3.1$ cm" + sup("2") + ", ", "Площадь отверстий $3.1$ см" + sup("2") + ", ") +
          psi + sub("oc") + " = $3.7$, " + psi + sub("ot") + " = $3.8$\\par" if holes else "",
          "(*SciskOPow " + T("Otwory powiększone w elemencie ściskanym.", "Oversized holes in a compressed member.",
                              "Trous agrandis dans un élément comprimé.", "Vergrößerte Löcher im Druckstab.",
                              "Увеличенные отверстия в сжатом элементе.") + "\\par *)" if holes else "",
          T("Warunek (5.1): ", "Condition (5.1): ", "Condition (5.1) : ", "Bedingung (5.1): ", "Условие (5.1): ") +
          "(*Scisk $W5.1c$*|*$W5.1t$*) MPa\\par",
          "(*Vy A" + sub("v,y") + " = $3.10$ cm" + sup("2") + ", " + psi + sub("v,y") + " = $3.12$, " + tau + sub("y") +
          " = $3.11$ MPa: $W5.2y$ MPa\\par *)",
          "(*Vx A" + sub("v,x") + " = $3.13$ cm" + sup("2") + ", " + psi + sub("v,x") + " = $3.15$, " + tau + sub("x") +
          " = $3.14$ MPa: $W5.2x$ MPa\\par *)",
          "(*VxVy " + T("Ścinanie w obu kierunkach.", "Shear in both directions.", "Cisaillement dans les deux directions.",
                         "Querkraft in beiden Richtungen.", "Сдвиг в обоих направлениях.") + "\\par *)",
          T("Naprężenia zredukowane:", "Reduced stress:", "Contrainte équivalente :", "Vergleichsspannung:",
            "Приведённые напряжения:") + "\\par",
          pic("$W5.3$")]
    return b + tail(label)

def page4(label, ecc):
    # The page checks |N| against NRt whether the member is tensioned or compressed.
    b = head(label, "NOŚNOŚĆ PRZEKROJU NA SIŁĘ OSIOWĄ", "AXIAL RESISTANCE OF THE SECTION",
             "RÉSISTANCE DE LA SECTION À L'EFFORT NORMAL", "QUERSCHNITTSTRAGFÄHIGKEIT BEI NORMALKRAFT",
             "НЕСУЩАЯ СПОСОБНОСТЬ СЕЧЕНИЯ ПРИ ОСЕВОЙ СИЛЕ", "4.6.1")
    b += ["A = $4.1$ cm" + sup("2") + ", f" + sub("d") + " = $0.6$ MPa, N = $1.3$ kN\\par",
          "(*Oslab " + T("Pole otworów $4.2$ cm" + sup("2") + ", pole netto A" + sub(psi) + " = $4.3$ cm" + sup("2") + ".",
                          "Hole area $4.2$ cm" + sup("2") + ", net area A" + sub(psi) + " = $4.3$ cm" + sup("2") + ".",
                          "Aire des trous $4.2$ cm" + sup("2") + ", aire nette A" + sub(psi) + " = $4.3$ cm" + sup("2") + ".",
                          "Lochfläche $4.2$ cm" + sup("2") + ", Nettofläche A" + sub(psi) + " = $4.3$ cm" + sup("2") + ".",
                          "Площадь отверстий $4.2$ см" + sup("2") + ", нетто A" + sub(psi) + " = $4.3$ см" + sup("2") + ".") + "\\par *)",
          "(*1 " + T("Kątownik połączony jedną śrubą: A" + sub("o1") + " = $4.4$ cm" + sup("2") + ".",
                     "Angle connected by one bolt: A" + sub("o1") + " = $4.4$ cm" + sup("2") + ".",
                     "Cornière assemblée par un seul boulon : A" + sub("o1") + " = $4.4$ cm" + sup("2") + ".",
                     "Winkel mit einer Schraube angeschlossen: A" + sub("o1") + " = $4.4$ cm" + sup("2") + ".",
                     "Уголок, прикреплённый одним болтом: A" + sub("o1") + " = $4.4$ см" + sup("2") + ".") + "\\par *)",
          "N" + sub("Rt") + " = $4.5$ kN; " + T("warunek (31), (32): ", "condition (31), (32): ",
                                                 "condition (31), (32) : ", "Bedingung (31), (32): ",
                                                 "условие (31), (32): ") + "$W31$ kN\\par"]
    if ecc:
        b += [T("Połączenie mimośrodowe.", "Eccentric connection.", "Assemblage excentré.", "Ausmittiger Anschluss.",
                "Внецентренное присоединение.") + "\\par"]
    return b + tail(label)

def page5():
    b = head("5", "DŁUGOŚCI WYBOCZENIOWE", "BUCKLING LENGTHS", "LONGUEURS DE FLAMBEMENT", "KNICKLÄNGEN",
             "РАСЧЁТНЫЕ ДЛИНЫ", "4.4.4, Z1")
    b += ["(*Zad " + T("Długości podane przez użytkownika.", "Lengths given by the user.", "Longueurs données par l'utilisateur.",
                       "Längen vom Benutzer vorgegeben.", "Длины заданы пользователем.") + "\\par *)",
          "(*Mech " + T("Długości z analizy stateczności układu.", "Lengths from the stability analysis of the frame.",
                        "Longueurs issues de l'analyse de stabilité de l'ossature.", "Längen aus der Stabilitätsanalyse des Rahmens.",
                        "Длины из расчёта устойчивости рамы.") + "\\par *)",
          "(*PN " + T("Długości wg załącznika 1 normy.", "Lengths by annex 1 of the code.", "Longueurs selon l'annexe 1 de la norme.",
                      "Längen nach Anhang 1 der Norm.", "Длины по приложению 1 норм.") + "\\par *)",
          T("W płaszczyźnie układu: ", "In the frame's plane: ", "Dans le plan de l'ossature : ", "In der Rahmenebene: ",
            "В плоскости рамы: ") + kap + sub("a") + " = $5.1$, " + kap + sub("b") + " = $5.2$, " + kap + sub("v") +
          " = $5.3$, " + mu + " = $5.4$, l = $5.5$ m, l" + sub("w") + " = $5.6$ m\\par",
          "(*nPNx " + T("Węzły częściowo przesuwne.", "Partly sway joints.", "Nœuds partiellement déplaçables.",
                        "Teilweise verschiebliche Knoten.", "Частично смещаемые узлы.") + "\\par *)",
          "(*PrzesX " + T("Węzły przesuwne.", "Sway joints.", "Nœuds déplaçables.", "Verschiebliche Knoten.",
                          "Смещаемые узлы.") + "\\par *)",
          "(*NPrzesX " + T("Węzły nieprzesuwne.", "Non-sway joints.", "Nœuds fixes.", "Unverschiebliche Knoten.",
                           "Несмещаемые узлы.") + "\\par *)",
          T("Z płaszczyzny układu: ", "Out of the frame's plane: ", "Hors du plan de l'ossature : ", "Aus der Rahmenebene: ",
            "Из плоскости рамы: ") + kap + sub("a") + " = $5.11$, " + kap + sub("b") + " = $5.12$, " + kap + sub("v") +
          " = $5.13$, " + mu + " = $5.14$, l = $5.15$ m, l" + sub("w") + " = $5.16$ m\\par",
          "(*nPNy " + T("Węzły częściowo przesuwne.", "Partly sway joints.", "Nœuds partiellement déplaçables.",
                        "Teilweise verschiebliche Knoten.", "Частично смещаемые узлы.") + "\\par *)",
          "(*PrzesY " + T("Węzły przesuwne.", "Sway joints.", "Nœuds déplaçables.", "Verschiebliche Knoten.",
                          "Смещаемые узлы.") + "\\par *)",
          "(*NPrzesY " + T("Węzły nieprzesuwne.", "Non-sway joints.", "Nœuds fixes.", "Unverschiebliche Knoten.",
                           "Несмещаемые узлы.") + "\\par *)",
          T("Skręcanie: ", "Torsion: ", "Torsion : ", "Drillung: ", "Кручение: ") + mu + sub(om) + " = $5.20$, l" + sub(om) +
          " = $5.21$ m, " + mu + sub(om) + "l" + sub(om) + " = $5.22$ m\\par",
          T("Siły krytyczne (Z1-4):", "Critical forces (Z1-4):", "Efforts critiques (Z1-4) :", "Kritische Kräfte (Z1-4):",
            "Критические силы (Z1-4):") + "\\par",
          pic("$WZ1-4x$"), pic("$WZ1-4y$"),
          "(*Skret " + T("Wyboczenie skrętne (Z1-5):", "Torsional buckling (Z1-5):", "Flambement par torsion (Z1-5) :",
                          "Drillknicken (Z1-5):", "Крутильная потеря устойчивости (Z1-5):") + "\\par " + pic("$WZ1-5$") + "*)",
          "(*MonosymX " + T("Wyboczenie giętno-skrętne (Z1-6):", "Flexural-torsional buckling (Z1-6):",
                             "Flambement par flexion-torsion (Z1-6) :", "Biegedrillknicken (Z1-6):",
                             "Изгибно-крутильная потеря устойчивости (Z1-6):") + "\\par " + pic("$WZ1-6x$") + "*)",
          "(*MonosymY " + T("Wyboczenie giętno-skrętne (Z1-6):", "Flexural-torsional buckling (Z1-6):",
                             "Flambement par flexion-torsion (Z1-6) :", "Biegedrillknicken (Z1-6):",
                             "Изгибно-крутильная потеря устойчивости (Z1-6):") + "\\par " + pic("$WZ1-6y$") + "*)",
          "(*Niesym " + T("Przekrój niesymetryczny: N" + sub("cr,yz") + " = $6.0$ kN.",
                           "Unsymmetrical section: N" + sub("cr,yz") + " = $6.0$ kN.",
                           "Section dissymétrique : N" + sub("cr,yz") + " = $6.0$ kN.",
                           "Unsymmetrischer Querschnitt: N" + sub("cr,yz") + " = $6.0$ kN.",
                           "Несимметричное сечение: N" + sub("cr,yz") + " = $6.0$ кН.") + "\\par *)"]
    return b + tail("5")

def page6(label):
    b = head(label, "ŚCISKANIE OSIOWE", "AXIAL COMPRESSION", "COMPRESSION AXIALE", "MITTIGER DRUCK", "ЦЕНТРАЛЬНОЕ СЖАТИЕ",
             "4.4, (39)")
    b += ["A = $6.2$ cm" + sup("2") + ", f" + sub("d") + " = $0.6$ MPa, " + psi + " = $6.1$, N" + sub("Rc") + " = $6.3$ kN\\par",
          "(*Kl4 " + T("Przekrój klasy 3 lub 4: nośność z uwzględnieniem " + psi + ".",
                       "Class 3 or 4 section: resistance with " + psi + ".", "Section de classe 3 ou 4 : résistance avec " + psi + ".",
                       "Querschnitt der Klasse 3 oder 4: Tragfähigkeit mit " + psi + ".",
                       "Сечение класса 3 или 4: несущая способность с " + psi + ".") + "\\par *)",
          "(*Wyzarz " + T("Element wyżarzony.", "Annealed member.", "Élément recuit.", "Spannungsarm geglühter Stab.",
                          "Отожжённый элемент.") + "\\par *)",
          lam + sub("p") + " = $2.9$; " + pic("$W38$"),
          "(*X l" + sub("w,x") + " = $2.11.1$ mm, i" + sub("x") + " = $2.12.1$ mm, " + lam + sub("x") + " = $2.13.1$, " +
          lamb + sub("x") + " = $6.7.1$, " + T("krzywa", "curve", "courbe", "Kurve", "кривая") + " $kx$, " + phi + sub("x") +
          " = $6.4.1$\\par " + pic("$W34x$") + "*)",
          "(*Y l" + sub("w,y") + " = $2.11.2$ mm, i" + sub("y") + " = $2.12.2$ mm, " + lam + sub("y") + " = $2.13.2$, " +
          lamb + sub("y") + " = $6.7.2$, " + T("krzywa", "curve", "courbe", "Kurve", "кривая") + " $ky$, " + phi + sub("y") +
          " = $6.4.2$\\par " + pic("$W34y$") + "*)",
          "(*Skret " + pic("$W34z$") + " " + phi + sub("z") + " = $6.4.3$\\par *)",
          "(*MonosymX " + pic("$W34yz$") + " " + phi + sub("yz") + " = $6.4.4$\\par *)",
          "(*MonosymY " + phi + sub("yz") + " = $6.4.4$\\par *)",
          phi + " = $6.5$; " + T("warunek (39):", "condition (39):", "condition (39) :", "Bedingung (39):", "условие (39):") + "\\par",
          pic("$W39$")]
    return b + tail(label)

def ltb_unchecked():
    return ("(*ZwNieSpr {\\cf1\\b " +
            T("Zwichrzenia nie sprawdzono: nie wybrano wiersza tablicy Z1-2, przyjęto ",
              "Lateral torsional buckling not checked: no row of Table Z1-2 chosen, assumed ",
              "Déversement non vérifié : aucune ligne du tableau Z1-2 choisie, admis ",
              "Biegedrillknicken nicht nachgewiesen: keine Zeile der Tabelle Z1-2 gewählt, angenommen ",
              "Потеря устойчивости плоской формы изгиба не проверена: строка таблицы Z1-2 не выбрана, принято ") +
            phi + sub("L") + " = 1.}\\par *)")

def page7():
    b = head("7", "ZWICHRZENIE", "LATERAL TORSIONAL BUCKLING", "DÉVERSEMENT", "BIEGEDRILLKNICKEN",
             "ПОТЕРЯ УСТОЙЧИВОСТИ ПЛОСКОЙ ФОРМЫ ИЗГИБА", "4.5.2, Z1-9")
    b += [T("Rozstaw stężeń l" + sub("1") + " = $7.1$ mm, punkt przyłożenia obciążenia a" + sub("o") + " = $7.2$ cm.",
            "Bracing spacing l" + sub("1") + " = $7.1$ mm, load point a" + sub("o") + " = $7.2$ cm.",
            "Espacement des entretoises l" + sub("1") + " = $7.1$ mm, point d'application a" + sub("o") + " = $7.2$ cm.",
            "Abstand der Verbände l" + sub("1") + " = $7.1$ mm, Lastangriff a" + sub("o") + " = $7.2$ cm.",
            "Шаг связей l" + sub("1") + " = $7.1$ мм, точка приложения a" + sub("o") + " = $7.2$ см.") + "\\par",
          ltb_unchecked(),
          "(*Iwalc " + T("Dwuteownik walcowany: warunek (40):", "Rolled I-section: condition (40):",
                          "Profilé I laminé : condition (40) :", "Gewalzter I-Träger: Bedingung (40):",
                          "Прокатный двутавр: условие (40):") + "\\par " + pic("$W40$") + "*)",
          "(*Rura " + T("Rura: warunek (41):", "Tube: condition (41):", "Tube : condition (41) :", "Rohr: Bedingung (41):",
                         "Труба: условие (41):") + "\\par " + pic("$W41$") + "*)",
          "(*NZabezp " + T("Element nie jest zabezpieczony przed zwichrzeniem.", "The member is not secured against lateral buckling.",
                           "L'élément n'est pas protégé contre le déversement.", "Der Stab ist nicht gegen Kippen gesichert.",
                           "Элемент не раскреплён от потери устойчивости.") + "\\par *)",
          "(*NZabezp0 A" + sub("1") + " = $7.11$, A" + sub("2") + " = $7.12$, B = $7.13$, b" + sub("y") + " = $7.14$, a" +
          sub("s") + " = $7.3$, A" + sub("o") + " = $7.15$\\par *)",
          "(*Mcr " + T("Moment krytyczny (Z1-9) [kNm]:", "Critical moment (Z1-9) [kNm]:", "Moment critique (Z1-9) [kNm] :",
                       "Kritisches Moment (Z1-9) [kNm]:", "Критический момент (Z1-9) [kNm]:") + "(*CeowWalc  N" + sub("y") +
          " = $Ny_U$ kN, N" + sub("z") + " = $Nz_U$ kN*)\\par " + pic("$WZ1-9$") + "*)",
          pic("$W50$"),
          lamb + sub("L") + " = $LambL1$; 1,25 " + lamb + sub("L") + " = $LambL$\\par"]
    return b + tail("7")

def page8(label):
    b = head(label, "ZGINANIE", "BENDING", "FLEXION", "BIEGUNG", "ИЗГИБ", "4.5, (54)")
    b += ["f" + sub("d") + " = $0.6$ MPa, " + phi + sub("L") + " = $7.11$, " + lamb + sub("L") + " = $7.10$\\par",
          ltb_unchecked(),
          "(*Mx " + alf + sub("px") + " = $7.1.1$, W" + sub("x") + " = $7.4.1$ cm" + sup("3") + ", M = $7.5.1$ kNm, M" +
          sub("R,x") + " = $7.6.1$ kNm\\par *)",
          "(*Wx " + T("Przekrój efektywny: ", "Effective section: ", "Section efficace : ", "Wirksamer Querschnitt: ",
                      "Эффективное сечение: ") + "W" + sub("e,x") + " = $7.3.1$ cm" + sup("3") + ", " + psi + sub("x") +
          " = $7.2.1$\\par *)",
          "(*My " + alf + sub("py") + " = $7.1.2$, W" + sub("y") + " = $7.4.2$ cm" + sup("3") + ", M = $7.5.2$ kNm, M" +
          sub("R,y") + " = $7.6.2$ kNm\\par *)",
          "(*Wy " + T("Przekrój efektywny: ", "Effective section: ", "Section efficace : ", "Wirksamer Querschnitt: ",
                      "Эффективное сечение: ") + "W" + sub("e,y") + " = $7.3.2$ cm" + sup("3") + ", " + psi + sub("y") +
          " = $7.2.2$\\par *)",
          "(*MxMy " + T("Zginanie dwukierunkowe.", "Biaxial bending.", "Flexion déviée.", "Zweiachsige Biegung.",
                         "Косой изгиб.") + "\\par *)",
          "(*Scisk " + T("Siła osiowa ściskająca.", "Compressive axial force.", "Effort normal de compression.",
                          "Druckkraft.", "Сжимающая продольная сила.") + "\\par *)",
          "(*Rozciag " + T("Siła osiowa rozciągająca.", "Tensile axial force.", "Effort normal de traction.", "Zugkraft.",
                            "Растягивающая продольная сила.") + "\\par *)",
          "(*SpawZmech " + T("Spoiny wykonane automatycznie.", "Welds made by machine.", "Soudures automatiques.",
                              "Maschinell geschweißt.", "Автоматическая сварка.") + "\\par *)",
          "(*CeowX " + T("Ceownik zginany ze ścinaniem poza środkiem ścinania:", "Channel bent with shear off its shear centre:",
                          "Profilé U fléchi avec cisaillement hors du centre de cisaillement :",
                          "U-Profil, Querkraft außerhalb des Schubmittelpunkts:",
                          "Швеллер, сдвиг вне центра изгиба:") + "\\par " + pic("$W44$") + "*)",
          T("Warunek (54):", "Condition (54):", "Condition (54) :", "Bedingung (54):", "Условие (54):") + "\\par",
          pic("$W54$")]
    return b + tail(label)

def page9(label):
    b = head(label, "ŚCISKANIE ZE ZGINANIEM", "COMPRESSION WITH BENDING", "FLEXION COMPOSÉE", "DRUCK MIT BIEGUNG",
             "СЖАТИЕ С ИЗГИБОМ", "4.6.3, (58)")
    b += ["(*L1 l" + sub("1") + " = $8.1$ mm, " + lamb + sub("L") + " = $8.2$, " + phi + sub("L") + " = $8.3$\\par *)"]
    b += [ltb_unchecked()]
    if "x" in label:
        b += ["M" + sub("x,max") + " = $8.1.1$ kNm, " + beta + sub("x") + " = $8.2.1$, " + Delta + sub("x") + " = $8.3.1$\\par",
              pic("$W57x$")]
    if "y" in label:
        b += ["M" + sub("y,max") + " = $8.1.2$ kNm, " + beta + sub("y") + " = $8.2.2$, " + Delta + sub("y") + " = $8.3.2$\\par",
              pic("$W57y$")]
    # Both buckling planes hold the moments' terms, so both conditions stand
    # whichever axis is bent: the larger of them governs.
    b += [T("Warunek (58) z wyboczeniem względem osi x:", "Condition (58) with buckling about x:",
            "Condition (58) avec flambement autour de x :", "Bedingung (58) mit Knicken um x:",
            "Условие (58) с потерей устойчивости относительно оси x:") + "\\par", pic("$W58x$"),
          T("Warunek (58) z wyboczeniem względem osi y:", "Condition (58) with buckling about y:",
            "Condition (58) avec flambement autour de y :", "Bedingung (58) mit Knicken um y:",
            "Условие (58) с потерей устойчивости относительно оси y:") + "\\par", pic("$W58y$")]
    return b + tail(label)

def page10(label):
    b = head(label, "ŚCINANIE", "SHEAR", "CISAILLEMENT", "QUERKRAFT", "СДВИГ", "4.2.3, 4.5.4")
    b += ["f" + sub("d") + " = $0.6$ MPa\\par",
          "(*Kl4 " + T("Przekrój klasy 4: nośność z uwzględnieniem niestateczności ścianek.",
                       "Class 4 section: resistance with wall buckling.", "Section de classe 4 : résistance avec voilement des parois.",
                       "Querschnitt der Klasse 4: Tragfähigkeit mit Beulen der Wände.",
                       "Сечение класса 4: с учётом местной потери устойчивости.") + "\\par *)",
          "(*Ik12 " + T("Dwuteownik bisymetryczny klasy 1 lub 2.", "Doubly symmetric I-section of class 1 or 2.",
                        "Profilé I bisymétrique de classe 1 ou 2.", "Doppeltsymmetrischer I-Querschnitt der Klasse 1 oder 2.",
                        "Двутавр с двумя осями симметрии класса 1 или 2.") + "\\par *)"]
    if "x" in label:
        b += [phi + sub("pv,x") + " = $9.1.1$, A" + sub("v,x") + " = $9.2.1$ cm" + sup("2") + ", V" + sub("R,x") +
              " = $9.4.1$ kN, V" + sub("o,x") + " = $9.5.1$ kN; V" + sub("x") + " = $WarX$ kN\\par"]
    if "y" in label:
        b += [phi + sub("pv,y") + " = $9.1.2$, A" + sub("v,y") + " = $9.2.2$ cm" + sup("2") + ", V" + sub("R,y") +
              " = $9.4.2$ kN, V" + sub("o,y") + " = $9.5.2$ kN; V" + sub("y") + " = $WarY$ kN\\par"]
    return b + tail(label)

def page11(label):
    b = head(label, "ZGINANIE ZE ŚCINANIEM", "BENDING WITH SHEAR", "FLEXION AVEC CISAILLEMENT", "BIEGUNG MIT QUERKRAFT",
             "ИЗГИБ СО СДВИГОМ", "4.6.2, (55)")
    b += ["(*Scisk " + T("Siła osiowa ściskająca.", "Compressive axial force.", "Effort normal de compression.", "Druckkraft.",
                         "Сжимающая продольная сила.") + "\\par *)",
          "(*Rozciag " + T("Siła osiowa rozciągająca.", "Tensile axial force.", "Effort normal de traction.", "Zugkraft.",
                           "Растягивающая продольная сила.") + "\\par *)"]
    if "x" in label:
        b += ["M" + sub("R,x") + " = $10.1.1$ kNm; V" + sub("y") + " = $1y$ kN\\par",
              "(*Vox " + (pic("$W46xi$") if "i" in label else pic("$W46x$")) + "*)"]
    if "y" in label:
        b += ["M" + sub("R,y") + " = $10.1.2$ kNm; V" + sub("x") + " = $1x$ kN\\par",
              "(*Voy " + pic("$W46y$") + "*)"]
    b += [T("Warunek (55):", "Condition (55):", "Condition (55) :", "Bedingung (55):", "Условие (55):") + "\\par", pic("$W55$"),
          T("Ścinanie z siłą osiową:", "Shear with axial force:", "Cisaillement avec effort normal :", "Querkraft mit Normalkraft:",
            "Сдвиг с продольной силой:") + "\\par"]
    if "x" in label:
        b += [pic("$W56y$")]
    if "y" in label:
        b += [pic("$W56x$")]
    return b + tail(label)

def page12():
    b = head("12", "ŚRODNIK POD OBCIĄŻENIEM SKUPIONYM", "WEB UNDER A CONCENTRATED FORCE", "ÂME SOUS CHARGE CONCENTRÉE",
             "STEG UNTER EINZELLAST", "СТЕНКА ПОД СОСРЕДОТОЧЕННОЙ НАГРУЗКОЙ", "4.2.4, (98)")
    b += ["c = $c$ mm, c" + sub("o") + " = $c0$ mm, t" + sub("w") + " = $tw$ mm, t" + sub("f") + " = $tf$ mm, f" + sub("d") +
          " = $fd$ MPa\\par",
          "(*Walc " + T("Kształtownik walcowany: c" + sub("o") + " = 5 t" + sub("f") + " + c.",
                        "Rolled section: c" + sub("o") + " = 5 t" + sub("f") + " + c.",
                        "Profilé laminé : c" + sub("o") + " = 5 t" + sub("f") + " + c.",
                        "Walzprofil: c" + sub("o") + " = 5 t" + sub("f") + " + c.",
                        "Прокатный профиль: c" + sub("o") + " = 5 t" + sub("f") + " + c.") + "\\par *)",
          "(*Spaw " + T("Przekrój spawany: c" + sub("o") + " = 2 t" + sub("f") + " + c; smukłość środnika:",
                        "Welded section: c" + sub("o") + " = 2 t" + sub("f") + " + c; web slenderness:",
                        "Section soudée : c" + sub("o") + " = 2 t" + sub("f") + " + c ; élancement de l'âme :",
                        "Geschweißter Querschnitt: c" + sub("o") + " = 2 t" + sub("f") + " + c; Stegschlankheit:",
                        "Сварное сечение: c" + sub("o") + " = 2 t" + sub("f") + " + c; гибкость стенки:") +
          "\\par " + pic("$W19$") + " k = $kc$, c" + sub("o") + "/t" + sub("w") + " = $kc0$\\par *)",
          "(*SpawZebra " + T("Żebra w rozstawie a" + sub("1") + " = $a1$ mm.", "Stiffeners at a" + sub("1") + " = $a1$ mm.",
                             "Raidisseurs espacés de a" + sub("1") + " = $a1$ mm.", "Steifen im Abstand a" + sub("1") + " = $a1$ mm.",
                             "Рёбра с шагом a" + sub("1") + " = $a1$ мм.") + "\\par *)",
          "(*SpawA1 " + pic("$W20$") + "*)",
          "(*Spaw^A1 " + pic("$W20$") + "*)",
          "(*SpawRuch " + T("Środnik dostatecznie krępy.", "The web is stocky enough.", "L'âme est suffisamment trapue.",
                            "Der Steg ist gedrungen genug.", "Стенка достаточно жёсткая.") + "\\par *)",
          "(*SpawNieRuch " + T("Środnik zbyt smukły.", "The web is too slender.", "L'âme est trop élancée.",
                               "Der Steg ist zu schlank.", "Стенка слишком гибкая.") + "\\par *)",
          "(*Redu " + T("Redukcja nośności: ", "Reduction of the resistance: ", "Réduction de la résistance : ",
                        "Abminderung der Tragfähigkeit: ", "Снижение несущей способности: ") + sig + sub("c") +
          " = $sigC$ MPa, " + eta + " = $eta$\\par *)",
          "P" + sub("R,c") + " = $Pr$ kN; P = $War$ kN\\par"]
    return b + tail("12")

def page13():
    b = head("13", "ŚRODNIK W ZŁOŻONYM STANIE NAPRĘŻENIA", "WEB IN A COMPLEX STRESS STATE", "ÂME SOUS CONTRAINTES COMBINÉES",
             "STEG IM ZUSAMMENGESETZTEN SPANNUNGSZUSTAND", "СТЕНКА В СЛОЖНОМ НАПРЯЖЁННОМ СОСТОЯНИИ", "4.2.5, (24)")
    b += ["(*Zebra " + T("Środnik użebrowany.", "Stiffened web.", "Âme raidie.", "Ausgesteifter Steg.", "Стенка с рёбрами.") + "\\par *)",
          "N = $12.1.1$ kN, N" + sub("R") + " = $12.1.2$ kN\\par",
          "M = $12.2.1$ kNm, M" + sub("R") + " = $12.2.2$ kNm\\par",
          "V = $12.3.1$ kN, V" + sub("R") + " = $12.3.2$ kN\\par",
          "P = $12.4.1$ kN, P" + sub("R") + " = $12.4.2$ kN, " + phi + sub("p") + " = $12.5$\\par",
          pic("$War24$")]
    return b + tail("13")

def page14():
    b = head("14", "STAN GRANICZNY UŻYTKOWANIA", "SERVICEABILITY LIMIT STATE", "ÉTAT LIMITE DE SERVICE",
             "GRENZZUSTAND DER GEBRAUCHSTAUGLICHKEIT", "ПРЕДЕЛЬНОЕ СОСТОЯНИЕ ПО ДЕФОРМАЦИЯМ", "3.3, tabl. 4")
    b += ["(*OdCiec " + T("Ugięcia mierzone od cięciwy.", "Deflections measured from the chord.", "Flèches mesurées depuis la corde.",
                          "Durchbiegungen von der Sehne gemessen.", "Прогибы от хорды.") + "\\par *)",
          "(*UgY a" + sub("y") + " = $14.1.1$ mm, L/$14.2.1$, L = $14.3.1$ mm, a" + sub("gr") + " = $14.4.1$ mm: $WarSGUy$ mm\\par *)",
          "(*UgX a" + sub("x") + " = $14.1.2$ mm, L/$14.2.2$, L = $14.3.2$ mm, a" + sub("gr") + " = $14.4.2$ mm: $WarSGUx$ mm\\par *)",
          "(*UgXY " + T("Ugięcie wypadkowe:", "Resultant deflection:", "Flèche résultante :", "Resultierende Durchbiegung:",
                        "Результирующий прогиб:") + "\\par " + pic("$WWyp$") + "*)",
          "(*PrzemW " + T("Przemieszczenie poziome: ", "Horizontal displacement: ", "Déplacement horizontal : ",
                          "Horizontalverschiebung: ", "Горизонтальное перемещение: ") +
          "U = $14.1.3$ mm, h/$14.2.3$, h = $14.3.3$ mm = $14.5$ m, U" + sub("gr") + " = $14.4.3$ mm: $WarSGUw$ mm\\par *)"]
    return b + tail("14")

def page2a(label):
    battens = label == "w1p"
    b = head(label, "PRĘT WIELOGAŁĘZIOWY", "BUILT-UP MEMBER", "BARRE COMPOSÉE", "MEHRTEILIGER STAB", "СОСТАВНОЙ СТЕРЖЕНЬ",
             "4.7")
    b += [T("Rozstaw przewiązek a = $2.0$ mm." if battens else "Rozstaw węzłów skratowania a = $2.0$ mm.",
            "Batten spacing a = $2.0$ mm." if battens else "Lacing spacing a = $2.0$ mm.",
            "Espacement des traverses a = $2.0$ mm." if battens else "Espacement du treillis a = $2.0$ mm.",
            "Bindeblechabstand a = $2.0$ mm." if battens else "Abstand der Vergitterung a = $2.0$ mm.",
            "Шаг планок a = $2.0$ мм." if battens else "Шаг решётки a = $2.0$ мм.") + "\\par"]
    if battens:
        b += [T("Przewiązki $2.1$ × $2.2$ mm.", "Battens $2.1$ × $2.2$ mm.", "Traverses $2.1$ × $2.2$ mm.",
                "Bindebleche $2.1$ × $2.2$ mm.", "Планки $2.1$ × $2.2$ мм.") + "\\par"]
    else:
        b += [T("Skratowanie: $2.4$ ze stali $2.3$, A" + sub("d") + " = $2.8$ cm" + sup("2") + ".",
                "Lacing: $2.4$ of $2.3$, A" + sub("d") + " = $2.8$ cm" + sup("2") + ".",
                "Treillis : $2.4$ en $2.3$, A" + sub("d") + " = $2.8$ cm" + sup("2") + ".",
                "Vergitterung: $2.4$ aus $2.3$, A" + sub("d") + " = $2.8$ cm" + sup("2") + ".",
                "Решётка: $2.4$ из $2.3$, A" + sub("d") + " = $2.8$ см" + sup("2") + ".") + "\\par",
              "r" + sub("x") + " = $2.9.1$, r" + sub("y") + " = $2.9.2$; A" + sub("d") + "r = $2.20.1$, $2.20.2$ cm" + sup("2") +
              "; A" + sub("d") + " min(1, r) = $2.10.1$, $2.10.2$ cm" + sup("2") + "\\par"]
    b += ["i" + sub("1") + " = $2.5$ mm, " + lam + sub("v") + " = $2.6$, " + lam + sub("1") + " = $2.7$, " + lam + sub("p") +
          " = $2.9$, " + lamb + sub("1") + " = $3.2$, " + phi + sub("1") + " = $3.3$, " + phi + sub("p") + " = $3.1$\\par",
          pic("$W38$"),
          "(*N " + psi + sub("o") + " = $3.4.3$\\par *)",
          "(*Mx " + psi + sub("x") + " = $3.4.1$\\par *)",
          "(*My " + psi + sub("y") + " = $3.4.2$\\par *)",
          "(*X l" + sub("w,x") + " = $2.11.1$ mm, i" + sub("x") + " = $2.12.1$ mm, " + lam + sub("x") + " = $2.13.1$\\par " +
          (pic("$W59x$") if battens else pic("$W60x$")) + pic("$W36x$") + "*)",
          "(*Y l" + sub("w,y") + " = $2.11.2$ mm, i" + sub("y") + " = $2.12.2$ mm, " + lam + sub("y") + " = $2.13.2$\\par " +
          (pic("$W59y$") if battens else pic("$W60y$")) + pic("$W36y$") + "*)"]
    return b + tail(label)

def page2b(label):
    battens = label == "w2p"
    b = head(label, "PRZEWIĄZKI" if battens else "SKRATOWANIE", "BATTENS" if battens else "LACING",
             "TRAVERSES" if battens else "TREILLIS", "BINDEBLECHE" if battens else "VERGITTERUNG",
             "ПЛАНКИ" if battens else "РЕШЁТКА", "4.7.3")
    b += [T("Siła poprzeczna zastępcza: ", "Equivalent shear force: ", "Effort tranchant conventionnel : ",
            "Ersatzquerkraft: ", "Условная поперечная сила: ") + "A = $2.21$ cm" + sup("2") + ", f" + sub("d") +
          " = $2.22$ MPa, Q = 0,012 A f" + sub("d") + " = $2.23$ kN\\par",
          "(*X V" + sub("y") + " = $1.2.1$ kN, 1,2 V" + sub("y") + " = $2.20.1$ kN, Q" + sub("x") + " = $2.1.1$ kN\\par *)",
          "(*Y V" + sub("x") + " = $1.2.2$ kN, 1,2 V" + sub("x") + " = $2.20.2$ kN, Q" + sub("y") + " = $2.1.2$ kN\\par *)"]
    if battens:
        b += [T("Przewiązki $2.1$ × $2.2$ mm, f" + sub("d") + " = $0.2$ MPa, M" + sub("R") + " = $2.4$ kNm.",
                "Battens $2.1$ × $2.2$ mm, f" + sub("d") + " = $0.2$ MPa, M" + sub("R") + " = $2.4$ kNm.",
                "Traverses $2.1$ × $2.2$ mm, f" + sub("d") + " = $0.2$ MPa, M" + sub("R") + " = $2.4$ kNm.",
                "Bindebleche $2.1$ × $2.2$ mm, f" + sub("d") + " = $0.2$ MPa, M" + sub("R") + " = $2.4$ kNm.",
                "Планки $2.1$ × $2.2$ мм, f" + sub("d") + " = $0.2$ МПа, M" + sub("R") + " = $2.4$ кНм.") + "\\par",
              "(*X c = $3.2.1$ mm, " + phi + sub("A") + " = $2.2.1$\\par " + pic("$W63ax$") + pic("$W63bx$") +
              "V = $War1x$ kN; M = $War2x$ kNm; V" + sub("R") + " = $2.3.1$ kN\\par *)",
              "(*Y c = $3.2.2$ mm, " + phi + sub("B") + " = $2.2.2$\\par " + pic("$W63ay$") + pic("$W63by$") +
              "V = $War1y$ kN; M = $War2y$ kNm; V" + sub("R") + " = $2.3.2$ kN\\par *)"]
    else:
        b += ["A" + sub("d") + " = $3.4$ cm" + sup("2") + ", i = $3.6$ mm, f" + sub("d") + " = $0.3$ MPa, N" + sub("R") +
              " = $3.5$ kN, " + lam + sub("p") + " = $3.7$\\par",
              pic("$W38$"),
              "(*X " + T("Płaszczyzny skratowania: ", "Lacing planes: ", "Plans de treillis : ", "Vergitterungsebenen: ",
                         "Плоскости решётки: ") + "$3.4.1$; l = $3.1.1$ mm, N = $3.3.1$ kN, " + lam + " = $3.8.1$, " +
              lamb + " = $3.9.1$, " + phi + " = $3.10.1$\\par " + pic("$W39x$") + "$W32x$ kN\\par *)",
              "(*Y " + T("Płaszczyzny skratowania: ", "Lacing planes: ", "Plans de treillis : ", "Vergitterungsebenen: ",
                         "Плоскости решётки: ") + "$3.4.2$; l = $3.1.2$ mm, N = $3.3.2$ kN, " + lam + " = $3.8.2$, " +
              lamb + " = $3.9.2$, " + phi + " = $3.10.2$\\par " + pic("$W39y$") + "$W32y$ kN\\par *)"]
    return b + tail(label)

def document():
    charset = "204" if L == 4 else "238"
    lines = ["{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset" + charset + " Arial;}{\\f1\\froman\\fcharset" +
             charset + " Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}",
             "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134\\headery567\\footery567",
             "{\\footer\\pard\\plain\\qc\\f0\\fs16 " + T("Wymiarowanie pręta stalowego - strona ", "Design of a steel member - page ",
                                                       "Dimensionnement d'une barre en acier - page ",
                                                       "Bemessung eines Stahlstabes - Seite ",
                                                       "Расчёт стального стержня - страница ") + "\\chpgn\\par}",
             "\\pard\\plain\\f0\\fs20",
             "{\\b\\fs24 " + T("WYMIAROWANIE PRĘTA STALOWEGO", "DESIGN OF A STEEL MEMBER", "DIMENSIONNEMENT D'UNE BARRE EN ACIER",
                                "BEMESSUNG EINES STAHLSTABES", "РАСЧЁТ СТАЛЬНОГО СТЕРЖНЯ") + "\\par}",
             T("Obliczenia wg PN-90/B-03200.", "Calculation to PN-90/B-03200.", "Calcul selon PN-90/B-03200.",
               "Berechnung nach PN-90/B-03200.", "Расчёт по PN-90/B-03200.") + "\\par"]
    blocks = [page0(), page1(), page2("2-3", False), page2("2-4k", True), page2("2-4n", True), page2("2-4o", True),
              page3("3", True), page3("3s", False), page4("4", False), page4("4m", True), page5(), page6("6"), page6("6w"),
              page7(), page8("8-12"), page8("8-34")]
    blocks += [page9(l) for l in ("9x", "9y", "9xy")]
    blocks += [page10(l) for l in ("10x", "10y", "10xy")]
    blocks += [page11(l) for l in ("11x", "11y", "11xy", "11xi", "11xyi")]
    blocks += [page12(), page13(), page2a("w1p"), page2a("w1k"), page2b("w2p"), page2b("w2k"), page14()]
    for b in blocks:
        lines += [line for line in b if line]
    lines += ["}"]
    return "\n".join(lines) + "\n"

out = sys.argv[1]
for i, code in enumerate(LANGS):
    L = i
    text = document()
    if code == "r":  # units in Cyrillic
        import re
        units = {"kNm": "кНм", "kN/m": "кН/м", "kN": "кН", "MPa": "МПа", "mm": "мм", "cm": "см", "m": "м"}
        text = re.sub(r"(?<=[ \[])(kNm|kN/m|kN|MPa|mm|cm|m)(?=[\s\\,.;:)\]{*(]|$)", lambda m: units[m.group(1)], text)
    with open(f"{out}/st90_{code}.txt", "w", encoding="utf-8") as f:
        f.write(text)
