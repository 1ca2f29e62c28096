#pragma once
// A kept result: what a step worked out, held with the record of the
// inputs it was worked out from and served again only when the step's
// inputs, compared whole, are those.
#include <cstring>
#include <type_traits>
#include <utility>

namespace steeldes {

// Makes a record of a step's inputs compare bit for bit, the whole record
// at once: a result is served only for the very inputs it was worked out
// from (-0 is not 0, a NaN is itself). Padding can only make two records
// differ, never alike, so it costs at most a recomputation.
template <class T>
struct BitCompared {
  friend bool operator==(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "a record compared bit for bit");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
};

// One step's kept output and the inputs it was worked out from. Copying a
// record into the key reuses the key's storage, so a step that keeps
// results at every point allocates nothing once its key has grown.
template <class Input, class Output>
class KeptResult {
 public:
  KeptResult() = default;
  // Nothing kept; the key's storage starts as room's.
  explicit KeptResult(Input room) : key_(std::move(room)) {}

  // The kept output when `input` is what it was worked out from, else null.
  const Output* Find(const Input& input) const { return valid_ && key_ == input ? &value_ : nullptr; }
  // Keeps `value` as the output for `input`; the kept output.
  const Output& Keep(const Input& input, Output value) {
    key_ = input;
    value_ = std::move(value);
    valid_ = true;
    return value_;
  }
  void Forget() { valid_ = false; }
  // The inputs of the kept output and the output; null when nothing is kept.
  const Input* Key() const { return valid_ ? &key_ : nullptr; }
  const Output* Value() const { return valid_ ? &value_ : nullptr; }

 private:
  bool valid_ = false;
  Input key_{};
  Output value_{};
};

}  // namespace steeldes
