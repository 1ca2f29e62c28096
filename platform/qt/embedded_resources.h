#pragma once
// Loads the resource scripts compiled into the program (Qt resources under
// :/rc/<library>/) into platform::ResourceSet::Program().

namespace platform {

// Throws ResourceScriptError when a script is malformed or conflicts.
void LoadEmbeddedResources();

}  // namespace platform
