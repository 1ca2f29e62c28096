#pragma once
// The calculation document of the design dialog: the template's page blocks
// cut out, and each applicable page's block filled and put back in order
// where the first block stood.
#include <functional>
#include <string>
#include <vector>

namespace steeldes {

// "st90" + "_p", "_e", "_f", "_g" or "_r" + ".rtf" for report languages 0 to 4.
std::string DocumentTemplateName(int language);

// One page as the document sees it: its label (empty: no block) and the
// filler of its block.
struct DocumentPage {
  std::string Label;
  std::function<void(std::string& block)> Fill;
};

// Asked for each page of `order`; returns false when the page does not
// apply (it then adds nothing).
using DocumentPageSource = std::function<bool(int page, DocumentPage& out)>;

// The page blocks run from "<0>" to the end of the second "<14>"; they are
// taken out and the filled blocks go in their place.
std::string AssembleDocument(std::string templateText, const std::vector<int>& order, const DocumentPageSource& pages);

}  // namespace steeldes
