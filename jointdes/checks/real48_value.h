#pragma once
// A real that lives in its six-byte stored form also in memory: every
// assignment rounds to the 39-bit fraction, reading converts back, and two
// values are equal when their stored bytes are (what a dialog's change test
// compares). Bytes read from a record are kept as they came.
#include <cstdint>

#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace jointdes::checks {

class Real48Value {
 public:
  Real48Value() = default;
  // Throws platform::Real48Overflow for a value no six-byte real holds.
  explicit Real48Value(double value) : bytes_(platform::DoubleToReal48(value)) {}
  Real48Value& operator=(double value) {
    bytes_ = platform::DoubleToReal48(value);
    return *this;
  }
  operator double() const { return platform::Real48ToDouble(bytes_); }  // NOLINT: used as a plain real

  const platform::Real48Bytes& Bytes() const { return bytes_; }
  static Real48Value FromBytes(const platform::Real48Bytes& bytes) {
    Real48Value v;
    v.bytes_ = bytes;
    return v;
  }
  void Read(platform::BinaryReader& in) { in.Read(bytes_.data(), bytes_.size()); }
  void Write(platform::BinaryWriter& out) const { out.Write(bytes_.data(), bytes_.size()); }

  friend bool operator==(const Real48Value& a, const Real48Value& b) { return a.bytes_ == b.bytes_; }

 private:
  platform::Real48Bytes bytes_{};
};

// Three values stored as one 18-byte block (a stiffening plate's t, c, l or
// its flange plate's tf, bf and an unused value).
struct Real48Triple {
  Real48Value A, B, C;
  void Read(platform::BinaryReader& in) {
    A.Read(in);
    B.Read(in);
    C.Read(in);
  }
  void Write(platform::BinaryWriter& out) const {
    A.Write(out);
    B.Write(out);
    C.Write(out);
  }
  friend bool operator==(const Real48Triple&, const Real48Triple&) = default;
};

}  // namespace jointdes::checks
