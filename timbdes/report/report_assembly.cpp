/*
 * Turns an RTF sheet template into the finished timber report. A template is found by name and
 * print language, read from disk and stripped of its line breaks, so that its fields can be filled
 * by plain text replacement. Assembly cuts the tagged chapters out of the text, lets the caller's
 * writers fill those that fit the member and its end joints, and puts them back where they stood.
 * Finishing comes last, because it scales the whole text by a zoom handed over in the shared
 * kernel state.
 */
#include "timbdes/report/report_assembly.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"
#include "designpages/cut_rtf_block.h"
#include "timbdes/kernel/rtf_pictures.h"
#include "timbdes/record/joint_stream.h"

namespace timbdes {

namespace fk = framecalc::kernel;

// A language outside 0 to 4 falls back to "_p", so the table is not read out of bounds.
std::string ReportLanguageSuffix(int language) {
  static const char* kSuffixes[] = {"_p", "_e", "_f", "_g", "_r"};
  return language >= 0 && language <= 4 ? kSuffixes[language] : "_p";
}

// A separator is added only behind a non-empty folder that lacks one: "sheets", "beam" and
// language 1 give "sheets/beam_e.rtf". An empty folder leaves a path relative to the working
// directory.
std::string ReportTemplatePath(std::string_view sheetsFolder, std::string_view name, int language) {
  std::string path(sheetsFolder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name) + ReportLanguageSuffix(language) + ".rtf";
}

namespace {

// The text before `at` ends in a control word ("\par", "\fs20", "\li-360").
bool EndsInControlWord(std::string_view text, std::size_t at) {
  // Scans backwards over digits, one minus sign and letters, and then expects the backslash: for
  // "\li-360" it passes 360, the minus and "li".
  std::size_t i = at;
  while (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) --i;
  if (i > 0 && text[i - 1] == '-') --i;
  const std::size_t letters = i;
  while (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))) --i;
  if (i == letters || i == 0 || text[i - 1] != '\\') return false;
  // An escaped backslash before it makes the word plain text.
  std::size_t slashes = 0;
  // An odd run of backslashes means the last one starts the word; in "\\par" the two form an
  // escaped backslash and "par" is plain text.
  for (std::size_t k = i; k > 0 && text[k - 1] == '\\'; --k) ++slashes;
  return slashes % 2 == 1;
}

}  // namespace

// A raw line break means nothing in RTF except that it ends a control word. Dropping it alone
// would fuse "\par" and "Text" into an unknown word, so a space takes its place there: "\par
// Text".
std::string JoinTemplateLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    // A field or block that follows may put letters right behind the word.
    if (EndsInControlWord(out, out.size())) out += ' ';
  }
  return out;
}

std::string LoadReportTemplate(std::string_view name) {
  const fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string path = ReportTemplatePath(o.FolderArkuszy, name, o.JezykWydrukow);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that exists but cannot be opened sets the fail flag without end of file, so it is
  // reported here. A path that is no regular file has already returned an empty text without a
  // message.
  if (!in && !in.eof()) {
    fk::AppMessageBox("Błąd czytania pliku " + path, fk::kMbOk);
    return {};
  }
  // The text ends at the first zero byte.
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  return JoinTemplateLines(bytes);
}

void ReplaceReportField(std::string& text, std::string_view field, std::string_view value) {
  if (field.empty()) return;
  std::string shown(value);
  // The braces keep the colour change inside the value, so the text behind it is not coloured too.
  if (field.find("$War") != std::string_view::npos && shown.find('>') != std::string::npos)
    shown = "{\\cf6 " + shown + "}";
  // The search goes on behind the inserted value, so a value that contains the field's own name is
  // not replaced again without end.
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + shown.size()))
    text.replace(at, field.size(), shown);
}

namespace {

bool Jointed(std::uint8_t kind) { return kind >= 15 && kind <= 18; }
bool Spaced(std::uint8_t kind) { return kind >= 21 && kind <= 24; }

// Cuts the chapter; when `fill` applies, fills it and puts it back.
void Chapter(std::string& text, std::string_view tag, bool applies, const std::function<void(std::string&)>& fill,
             const std::function<void(std::string&)>& deflection) {
  steeldes::RtfBlockCut cut = steeldes::CutRtfBlock(text, tag);
  // The cut has already happened at this point, so a chapter that does not apply is simply left
  // out of the report.
  if (!applies || cut.Position == std::string::npos) return;
  if (fill) fill(cut.Block);
  if (deflection) deflection(cut.Block);
  text.insert(cut.Position, cut.Block);
}

}  // namespace

std::string AssembleTimberReport(std::string text, std::uint8_t kind, const TPolacz0* jointA, const TPolacz0* jointB,
                                 const TTimberReportWriters& w) {
  Chapter(text, "<0>", true, w.General, nullptr);
  Chapter(text, "<1z>", Jointed(kind), w.Jointed, w.Deflection);
  Chapter(text, "<1zs>", Spaced(kind), w.Spaced, w.Deflection);
  // The conditions of the three member chapters exclude each other, so one of them at most goes
  // back into the text.
  Chapter(text, "<1>", !Jointed(kind) && !Spaced(kind), w.Solid, w.Deflection);
  steeldes::RtfBlockCut pk = steeldes::CutRtfBlock(text, "<pk>");
  steeldes::RtfBlockCut tr = steeldes::CutRtfBlock(text, "<tr>");
  steeldes::RtfBlockCut wr = steeldes::CutRtfBlock(text, "<wr>");
  // Each cut reports where its chapter stood in the text as the earlier
  // cuts left it; the first of them is where the joints go.
  std::size_t at = std::string::npos;
  // The smallest position stays valid: cuts behind it do not move it, and a later cut in front of
  // it reports a smaller one.
  for (const std::size_t p : {pk.Position, tr.Position, wr.Position})
    if (p != std::string::npos && (at == std::string::npos || p < at)) at = p;
  if (at == std::string::npos) return text;
  for (const TPolacz0* joint : {jointA, jointB}) {
    if (!joint || joint->Kind == kJointKindBase) continue;
    const steeldes::RtfBlockCut& source = joint->Kind == 4 ? pk : joint->Kind == 5 ? wr : tr;
    if (source.Position == std::string::npos) continue;
    // Works on a copy, since both end joints may be of the same kind and need the unfilled chapter
    // twice.
    std::string chapter = source.Block;
    if (w.Joint) w.Joint(chapter, *joint);
    text.insert(at, chapter);
    // Moves past the inserted chapter so that joint B follows joint A.
    at += chapter.size();
  }
  return text;
}

std::string FinishReport(std::string text, bool shortForm, std::uint16_t zoom) {
  RemoveRtfHighlight(text, shortForm);
  // The scaling takes no zoom argument, so both values are set before it runs; they stay in the
  // kernel state after the return.
  fk::Kernel().RtfZoomPercent = zoom;
  fk::Kernel().RtfLastZoom = 0;
  fk::FindSymbolFontTag(text);
  return fk::ScaleRtfText(text);
}

}  // namespace timbdes
