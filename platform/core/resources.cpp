/*
 * Collects what resource scripts define into maps keyed by number or name, and answers lookups
 * from them. Adding a script runs in three steps: parse the text, check each definition against
 * the set and against the script itself, then move the results into the maps. Each stored entry
 * keeps its script and line, so that a later conflict can report both places. Lookups work only
 * because names and file kinds are upper-cased the same way when stored and when asked for.
 */
#include "platform/core/resources.h"

#include <cctype>

#include "platform/core/binary_stream.h"
#include "platform/core/resource_script.h"

namespace platform {

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a char above 127 can be.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Place(const std::string& script, int line) { return script + ":" + std::to_string(line); }

}  // namespace

ResourceName::ResourceName(int number) {
  // The range is checked before the narrowing cast, which would otherwise turn 65536 into 0 and
  // name a different resource.
  if (number < 0 || number > 0xFFFF)
    throw std::out_of_range("resource number " + std::to_string(number) + " is out of range 0..65535");
  number_ = static_cast<std::uint16_t>(number);
}

// Digits are not converted: "12" stays a text and never equals the number 12, though ToString()
// gives the same for both.
ResourceName::ResourceName(std::string_view text) : isNumber_(false), text_(UpperAscii(text)) {}

std::string ResourceName::ToString() const { return isNumber_ ? std::to_string(number_) : text_; }

// The name is not written. Two entries give 2 + 2 * 8 = 18 bytes.
std::vector<std::uint8_t> ToolBarDataBytes(const ToolBarData& data) {
  BufferWriter out;
  out.U16(static_cast<std::uint16_t>(data.Entries.size()));
  for (const ToolBarEntry& e : data.Entries) {
    out.U16(e.Bitmap);
    out.U16(e.Command);
    out.U16(e.Kind);
    out.U16(e.Hint);
  }
  return out.Take();
}

std::string ResourceFile::ResolvedPath() const {
  // Only '/' counts as a separator. "res/app.rc" with Path "a.bmp" gives "res/a.bmp"; "app.rc"
  // gives "a.bmp".
  const std::size_t slash = Script.rfind('/');
  if (slash == std::string::npos) return Path;
  return Script.substr(0, slash + 1) + Path;
}

ResourceSet& ResourceSet::Program() {
  static ResourceSet set;
  return set;
}

void ResourceSet::AddScript(std::string_view scriptName, std::string_view text) {
  // Without this early return, a repeated script with a dialog, menu, palette or file would
  // conflict with its own first copy. A changed text under a known name is checked like a new
  // script; old entries are not removed first.
  if (auto it = scripts_.find(scriptName); it != scripts_.end() && it->second == text) return;
  ParsedScript parsed = ParseResourceScript(scriptName, text);
  const std::string script(scriptName);
  // Always throws, so the loops below never go on past a conflict.
  auto fail = [&](int line, const std::string& what) { throw ResourceScriptError(Place(script, line) + ": " + what); };

  // Everything is checked before anything is added, so a rejected script
  // leaves the set as it was.
  std::map<std::uint16_t, const ParsedScript::At<ParsedScript::StringEntry>*> ownStrings;
  // A string number may repeat as long as the text is the same. ownStrings points into
  // parsed.Strings, which must stay unchanged until these checks are done.
  for (const auto& s : parsed.Strings) {
    std::string otherText, otherPlace;
    if (auto it = strings_.find(s.Value.Id); it != strings_.end()) {
      otherText = it->second.Value;
      otherPlace = Place(it->second.Script, it->second.Line);
    } else if (auto own = ownStrings.find(s.Value.Id); own != ownStrings.end()) {
      otherText = own->second->Value.Text;
      otherPlace = Place(script, own->second->Line);
    } else {
      ownStrings.emplace(s.Value.Id, &s);
      continue;
    }
    if (otherText != s.Value.Text)
      fail(s.Line, "string " + std::to_string(s.Value.Id) + " has two texts: \"" + s.Value.Text + "\" here and \"" +
                       otherText + "\" at " + otherPlace);
  }
  // Looks first in the set, then among the names already met in this script. Unlike strings, a
  // repeated name fails even when the contents are equal.
  auto checkUnique = [&](const auto& entries, const auto& existing, const std::string& kind) {
    std::map<ResourceName, int> own;
    for (const auto& e : entries) {
      const ResourceName& name = e.Value.Name;
      std::string otherPlace;
      if (auto it = existing.find(name); it != existing.end())
        otherPlace = Place(it->second.Script, it->second.Line);
      else if (auto o = own.find(name); o != own.end())
        otherPlace = Place(script, o->second);
      else {
        own.emplace(name, e.Line);
        continue;
      }
      fail(e.Line, kind + " " + name.ToString() + " is defined twice: here and at " + otherPlace);
    }
  };
  checkUnique(parsed.Dialogs, dialogs_, "dialog");
  checkUnique(parsed.Menus, menus_, "menu");
  checkUnique(parsed.ToolBars, toolBars_, "tool-bar data");
  {
    // The key joins kind and name, so BITMAP 5 and ICON 5 can stand side by side.
    std::map<std::pair<std::string, ResourceName>, int> own;
    for (const ResourceFile& f : parsed.Files) {
      const auto key = std::make_pair(f.Kind, f.Name);
      std::string otherPlace;
      if (auto it = files_.find(key); it != files_.end())
        otherPlace = Place(it->second.Script, it->second.Line);
      else if (auto o = own.find(key); o != own.end())
        otherPlace = Place(script, o->second);
      else {
        own.emplace(key, f.Line);
        continue;
      }
      fail(f.Line, f.Kind + " " + f.Name.ToString() + " is defined twice: here and at " + otherPlace);
    }
  }

  // For a repeated number try_emplace keeps the first entry, so later messages name the place
  // where the string was first defined.
  for (auto& s : parsed.Strings)
    strings_.try_emplace(s.Value.Id, Placed<std::string>{std::move(s.Value.Text), script, s.Line});
  for (auto& d : parsed.Dialogs) {
    // The name is copied out first, because moving d.Value also moves the Name inside it and would
    // leave the key unreliable.
    ResourceName name = d.Value.Name;
    dialogs_.emplace(std::move(name), Placed<DialogTemplate>{std::move(d.Value), script, d.Line});
  }
  for (auto& m : parsed.Menus) {
    ResourceName name = m.Value.Name;
    menus_.emplace(std::move(name), Placed<MenuTemplate>{std::move(m.Value), script, m.Line});
  }
  for (auto& t : parsed.ToolBars) {
    ResourceName name = t.Value.Name;
    toolBars_.emplace(std::move(name), Placed<ToolBarData>{std::move(t.Value), script, t.Line});
  }
  for (auto& f : parsed.Files) {
    // Built as a copy before f is moved, since the stored ResourceFile must keep its own Kind and
    // Name.
    auto key = std::make_pair(f.Kind, f.Name);
    files_.emplace(std::move(key), std::move(f));
  }
  // Recorded last, so a script that failed a check is not taken for loaded and can be added again.
  scripts_.insert_or_assign(script, std::string(text));
}

void ResourceSet::Clear() {
  strings_.clear();
  dialogs_.clear();
  menus_.clear();
  toolBars_.clear();
  files_.clear();
  // The remembered texts must go too; otherwise adding the same script again would return early
  // and leave the set empty.
  scripts_.clear();
}

// An empty result means the number is undefined; a string defined with no text comes back as an
// empty string.
std::optional<std::string> ResourceSet::String(std::uint16_t id) const {
  auto it = strings_.find(id);
  if (it == strings_.end()) return std::nullopt;
  return it->second.Value;
}

// The pointer leads into a map node, which std::map does not move when later scripts add entries.
const DialogTemplate* ResourceSet::Dialog(const ResourceName& name) const {
  auto it = dialogs_.find(name);
  return it == dialogs_.end() ? nullptr : &it->second.Value;
}

const MenuTemplate* ResourceSet::Menu(const ResourceName& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : &it->second.Value;
}

const ToolBarData* ResourceSet::ToolBar(const ResourceName& name) const {
  auto it = toolBars_.find(name);
  return it == toolBars_.end() ? nullptr : &it->second.Value;
}

std::optional<ResourceFile> ResourceSet::FileReference(std::string_view kind, const ResourceName& name) const {
  auto it = files_.find(std::make_pair(UpperAscii(kind), name));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

// Follows the map's order: by kind, then by name, with text names before numbers because isNumber_
// is compared first.
std::vector<ResourceFile> ResourceSet::FileReferences() const {
  std::vector<ResourceFile> out;
  out.reserve(files_.size());
  for (const auto& [key, file] : files_) out.push_back(file);
  return out;
}

}  // namespace platform
