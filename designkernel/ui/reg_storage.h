#pragma once
// The form settings component: placed on a form (its parent), it keeps the
// properties named in `Props` in the settings store between runs. The form
// calls LoadProps when it is made and SaveProps when it closes.
//
// A line names a property of the form ("Width") or of a component of the
// form found by its object name ("PanelRysunkow.Width"); names of
// components and properties compare without case. Qt properties of integer
// types, enumerations (and bool, whose values are "False" and "True") and
// strings are kept; on widgets "Left", "Top", "Width" and "Height" are the
// widget's position and size.
#include <QObject>
#include <QStringList>
#include <functional>

#include "designkernel/form_storage.h"

class QWidget;

namespace platform {
class SettingsStore;
}

namespace designkernel {

class TRegStorage : public QObject {
 public:
  using ScreenSource = std::function<TScreenMetrics()>;

  // `form` owns the component; `store` null means the user's store.
  explicit TRegStorage(QWidget* form, platform::SettingsStore* store = nullptr);

  const QStringList& Props() const { return props_; }
  void SetProps(const QStringList& props) { props_ = props; }

  void SaveProps();
  // False when the screen differs from the one the values were saved on.
  bool LoadProps();

  // "\Software\Orvane\<application name>\<form's object name>".
  std::string Key() const;
  // The primary screen's logical density and size (tests give another).
  static TScreenMetrics CurrentScreen();
  void SetScreenSource(ScreenSource source) { screen_ = std::move(source); }
  // The store the values go to (null: the user's).
  platform::SettingsStore* Store() const { return store_; }

 private:
  QWidget* form_;
  platform::SettingsStore* store_;
  QStringList props_;
  ScreenSource screen_;
};

}  // namespace designkernel
