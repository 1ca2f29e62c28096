/*
 * Cuts the page blocks out of a template text and puts the filled block of each wanted page back
 * at the spot they came from, in the caller's order.
 */
#include "steeldes/dialog/design_document.h"

#include "designpages/cut_rtf_block.h"

namespace steeldes {

std::string DocumentTemplateName(int language) {
  static const char* const kSuffixes[] = {"_p", "_e", "_f", "_g", "_r"};
  const int index = language >= 0 && language <= 4 ? language : 0;
  return std::string("st90") + kSuffixes[index] + ".rtf";
}

std::string AssembleDocument(std::string text, const std::vector<int>& order, const DocumentPageSource& pages) {
  std::string blocks;
  std::size_t insertAt = text.find("<0>");
  if (insertAt != std::string::npos) {
    // Without a "<14>" after the start, npos + 1 wraps to 0 and the outer search restarts at the
    // top of the text, so the next line checks the inner find again.
    const std::size_t last = text.find("<14>", text.find("<14>", insertAt) + 1);
    if (last != std::string::npos && text.find("<14>", insertAt) != std::string::npos) {
      const std::size_t end = last + 4;
      blocks = text.substr(insertAt, end - insertAt);
      text.erase(insertAt, end - insertAt);
    }
  } else {
    insertAt = text.size();
  }
  for (const int n : order) {
    DocumentPage page;
    if (!pages(n, page) || page.Label.empty()) continue;
    designpages::RtfBlockCut cut = designpages::CutRtfBlock(blocks, "<" + page.Label + ">");
    if (page.Fill) page.Fill(cut.Block);
    text.insert(insertAt, cut.Block);
    // Moving past the inserted text makes the next block land after this one, not before it.
    insertAt += cut.Block.size();
  }
  return text;
}

}  // namespace steeldes
