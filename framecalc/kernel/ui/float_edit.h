#pragma once
// Edit boxes that hold one number, read and written through the property
// Liczba. When the focus leaves a box its value is checked against
// MinValue..MaxValue: out-of-range values are reported and replaced by the
// bound. A box may be allowed to stay empty (Nieokreslony); empty, it shows
// cream.
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <string>

#include "framecalc/kernel/numeric_edit_logic.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {

// What the two boxes share: the colours and the exit handling.
class NumericEdit : public QLineEdit, protected NumericEditBox {
  Q_OBJECT

 public:
  explicit NumericEdit(QWidget* parent = nullptr);

  // The normal background, kept apart from the one shown.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // The background shown now (cream, Color or the disabled look).
  QColor ShownColor() const;

  // The text; writing it also sets the colour (cream when the box may stay
  // empty and the text is empty, else Color).
  QString Text() const { return text(); }
  void SetText(const QString& text);

 signals:
  // The focus has left the box and the value was checked (OnExit).
  void Exited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The range check of the box's kind.
  virtual void DoExit() = 0;
  virtual bool MayStayEmpty() const = 0;
  void UpdateColor();

  // NumericEditBox
  std::string EditText() const override { return platform::ToUtf8(text()); }
  void SetEditText(const std::string& text) override { SetText(platform::ToQString(text)); }
  void FocusEdit() override { setFocus(Qt::OtherFocusReason); }

 private:
  void ShowColors(const QColor& background, const QColor& font);

  QColor color_;
};

// A real number. Reading Liczba throws NumberConversionError when the text
// is no number (after resetting the box to 0 or MinValue and focusing it).
class TFloatEdit : public NumericEdit {
  Q_OBJECT
  Q_PROPERTY(double Liczba READ Liczba WRITE SetLiczba STORED false)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(int LPrecision READ LPrecision WRITE SetLPrecision)
  Q_PROPERTY(int LDigits READ LDigits WRITE SetLDigits)
  Q_PROPERTY(bool Nieokreslony READ Nieokreslony WRITE SetNieokreslony)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(QString Text READ Text WRITE SetText)

 public:
  explicit TFloatEdit(QWidget* parent = nullptr);

  double Liczba() { return logic_.Liczba(*this); }
  // General format when LDigits < 0, else LPrecision digits and LDigits decimals.
  void SetLiczba(double x) { logic_.SetLiczba(*this, x); }

  double MaxValue() const { return logic_.MaxValue; }
  void SetMaxValue(double x) { logic_.MaxValue = x; }
  double MinValue() const { return logic_.MinValue; }
  void SetMinValue(double x) { logic_.MinValue = x; }
  int LPrecision() const { return logic_.LPrecision; }
  void SetLPrecision(int n) { logic_.LPrecision = n; }
  int LDigits() const { return logic_.LDigits; }
  void SetLDigits(int n) { logic_.LDigits = n; }
  bool Nieokreslony() const { return logic_.Nieokreslony; }
  void SetNieokreslony(bool on) { logic_.Nieokreslony = on; }

 protected:
  void DoExit() override { logic_.Exit(*this); }
  bool MayStayEmpty() const override { return logic_.Nieokreslony; }

 private:
  FloatEditLogic logic_;
};

// A whole number, written in decimal.
class TIntEdit : public NumericEdit {
  Q_OBJECT
  Q_PROPERTY(int Liczba READ Liczba WRITE SetLiczba STORED false)
  Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Nieokreslony READ Nieokreslony WRITE SetNieokreslony)
  Q_PROPERTY(QString Text READ Text WRITE SetText)

 public:
  explicit TIntEdit(QWidget* parent = nullptr);

  std::int32_t Liczba() { return logic_.Liczba(*this); }
  void SetLiczba(std::int32_t x) { logic_.SetLiczba(*this, x); }

  std::int32_t MaxValue() const { return logic_.MaxValue; }
  void SetMaxValue(std::int32_t x) { logic_.MaxValue = x; }
  std::int32_t MinValue() const { return logic_.MinValue; }
  void SetMinValue(std::int32_t x) { logic_.MinValue = x; }
  bool Nieokreslony() const { return logic_.Nieokreslony; }
  void SetNieokreslony(bool on) { logic_.Nieokreslony = on; }

 protected:
  void DoExit() override { logic_.Exit(*this); }
  bool MayStayEmpty() const override { return logic_.Nieokreslony; }

 private:
  IntEditLogic logic_;
};

}  // namespace framecalc::kernel
