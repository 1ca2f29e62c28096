// The rules of the form settings storage over a fake form.
#include <gtest/gtest.h>

#include <map>

#include "designkernel/form_storage.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace designkernel {
namespace {

// A form of named properties "Component.Property" (no component: the form).
class TFakeForm final : public TFormProperties {
 public:
  // Text holds the value of strings and enumerations alike; an enumeration is kept by name, not by
  // its index in Names.
  struct TProp {
    TStoredKind Kind;
    std::int32_t Int = 0;
    std::string Text;
    std::vector<std::string> Names;  // of an enumeration
  };
  std::map<std::string, TProp> Props;

  std::optional<TStoredKind> KindOf(const TPropsPath& path) const override {
    const auto it = Props.find(Name(path));
    if (it == Props.end()) return std::nullopt;
    return it->second.Kind;
  }
  // The accessors use at(), which throws for an unknown name, so only properties for which KindOf
  // gives a kind may be read or written.
  std::int32_t IntValue(const TPropsPath& path) const override { return Props.at(Name(path)).Int; }
  std::string TextValue(const TPropsPath& path) const override { return Props.at(Name(path)).Text; }
  void SetInt(const TPropsPath& path, std::int32_t value) override { Props.at(Name(path)).Int = value; }
  // The name is matched without regard to case but stored in the form's own spelling. A name that
  // is not in the list leaves the property unchanged.
  void SetEnum(const TPropsPath& path, std::string_view name) override {
    TProp& p = Props.at(Name(path));
    for (const std::string& n : p.Names)
      if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            // tolower is undefined for negative values, which a plain char can hold for bytes of
            // UTF-8 letters, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        p.Text = n;
  }
  void SetString(const TPropsPath& path, std::string_view value) override { Props.at(Name(path)).Text = value; }

 private:
  static std::string Name(const TPropsPath& path) {
    return path.Component.empty() ? path.Property : path.Component + "." + path.Property;
  }
};

// The first dot separates the component, so "A.B.C" leaves "B.C" as the property. Whatever follows
// the first blank is a remark and is dropped.
TEST(FormStorage, LinesNameAComponentAndAPropertyEndingAtTheFirstBlank) {
  struct Case {
    std::string line, component, property;
  };
  const std::vector<Case> cases = {
      {"Width", "", "Width"},
      {"PanelRysunkow.Width", "PanelRysunkow", "Width"},
      {"Width szerokość okna", "", "Width"},
      {"Panel.Height po zmianie", "Panel", "Height"},
      {"A.B.C", "A", "B.C"},
  };
  for (const Case& c : cases) {
    const TPropsPath path = ParsePropsLine(c.line);
    EXPECT_EQ(path.Component, c.component) << c.line;
    EXPECT_EQ(path.Property, c.property) << c.line;
  }
  EXPECT_EQ(FormStorageKey("timbdes", "DialogGL"), "\\Software\\Orvane\\timbdes\\DialogGL");
}

TEST(FormStorage, ValuesOfAnotherTypeReadAsTheDefaults) {
  platform::testing::TempDir dir;
  platform::SettingsStore store(dir / "registry.ini");
  const std::string key = FormStorageKey("timbdes", "Form1");
  // Saving and loading use the same metrics, so the expected values depend on the stored types and
  // not on a change of screen.
  const TScreenMetrics screen{96, 1280, 1024};
  TFakeForm form;
  form.Props["Width"] = {TStoredKind::kInteger, 500};
  form.Props["Stan"] = {TStoredKind::kEnumeration, 0, "True", {"False", "True"}};
  form.Props["Tytul"] = {TStoredKind::kString, 0, "Belka"};
  const std::vector<std::string> props = {"Width", "Stan", "Tytul"};
  SaveFormProps(store, key, props, screen, form);
  EXPECT_EQ(store.ReadInt(key, "ScreenWidth"), 1280);
  EXPECT_EQ(store.ReadInt(key, "Width"), 500);
  EXPECT_EQ(store.ReadString(key, "Stan"), "True");

  // Another program wrote the values with other types.
  store.WriteString(key, "Width", "szeroki");
  // 1 is the index of "True" in Names, so the expected "False" shows that a stored integer is not
  // taken as an index.
  store.WriteInt(key, "Stan", 1);
  store.WriteInt(key, "Tytul", 7);
  // A value of the wrong type does not make loading fail. Each property is overwritten with a
  // default for its kind: -1 for the integer, "False" for the enumeration and an empty string
  // instead of "7".
  EXPECT_TRUE(LoadFormProps(store, key, props, screen, form));
  EXPECT_EQ(form.Props["Width"].Int, -1);
  EXPECT_EQ(form.Props["Stan"].Text, "False");
  EXPECT_EQ(form.Props["Tytul"].Text, "");
}

}  // namespace
}  // namespace designkernel
