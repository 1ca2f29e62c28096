/*
 * Turns RTF text into a QTextDocument in one forward pass. ReadRtf checks the signature and runs
 * an RtfParser, whose loop splits the input into braces, control words and bytes. Braces push and
 * pop a stack of character format and destination, and the destination decides whether a byte
 * becomes text, part of a font name, picture data or nothing. Decoded text gathers in pending_
 * until Flush hands it to the document or to the current table cell. Rows are buffered and built
 * in EndRow, pictures are drawn when their group closes.
 */
#include "platform/qt/rtf_reader.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/symbol_font.h"
#include "platform/core/wmf_player.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

// Where the content of the current group goes. A nested group starts with its parent's value, so
// groups inside a skipped one are skipped too.
enum class RtfDest { Text, Skip, FontTable, ColorTable, Picture };

// A font declared without \fcharset keeps 238, which Byte decodes as cp1250.
struct RtfFontEntry {
  int charset = 238;
  QString name;
};

// The initial values are also what \plain returns to. Sizes are in half points, so 24 means 12 pt.
struct RtfCharState {
  int font = 0;
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false;
  int vertical = 0;  // 1 super, 2 sub
  int color = 0;
};

// Gathered as the words arrive and read when the paragraph ends, through BlockFormat; \pard puts
// back these defaults.
struct RtfParaState {
  Qt::Alignment align = Qt::AlignLeft;
  int left = 0, right = 0, first = 0, before = 0, after = 0;  // twips
};

struct RtfGroupState {
  RtfCharState chars;
  RtfDest dest = RtfDest::Text;
  int unicodeSkip = 1;
};

// cp1251 for Cyrillic fonts: the letters and Ё ё; the rest as cp1250.
char32_t Cp1251ToUnicode(unsigned char b) {
  // The 64 codes from 0xC0 run in the same order as Unicode from U+0410, so 0xE0 gives U+0430 and
  // 0xFF gives U+044F.
  if (b >= 0xC0) return U'\u0410' + (b - 0xC0);
  if (b == 0xA8) return U'\u0401';
  if (b == 0xB8) return U'\u0451';
  return Cp1250ToUnicode(b);
}

// Holds a view of the input and references to the document and the options, so all three must
// outlive it. The state is that of a single parse; ReadRtf makes a new parser per call.
class RtfParser {
 public:
  RtfParser(std::string_view rtf, QTextDocument& doc, const RtfReadOptions& options)
      : rtf_(rtf), doc_(doc), cursor_(&doc), options_(options) {}

  void Run() {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    // A base entry below the file's own groups keeps Top() valid, even for text outside any brace.
    group_.push_back({});
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_];
      if (c == '{') {
        ++pos_;
        Flush();
        group_.push_back(group_.back());
        continue;
      }
      if (c == '}') {
        ++pos_;
        EndGroup();
        continue;
      }
      if (c == '\\') {
        ControlWord();
        continue;
      }
      ++pos_;
      // Raw line breaks only lay out the file; paragraphs come from \par or from a backslash
      // before a line break.
      if (c == '\r' || c == '\n') continue;
      Byte(static_cast<unsigned char>(c));
    }
    Flush();
    // Input that stops in the middle of a row still gets that row built from the cells gathered so
    // far.
    if (!cellText_.empty() || !rowCells_.empty()) EndRow();
  }

 private:
  RtfGroupState& Top() { return group_.back(); }

  void EndGroup() {
    // The text belongs to the closing group, so it must be flushed while that group's format is
    // still on top of the stack.
    Flush();
    // A surplus closing brace is ignored, which keeps the base entry in place.
    if (group_.size() <= 1) return;
    const RtfDest dest = Top().dest;
    if (dest == RtfDest::Picture) InsertPicture();
    // Catches a font name that was not ended by ';'. After a ';' the name is already empty and
    // nothing is stored twice.
    if (dest == RtfDest::FontTable && fontNumber_ >= 0 && !fontName_.isEmpty()) CloseFontEntry();
    group_.pop_back();
    // The entry number survives the end of a group nested in the font table, and is dropped once
    // the table itself is left.
    if (group_.back().dest != RtfDest::FontTable) fontNumber_ = -1;
  }

  // Stores the gathered name without its final ';' and clears it; an empty fontName_ is how the
  // callers know that no entry is waiting to be stored.
  void CloseFontEntry() {
    QString name = fontName_.trimmed();
    if (name.endsWith(';')) name.chop(1);
    fonts_[fontNumber_].name = name;
    fontName_.clear();
  }

  // Reads one control: either a single symbol, or a run of letters with an optional signed number.
  // \fs24 reaches Word as "fs" with the value 24, \b as "b" with no value.
  void ControlWord() {
    ++pos_;  // the backslash
    if (pos_ >= rtf_.size()) return;
    const char c = rtf_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\'': {
          const std::string hex(rtf_.substr(pos_, 2));
          pos_ += 2;
          Byte(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16)));
          break;
        }
        // Marks an optional destination. Word ignores the name that follows, as the group is
        // already being skipped, so the group is dropped whole.
        case '*': Top().dest = RtfDest::Skip; break;
        case '~': Char(U'\u00A0'); break;
        case '-': break;
        case '_': Char(U'-'); break;
        case '\r':
        case '\n': Paragraph(); break;
        default: Char(static_cast<unsigned char>(c)); break;  // \\ \{ \}
      }
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
    const std::string word(rtf_.substr(start, pos_ - start));
    bool hasValue = false;
    long value = 0;
    if (pos_ < rtf_.size() && (rtf_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[pos_])))) {
      const std::size_t vs = pos_;
      ++pos_;
      while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
      // Held to 32 bits, so that later arithmetic in int cannot overflow
      // from the parameter alone.
      const long long parsed = std::strtoll(std::string(rtf_.substr(vs, pos_ - vs)).c_str(), nullptr, 10);
      value = static_cast<long>(std::clamp<long long>(parsed, INT32_MIN, INT32_MAX));
      hasValue = true;
    }
    // One space after a control word belongs to the word; a second one is text.
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    Word(word, hasValue, value);
  }

  // The destination is looked at first, because the same word can mean different things: \f
  // declares a font inside the font table but selects one in text. Words that change the character
  // format call Flush before the change, or the text already gathered would take the new format.
  void Word(const std::string& w, bool hasValue, long v) {
    RtfGroupState& g = Top();
    RtfCharState& ch = g.chars;
    // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasValue || v != 0;
    if (g.dest == RtfDest::Picture) {
      if (w == "picwgoal") picW_ = static_cast<int>(v);
      if (w == "pichgoal") picH_ = static_cast<int>(v);
      if (w == "picscalex") picScaleX_ = static_cast<int>(v);
      if (w == "picscaley") picScaleY_ = static_cast<int>(v);
      if (w == "wmetafile") picWmf_ = true;
      return;
    }
    if (g.dest == RtfDest::FontTable) {
      if (w == "f") {
        // A new \f also ends the previous entry when its ';' was missing.
        if (fontNumber_ >= 0 && !fontName_.isEmpty()) CloseFontEntry();
        fontNumber_ = static_cast<int>(v);
        fonts_[fontNumber_] = {};
        fontName_.clear();
      } else if (w == "fcharset" && fontNumber_ >= 0) {
        fonts_[fontNumber_].charset = static_cast<int>(v);
      } else if (w == "panose" || w == "falt") {
        g.dest = RtfDest::Skip;
      }
      return;
    }
    if (g.dest == RtfDest::ColorTable) return;
    if (g.dest == RtfDest::Skip) return;

    if (w == "fonttbl") {
      Flush();
      g.dest = RtfDest::FontTable;
    } else if (w == "colortbl") {
      g.dest = RtfDest::ColorTable;
      // Consumes the entries at once but leaves the closing brace to Run, which then pops the
      // group.
      ReadColorTable();
    } else if (w == "stylesheet" || w == "info" || w == "header" || w == "footer" || w == "headerl" ||
               w == "headerr" || w == "footerl" || w == "footerr" || w == "fldinst" || w == "pn" || w == "listtable" ||
               w == "listoverridetable" || w == "xmlnstbl" || w == "generator" || w == "rsidtbl") {
      Flush();
      g.dest = RtfDest::Skip;
    } else if (w == "pict") {
      Flush();
      g.dest = RtfDest::Picture;
      // Each picture starts from fresh values, so that a size or scale from the one before cannot
      // leak in; the scales are percentages.
      picW_ = picH_ = 0;
      picScaleX_ = picScaleY_ = 100;
      picWmf_ = false;
      picHex_.clear();
    } else if (w == "ansicpg") {
      codePage_ = static_cast<int>(v);
    } else if (w == "f") {
      Flush();
      ch.font = static_cast<int>(v);
    } else if (w == "fs") {
      Flush();
      ch.halfPoints = static_cast<int>(v);
    } else if (w == "b") {
      Flush();
      ch.bold = on;
    } else if (w == "i") {
      Flush();
      ch.italic = on;
    } else if (w == "ul") {
      Flush();
      ch.underline = on;
    } else if (w == "ulnone") {
      Flush();
      ch.underline = false;
    } else if (w == "super") {
      Flush();
      ch.vertical = 1;
    } else if (w == "sub") {
      Flush();
      ch.vertical = 2;
    } else if (w == "nosupersub") {
      Flush();
      ch.vertical = 0;
    } else if (w == "cf") {
      Flush();
      ch.color = static_cast<int>(v);
    } else if (w == "plain") {
      Flush();
      ch = RtfCharState{};
    } else if (w == "pard") {
      para_ = RtfParaState{};
    } else if (w == "par") {
      Paragraph();
    } else if (w == "line") {
      Char(U'\u2028');
    } else if (w == "tab") {
      Char(U'\t');
    } else if (w == "ql") {
      para_.align = Qt::AlignLeft;
    } else if (w == "qc") {
      para_.align = Qt::AlignHCenter;
    } else if (w == "qr") {
      para_.align = Qt::AlignRight;
    } else if (w == "qj") {
      para_.align = Qt::AlignJustify;
    } else if (w == "li") {
      para_.left = static_cast<int>(v);
    } else if (w == "ri") {
      para_.right = static_cast<int>(v);
    } else if (w == "fi") {
      para_.first = static_cast<int>(v);
    } else if (w == "sb") {
      para_.before = static_cast<int>(v);
    } else if (w == "sa") {
      para_.after = static_cast<int>(v);
    } else if (w == "u") {
      // The parameter is a signed 16-bit number, so codes above 32767 arrive negative: -3840
      // becomes 0xF100.
      Char(static_cast<char32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
      skipBytes_ = g.unicodeSkip;
    } else if (w == "uc") {
      g.unicodeSkip = static_cast<int>(v);
    } else if (w == "trowd") {
      // A new row definition starts with no cell edges and no border; both are used in EndRow.
      cellx_.clear();
      borders_ = false;
    } else if (w == "cellx") {
      cellx_.push_back(static_cast<int>(v));
    } else if (w == "brdrs" || w == "brdrth" || w == "brdrdb" || w == "box") {
      borders_ = true;
    } else if (w == "cell") {
      EndCell();
    } else if (w == "row") {
      EndRow();
    } else if (w == "intbl") {
      inTable_ = true;
    } else if (w == "emdash") {
      Char(U'\u2014');
    } else if (w == "endash") {
      Char(U'\u2013');
    } else if (w == "bullet") {
      Char(U'\u2022');
    }
    // \keepn and every other word: nothing to show in the preview.
  }

  void ReadColorTable() {
    // "\redR\greenG\blueB;" entries up to the group's end; index 0 is auto.
    colors_.clear();
    // The components are zeroed after each ';', so an empty entry is stored as black.
    // ";\red255\green0\blue0;" therefore gives black at index 0 and red at index 1, the one \cf1
    // selects.
    int r = 0, gr = 0, b = 0;
    while (pos_ < rtf_.size() && rtf_[pos_] != '}') {
      if (rtf_[pos_] == ';') {
        colors_.push_back(QColor(r, gr, b));
        r = gr = b = 0;
        ++pos_;
        continue;
      }
      if (rtf_[pos_] == '\\') {
        std::size_t s = ++pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
        const std::string word(rtf_.substr(s, pos_ - s));
        s = pos_;
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
        const int value = std::atoi(std::string(rtf_.substr(s, pos_ - s)).c_str());
        if (word == "red") r = value;
        if (word == "green") gr = value;
        if (word == "blue") b = value;
        continue;
      }
      ++pos_;
    }
  }

  // Picks the decoding for the current font. A font missing from the table follows \ansicpg, where
  // 1251 gives 204 and other pages 238; a font named Symbol counts as charset 2 whatever it
  // declares.
  int Charset() const {
    const auto it = fonts_.find(group_.back().chars.font);
    if (it == fonts_.end()) return codePage_ == 1251 ? 204 : 238;
    if (it->second.name.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0) return 2;
    return it->second.charset;
  }

  void Byte(unsigned char b) {
    RtfGroupState& g = Top();
    if (skipBytes_ > 0) {
      --skipBytes_;
      return;
    }
    if (g.dest == RtfDest::Picture) {
      if (std::isxdigit(b)) picHex_ += static_cast<char>(b);
      return;
    }
    if (g.dest == RtfDest::FontTable) {
      if (fontNumber_ >= 0) {
        fontName_ += QChar(static_cast<char16_t>(Cp1250ToUnicode(b)));
        if (b == ';') CloseFontEntry();
      }
      return;
    }
    if (g.dest != RtfDest::Text) return;
    const int charset = Charset();
    char32_t cp = 0;
    if (charset == 2) {
      cp = SymbolToUnicode(b);
    } else if (charset == 204) {
      cp = Cp1251ToUnicode(b);
    } else {
      cp = Cp1250ToUnicode(b);
    }
    Char(cp);
  }

  // Adds a character that is already Unicode; outside text it is dropped. Gathering a run in
  // pending_ lets Flush insert it with one format.
  void Char(char32_t cp) {
    if (Top().dest != RtfDest::Text) return;
    pending_ += QString::fromUcs4(&cp, 1);
  }

  QTextCharFormat CharFormat() const {
    const RtfCharState& ch = group_.back().chars;
    QTextCharFormat f;
    const auto it = fonts_.find(ch.font);
    QString family = it != fonts_.end() ? it->second.name : QStringLiteral("Courier New");
    // Byte has already turned the Symbol codes into Unicode characters, so the run needs a font
    // with Unicode glyphs.
    if (family.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0) family = QStringLiteral("DejaVu Sans");
    f.setFontFamilies({family});
    // Half points to points: 24 gives 12.0. A zero or negative size is raised to half a point.
    f.setFontPointSize(std::max(1, ch.halfPoints) / 2.0);
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    if (ch.vertical == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (ch.vertical == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Index 0 is the automatic colour, and an index outside the table is treated the same way: the
    // foreground stays unset.
    if (ch.color > 0 && ch.color < static_cast<int>(colors_.size())) f.setForeground(colors_[static_cast<std::size_t>(ch.color)]);
    return f;
  }

  QTextBlockFormat BlockFormat() const {
    QTextBlockFormat b;
    b.setAlignment(para_.align);
    // Twips go to points and then to pixels at 96 per inch: 1440 twips are 72 pt, which become 96.
    constexpr double kTwipToPt = 1.0 / 20;
    b.setLeftMargin(para_.left * kTwipToPt * 96 / 72);
    b.setRightMargin(para_.right * kTwipToPt * 96 / 72);
    b.setTextIndent(para_.first * kTwipToPt * 96 / 72);
    b.setTopMargin(para_.before * kTwipToPt * 96 / 72);
    b.setBottomMargin(para_.after * kTwipToPt * 96 / 72);
    return b;
  }

  // Ends a run with the format in force now. In a table the run waits in cellText_, because the
  // QTextTable is not made before the row ends; elsewhere it enters the document, and text there
  // means that a following row starts a new table.
  void Flush() {
    if (pending_.isEmpty()) return;
    if (inTable_) {
      cellText_.push_back({pending_, CharFormat()});
    } else {
      cursor_.insertText(pending_, CharFormat());
      openTable_ = nullptr;
    }
    pending_.clear();
  }

  void Paragraph() {
    Flush();
    if (inTable_) {
      // A line break as an entry of its own stands for a new paragraph within the cell; EndRow
      // turns it into a block.
      cellText_.push_back({QStringLiteral("\n"), CharFormat()});
      return;
    }
    // Qt keeps a block after a table, and the cursor already stands in it. An empty paragraph
    // there reuses that block instead of adding another.
    if (openTable_ != nullptr && cursor_.block().text().isEmpty()) {
      openTable_ = nullptr;  // the paragraph right after a table ends it
      cursor_.setBlockFormat(BlockFormat());
      return;
    }
    openTable_ = nullptr;
    // The paragraph's properties are complete only at its end, so the block just filled is
    // formatted now, and the next one starts with the same format, as RTF carries it on until
    // changed.
    cursor_.setBlockFormat(BlockFormat());
    cursor_.insertBlock(BlockFormat(), CharFormat());
  }

  void EndCell() {
    Flush();
    rowCells_.push_back(std::move(cellText_));
    // Makes the moved-from vector definitely empty for the next cell.
    cellText_.clear();
  }

  // Builds the buffered row. It joins the open table when the number of cells matches; otherwise a
  // new table begins. An appended row keeps the widths and border of the table it joins.
  void EndRow() {
    Flush();
    // Text without a final \cell still becomes the last cell.
    if (!cellText_.empty()) EndCell();
    const int columns = std::max<int>(1, static_cast<int>(rowCells_.size()));
    QTextTable* table = openTable_;
    if (table == nullptr || table->columns() != columns) {
      QTextTableFormat tf;
      tf.setBorder(borders_ ? 1 : 0);
      tf.setCellPadding(2);
      tf.setCellSpacing(0);
      QList<QTextLength> widths;
      std::int64_t previous = 0;
      for (int x : cellx_) {
        // Right edges in twips; a cell narrower than nothing is given none.
        const std::int64_t width = std::max<std::int64_t>(0, std::int64_t{x} - previous);
        // 15 twips make one pixel at 96 per inch. Edges at 1440 and 4320 give widths of 1440 and
        // 2880 twips, that is 96 and 192 pixels.
        widths.append(QTextLength(QTextLength::FixedLength, static_cast<double>(width) / 15.0));
        previous = x;
      }
      // The widths are applied only if there is one for each cell; otherwise Qt lays the columns
      // out itself.
      if (widths.size() == columns) tf.setColumnWidthConstraints(widths);
      table = cursor_.insertTable(1, columns, tf);
    } else {
      table->appendRows(1);
    }
    const int row = table->rows() - 1;
    for (int c = 0; c < columns && c < static_cast<int>(rowCells_.size()); ++c) {
      QTextCursor cell = table->cellAt(row, c).firstCursorPosition();
      for (const auto& [text, format] : rowCells_[static_cast<std::size_t>(c)]) {
        if (text == QStringLiteral("\n")) {
          cell.insertBlock();
        } else {
          cell.insertText(text, format);
        }
      }
    }
    rowCells_.clear();
    // Steps from the last cell to the block behind the table, so that what follows does not land
    // inside it.
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    // Cleared after the row is written; another \intbl is needed before text goes into cells
    // again.
    inTable_ = false;
    openTable_ = table;
  }

  // Draws a finished metafile picture into an image and puts it at the cursor. Other picture
  // formats, unreadable metafiles and empty sizes leave nothing in the text.
  void InsertPicture() {
    if (!picWmf_ || picHex_.size() < 2) return;
    std::string bytes;
    bytes.reserve(picHex_.size() / 2);
    // Two hex digits make a byte; an odd digit at the end is left out.
    for (std::size_t i = 0; i + 1 < picHex_.size(); i += 2)
      bytes += static_cast<char>(std::strtol(picHex_.substr(i, 2).c_str(), nullptr, 16));
    const WmfInfo info = ReadWmfInfo(bytes);
    if (!info.Valid) return;
    // The size asked for by the RTF comes first, the metafile's own window extent fills in when it
    // is missing.
    const int w = picW_ > 0 ? picW_ : info.WindowExt.cx;
    const int h = picH_ > 0 ? picH_ : info.WindowExt.cy;
    if (w <= 0 || h <= 0) return;
    const QSize size = PictureSize(w, h);
    if (size.isEmpty()) return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the image is handed to the document. The QtDc
      // borrows the painter, so it is declared after it and destroyed before it.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      // A zero extent would divide by zero in the scale below, so the picture's size stands in for
      // it.
      const double ew = info.HasWindowExt && info.WindowExt.cx != 0 ? info.WindowExt.cx : w;
      const double eh = info.HasWindowExt && info.WindowExt.cy != 0 ? info.WindowExt.cy : h;
      // Maps the metafile's window onto the image: with an extent of 1000 on 500 pixels the scale
      // is 0.5. The translation comes second and so works in metafile units, bringing the window
      // origin to pixel 0.
      painter.scale(size.width() / ew, size.height() / eh);
      painter.translate(-info.WindowOrg.x, -info.WindowOrg.y);
      QtDc dc(painter);
      PlayWmf(bytes, dc);
    }
    // The counter keeps the names distinct, as the text refers to each image by its resource name.
    const QString name = QStringLiteral("rtfpicture://%1").arg(++pictures_);
    doc_.addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    if (inTable_) return;
    cursor_.insertImage(f);
  }

  // The image of a picture of w × h twips at the picture scale, no larger
  // than the page (a picture is shrunk to it, keeping its proportions); in
  // 64-bit arithmetic, as the file's numbers can be anything.
  QSize PictureSize(int w, int h) const {
    const double ppi = options_.PicturePixelsPerInch;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(ppi > 0) || !(ppi <= 4800)) return {};
    const auto pixels = [ppi](std::int64_t twips, int scale) {
      // At 96 pixels per inch, 2880 twips at a scale of 50 percent give 96 pixels.
      return static_cast<double>(twips) * std::max(1, scale) / 100.0 * ppi / 1440.0;
    };
    double width = pixels(w, picScaleX_);
    double height = pixels(h, picScaleY_);
    const double pageW = std::max<std::int64_t>(1, options_.PageWidthTwips) * ppi / 1440.0;
    const double pageH = std::max<std::int64_t>(1, options_.PageHeightTwips) * ppi / 1440.0;
    // One factor for both sides keeps the proportions: an image twice as wide as the page is
    // halved in height as well. The 1.0 prevents enlarging.
    const double shrink = std::min({1.0, pageW / width, pageH / height});
    width *= shrink;
    height *= shrink;
    return {static_cast<int>(std::clamp(width, 1.0, pageW)), static_cast<int>(std::clamp(height, 1.0, pageH))};
  }

  std::string_view rtf_;
  QTextDocument& doc_;
  QTextCursor cursor_;
  const RtfReadOptions& options_;
  std::size_t pos_ = 0;
  std::vector<RtfGroupState> group_;
  std::map<int, RtfFontEntry> fonts_;
  std::vector<QColor> colors_;
  // The font table entry being read, or -1 when there is none.
  int fontNumber_ = -1;
  QString fontName_;
  int codePage_ = 1250;
  RtfParaState para_;
  QString pending_;
  int skipBytes_ = 0;
  // Pictures.
  int picW_ = 0, picH_ = 0, picScaleX_ = 100, picScaleY_ = 100;
  bool picWmf_ = false;
  std::string picHex_;
  int pictures_ = 0;
  // Tables.
  bool inTable_ = false;
  // The table that the next row may join, or null once other content has followed it. The document
  // owns it.
  QTextTable* openTable_ = nullptr;
  bool borders_ = false;
  // Right cell edges in twips, measured from a common origin rather than from the previous cell.
  std::vector<int> cellx_;
  std::vector<std::pair<QString, QTextCharFormat>> cellText_;
  std::vector<std::vector<std::pair<QString, QTextCharFormat>>> rowCells_;
};

}  // namespace

bool ReadRtf(std::string_view rtf, QTextDocument& document, const RtfReadOptions& options) {
  // Checked before the parser clears the document, so input that is not RTF leaves it untouched.
  // Past this point the result is true, however damaged the rest is.
  if (rtf.substr(0, 5) != "{\\rtf") return false;
  RtfParser parser(rtf, document, options);
  parser.Run();
  return true;
}

}  // namespace platform
