/*
 * Assembles report text in stages that the caller drives: load a template, replace fields and add
 * chapters, then finish. Loading takes folder and language from the shared options and joins the
 * lines, which has to come before replacement because a field cut by a line break would not be
 * found. Finishing writes the zoom into the shared kernel state before it scales the text.
 */
#include "designmodule/report/report_assembly.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "designmodule/kernel/rtf_pictures.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"

namespace designmodule {

namespace fk = framecalc::kernel;

std::string ReportLanguageSuffix(int language) {
  static const char* const kSuffixes[] = {"_p", "_e", "_f", "_g", "_r"};
  return language >= 0 && language <= 4 ? kSuffixes[language] : "_p";
}

std::string ReportTemplatePath(std::string_view sheetsFolder, std::string_view name, int language) {
  std::string path(sheetsFolder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name) + ReportLanguageSuffix(language) + ".rtf";
}

namespace {

// The text before `at` ends in a control word ("\par", "\fs20", "\li-360").
bool EndsInControlWord(std::string_view text, std::size_t at) {
  // Walks back over digits, one minus sign and letters: for "\li-360" it passes 360, then the
  // minus, then li, and stops behind the backslash.
  std::size_t i = at;
  while (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) --i;
  if (i > 0 && text[i - 1] == '-') --i;
  const std::size_t letters = i;
  while (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))) --i;
  if (i == letters || i == 0 || text[i - 1] != '\\') return false;
  // An escaped backslash before it makes the word plain text.
  std::size_t slashes = 0;
  // An odd run of backslashes means the last one starts a control word: "\\par" has two, so it is
  // a literal backslash followed by the text "par".
  for (std::size_t k = i; k > 0 && text[k - 1] == '\\'; --k) ++slashes;
  return slashes % 2 == 1;
}

}  // namespace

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
  // With the error code overload a failed lookup does not throw; it counts as no file and gives an
  // empty template without a message.
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  // The braces keep the colour change inside the value, so the text behind it keeps its own
  // colour.
  if (field.find("$War") != std::string_view::npos && shown.find('>') != std::string::npos)
    shown = "{\\cf6 " + shown + "}";
  // The search resumes behind the inserted value; otherwise a value containing its own field, such
  // as "$a$!" for "$a$", would be replaced without end.
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + shown.size()))
    text.replace(at, field.size(), shown);
}

std::string FinishReport(std::string text, bool shortForm, std::uint16_t zoom) {
  RemoveRtfHighlight(text, shortForm);
  fk::Kernel().RtfZoomPercent = zoom;
  // Forgets the zoom of an earlier report, so picture scales start from full size: 50 after 75
  // still gives \picscalex50.
  fk::Kernel().RtfLastZoom = 0;
  fk::FindSymbolFontTag(text);
  return fk::ScaleRtfText(text);
}

}  // namespace designmodule
