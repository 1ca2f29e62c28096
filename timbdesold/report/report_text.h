#pragma once
// The timber report as its writers edit it: one growable RTF text (bytes
// of the template's code page) in which conditional blocks "(*Name " are
// kept or dropped, fields "$Name$" replaced by value texts, and formula
// fields by pictures. Names may hold '=' and '<' ("(*KlWilg=1 ").
#include <string>
#include <string_view>

namespace timbdesold::report {

// Resolves every block of the name (without "(*" and the blank), keeping
// its first part or dropping it. A block left unclosed stops the pass.
void ResolveBlocks(std::string& text, std::string_view name, bool keep);

// Every occurrence of the field (both '$' included; a field text written
// without its closing '$' runs to the next '$') replaced by `value`, in one
// forward pass: a value holding the field text is not filled again.
void ReplaceFields(std::string& text, std::string_view field, std::string_view value);

// A text the user typed (task name, descriptions; UTF-8) in place of a
// field, escaped for RTF.
void ReplaceUserField(std::string& text, std::string_view field, std::string_view utf8);

// Number texts: (width, decimals) as the kernel writes them, with a comma;
// a value that rounds to zero is written without a sign.
std::string Num(int width, int decimals, double x);

// The report's digit count for forces, moments and stresses.
int ReportDigits();

// Whether a term with this value is shown: not zero once rounded to
// `digits` decimals.
bool TermShown(double value, int digits);

}  // namespace timbdesold::report
