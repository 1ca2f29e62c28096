/*
 * Keeps numbers as objects in a TSortedObjectList; two values compare equal when FloatSign of
 * their difference is 0.
 */
#pragma once
// A sorted list of numbers.
#include "rcdesign/model/sorted_object_list.h"

namespace rcdesign {

class TLiczba {
 public:
  explicit TLiczba(double value) : Value(value) {}
  double Value = 0;
};

class TKolekcjaLiczb : public TSortedObjectList<TLiczba> {
 public:
  int Compare(const TLiczba& a, const TLiczba& b) const override { return FloatSign(a.Value - b.Value); }
};

}  // namespace rcdesign
