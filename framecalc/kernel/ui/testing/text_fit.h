#pragma once
// UI tests ask whether every text of a window can be read: each text of a
// kit control fits its control in the control's font, and no text runs
// into another control's text or under a neighbouring control. The answer
// lists the faults, empty when every text fits.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/ui/kit_symbol_text.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::kernel::testing {

namespace detail {

inline QString Shown(const std::string& text) {
  QString s = platform::ToQString(text);
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove('&');
  s.replace(QChar(1), QChar('&'));
  s.remove(QChar('\r'));
  return s;
}

// Where a text is painted, in the coordinates of `root`; empty when it fits
// nowhere (`fault` then says why).
struct Painted {
  const QWidget* Widget = nullptr;
  QRect Extent;
  std::string Text;
};

inline QRect MapTo(const QWidget& root, const QWidget& w, QRect r) { return r.translated(w.mapTo(&root, QPoint(0, 0))); }

}  // namespace detail

inline std::vector<std::string> UnfittedTexts(const QWidget& root) {
  using namespace detail;
  std::vector<std::string> faults;
  std::vector<Painted> texts;
  std::vector<const QWidget*> controls;
  for (const QWidget* w : root.findChildren<QWidget*>()) {
    const auto* kit = dynamic_cast<const KitControl*>(w);
    if (kit == nullptr || !w->isVisibleTo(&root) || w->width() <= 0) continue;
    // A control placed beyond the window's edge (a hidden default button) is never seen.
    if (!root.rect().intersects(detail::MapTo(root, *w, w->rect()))) continue;
    const QFontMetrics fm(w->font());
    const std::string text = kit->Text();
    auto fault = [&](const char* what) { faults.push_back("\"" + text + "\" " + what); };
    switch (kit->Kind()) {
      case KitControlKind::StaticText: {
        controls.push_back(w);
        if (text.empty()) break;
        const auto* label = static_cast<const TStaticTextWS*>(w);
        const QRect client = label->contentsRect();
        QSize need;
        if (text.find('$') == std::string::npos || label->SystemDrawn()) {
          need = fm.boundingRect(QRect(0, 0, client.width(), 100000), Qt::TextWordWrap, Shown(text)).size();
        } else {
          need = SymbolTextSize(text, w->font());
        }
        if (need.width() > client.width()) fault("is wider than its control");
        if (need.height() > client.height() + 1) fault("is taller than its control");
        QRect extent(client.topLeft(), need.boundedTo(client.size()));
        if (label->Alignment() == KitAlignment::Right) extent.moveRight(client.right());
        if (label->Alignment() == KitAlignment::Center) extent.moveLeft(client.left() + (client.width() - extent.width()) / 2);
        texts.push_back({w, MapTo(root, *w, extent), text});
        break;
      }
      case KitControlKind::CheckBox:
      case KitControlKind::RadioButton: {
        controls.push_back(w);
        if (text.empty()) break;
        const auto* button = static_cast<const QAbstractButton*>(w);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = kit->Kind() == KitControlKind::CheckBox;
        const QRect label = w->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
        const int width = fm.horizontalAdvance(Shown(text)) + 2;
        if (label.left() + width > w->width()) fault("is wider than its control");
        texts.push_back({w, MapTo(root, *w, QRect(label.left(), 0, width, w->height())), text});
        break;
      }
      case KitControlKind::Button:
      case KitControlKind::BitButton:
        controls.push_back(w);
        if (fm.horizontalAdvance(Shown(text)) + 6 > w->width()) fault("is wider than its button");
        break;
      case KitControlKind::Panel:
        controls.push_back(w);
        if (fm.horizontalAdvance(Shown(text)) + 4 > w->width()) fault("is wider than its panel");
        break;
      case KitControlKind::GroupBox: {
        if (text.empty()) break;
        const int width = fm.horizontalAdvance(Shown(text));
        if (width + 16 > w->width()) fault("is wider than its group");
        texts.push_back({w, MapTo(root, *w, QRect(8, 0, width, fm.height())), text});
        break;
      }
      default:
        controls.push_back(w);
        break;
    }
  }
  // Texts keep a little room between them, and none runs under another control.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].Widget->isAncestorOf(texts[j].Widget) || texts[j].Widget->isAncestorOf(texts[i].Widget)) continue;
      if (texts[i].Extent.adjusted(-2, 0, 2, 0).intersects(texts[j].Extent))
        faults.push_back("\"" + texts[i].Text + "\" and \"" + texts[j].Text + "\" run into each other");
    }
    for (const QWidget* c : controls) {
      if (c == texts[i].Widget || c->isAncestorOf(texts[i].Widget) || texts[i].Widget->isAncestorOf(c)) continue;
      if (dynamic_cast<const TStaticTextWS*>(c) != nullptr) continue;  // compared by their texts above
      if (MapTo(root, *c, c->rect()).intersects(texts[i].Extent))
        faults.push_back("\"" + texts[i].Text + "\" runs under a neighbouring control");
    }
  }
  return faults;
}

// Every text of `window` fits; its picture is saved as "<name>_<ppi>dpi".
// The tests that call it are named "...TextsFit..." so that the build runs
// them again on a screen of 120 pixels per inch.
inline void ExpectTextsFit(QWidget& window, const std::string& name) {
  for (const std::string& fault : UnfittedTexts(window)) ADD_FAILURE() << name << ": " << fault;
  platform::testing::SaveScreenshot(
      &window, platform::ToQString(name + "_" + std::to_string(FormPixelsPerInch(&window)) + "dpi"));
}

}  // namespace framecalc::kernel::testing
