#pragma once
// The conditional blocks of the report templates: "(*Name " opens a block,
// "*|*" separates its first part from an optional second part and "*)"
// closes it. The report writers of loadcat and of the design programs
// resolve each block by a condition: its first part is kept when the
// condition holds, its second part otherwise. No Qt.
#include <string>
#include <string_view>

namespace loadcat {

// Resolves every block of `text` opening with `marker` (as a rule "(*" and
// the name with one trailing blank), from the start on. Blocks do not nest:
// the first "*)" closes a block, so an enclosing block needs its inner ones
// resolved first. A marker without a closing "*)" is left as it stands.
void ResolveTemplateBlocks(std::string& text, std::string_view marker, bool keep);

}  // namespace loadcat
