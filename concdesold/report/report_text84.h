#pragma once
// What every writer of the 1984-code report shares: the section text is a
// growable string of cp1250 bytes; conditional blocks "(*Name then*|*else*)"
// (a '<' after a marker eats on through the next "\par "), fields "$Name$"
// filled in one forward sweep that never looks into an inserted value,
// number texts, user texts escaped for RTF, and the picture group of a
// metafile with the size of the frame a picture field stands in.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "designkernel/rtf_text.h"
#include "platform/core/dc.h"

namespace concdesold::report {

// Picture text and number forms. Measure null: the report's reference
// device. Decimals < 0: the options' decimals of forces at the moment of
// writing (IloscCyfr).
struct PictureContext {
  const platform::TextMeasure* Measure = nullptr;
  int Decimals = -1;
};
const platform::TextMeasure& MeasureOf(const PictureContext& context);
int DecimalsOf(const PictureContext& context);

// FloatToText(width, decimals): decimal comma, no blanks, exponent form when
// the fixed form is wider than `width`.
std::string Num(int width, int decimals, double x);
// The W.n form: the decimals of forces.
std::string NumN(const PictureContext& context, int width, double x);

// A user's text (UTF-8: a task or section name) as RTF in cp1250:
// backslash and braces escaped, characters without a cp1250 byte as \uN?.
using designkernel::RtfUserText;
// A writer's own text (UTF-8) as cp1250 bytes.
std::string Cp1250Text(std::string_view utf8);

// "{\pict\wmetafile8\picscalex100\picscaley100\picw<W*2540/1440>\pich<H*2540/1440>
// \picwgoal<W>\pichgoal<H> " CR LF, the bytes in upper-case hexadecimal with
// CR LF after every 127th, "}". W and H in twips.
std::string PictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height);

// The frame box of a picture field at `fieldPos`: the numbers after the
// nearest "\absw" and "\absh" in front of it, in twips. A missing,
// unreadable or non-positive one takes 4320 (three inches).
inline constexpr std::int32_t kDefaultFrameTwips = 4320;
platform::Size FrameSizeBefore(const std::string& text, std::size_t fieldPos);

// One block of a block loop: the name without "(*" and the blank.
struct Block {
  std::string_view Name;
  bool Keep = false;
};
// Resolves every occurrence of the blocks, pass after pass in their order
// while a pass resolved one; blocks inside a kept part come up in later
// passes. Blocks the text does not hold cost nothing.
void ResolveBlocks(std::string& text, std::span<const Block> blocks);

// A field of a field loop: the name without the dollars, and its value as
// RTF (numbers as they are, user texts through RtfUserText). A value is made
// once, at the first occurrence, and every occurrence gets it.
struct Field {
  std::string Name;
  std::function<std::string()> Value;
};
// A picture field: its picture drawn for the frame box it stands in.
struct PictureField {
  std::string Name;
  std::function<std::string(std::int32_t width, std::int32_t height)> Picture;
};
// Fills every occurrence of the fields in one sweep from the start. The
// sweep goes on behind each inserted value, so a value holding "$Name$" is
// never filled again. The number of fields filled.
int FillFields(std::string& text, std::span<const Field> fields, std::span<const PictureField> pictures = {});
// One field everywhere (a value made already).
int Put(std::string& text, std::string_view name, std::string_view value);

}  // namespace concdesold::report
