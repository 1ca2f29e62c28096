#!/usr/bin/env python3
"""The layout check's readers on small pieces of code: a wrong reading either blocks every
test run or lets a breach through."""
import importlib.util
import unittest
from collections import defaultdict
from importlib.machinery import SourceFileLoader
from pathlib import Path

_loader = SourceFileLoader("layout_check", str(Path(__file__).resolve().parent.parent / "layout_check"))
lc = importlib.util.module_from_spec(importlib.util.spec_from_loader(_loader.name, _loader))
_loader.exec_module(lc)


def namespace_breaches(path, text):
    return [b.split(" (line")[0] for b in lc.namespace_breaches(path, lc.opened_namespaces(lc.strip_code(text))[0])]


def window_breaches(sources):
    """sources: {path: text}; the window breaches of all of them."""
    classes = {}
    for path, text in sources.items():
        code = lc.strip_code(text)
        classes[path] = lc.class_bases(code, lc.opened_namespaces(code)[1])
    all_bases = defaultdict(set)
    for found in classes.values():
        for cls, bases, _ in found:
            all_bases[cls] |= bases
    windows = lc.window_classes(all_bases)
    return sorted("%s: %s" % (p, b.split(" (line")[0]) for p in sources for b in lc.window_breaches(p, classes[p], windows))


class NamespaceRule(unittest.TestCase):
    def test_cases(self):
        bad = "namespace: "
        cases = [
            # path, code, breaches
            ("steeldes/checks/a.cpp", "namespace steeldes { int x; }", []),
            ("steeldes/checks/a.cpp", "namespace steeldes::checks { int x; }", []),
            ("steeldes/checks/a.cpp", "namespace steeldes::kinds { int x; }", [bad + "steeldes::kinds"]),
            ("steeldes/checks/a.cpp", "namespace jointdes { int x; }", [bad + "jointdes"]),
            # another home's names, forward-declared only
            ("steeldes/a.h", "namespace framecalc::model { class TModel; struct TBar;\n"
             "template <class T> class TList; enum class TKind : int; }", []),
            ("steeldes/a.h", "namespace framecalc { namespace model { class TModel; } }", []),
            ("steeldes/a.h", "namespace framecalc::model { class TModel; int Count(); }", [bad + "framecalc::model"]),
            # anonymous, detail, testing and inline namespaces are free
            ("steeldes/a.cpp", "namespace steeldes { namespace { int a; } namespace detail { int b; }\n"
             "inline namespace v1 { int c; } }", []),
            ("steeldes/testing/a.h", "namespace steeldes::testing { int a; }", []),
            # framecalc's subsystems are its homes
            ("framecalc/results/ui/a.cpp", "namespace framecalc { int x; }", [bad + "framecalc"]),
            ("framecalc/results/ui/a.cpp", "namespace framecalc::results::ui { int x; }", []),
            ("framecalc/results/ui/a.cpp", "namespace framecalc::results::komb { int x; }",
             [bad + "framecalc::results::komb"]),
            # folder names in the order of the path, not necessarily each of them
            ("timbdesold/dialog/pages/a.cpp", "namespace timbdesold::pages { int x; }", []),
            ("timbdesold/dialog/pages/a.cpp", "namespace timbdesold::pages::dialog { int x; }",
             [bad + "timbdesold::pages::dialog"]),
            # tests and benchmarks are left out; std specialisations and the DDE stand-in allowed
            ("steeldes/checks/tests/a_test.cpp", "namespace other { int x; }", []),
            ("bench/a.cpp", "namespace other { int x; }", []),
            ("steeldes/a.h", "namespace std { template <> struct hash<steeldes::T> { int x; }; }", []),
            ("platform/qt/dde_link.h", "namespace platform::dde { int x; }", []),
            # one breach per namespace and file
            ("loadcat/a.cpp", "namespace other { int x; }\nnamespace other { int y; }", [bad + "other"]),
        ]
        for path, code, breaches in cases:
            with self.subTest(path=path, code=code):
                self.assertEqual(namespace_breaches(path, code), breaches)

    def test_literals_comments_and_directives_do_not_open_blocks(self):
        code = r'''
#define OPEN namespace bad {
#define LONG(x) \
  namespace worse {
namespace loadcat {
const char* a = "namespace bad { }";
const char b = '{';
const char* c = R"x(namespace bad { ")x";
const long d = 1'000; const char f = '{';  // namespace bad {
/* namespace bad {
} */
int e() { return '}'; }
}
'''
        self.assertEqual(lc.opened_namespaces(lc.strip_code(code))[0], [(["loadcat"], 5)])
        self.assertEqual(lc.strip_code(code).count("\n"), code.count("\n"))

    def test_an_extern_c_block_keeps_the_namespace_around_it(self):
        code = 'namespace loadcat { extern "C" { namespace inner { int f(); } } }'
        self.assertEqual(namespace_breaches("loadcat/a.cpp", code), ["namespace: loadcat::inner"])


class WindowRule(unittest.TestCase):
    def test_windows_outside_ui_folders(self):
        sources = {
            "framecalc/kernel/ui/res_dialog.h":
                "namespace framecalc::kernel { class TResDialog : public platform::WithWindowMessages<QDialog> {}; }",
            # one name in two namespaces: the core class is no window
            "framecalc/analysis/solver_state.h": "namespace framecalc::analysis { class TStanOblicz { }; }",
            "framecalc/app/ui/analysis_host.h": "namespace framecalc::app {\n"
                "class TStanOblicz : public kernel::TResDialog, public analysis::TStanOblicz {}; }",
            "framecalc/analysis/progress.h":
                "namespace framecalc::analysis { class Progress final : public TStanOblicz {}; }",
            # through our own base, and straight from Qt
            "steeldes/dialog/form.h": "namespace steeldes { class TForm : public framecalc::kernel::TResDialog {}; }",
            "steeldes/dialog/view.h": "namespace steeldes {\nstruct TView final\n    : QWidget { };\n}",
            "steeldes/dialog/ui/form2.h": "namespace steeldes { class TForm2 : public TForm {}; }",
            "steeldes/dialog/testing/probe.h": "namespace steeldes { class TProbe : public QDialog {}; }",
            "platform/qt/window_base.h": "namespace platform { class TBase : public QMainWindow {}; }",
        }
        self.assertEqual(window_breaches(sources), [
            "steeldes/dialog/form.h: window: TForm",
            "steeldes/dialog/view.h: window: TView",
        ])


class UsingListRule(unittest.TestCase):
    def test_runs(self):
        cases = [
            ("using a::b;\nusing a::c;\nusing a::d;\n", []),
            ("using a::b;\nusing a::c;\n\n// more\nusing a::d;\nusing a::e;\nint x;\n", [4]),
            ("using a::b;\nusing a::c;\nint x;\nusing a::d;\nusing a::e;\n", []),
            ("using a::b, a::c;\nusing a::d, a::e;\n", [4]),
            ("using namespace a;\nusing X = a::b;\nusing a::c;\nusing a::d;\nusing a::e;\n", []),
            ("  using typename Base::value_type;\n  using Base::Base;\n  using Base::size;\n  using ::c::d;\n", [4]),
        ]
        for code, runs in cases:
            with self.subTest(code=code):
                self.assertEqual([int(b.split(": ")[1].split(" ")[0]) for b in lc.using_breaches(lc.strip_code(code))],
                                 runs)


class FolderMapRule(unittest.TestCase):
    def test_a_cell_names_its_folders_and_their_brackets(self):
        self.assertEqual(lc.parse_folders("`checks` (`run`, `member`), `dialog` (`panels`), `ui`; `loadshell/` runs it"),
                         {"checks", "checks/run", "checks/member", "dialog", "dialog/panels", "ui"})
        self.assertEqual(lc.parse_folders("the report preview"), set())


if __name__ == "__main__":
    unittest.main()
