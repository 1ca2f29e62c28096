#pragma once
// The execute commands framecalc sends a design program: a command word,
// fields separated by single blanks, and the task name as the last field,
// the rest of the text with its blanks ("Wymiaruj 12 5 5 Hala nr 1").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace designshell {

struct TDesignCommand {
  std::string Word;                 // "Wymiaruj"
  std::vector<std::string> Fields;  // the `fields` fields after the word
  std::string Rest;                 // everything after the blank that ends the last field
};

// Splits `text` at its first `fields` + 1 blanks. Nothing when the text has
// fewer blanks than that (a command lacking parts is not processed).
std::optional<TDesignCommand> SplitDesignCommand(std::string_view text, int fields);

// A real field of a design command (bar, check, combination, x): blanks
// trimmed, ',' or '.' as the decimal point. A text that is no finite
// number ("-INF", "nan", "1e999", words) reads as 0 in every program.
double CommandReal(std::string_view field);

}  // namespace designshell
