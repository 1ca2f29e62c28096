/*
 * Turns the text of a resource script into a ParsedScript of dialogs, menus, string tables, tool
 * bars and file references, or throws a ResourceScriptError that names the script and line. The
 * lexer first reads the whole text into tokens, handling directives and replacing numeric macros
 * as it goes, so an error in the characters is reported ahead of an error in the grammar. The
 * parser then walks the tokens by recursive descent, inheriting lookahead and 32-bit expression
 * evaluation from the cursor. Names that no macro replaced are looked up in a fixed table of
 * constants when an expression is evaluated. The first failure ends the parse, and no partial
 * result is returned.
 */
#include "platform/core/resource_script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace platform {
namespace {

// Windows window, dialog and control style constants as the resource
// compiler knows them from the system headers, plus the usual button ids.
const std::unordered_map<std::string_view, std::uint32_t>& Constants() {
  // Built on the first call and shared afterwards. The lookup is case-sensitive, unlike that of
  // keywords. A script's own numeric #define wins over an entry here, because the lexer has
  // already turned that name into a number before an expression consults this table.
  static const std::unordered_map<std::string_view, std::uint32_t> table = {
      {"WS_OVERLAPPED", 0x00000000},
      {"WS_TILED", 0x00000000},
      {"WS_POPUP", 0x80000000},
      {"WS_CHILD", 0x40000000},
      {"WS_CHILDWINDOW", 0x40000000},
      {"WS_MINIMIZE", 0x20000000},
      {"WS_ICONIC", 0x20000000},
      {"WS_VISIBLE", 0x10000000},
      {"WS_DISABLED", 0x08000000},
      {"WS_CLIPSIBLINGS", 0x04000000},
      {"WS_CLIPCHILDREN", 0x02000000},
      {"WS_MAXIMIZE", 0x01000000},
      {"WS_CAPTION", 0x00C00000},
      {"WS_BORDER", 0x00800000},
      {"WS_DLGFRAME", 0x00400000},
      {"WS_VSCROLL", 0x00200000},
      {"WS_HSCROLL", 0x00100000},
      {"WS_SYSMENU", 0x00080000},
      {"WS_THICKFRAME", 0x00040000},
      {"WS_SIZEBOX", 0x00040000},
      {"WS_GROUP", 0x00020000},
      {"WS_TABSTOP", 0x00010000},
      {"WS_MINIMIZEBOX", 0x00020000},
      {"WS_MAXIMIZEBOX", 0x00010000},
      {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
      {"WS_TILEDWINDOW", 0x00CF0000},
      {"WS_POPUPWINDOW", 0x80880000},

      {"WS_EX_DLGMODALFRAME", 0x1},
      {"WS_EX_NOPARENTNOTIFY", 0x4},
      {"WS_EX_TOPMOST", 0x8},
      {"WS_EX_ACCEPTFILES", 0x10},
      {"WS_EX_TRANSPARENT", 0x20},
      {"WS_EX_MDICHILD", 0x40},
      {"WS_EX_TOOLWINDOW", 0x80},
      {"WS_EX_WINDOWEDGE", 0x100},
      {"WS_EX_CLIENTEDGE", 0x200},
      {"WS_EX_CONTEXTHELP", 0x400},
      {"WS_EX_RIGHT", 0x1000},
      {"WS_EX_LEFT", 0x0},
      {"WS_EX_RTLREADING", 0x2000},
      {"WS_EX_LTRREADING", 0x0},
      {"WS_EX_LEFTSCROLLBAR", 0x4000},
      {"WS_EX_RIGHTSCROLLBAR", 0x0},
      {"WS_EX_CONTROLPARENT", 0x10000},
      {"WS_EX_STATICEDGE", 0x20000},
      {"WS_EX_APPWINDOW", 0x40000},
      {"WS_EX_OVERLAPPEDWINDOW", 0x300},
      {"WS_EX_PALETTEWINDOW", 0x188},
      {"WS_EX_LAYERED", 0x80000},
      {"WS_EX_NOINHERITLAYOUT", 0x100000},
      {"WS_EX_LAYOUTRTL", 0x400000},
      {"WS_EX_COMPOSITED", 0x2000000},
      {"WS_EX_NOACTIVATE", 0x8000000},

      {"DS_ABSALIGN", 0x1},
      {"DS_SYSMODAL", 0x2},
      {"DS_3DLOOK", 0x4},
      {"DS_FIXEDSYS", 0x8},
      {"DS_NOFAILCREATE", 0x10},
      {"DS_LOCALEDIT", 0x20},
      {"DS_SETFONT", 0x40},
      {"DS_MODALFRAME", 0x80},
      {"DS_NOIDLEMSG", 0x100},
      {"DS_SETFOREGROUND", 0x200},
      {"DS_CONTROL", 0x400},
      {"DS_CENTER", 0x800},
      {"DS_CENTERMOUSE", 0x1000},
      {"DS_CONTEXTHELP", 0x2000},
      {"DS_SHELLFONT", 0x48},

      {"ES_LEFT", 0x0},
      {"ES_CENTER", 0x1},
      {"ES_RIGHT", 0x2},
      {"ES_MULTILINE", 0x4},
      {"ES_UPPERCASE", 0x8},
      {"ES_LOWERCASE", 0x10},
      {"ES_PASSWORD", 0x20},
      {"ES_AUTOVSCROLL", 0x40},
      {"ES_AUTOHSCROLL", 0x80},
      {"ES_NOHIDESEL", 0x100},
      {"ES_OEMCONVERT", 0x400},
      {"ES_READONLY", 0x800},
      {"ES_WANTRETURN", 0x1000},
      {"ES_NUMBER", 0x2000},

      {"BS_PUSHBUTTON", 0x0},
      {"BS_DEFPUSHBUTTON", 0x1},
      {"BS_CHECKBOX", 0x2},
      {"BS_AUTOCHECKBOX", 0x3},
      {"BS_RADIOBUTTON", 0x4},
      {"BS_3STATE", 0x5},
      {"BS_AUTO3STATE", 0x6},
      {"BS_GROUPBOX", 0x7},
      {"BS_USERBUTTON", 0x8},
      {"BS_AUTORADIOBUTTON", 0x9},
      {"BS_PUSHBOX", 0xA},
      {"BS_OWNERDRAW", 0xB},
      {"BS_TYPEMASK", 0xF},
      {"BS_LEFTTEXT", 0x20},
      {"BS_RIGHTBUTTON", 0x20},
      {"BS_TEXT", 0x0},
      {"BS_ICON", 0x40},
      {"BS_BITMAP", 0x80},
      {"BS_LEFT", 0x100},
      {"BS_RIGHT", 0x200},
      {"BS_CENTER", 0x300},
      {"BS_TOP", 0x400},
      {"BS_BOTTOM", 0x800},
      {"BS_VCENTER", 0xC00},
      {"BS_PUSHLIKE", 0x1000},
      {"BS_MULTILINE", 0x2000},
      {"BS_NOTIFY", 0x4000},
      {"BS_FLAT", 0x8000},

      {"SS_LEFT", 0x0},
      {"SS_CENTER", 0x1},
      {"SS_RIGHT", 0x2},
      {"SS_ICON", 0x3},
      {"SS_BLACKRECT", 0x4},
      {"SS_GRAYRECT", 0x5},
      {"SS_WHITERECT", 0x6},
      {"SS_BLACKFRAME", 0x7},
      {"SS_GRAYFRAME", 0x8},
      {"SS_WHITEFRAME", 0x9},
      {"SS_USERITEM", 0xA},
      {"SS_SIMPLE", 0xB},
      {"SS_LEFTNOWORDWRAP", 0xC},
      {"SS_OWNERDRAW", 0xD},
      {"SS_BITMAP", 0xE},
      {"SS_ENHMETAFILE", 0xF},
      {"SS_ETCHEDHORZ", 0x10},
      {"SS_ETCHEDVERT", 0x11},
      {"SS_ETCHEDFRAME", 0x12},
      {"SS_TYPEMASK", 0x1F},
      {"SS_NOPREFIX", 0x80},
      {"SS_NOTIFY", 0x100},
      {"SS_CENTERIMAGE", 0x200},
      {"SS_RIGHTJUST", 0x400},
      {"SS_REALSIZEIMAGE", 0x800},
      {"SS_SUNKEN", 0x1000},
      {"SS_ENDELLIPSIS", 0x4000},
      {"SS_PATHELLIPSIS", 0x8000},
      {"SS_WORDELLIPSIS", 0xC000},

      {"LBS_NOTIFY", 0x1},
      {"LBS_SORT", 0x2},
      {"LBS_NOREDRAW", 0x4},
      {"LBS_MULTIPLESEL", 0x8},
      {"LBS_OWNERDRAWFIXED", 0x10},
      {"LBS_OWNERDRAWVARIABLE", 0x20},
      {"LBS_HASSTRINGS", 0x40},
      {"LBS_USETABSTOPS", 0x80},
      {"LBS_NOINTEGRALHEIGHT", 0x100},
      {"LBS_MULTICOLUMN", 0x200},
      {"LBS_WANTKEYBOARDINPUT", 0x400},
      {"LBS_EXTENDEDSEL", 0x800},
      {"LBS_DISABLENOSCROLL", 0x1000},
      {"LBS_NODATA", 0x2000},
      {"LBS_NOSEL", 0x4000},
      {"LBS_STANDARD", 0x00A00003},

      {"CBS_SIMPLE", 0x1},
      {"CBS_DROPDOWN", 0x2},
      {"CBS_DROPDOWNLIST", 0x3},
      {"CBS_OWNERDRAWFIXED", 0x10},
      {"CBS_OWNERDRAWVARIABLE", 0x20},
      {"CBS_AUTOHSCROLL", 0x40},
      {"CBS_OEMCONVERT", 0x80},
      {"CBS_SORT", 0x100},
      {"CBS_HASSTRINGS", 0x200},
      {"CBS_NOINTEGRALHEIGHT", 0x400},
      {"CBS_DISABLENOSCROLL", 0x800},
      {"CBS_UPPERCASE", 0x2000},
      {"CBS_LOWERCASE", 0x4000},

      {"SBS_HORZ", 0x0},
      {"SBS_VERT", 0x1},
      {"SBS_TOPALIGN", 0x2},
      {"SBS_LEFTALIGN", 0x2},
      {"SBS_BOTTOMALIGN", 0x4},
      {"SBS_RIGHTALIGN", 0x4},
      {"SBS_SIZEBOX", 0x8},
      {"SBS_SIZEGRIP", 0x10},

      {"MFT_STRING", 0x0},
      {"MFT_BITMAP", 0x4},
      {"MFT_MENUBARBREAK", 0x20},
      {"MFT_MENUBREAK", 0x40},
      {"MFT_OWNERDRAW", 0x100},
      {"MFT_RADIOCHECK", 0x200},
      {"MFT_SEPARATOR", 0x800},
      {"MFT_RIGHTORDER", 0x2000},
      {"MFT_RIGHTJUSTIFY", 0x4000},
      {"MFS_ENABLED", 0x0},
      {"MFS_UNCHECKED", 0x0},
      {"MFS_UNHILITE", 0x0},
      {"MFS_GRAYED", 0x3},
      {"MFS_DISABLED", 0x3},
      {"MFS_CHECKED", 0x8},
      {"MFS_HILITE", 0x80},
      {"MFS_DEFAULT", 0x1000},

      {"IDOK", 1},
      {"IDCANCEL", 2},
      {"IDABORT", 3},
      {"IDRETRY", 4},
      {"IDIGNORE", 5},
      {"IDYES", 6},
      {"IDNO", 7},
      {"IDHELP", 9},
      {"IDC_STATIC", 0xFFFFFFFF},
      {"ANSI_CHARSET", 0},
      {"DEFAULT_CHARSET", 1},
      {"EASTEUROPE_CHARSET", 238},
      {"FW_NORMAL", 400},
      {"FW_BOLD", 700},
  };
  return table;
}

constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
// Applies when a dialog has no STYLE line. A STYLE line replaces it entirely rather than adding to
// it.
constexpr std::uint32_t kDefaultDialogStyle = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
constexpr std::uint32_t kMftSeparator = 0x800;
// Bounds recursion on hostile or broken input for both expressions and nested POPUP blocks, so
// that deep nesting ends in an ordinary script error instead of exhausting the stack.
constexpr int kMaxNesting = 64;

// Keywords have no kind of their own: they arrive as Ident and the parser decides by position, so
// a word such as MENU can be a resource type in one place and a dialog statement in another.
enum class Tk { Ident, Number, String, Punct, End };

// Value has meaning for Number alone. Line is the line where the token starts, counted from 1, and
// is what error messages report.
struct Token {
  Tk Kind = Tk::End;
  std::string Text;  // identifier, string contents, punctuation; a number's spelling
  std::uint32_t Value = 0;
  int Line = 0;
};

// The cast to unsigned char matters: bytes of UTF-8 text above 0x7F can be negative as char, and
// passing those to toupper is undefined.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size test must come first, since std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Words a token for the "found ..." part of an error message. Long strings are cut after 40 bytes
// so that a message stays readable.
std::string Describe(const Token& t) {
  switch (t.Kind) {
    case Tk::End:
      return "the end of the script";
    case Tk::String:
      return "\"" + (t.Text.size() > 40 ? t.Text.substr(0, 40) + "..." : t.Text) + "\"";
    default:
      return "'" + t.Text + "'";
  }
}

// Errors take the form script:line: message, for example "app.rc:12: unknown name 'X'". Being
// noreturn lets callers such as NameToken end a branch here without returning a value.
[[noreturn]] void Fail(std::string_view script, int line, const std::string& what) {
  throw ResourceScriptError(std::string(script) + ":" + std::to_string(line) + ": " + what);
}

// Reads tokens and expressions. Numbers are 32-bit and wrap as the resource
// compiler's do; callers read them signed or unsigned as the field needs.
class TokenCursor {
 public:
  TokenCursor(std::string_view script, std::vector<Token> tokens) : script_(script), tokens_(std::move(tokens)) {}

  // Looking past the end yields the End token again, so callers may peek without a bounds check.
  // This relies on the list holding at least one token: with none, size() - 1 would wrap around.
  const Token& Peek(std::size_t k = 0) const { return tokens_[std::min(pos_ + k, tokens_.size() - 1)]; }
  // Returns the current token and then steps on, but stays put at End. A caller that consumes one
  // token too many therefore still gets a token with a line number to report. The reference stays
  // valid after later calls, because the token list does not change once the cursor is built.
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }
  bool AtEnd() const { return Peek().Kind == Tk::End; }

  [[noreturn]] void FailAt(const Token& t, const std::string& what) const { Fail(script_, t.Line, what); }

  // Text[0] is safe to read because a Punct token holds exactly one character.
  bool IsPunct(const Token& t, char c) const { return t.Kind == Tk::Punct && t.Text[0] == c; }
  bool IsWord(const Token& t, std::string_view word) const { return t.Kind == Tk::Ident && EqualsNoCase(t.Text, word); }
  bool IsConstantName(const Token& t) const { return t.Kind == Tk::Ident && Constants().count(t.Text) != 0; }

  // Terms joined by '|'. With `styles`, a term "NOT x" clears x's bits; the
  // terms apply in turn to `base` (the statement's default style).
  std::uint32_t Expression(bool styles = false, std::uint32_t base = 0) {
    // Order matters because terms act one after another. For a control with the base 0x50000000
    // (child and visible), "NOT WS_VISIBLE | WS_BORDER" first gives 0x40000000 and then
    // 0x40800000. Written as "NOT WS_VISIBLE | WS_VISIBLE" the bit ends up set again.
    std::uint32_t acc = base;
    for (;;) {
      if (styles && IsWord(Peek(), "NOT")) {
        Next();
        // NOT covers the whole arithmetic term up to the next '|', and needs repeating for a
        // second term: in "NOT A | B" the bits of A are cleared and those of B are set.
        acc &= ~Arithmetic();
      } else {
        acc |= Arithmetic();
      }
      if (!IsPunct(Peek(), '|')) return acc;
      Next();
    }
  }

 protected:
  std::string_view script_;

 private:
  // The operators +, - and & share one rank and apply from left to right, while '|' binds more
  // loosely and is left to Expression. This differs from C: "6 & 1 + 1" is (6 & 1) + 1 = 1 here,
  // not 6 & 2 = 2.
  std::uint32_t Arithmetic() {
    std::uint32_t v = Unary();
    for (;;) {
      const Token& t = Peek();
      if (IsPunct(t, '+')) {
        Next();
        v += Unary();
      } else if (IsPunct(t, '-')) {
        Next();
        v -= Unary();
      } else if (IsPunct(t, '&')) {
        Next();
        v &= Unary();
      } else {
        return v;
      }
    }
  }

  // Reads one operand with its prefix operators. Parentheses re-enter Expression without the
  // styles flag, so NOT is not an operator inside them and fails there as an unknown name.
  std::uint32_t Unary() {
    const Token& t = Next();
    // The counter covers both prefix operators and parentheses, since each of them recurses
    // through here. It is lowered on the normal way out only; after a failure the exception
    // abandons the cursor, so the count no longer matters.
    if (++depth_ > kMaxNesting) FailAt(t, "expression nested too deeply");
    std::uint32_t v = 0;
    if (t.Kind == Tk::Number) {
      v = t.Value;
    } else if (IsPunct(t, '-')) {
      // Unsigned subtraction wraps by definition, so -1 becomes 0xFFFFFFFF, which Signed later
      // reads back as -1.
      v = 0u - Unary();
    } else if (IsPunct(t, '+')) {
      v = Unary();
    } else if (IsPunct(t, '~')) {
      v = ~Unary();
    } else if (IsPunct(t, '(')) {
      v = Expression();
      const Token& close = Next();
      if (!IsPunct(close, ')')) FailAt(close, "expected ')', found " + Describe(close));
    } else if (t.Kind == Tk::Ident) {
      auto it = Constants().find(t.Text);
      if (it == Constants().end()) FailAt(t, "unknown name '" + t.Text + "'");
      v = it->second;
    } else {
      FailAt(t, "expected a number, found " + Describe(t));
    }
    --depth_;
    return v;
  }

  // Peek and Next hand out references into this vector, and callers hold them across further
  // calls, so it must not be altered after construction.
  std::vector<Token> tokens_;  // always ends with an End token
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Splits one text into tokens in a single pass. The defines map belongs to the caller and must
// outlive the lexer. It is shared with the short-lived lexer that Directive creates for a macro's
// value, so a macro can be defined in terms of earlier ones.
class Lexer {
 public:
  Lexer(std::string_view script, std::string_view text, int firstLine, bool directives,
        std::map<std::string, std::uint32_t, std::less<>>& defines)
      : script_(script), text_(text), line_(firstLine), directives_(directives), defines_(defines) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    out.reserve(text_.size() / 5 + 1);  // about one token per five bytes of a typical script
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) break;
      const char c = text_[pos_];
      // A '#' counts as a directive only where nothing but blanks and comments precedes it on the
      // line. Anywhere else, and in the text of a macro's value, where directives are switched
      // off, it falls through to the unexpected character error.
      if (c == '#' && atLineStart_ && directives_) {
        Directive();
        continue;
      }
      atLineStart_ = false;
      // The L prefix must be tested before identifiers, or L"text" would become the identifier L
      // followed by a string.
      if (c == '"' || (c == 'L' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"')) {
        out.push_back(String());
      } else if (IsDigit(c)) {
        out.push_back(Number());
      } else if (IsIdentStart(c)) {
        out.push_back(Identifier());
      } else if (std::string_view(",|(){}+-~&").find(c) != std::string_view::npos) {
        out.push_back(Token{Tk::Punct, std::string(1, c), 0, line_});
        ++pos_;
      } else {
        char shown[16];
        const auto byte = static_cast<unsigned char>(c);
        // A byte that cannot be printed is shown in hex, so that the message itself stays plain
        // ASCII.
        if (byte >= 0x20 && byte < 0x7F)
          std::snprintf(shown, sizeof shown, "'%c'", c);
        else
          std::snprintf(shown, sizeof shown, "0x%02X", byte);
        Fail(script_, line_, std::string("unexpected character ") + shown);
      }
    }
    // A final line break ends the last line rather than starting another.
    const int lastLine = (!text_.empty() && text_.back() == '\n' && line_ > 1) ? line_ - 1 : line_;
    out.push_back(Token{Tk::End, "", 0, lastLine});
    return out;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  static bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

  // Newlines are handled here and not passed on as tokens, so statements may run over several
  // lines. Carriage returns count as blanks, which lets CRLF scripts work without conversion. A
  // comment does not clear atLineStart_, so a directive may follow one on the same line.
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        atLineStart_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (text_.compare(pos_, 2, "//") == 0) {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.compare(pos_, 2, "/*") == 0) {
        const int start = line_;
        const std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) Fail(script_, start, "unterminated comment");
        // Newlines inside the comment are counted in one go, which keeps the line numbers of later
        // tokens right.
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  Token String() {
    Token t{Tk::String, "", 0, line_};
    if (text_[pos_] == 'L') ++pos_;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail(script_, t.Line, "unterminated string");
      const char c = text_[pos_++];
      if (c == '"') {
        // A quote directly followed by another is a literal quote, so the end of the string is
        // known only after looking one byte ahead.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          t.Text += '"';
          ++pos_;
          continue;
        }
        return t;
      }
      if (c != '\\') {
        t.Text += c;
        continue;
      }
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail(script_, t.Line, "unterminated string");
      const char e = text_[pos_++];
      switch (e) {
        case 'n':
          t.Text += '\n';
          break;
        case 't':
          t.Text += '\t';
          break;
        case 'r':
          t.Text += '\r';
          break;
        case '\\':
          t.Text += '\\';
          break;
        case '"':
          t.Text += '"';
          break;
        default:
          Fail(script_, line_,
               std::string("unknown escape '\\") +
                   (static_cast<unsigned char>(e) < 0x80 ? std::string(1, e) : std::string("?")) + "' in a string");
      }
    }
  }

  // Reads a decimal or 0x number with optional u and l suffixes in either case. The spelling is
  // kept in Text so that errors can show the number as written.
  Token Number() {
    Token t{Tk::Number, "", 0, line_};
    const std::size_t start = pos_;
    std::uint64_t value = 0;
    bool overflow = false;
    bool digits = false;
    if (text_[pos_] == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
      pos_ += 2;
      while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
        const char c = text_[pos_++];
        const int d = IsDigit(c) ? c - '0' : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        value = value * 16 + static_cast<unsigned>(d);
        // The flag is sticky because value may itself wrap in 64 bits on a very long number. The
        // first step beyond 32 bits is seen well before that can happen, since one more digit
        // multiplies by at most 16.
        overflow |= value > 0xFFFFFFFFu;
        digits = true;
      }
    } else {
      while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
        overflow |= value > 0xFFFFFFFFu;
        digits = true;
      }
    }
    while (pos_ < text_.size() && std::string_view("uUlL").find(text_[pos_]) != std::string_view::npos) ++pos_;
    // Letters or digits left over after the suffix spoil the number. "12ab" is taken as a whole
    // and reported as a bad number, instead of splitting into 12 and ab. "0x" with no digits fails
    // the same way.
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
      ++pos_;
      digits = false;
    }
    t.Text = std::string(text_.substr(start, pos_ - start));
    if (!digits) Fail(script_, t.Line, "bad number '" + t.Text + "'");
    if (overflow) Fail(script_, t.Line, "number '" + t.Text + "' does not fit in 32 bits");
    t.Value = static_cast<std::uint32_t>(value);
    return t;
  }

  Token Identifier() {
    Token t{Tk::Ident, "", 0, line_};
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    t.Text = std::string(text_.substr(start, pos_ - start));
    // Replacement happens while reading, so a macro affects only the text after its #define and
    // stops at its #undef. Text keeps the macro's name, which is what messages then show. A
    // replaced word is a Number, so it can no longer match a keyword.
    if (auto it = defines_.find(t.Text); it != defines_.end()) {
      t.Kind = Tk::Number;
      t.Value = it->second;
    }
    return t;
  }

  // One preprocessor line (with its continuations). Numeric #define names
  // become numbers wherever they stand later; #include and #pragma are
  // ignored (a script stands alone); conditionals are refused rather than
  // read both ways.
  void Directive() {
    // Errors are reported at the line where the directive starts, even though continuation lines
    // move line_ on.
    const int line = line_;
    std::string body;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      if (text_[pos_] == '\\' && text_.compare(pos_ + 1, 1, "\n") == 0) {
        // A continued line is joined with a blank so that words on either side of the break do not
        // run together. The newline is skipped here, so line_ has to be raised by hand.
        body += ' ';
        pos_ += 2;
        ++line_;
      } else if (text_[pos_] == '\\' && text_.compare(pos_ + 1, 2, "\r\n") == 0) {
        body += ' ';
        pos_ += 3;
        ++line_;
      } else {
        body += text_[pos_++];
      }
    }
    std::size_t p = 0;
    auto skipSpace = [&] {
      while (p < body.size() && (body[p] == ' ' || body[p] == '\t' || body[p] == '\r')) ++p;
    };
    auto word = [&] {
      const std::size_t s = p;
      while (p < body.size() && IsIdentChar(body[p])) ++p;
      return body.substr(s, p - s);
    };
    skipSpace();
    const std::string name = word();
    if (name == "include" || name == "pragma") return;
    if (name == "define" || name == "undef") {
      skipSpace();
      const std::string macro = word();
      if (macro.empty() || !IsIdentStart(macro[0])) Fail(script_, line, "#" + name + " without a name");
      if (name == "undef") {
        defines_.erase(macro);
        return;
      }
      // The parenthesis must touch the name, as in C. "#define A(x)" is skipped, but "#define A
      // (1)" goes on to be evaluated as 1.
      if (p < body.size() && body[p] == '(') return;  // function-like macros mean nothing to a script
      // Only numeric values are kept; any other #define is ignored.
      try {
        // The value is worked out now, not at the point of use. After "#define A 1" and "#define B
        // A+1", B holds 2, and it stays 2 if A is later undefined. The nested lexer runs with
        // directives off, so it cannot come back into this method.
        Lexer sub(script_, std::string_view(body).substr(p), line, false, defines_);
        TokenCursor value(script_, sub.Run());
        if (value.AtEnd()) return;
        const std::uint32_t v = value.Expression();
        // Tokens remaining after the expression mean that the text is not a plain number, such as
        // "1, 2", so nothing is stored.
        if (value.AtEnd()) defines_[macro] = v;
      } catch (const ResourceScriptError&) {
      }
      return;
    }
    if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" || name == "endif")
      Fail(script_, line, "#" + name + " is not supported in resource scripts");
    Fail(script_, line, "unknown directive '#" + name + "'");
  }

  std::string_view script_;
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_;
  bool atLineStart_ = true;
  bool directives_;
  std::map<std::string, std::uint32_t, std::less<>>& defines_;
};

// How a control statement is written and what the resource compiler makes
// of it: WS_CHILD | WS_VISIBLE and the statement's own default style.
enum class Form { Labelled, Plain, Icon };
// One row of the table that lets Control read the shorthand statements with shared code. Style
// holds just what the statement adds; the child and visible bits are put in by Control.
struct ControlStatement {
  std::string_view Keyword;
  Form Shape;
  std::uint16_t Class;
  std::uint32_t Style;
};
constexpr std::uint32_t kWsGroup = 0x20000, kWsTabStop = 0x10000, kWsBorder = 0x800000;
constexpr ControlStatement kControls[] = {
    {"LTEXT", Form::Labelled, kStaticClass, 0x0 | kWsGroup},
    {"RTEXT", Form::Labelled, kStaticClass, 0x2 | kWsGroup},
    {"CTEXT", Form::Labelled, kStaticClass, 0x1 | kWsGroup},
    {"PUSHBUTTON", Form::Labelled, kButtonClass, 0x0 | kWsTabStop},
    {"DEFPUSHBUTTON", Form::Labelled, kButtonClass, 0x1 | kWsTabStop},
    {"CHECKBOX", Form::Labelled, kButtonClass, 0x2 | kWsTabStop},
    {"AUTOCHECKBOX", Form::Labelled, kButtonClass, 0x3 | kWsTabStop},
    {"RADIOBUTTON", Form::Labelled, kButtonClass, 0x4},
    {"STATE3", Form::Labelled, kButtonClass, 0x5 | kWsTabStop},
    {"AUTO3STATE", Form::Labelled, kButtonClass, 0x6 | kWsTabStop},
    {"GROUPBOX", Form::Labelled, kButtonClass, 0x7},
    {"AUTORADIOBUTTON", Form::Labelled, kButtonClass, 0x9 | kWsTabStop},
    {"EDITTEXT", Form::Plain, kEditClass, 0x0 | kWsBorder | kWsTabStop},
    {"LISTBOX", Form::Plain, kListBoxClass, 0x1 | kWsBorder},
    // CBS_SIMPLE is added when the script names no combo-box type.
    {"COMBOBOX", Form::Plain, kComboBoxClass, kWsTabStop},
    {"SCROLLBAR", Form::Plain, kScrollBarClass, 0x0},
    {"ICON", Form::Icon, kStaticClass, 0x3},
};

// The predefined classes that a compiled template keeps as ordinals.
std::uint16_t PredefinedClass(std::string_view name) {
  static constexpr std::pair<std::string_view, std::uint16_t> kClasses[] = {
      {"BUTTON", kButtonClass},   {"EDIT", kEditClass},           {"STATIC", kStaticClass},
      {"LISTBOX", kListBoxClass}, {"SCROLLBAR", kScrollBarClass}, {"COMBOBOX", kComboBoxClass}};
  // Returns 0 for a name that is not predefined. ControlClass relies on that to tell a custom
  // class from an ordinal.
  for (const auto& [n, ordinal] : kClasses)
    if (EqualsNoCase(n, name)) return ordinal;
  return 0;
}

// Words that may stand between a resource type and its content. They are accepted in any letter
// case and dropped; nothing of them reaches the result.
bool IsMemoryOption(std::string_view w) {
  static constexpr std::string_view kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                                  "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
  return std::any_of(std::begin(kOptions), std::end(kOptions), [&](std::string_view o) { return EqualsNoCase(o, w); });
}

// Recursive descent over the token list, with one method per construct. Methods consume what they
// recognise and throw at the offending token otherwise, so none of them needs to back up. Results
// collect in result_ in script order.
class Parser : public TokenCursor {
 public:
  using TokenCursor::TokenCursor;

  ParsedScript Run() {
    while (!AtEnd()) Statement();
    // The result is moved out, so a parser is good for one run.
    return std::move(result_);
  }

 private:
  // BEGIN and '{' are interchangeable, as are END and '}', and the two styles may be mixed in one
  // block.
  bool IsBegin(const Token& t) const { return IsWord(t, "BEGIN") || IsPunct(t, '{'); }
  bool IsEnd(const Token& t) const { return IsWord(t, "END") || IsPunct(t, '}'); }

  bool SkipComma() {
    if (!IsPunct(Peek(), ',')) return false;
    Next();
    return true;
  }
  void Comma() {
    const Token& t = Next();
    if (!IsPunct(t, ',')) FailAt(t, "expected ',', found " + Describe(t));
  }
  std::string Text(const std::string& what) {
    const Token& t = Next();
    if (t.Kind != Tk::String) FailAt(t, "expected " + what + " in quotes, found " + Describe(t));
    return t.Text;
  }
  void Begin(const std::string& what) {
    const Token& t = Next();
    if (!IsBegin(t)) FailAt(t, "expected BEGIN of " + what + ", found " + Describe(t));
  }
  // True at END (consumed); fails at the end of the script.
  bool AtBlockEnd(const std::string& what, int startLine) {
    const Token& t = Peek();
    if (t.Kind == Tk::End) FailAt(t, "missing END of " + what + " begun at line " + std::to_string(startLine));
    if (!IsEnd(t)) return false;
    Next();
    return true;
  }
  void SkipMemoryOptions() {
    while (Peek().Kind == Tk::Ident && IsMemoryOption(Peek().Text)) Next();
  }
  void LanguageArguments() {
    for (int i = 0; i < 2; ++i) {
      if (i) Comma();
      const Token& t = Next();
      if (t.Kind != Tk::Ident && t.Kind != Tk::Number) FailAt(t, "expected a language, found " + Describe(t));
    }
  }

  // The token for the error message is fetched by the caller before the expression is read, so a
  // range error points at the start of the value and not behind it. The 32-bit result is read as
  // signed: 0xFFFFFFFF counts as -1, and 0x80000000 is negative and fails the lower bound.
  std::int32_t Signed(const Token& at, std::int32_t lo, std::int32_t hi, const std::string& what) {
    const auto v = static_cast<std::int32_t>(Expression());
    if (v < lo || v > hi)
      FailAt(at, what + " " + std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }
  std::int16_t Coordinate(const std::string& what) {
    // Stricter than Word: 65535 is refused as a coordinate, while -1 is accepted.
    return static_cast<std::int16_t>(Signed(Peek(), -32768, 32767, what));
  }
  // A 16-bit field: -1 and 65535 are the same value.
  std::uint16_t Word(const std::string& what) {
    // Negative values fold onto the upper half of the 16-bit range. -1 & 0xFFFF gives 65535, and
    // -32768 gives 32768.
    return static_cast<std::uint16_t>(Signed(Peek(), -32768, 65535, what) & 0xFFFF);
  }

  // A resource is known either by a number of up to 16 bits or by a name. An identifier with a
  // numeric #define has already become a Number here, so "IDD_MAIN DIALOG" yields a numbered
  // resource if IDD_MAIN is defined and a named one if it is not.
  ResourceName NameToken(const Token& t) {
    switch (t.Kind) {
      case Tk::Number:
        if (t.Value > 0xFFFF) FailAt(t, "resource number " + std::to_string(t.Value) + " is out of range 0..65535");
        return ResourceName(static_cast<int>(t.Value));
      case Tk::Ident:
        return ResourceName(t.Text);
      case Tk::String:
        if (t.Text.empty()) FailAt(t, "empty resource name");
        return ResourceName(t.Text);
      default:
        FailAt(t, "expected a resource name or number, found " + Describe(t));
    }
  }

  void Statement() {
    const Token& first = Peek();
    // STRINGTABLE and LANGUAGE have no name in front and must be tested first; otherwise they
    // would be taken as the name of a resource.
    if (IsWord(first, "STRINGTABLE")) {
      Next();
      StringTable(first.Line);
      return;
    }
    if (IsWord(first, "LANGUAGE")) {
      Next();
      LanguageArguments();
      return;
    }
    const Token nameToken = Next();
    const ResourceName name = NameToken(nameToken);
    const Token typeToken = Next();
    if (typeToken.Kind != Tk::Ident)
      FailAt(typeToken, "expected a resource type after " + nameToken.Text + ", found " + Describe(typeToken));
    const std::string type = Upper(typeToken.Text);
    // The resource is recorded at the line of its name, which is also the line quoted when its END
    // is missing.
    const int line = nameToken.Line;
    if (type == "DIALOG" || type == "DIALOGEX") {
      Dialog(name, type == "DIALOGEX", line);
    } else if (type == "MENU" || type == "MENUEX") {
      Menu(name, type == "MENUEX", line);
    } else if (type == "TOOLBARDATA") {
      ToolBar(name, line);
    } else {
      SkipMemoryOptions();
      // With no file name there are two different messages: a block after the type means a
      // resource kind that this parser does not read, and anything else is taken for a misspelt
      // statement.
      if (Peek().Kind != Tk::String) {
        if (IsBegin(Peek())) FailAt(typeToken, "resource type " + type + " is not supported");
        FailAt(typeToken, "unknown resource statement '" + typeToken.Text + "'");
      }
      // Any other type names a file: BITMAP, ICON, CURSOR or a type of our own.
      const Token& file = Next();
      if (file.Text.empty()) FailAt(file, "empty file name");
      std::string path = file.Text;
      // Separators are unified to forward slashes. "res\\a.bmp" in the script is the string
      // res\a.bmp after escapes and is stored as res/a.bmp.
      std::replace(path.begin(), path.end(), '\\', '/');
      result_.Files.push_back(ResourceFile{type, name, std::string(script_), line, path});
    }
  }

  // Optional statements may come in any order before BEGIN and are read just to get past them,
  // without being stored.
  void StringTable(int line) {
    for (;;) {
      const Token& t = Peek();
      if (IsBegin(t)) break;
      if (IsWord(t, "LANGUAGE")) {
        Next();
        LanguageArguments();
      } else if (IsWord(t, "CHARACTERISTICS") || IsWord(t, "VERSION")) {
        Next();
        Expression();
      } else if (t.Kind == Tk::Ident && IsMemoryOption(t.Text)) {
        Next();
      } else {
        FailAt(t, "expected BEGIN of STRINGTABLE, found " + Describe(t));
      }
    }
    Next();
    while (!AtBlockEnd("STRINGTABLE", line)) {
      const Token at = Peek();
      const auto id = static_cast<std::int32_t>(Expression());
      // Unlike other 16-bit fields, a string number may not be negative: -1 is an error here, not
      // 65535.
      if (id < 0 || id > 0xFFFF) FailAt(at, "string number " + std::to_string(id) + " is out of range 0..65535");
      // The comma between number and text is optional. The expression stops by itself at the
      // string, as a string is not an operator.
      SkipComma();
      const Token& text = Next();
      if (text.Kind != Tk::String)
        FailAt(text, "expected the text of string " + std::to_string(id) + " in quotes, found " + Describe(text));
      result_.Strings.push_back({{static_cast<std::uint16_t>(id), text.Text}, at.Line});
    }
  }

  // Reads position and size, then header statements in any order up to BEGIN, then one control at
  // a time up to END.
  void Dialog(const ResourceName& name, bool extended, int line) {
    const std::string what = std::string(extended ? "DIALOGEX " : "DIALOG ") + name.ToString();
    DialogTemplate d;
    d.Name = name;
    d.Extended = extended;
    SkipMemoryOptions();
    d.X = Coordinate("x");
    Comma();
    d.Y = Coordinate("y");
    Comma();
    d.Cx = Coordinate("width");
    Comma();
    d.Cy = Coordinate("height");
    // The help number belongs to DIALOGEX. In a plain DIALOG the comma is left unread, and the
    // header loop then reports it as an unexpected token.
    if (extended && SkipComma()) d.HelpId = Expression();
    d.Style = kDefaultDialogStyle;
    bool hasCaption = false, hasFont = false;
    for (;;) {
      const Token& t = Peek();
      if (IsBegin(t)) break;
      if (t.Kind != Tk::Ident) FailAt(t, "expected BEGIN of " + what + ", found " + Describe(t));
      const std::string w = Upper(t.Text);
      Next();
      if (w == "STYLE") {
        // Starts from 0 and not from the default, so the script's value stands alone. EXSTYLE
        // works the same way.
        d.Style = Expression(true);
      } else if (w == "EXSTYLE") {
        d.ExStyle = Expression(true);
      } else if (w == "CAPTION") {
        d.Caption = Text("the caption");
        hasCaption = true;
      } else if (w == "FONT") {
        d.FontSize = Word("font size");
        Comma();
        d.FontFace = Text("the font name");
        // The trailing font fields can be left out from the right. Once a comma is missing, the
        // following tests also fail, and the fields keep the values the template started with.
        if (SkipComma()) d.FontWeight = Word("font weight");
        if (SkipComma()) d.FontItalic = Expression() != 0;
        if (SkipComma()) d.FontCharset = static_cast<std::uint8_t>(Expression());
        hasFont = true;
      } else if (w == "MENU") {
        d.Menu = NameToken(Next());
      } else if (w == "CLASS") {
        const Token& c = Next();
        if (c.Kind != Tk::String && c.Kind != Tk::Ident) FailAt(c, "expected a class name, found " + Describe(c));
        d.ClassName = c.Text;
      } else if (w == "CHARACTERISTICS" || w == "VERSION") {
        Expression();
      } else if (w == "LANGUAGE") {
        LanguageArguments();
      } else {
        FailAt(t, "unknown dialog statement '" + t.Text + "'");
      }
    }
    // These bits are added after the loop so that the order of header lines does not matter: a
    // STYLE line after CAPTION would otherwise wipe them out. With no STYLE line, a caption turns
    // 0x80880000 into 0x80C80000.
    if (hasCaption) d.Style |= kWsCaption;
    if (hasFont) d.Style |= kDsSetFont;
    Next();
    while (!AtBlockEnd(what, line)) d.Items.push_back(Control());
    result_.Dialogs.push_back({std::move(d), line});
  }

  // The text of a control: a string or, for ICON and CONTROL, also a
  // resource number or name (a picture's).
  void ControlText(DialogItem& item, bool stringOnly) {
    const Token& t = Peek();
    if (t.Kind == Tk::String) {
      item.Text = Next().Text;
    } else if (stringOnly) {
      // LTEXT and the other labelled statements take a quoted string only, while ICON and CONTROL
      // may go on to the cases below.
      FailAt(t, "expected the control's text in quotes, found " + Describe(t));
    } else if (t.Kind == Tk::Ident && !IsConstantName(t) && !IsWord(t, "NOT")) {
      // An undefined identifier is a resource name, stored in upper case. Known constants are
      // excluded so that they reach Word and count as numbers.
      item.Text = Upper(Next().Text);
    } else {
      item.TextOrdinal = Word("resource number");
    }
  }

  void ControlClass(DialogItem& item) {
    const Token& t = Peek();
    if (t.Kind == Tk::String || (t.Kind == Tk::Ident && !IsConstantName(t))) {
      const std::string& n = Next().Text;
      // A predefined class is stored by ordinal alone and a custom one by name alone, so a reader
      // can test ClassOrdinal first. A quoted "Button" and a bare BUTTON give the same result.
      item.ClassOrdinal = PredefinedClass(n);
      if (!item.ClassOrdinal) item.ClassName = n;
      if (item.ClassName.empty() && !item.ClassOrdinal) FailAt(t, "empty class name");
    } else {
      item.ClassOrdinal = Word("class");
      // 0 is the mark for "no ordinal", so it cannot be accepted as a class number.
      if (item.ClassOrdinal == 0) FailAt(t, "class ordinal 0");
    }
  }

  void Geometry(DialogItem& item, bool sizeOptional) {
    item.X = Coordinate("x");
    Comma();
    item.Y = Coordinate("y");
    // An ICON may stop after its position or its width. A comma found here is taken as leading to
    // the size, so a style can follow only when both width and height are given.
    if (sizeOptional && !IsPunct(Peek(), ',')) return;
    Comma();
    item.Cx = Coordinate("width");
    if (sizeOptional && !IsPunct(Peek(), ',')) return;
    Comma();
    item.Cy = Coordinate("height");
  }

  // Reads one control. CONTROL spells out class and style before the geometry, while the shorthand
  // statements take both from kControls and allow a style after the geometry. Extended style, help
  // number and creation data then follow in the same way for both forms.
  DialogItem Control() {
    const Token keyword = Next();
    if (keyword.Kind != Tk::Ident) FailAt(keyword, "expected a control statement, found " + Describe(keyword));
    DialogItem item;
    const std::uint32_t common = kWsChild | kWsVisible;
    if (IsWord(keyword, "CONTROL")) {
      ControlText(item, false);
      Comma();
      // The id is stored signed. IDC_STATIC is 0xFFFFFFFF, which Signed reads as -1, Word folds to
      // 65535, and the cast turns back into -1.
      item.Id = static_cast<std::int16_t>(Word("control id"));
      Comma();
      ControlClass(item);
      Comma();
      item.Style = Expression(true, common);
      Comma();
      Geometry(item, false);
    } else {
      const auto* c = std::find_if(std::begin(kControls), std::end(kControls),
                                   [&](const ControlStatement& s) { return EqualsNoCase(s.Keyword, keyword.Text); });
      if (c == std::end(kControls)) FailAt(keyword, "unknown control statement '" + keyword.Text + "'");
      item.ClassOrdinal = c->Class;
      // For LTEXT this gives 0x40000000 | 0x10000000 | 0x20000 = 0x50020000.
      item.Style = common | c->Style;
      if (c->Shape != Form::Plain) {
        ControlText(item, c->Shape == Form::Labelled);
        Comma();
      }
      item.Id = static_cast<std::int16_t>(Word("control id"));
      Comma();
      Geometry(item, c->Shape == Form::Icon);
      // The statement's style is the base, so the script can add to it or take from it. "NOT
      // WS_GROUP" on an LTEXT turns 0x50020000 into 0x50000000.
      if (SkipComma()) item.Style = Expression(true, item.Style);
      // The two low bits hold the combo-box type, and this test must wait until the script's style
      // has been applied. With CBS_SORT alone they are 0 and become 1; CBS_DROPDOWNLIST has 3
      // there and is left as it is.
      if (c->Class == kComboBoxClass && (item.Style & 0x3) == 0) item.Style |= 0x1;
    }
    if (SkipComma()) item.ExStyle = Expression(true);
    if (SkipComma()) item.HelpId = Expression();
    // A BEGIN straight after a control opens its data block. The dialog's own BEGIN was consumed
    // before the first control, so the two cannot be confused.
    if (IsBegin(Peek())) CreationData(item, keyword.Line);
    return item;
  }

  // Words (little-endian) and strings (their UTF-8 bytes) for the control.
  void CreationData(DialogItem& item, int line) {
    Next();
    while (!AtBlockEnd("control data", line)) {
      if (Peek().Kind == Tk::String) {
        const std::string& s = Next().Text;
        // The bytes go in as they are, with no terminator and no length. A script that needs a
        // closing zero has to write it as a word.
        item.CreationData.insert(item.CreationData.end(), s.begin(), s.end());
      } else {
        const std::uint16_t w = Word("data word");
        // Low byte first, so 0x1234 is stored as 34 12 whatever the byte order of the host.
        item.CreationData.push_back(static_cast<std::uint8_t>(w & 0xFF));
        item.CreationData.push_back(static_cast<std::uint8_t>(w >> 8));
      }
      SkipComma();
    }
  }

  void Menu(const ResourceName& name, bool extended, int line) {
    MenuTemplate m;
    m.Name = name;
    m.Extended = extended;
    const std::string what = std::string(extended ? "MENUEX " : "MENU ") + name.ToString();
    SkipMemoryOptions();
    while (IsWord(Peek(), "LANGUAGE") || IsWord(Peek(), "CHARACTERISTICS") || IsWord(Peek(), "VERSION")) {
      if (IsWord(Next(), "LANGUAGE"))
        LanguageArguments();
      else
        Expression();
    }
    Begin(what);
    m.Items = MenuItems(extended, what, line, 0);
    result_.Menus.push_back({std::move(m), line});
  }

  // Collects option words into flags, with commas or just blanks between them. A comma promises
  // another option, so a trailing one is an error; a word that is no option and has no comma
  // before it ends the list and is left for the caller.
  std::uint32_t MenuOptions() {
    static constexpr std::pair<std::string_view, std::uint32_t> kOptions[] = {
        {"GRAYED", kMenuGrayed},         {"INACTIVE", kMenuInactive}, {"CHECKED", kMenuChecked},
        {"MENUBARBREAK", kMenuBarBreak}, {"MENUBREAK", kMenuBreak},   {"HELP", kMenuHelp}};
    std::uint32_t flags = 0;
    for (;;) {
      const bool comma = SkipComma();
      const Token& t = Peek();
      const auto* o = std::find_if(std::begin(kOptions), std::end(kOptions),
                                   [&](const auto& option) { return IsWord(t, option.first); });
      if (o == std::end(kOptions)) {
        if (comma) FailAt(t, "expected a menu option, found " + Describe(t));
        return flags;
      }
      Next();
      flags |= o->second;
    }
  }

  // Reads entries up to the END of the current block and calls itself for each POPUP. The
  // description and start line belong to that block, so a missing END is reported for the
  // innermost open popup.
  std::vector<MenuItem> MenuItems(bool extended, const std::string& what, int line, int depth) {
    // The menu itself is depth 0, so 64 popups may be nested and the 65th fails.
    if (depth > kMaxNesting) FailAt(Peek(), "menus nested too deeply");
    std::vector<MenuItem> items;
    while (!AtBlockEnd(what, line)) {
      const Token keyword = Next();
      MenuItem item;
      const bool popup = IsWord(keyword, "POPUP");
      if (!popup && !IsWord(keyword, "MENUITEM"))
        FailAt(keyword, "expected MENUITEM or POPUP, found " + Describe(keyword));
      // This short form has no text and no further fields, so it must be caught before the menu
      // text is demanded. It is accepted in MENU and MENUEX alike.
      if (!popup && IsWord(Peek(), "SEPARATOR")) {
        Next();
        item.Separator = true;
        items.push_back(std::move(item));
        continue;
      }
      item.Text = Text("the menu text");
      if (extended) {
        // The MENUEX fields are positional: a flag can be given only after an id, and a state only
        // after a flag. At the first missing comma the later tests fail too, and the remaining
        // fields keep their initial values.
        if (SkipComma()) item.Id = Expression();
        if (SkipComma()) item.Flags = Expression();
        if (SkipComma()) item.State = Expression();
        if (popup && SkipComma()) item.HelpId = Expression();
        // In MENUEX a separator can also be written as an item with the MFT_SEPARATOR type bit;
        // both spellings end up with Separator set.
        item.Separator = (item.Flags & kMftSeparator) != 0;
      } else if (popup) {
        item.Flags = MenuOptions();
      } else {
        Comma();
        // A plain MENU item has a 16-bit command, while a MENUEX id is kept as a full 32-bit
        // value.
        item.Id = Word("command");
        item.Flags = MenuOptions();
      }
      if (popup) {
        item.Popup = true;
        const std::string popupWhat = "POPUP \"" + item.Text + "\"";
        Begin(popupWhat);
        item.Items = MenuItems(extended, popupWhat, keyword.Line, depth + 1);
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  void ToolBar(const ResourceName& name, int line) {
    ToolBarData data;
    data.Name = name;
    const std::string what = "TOOLBARDATA " + name.ToString();
    SkipMemoryOptions();
    Begin(what);
    while (!AtBlockEnd(what, line)) {
      // Checked before an entry is read, so a tool bar holds at most 65535 entries and its count
      // fits in 16 bits.
      if (data.Entries.size() == 0xFFFF) FailAt(Peek(), "too many entries in " + what);
      ToolBarEntry e;
      e.Bitmap = Word("bitmap");
      Comma();
      e.Command = Word("command");
      Comma();
      e.Kind = Word("kind");
      Comma();
      e.Hint = Word("hint");
      // The comma after an entry is optional, including after the last one.
      SkipComma();
      data.Entries.push_back(e);
    }
    result_.ToolBars.push_back({std::move(data), line});
  }

  ParsedScript result_;
};

// The line of the first byte that is not UTF-8, or 0.
int FirstBadUtf8Line(std::string_view text) {
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The line is counted before the byte is judged. A newline cannot hide inside a longer
    // sequence, because the check on continuation bytes below would reject it.
    if (c == '\n') ++line;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int n = 0;
    std::uint32_t cp = 0;
    // The lead byte gives the number of bytes to follow and the top bits of the code point. A
    // stray continuation byte, or 0xF8 and above, matches none of the patterns.
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return line;
    }
    // i + n is the index of the last byte of the sequence, so a sequence cut off by the end of the
    // text is caught before it is read.
    if (i + static_cast<std::size_t>(n) >= text.size()) return line;
    for (int k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return line;
      // Each continuation byte adds six bits. C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses encodings longer than needed, surrogates and values beyond Unicode. C0 80 decodes to
    // 0, which is below the two-byte minimum of 0x80, so it is rejected.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return line;
    i += static_cast<std::size_t>(n) + 1;
  }
  return 0;
}

}  // namespace

ParsedScript ParseResourceScript(std::string_view scriptName, std::string_view text) {
  // The byte order mark has to go first: it is valid UTF-8 and would pass the check below, but the
  // lexer would then stop at it as an unexpected character.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // With the encoding checked up front, the lexer can copy bytes above 0x7F in strings without
  // looking at them. Lines count from 1, so 0 is free to mean that no bad byte was found.
  if (const int bad = FirstBadUtf8Line(text)) Fail(scriptName, bad, "the script is not UTF-8 text");
  std::map<std::string, std::uint32_t, std::less<>> defines;
  Lexer lexer(scriptName, text, 1, true, defines);
  // The lexer has finished with the macros by the time parsing starts, and the tokens own their
  // text. The parser still refers to scriptName for its messages, so that must stay valid
  // throughout the call.
  Parser parser(scriptName, lexer.Run());
  return parser.Run();
}

}  // namespace platform
