/*
 * Saves and restores chosen properties of a form in the settings store. TRegStorage supplies the
 * store, the key, the list of property lines and the screen metrics; SaveFormProps and
 * LoadFormProps do the work and reach the form through TQtFormProperties. That adapter looks up
 * each path by name among the form's widgets and their Qt properties, and treats position and size
 * separately.
 */
#include "designkernel/ui/reg_storage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QScreen>
#include <QWidget>

#include "platform/core/settings_store.h"

namespace designkernel {

namespace {

enum class TGeometry { kNone, kLeft, kTop, kWidth, kHeight };

// Letter case is ignored, so "left" and "LEFT" both mean the position.
TGeometry GeometryNamed(const QString& name) {
  if (name.compare(QLatin1String("Left"), Qt::CaseInsensitive) == 0) return TGeometry::kLeft;
  if (name.compare(QLatin1String("Top"), Qt::CaseInsensitive) == 0) return TGeometry::kTop;
  if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) return TGeometry::kWidth;
  if (name.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) return TGeometry::kHeight;
  return TGeometry::kNone;
}

// Types of 64 bits are left out, as values travel as std::int32_t.
bool IsIntegerType(int type) {
  switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

// A property found for a line: a widget's geometry, or a Qt property.
struct TFound {
  QObject* Object = nullptr;
  // When this is not kNone, Object is a widget and Property stays empty, so geometry has to be
  // tested before Property is used.
  TGeometry Geometry = TGeometry::kNone;
  QMetaProperty Property;
  TStoredKind Kind = TStoredKind::kInteger;
};

// Each call looks its path up afresh and keeps no result, so components may come and go between
// calls. A path that finds nothing is passed over quietly.
class TQtFormProperties final : public TFormProperties {
 public:
  explicit TQtFormProperties(QWidget* form) : form_(form) {}

  std::optional<TStoredKind> KindOf(const TPropsPath& path) const override {
    const std::optional<TFound> found = Find(path);
    if (!found) return std::nullopt;
    return found->Kind;
  }

  std::int32_t IntValue(const TPropsPath& path) const override {
    const std::optional<TFound> f = Find(path);
    // -1 can also be a real value; KindOf tells whether the property exists.
    if (!f) return -1;
    if (f->Geometry != TGeometry::kNone) {
      const auto* w = static_cast<const QWidget*>(f->Object);
      switch (f->Geometry) {
        case TGeometry::kLeft: return w->x();
        case TGeometry::kTop: return w->y();
        case TGeometry::kWidth: return w->width();
        case TGeometry::kHeight: return w->height();
        case TGeometry::kNone: break;
      }
    }
    return static_cast<std::int32_t>(f->Property.read(f->Object).toLongLong());
  }

  std::string TextValue(const TPropsPath& path) const override {
    const std::optional<TFound> f = Find(path);
    if (!f) return {};
    const QVariant value = f->Property.read(f->Object);
    if (f->Kind == TStoredKind::kString) return value.toString().toStdString();
    // A bool has no enumerator to ask, so its two names are written out here and read back by
    // SetEnum.
    if (f->Property.metaType().id() == QMetaType::Bool) return value.toBool() ? "True" : "False";
    // valueToKey gives null for a value without a key, and a null pointer must not reach
    // std::string.
    const char* key = f->Property.enumerator().valueToKey(value.toInt());
    return key ? key : "";
  }

  void SetInt(const TPropsPath& path, std::int32_t value) override {
    const std::optional<TFound> f = Find(path);
    if (!f) return;
    if (f->Geometry != TGeometry::kNone) {
      auto* w = static_cast<QWidget*>(f->Object);
      switch (f->Geometry) {
        // Each line of the list sets one coordinate, so the other is taken from the widget as it
        // stands.
        case TGeometry::kLeft: w->move(value, w->y()); break;
        case TGeometry::kTop: w->move(w->x(), value); break;
        case TGeometry::kWidth: w->resize(value, w->height()); break;
        case TGeometry::kHeight: w->resize(w->width(), value); break;
        case TGeometry::kNone: break;
      }
      return;
    }
    f->Property.write(f->Object, QVariant(value));
  }

  // The stored name is matched without regard to case. A name that fits no key, or a bool text
  // other than True or False, leaves the property unchanged.
  void SetEnum(const TPropsPath& path, std::string_view name) override {
    const std::optional<TFound> f = Find(path);
    if (!f || f->Kind != TStoredKind::kEnumeration) return;
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (f->Property.metaType().id() == QMetaType::Bool) {
      if (wanted.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        f->Property.write(f->Object, false);
      else if (wanted.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        f->Property.write(f->Object, true);
      return;
    }
    // The number is taken from the current enumeration, so a stored name survives a renumbering of
    // the keys.
    const QMetaEnum e = f->Property.enumerator();
    for (int i = 0; i < e.keyCount(); ++i) {
      if (wanted.compare(QLatin1String(e.key(i)), Qt::CaseInsensitive) == 0) {
        f->Property.write(f->Object, e.value(i));
        return;
      }
    }
  }

  void SetString(const TPropsPath& path, std::string_view value) override {
    const std::optional<TFound> f = Find(path);
    if (!f) return;
    f->Property.write(f->Object, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  }

 private:
  QObject* Component(const std::string& name) const {
    // A path without a component means the form itself.
    if (name.empty()) return form_;
    const QString wanted = QString::fromStdString(name);
    // The search goes through all levels of children and takes the first match, so object names
    // that differ only in case cannot be told apart.
    for (QObject* child : form_->findChildren<QObject*>())
      if (child->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
  }

  std::optional<TFound> Find(const TPropsPath& path) const {
    QObject* object = Component(path.Component);
    if (!object) return std::nullopt;
    const QString name = QString::fromStdString(path.Property);
    TFound found;
    found.Object = object;
    // Geometry goes before the Qt properties because QWidget has its own "width" and "height",
    // which can be read but not written. Found that way, a stored size could not be restored.
    if (object->isWidgetType()) {
      found.Geometry = GeometryNamed(name);
      if (found.Geometry != TGeometry::kNone) return found;
    }
    const QMetaObject* meta = object->metaObject();
    // Starting at 0 includes the properties inherited from the base classes.
    for (int i = 0; i < meta->propertyCount(); ++i) {
      const QMetaProperty p = meta->property(i);
      if (name.compare(QLatin1String(p.name()), Qt::CaseInsensitive) != 0) continue;
      found.Property = p;
      const int type = p.metaType().id();
      // A flag property may hold several keys at once and has no single name to store, so it falls
      // through to the unsupported types. A bool is handled as an enumeration, which stores it as
      // a word.
      if (p.isEnumType() && !p.isFlagType())
        found.Kind = TStoredKind::kEnumeration;
      else if (type == QMetaType::Bool)
        found.Kind = TStoredKind::kEnumeration;
      else if (IsIntegerType(type))
        found.Kind = TStoredKind::kInteger;
      else if (type == QMetaType::QString)
        found.Kind = TStoredKind::kString;
      else
        return std::nullopt;
      return found;
    }
    return std::nullopt;
  }

  QWidget* form_;
};

}  // namespace

// The form becomes the parent and deletes this object with itself. The store is not owned; null
// selects the user's settings at each save or load.
TRegStorage::TRegStorage(QWidget* form, platform::SettingsStore* store)
    : QObject(form), form_(form), store_(store) {}

// The application name and the form's object name both go into the key, so they must be set before
// saving and stay the same for a later load.
std::string TRegStorage::Key() const {
  return FormStorageKey(QCoreApplication::applicationName().toStdString(), form_->objectName().toStdString());
}

TScreenMetrics TRegStorage::CurrentScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the metrics keep their defaults.
  if (!screen) return {};
  return {static_cast<std::int32_t>(qRound(screen->logicalDotsPerInch())), screen->geometry().width(),
          screen->geometry().height()};
}

namespace {
std::vector<std::string> PropsLines(const QStringList& props) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(props.size()));
  for (const QString& line : props) lines.push_back(line.toStdString());
  return lines;
}
}  // namespace

void TRegStorage::SaveProps() {
  TQtFormProperties form(form_);
  // The key, the lines and the source of the metrics are the same as in LoadProps, so that a load
  // looks where the save wrote. A screen_ function, if set, replaces the real screen.
  SaveFormProps(store_ ? *store_ : platform::SettingsStore::User(), Key(), PropsLines(props_),
                screen_ ? screen_() : CurrentScreen(), form);
}

bool TRegStorage::LoadProps() {
  TQtFormProperties form(form_);
  return LoadFormProps(store_ ? *store_ : platform::SettingsStore::User(), Key(), PropsLines(props_),
                       screen_ ? screen_() : CurrentScreen(), form);
}

}  // namespace designkernel
