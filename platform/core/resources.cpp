#include "platform/core/resources.h"

namespace platform {

ResourceSet& ResourceSet::Program() {
  static ResourceSet set;
  return set;
}

void ResourceSet::AddScript(std::string_view, std::string_view) {}
void ResourceSet::Clear() {}
std::optional<std::string> ResourceSet::String(std::uint16_t) const { return std::nullopt; }

}  // namespace platform
