/*
 * Moves doubles in and out of six-byte reals held in raw byte buffers, and guards whole groups of
 * them. The platform's Real48 functions do the conversion; the group functions first look for a
 * value Real48InRange refuses, show it to the user and return false.
 */
#include "designkernel/six_byte_real.h"

#include <algorithm>
#include <stdexcept>

#include "framecalc/kernel/message_box.h"

namespace designkernel {

double SixByteToDouble(const std::uint8_t* buffer) {
  platform::Real48Bytes bytes;
  std::copy_n(buffer, kSixByteRealSize, bytes.begin());
  return platform::Real48ToDouble(bytes);
}

double SixByteToDouble(const platform::Real48Bytes& value) { return platform::Real48ToDouble(value); }

void DoubleToSixByte(double value, std::uint8_t* buffer) {
  const platform::Real48Bytes bytes = platform::DoubleToReal48(value);  // throws before anything is written
  std::copy(bytes.begin(), bytes.end(), buffer);
}

const SixByteField* FirstUnfitField(std::span<const SixByteField> fields) {
  for (const SixByteField& field : fields) {
    if (!platform::Real48InRange(field.Value)) return &field;
  }
  return nullptr;
}

std::string SixByteOverflowText(std::string_view fieldName) {
  return "Wartość \"" + std::string(fieldName) + "\" jest zbyt duża, by ją zapisać. Dane nie zostały zapisane.";
}

bool CheckSixByteFields(std::span<const SixByteField> fields) {
  if (const SixByteField* unfit = FirstUnfitField(fields)) {
    framecalc::kernel::AppMessageBox(SixByteOverflowText(unfit->Name),
                                     framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return false;
  }
  return true;
}

bool WriteSixByteFields(std::span<std::uint8_t> record, std::span<const SixByteField> fields) {
  for (const SixByteField& field : fields) {
    // Testing the offset first keeps the unsigned subtraction from wrapping. In a 12-byte record
    // offset 6 leaves exactly six bytes and passes, while offset 7 leaves five and throws.
    if (field.Offset > record.size() || record.size() - field.Offset < kSixByteRealSize) {
      throw std::out_of_range("six-byte field \"" + std::string(field.Name) + "\" lies outside its record");
    }
  }
  // Must come before the loop below: a throw from DoubleToSixByte halfway would leave the record
  // partly written.
  if (!CheckSixByteFields(fields)) return false;
  for (const SixByteField& field : fields) DoubleToSixByte(field.Value, record.data() + field.Offset);
  return true;
}

}  // namespace designkernel
