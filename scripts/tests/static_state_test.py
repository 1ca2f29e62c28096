#!/usr/bin/env python3
"""The static-state reader on small pieces of code: a miss hides a process-wide
state from the figures, a false hit blames a constant."""
import importlib.util
import unittest
from importlib.machinery import SourceFileLoader
from pathlib import Path

_loader = SourceFileLoader("static_state", str(Path(__file__).resolve().parent.parent / "static_state"))
ss = importlib.util.module_from_spec(importlib.util.spec_from_loader(_loader.name, _loader))
_loader.exec_module(ss)


def names(code):
    return [name for _, name in ss.statics(code)]


class StaticState(unittest.TestCase):
    def test_cases(self):
        cases = [
            # code, the variables found
            ("namespace a {\nnamespace {\nint g_x = 0;\n}\n}", ["g_x"]),
            ("namespace a {\nstd::vector<int> cache;\n}", ["cache"]),
            ("namespace a {\nTModel* inUse = nullptr;\n}", ["inUse"]),
            ("int Holder::count = 0;", ["Holder::count"]),
            ("int F() {\n  static int calls = 0;\n  return calls;\n}", ["calls"]),
            ("T*& Slot() {\n  static T* slot = nullptr;\n  return slot;\n}", ["slot"]),
            ("void F() {\n  thread_local std::vector<int> scratch;\n}", ["scratch"]),
            ("thread_local TCall g_call;", ["g_call"]),
            # constants, functions, members and declarations are not state
            ("namespace a {\nconst int kA = 1;\nconstexpr double kB = 2;\ninline constexpr int kC = 3;\n}", []),
            ("void F() {\n  static const int kLimit = 3;\n  static constexpr int kN = 2;\n}", []),
            ("const T& None() {\n  static const T none{};\n  return none;\n}", []),
            ("struct S {\n  static int Count();\n  static S Make(int x);\n  int member = 0;\n  static int shared;\n};", []),
            ("void F() {\n  int local = 1;\n  std::vector<int> v;\n}", []),
            ("T& T::operator=(const T& other) {\n  return *this;\n}", []),
            ("namespace a {\nusing Fn = void (*)();\ntypedef int Int;\nextern int declared;\n}", []),
            ("// static int commented = 0;\nstd::string text = \"static int x = 0;\";", ["text"]),
        ]
        for code, expected in cases:
            with self.subTest(code=code):
                self.assertEqual(names(code), expected)

    def test_line_numbers(self):
        self.assertEqual(ss.statics("namespace a {\n/* one\ntwo */\nint n = 0;\n}"), [(4, "n")])


if __name__ == "__main__":
    unittest.main()
