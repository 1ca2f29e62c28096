#pragma once
// Replacing a file whole: the bytes go to a new file of a unique name
// beside it, made by this call alone (never a file or link that was there
// already), readable and writable by the user only, then renamed over the
// file, so a reader sees the old file or the new one and nothing between.
#include <string>
#include <string_view>

namespace platform {

// False when the file could not be written or put in place; the file is
// then as it was and nothing is left beside it.
[[nodiscard]] bool ReplaceFileWhole(const std::string& path, std::string_view bytes);

}  // namespace platform
