/*
 * Loads a CSV file whole into memory and refuses it at the first malformed line. ReadCsvTable
 * drops the lines without data and passes the others to SplitCsvLine; the first result becomes the
 * columns, later ones the rows. The lines vector grows in step with rows, so an index is valid in
 * both. Errors leave as CsvError, so the caller never receives a partly filled table.
 */
#pragma once
// The comma-separated tables the data generators read: '#' starts a comment
// line, the first other line names the columns, cells may be quoted ("").
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace framecalc::sections::tools {

struct CsvError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CsvTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // source line of each row
};

// The last cell is added after the loop, so "a,," gives three cells, two of them empty.
inline std::vector<std::string> SplitCsvLine(const std::string& line, int lineNumber) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted) {
      // Must be tested before the closing quote, or a doubled quote would end the quoted part.
      if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        cell += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += ch;
    }
  }
  if (quoted) throw CsvError("line " + std::to_string(lineNumber) + ": unclosed quote");
  cells.push_back(cell);
  return cells;
}

// Every row has as many cells as the header.
inline CsvTable ReadCsvTable(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CsvError("cannot open " + path.string());
  CsvTable table;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Binary mode can leave the '\r' of a CRLF ending, which would otherwise stick to the last
    // cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = SplitCsvLine(line, lineNumber);
    if (table.columns.empty()) {
      table.columns = std::move(cells);
      continue;
    }
    if (cells.size() != table.columns.size()) {
      throw CsvError("line " + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                     " cells, the header has " + std::to_string(table.columns.size()));
    }
    table.rows.push_back(std::move(cells));
    table.lines.push_back(lineNumber);
  }
  return table;
}

}  // namespace framecalc::sections::tools
