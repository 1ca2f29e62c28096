/*
 * Feeds resource script text to ResourceSet::AddScript and compares the strings, dialogs, menus,
 * tool bars and file references that come out with what a compiled resource would hold. The syntax
 * tests go through Parse, which builds a fresh set from one script, and the error tests through
 * ErrorOf, which turns the exception into its message. The ResourceSetTest cases instead add
 * several scripts to one set, to check conflicts, rollback and repeated loading. Script paths and
 * line breaks inside the literals matter, because messages and references quote the path and the
 * line.
 */
#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// The path is fixed because expected messages start with it and ResolvedPath takes its folder from
// it. A ResourceScriptError passes through to the caller.
ResourceSet Parse(const std::string& text) {
  ResourceSet set;
  set.AddScript("lib/res/t.rc", text);
  return set;
}

// A script that parses yields a text that matches no expected message, so the caller's comparison
// fails and prints it.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const ResourceScriptError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ResourceName, NumbersAndCaseInsensitiveNames) {
  EXPECT_EQ(ResourceName("Toolbar_0"), ResourceName("TOOLBAR_0"));
  EXPECT_EQ(ResourceName("Toolbar_0").Text(), "TOOLBAR_0");
  // The number 2001 and the text "2001" are different names, so a lookup with the wrong form finds
  // nothing.
  EXPECT_NE(ResourceName(2001), ResourceName("2001"));
  EXPECT_TRUE(ResourceName(65535).IsNumber());
  EXPECT_EQ(ResourceName(32514).ToString(), "32514");
  // Numbers have to fit in 16 bits without a sign: 65535 is accepted above, while 65536 and -1
  // throw.
  EXPECT_THROW(ResourceName(65536), std::out_of_range);
  EXPECT_THROW(ResourceName(-1), std::out_of_range);
}

TEST(ResourceScript, StringTableSyntax) {
  // The byte order mark, the #include and the comments must not disturb the parse. IDS_BASE is
  // 0x100 = 256, so the parenthesised IDS_NEXT is 257. The comma between number and text is
  // optional, the keywords ignore case, and braces may stand for BEGIN and END.
  const ResourceSet set = Parse(
      "\xEF\xBB\xBF// texts\n"
      "#include \"ids.h\"\n"
      "#define IDS_BASE 0x100\n"
      "#define IDS_NEXT (IDS_BASE + 1)\n"
      "/* a block\n   comment */\n"
      "STRINGTABLE DISCARDABLE\n"
      "BEGIN\n"
      "  1, \"Pomoc\"\n"
      "  0x10 \"no comma\"\n"
      "  IDS_BASE, \"defined\"\n"
      "  IDS_NEXT, \"defined + 1\"\n"
      "  2, \"a\"\"b\\\\c\\n\\td\\\"e\"\n"
      "  3, L\"Wyjście ¹²\"\n"
      "  65535, \"\"\n"
      "END\n"
      "stringtable { 4, \"braces\" }\n");
  EXPECT_EQ(set.String(1), "Pomoc");
  EXPECT_EQ(set.String(16), "no comma");
  EXPECT_EQ(set.String(256), "defined");
  EXPECT_EQ(set.String(257), "defined + 1");
  EXPECT_EQ(set.String(2), "a\"b\\c\n\td\"e");
  EXPECT_EQ(set.String(3), "Wyjście ¹²");
  // An empty text is still a defined string; a number without an entry, such as 5 below, gives
  // nullopt instead.
  EXPECT_EQ(set.String(65535), "");
  EXPECT_EQ(set.String(4), "braces");
  EXPECT_EQ(set.String(5), std::nullopt);
}

// Three tests share this script. DialogControlsAsCompiled matches the controls with its table by
// position and also uses literal indices, so adding or moving a control means changing the table,
// those indices and the count of 30 in DialogHeader. NeverCrashesOnDamagedInput uses it as the
// start of its sample.
constexpr const char* kDialog = R"(
#define ID_OK 1
2001 DIALOG DISCARDABLE 10, 20, 200, 120
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Grupa prętów"
FONT 8, "MS Sans Serif"
CLASS "BorDlg"
BEGIN
  LTEXT "Text", -1, 5, 6, 40, 8
  RTEXT "r", 10, 1, 2, 3, 4
  CTEXT "c", 11, 1, 2, 3, 4
  EDITTEXT 101, 50, 6, 60, 12
  PUSHBUTTON "Anuluj", IDCANCEL, 1, 2, 3, 4
  DEFPUSHBUTTON "OK", ID_OK, 1, 2, 3, 4
  CHECKBOX "ch", 12, 1, 2, 3, 4
  AUTOCHECKBOX "ach", 13, 1, 2, 3, 4
  RADIOBUTTON "rb", 14, 1, 2, 3, 4
  AUTORADIOBUTTON "arb", 15, 1, 2, 3, 4
  STATE3 "s3", 16, 1, 2, 3, 4
  AUTO3STATE "as3", 17, 1, 2, 3, 4
  GROUPBOX "gb", 18, 1, 2, 3, 4
  LISTBOX 19, 1, 2, 3, 4
  COMBOBOX 20, 1, 2, 3, 4
  COMBOBOX 21, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL
  SCROLLBAR 22, 1, 2, 3, 4
  ICON 501, 23, 7, 8
  EDITTEXT 24, 1, 2, 3, 4, ES_MULTILINE | ES_WANTRETURN | NOT WS_BORDER
  LTEXT "hidden", 25, 1, 2, 3, 4, NOT WS_VISIBLE | NOT WS_GROUP, WS_EX_CLIENTEDGE
  CONTROL "st", 26, "BorStatic", SS_CENTER, 1, 2, 3, 4
  CONTROL "bs", 27, "BorSTATIC", 0, 1, 2, 3, 4
  CONTROL "b", 28, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4
  CONTROL "s", 29, "static", 0, 1, 2, 3, 4
  CONTROL "", 30, Edit, 0, 1, 2, 3, 4
  CONTROL "", 31, 0x83, LBS_USETABSTOPS, 1, 2, 3, 4
  CONTROL "&Zamknij", 65535, "TPanel", NOT WS_VISIBLE, -5, -6, 3, 4, 0x200
  CONTROL "m²", 32, "BorShade", 0, 1, 2, 3, 4
  ICON Tool_Icon, 33, 1, 2, 0, 0
  CONTROL 501, 34, "Static", SS_BITMAP, 1, 2, 3, 4
END
)";

TEST(ResourceScript, DialogHeader) {
  const ResourceSet set = Parse(kDialog);
  const DialogTemplate* d = set.Dialog(2001);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->Extended);
  EXPECT_EQ(d->X, 10);
  EXPECT_EQ(d->Y, 20);
  EXPECT_EQ(d->Cx, 200);
  EXPECT_EQ(d->Cy, 120);
  // WS_POPUP 0x80000000, WS_CAPTION 0x00C00000, WS_SYSMENU 0x00080000 and DS_MODALFRAME 0x80 add
  // up to 0x80C80080. The script does not name kDsSetFont; the FONT statement brings it in.
  EXPECT_EQ(d->Style, 0x80C80080u | kDsSetFont);
  EXPECT_TRUE(d->HasFont());
  EXPECT_EQ(d->Caption, "Grupa prętów");
  EXPECT_EQ(d->FontSize, 8);
  EXPECT_EQ(d->FontFace, "MS Sans Serif");
  EXPECT_EQ(d->ClassName, "BorDlg");
  EXPECT_FALSE(d->Menu.has_value());
  EXPECT_EQ(d->Items.size(), 30u);
  // The dialog was defined by number, so asking for the text "2001" must miss.
  EXPECT_EQ(set.Dialog("2001"), nullptr);
  EXPECT_EQ(set.Dialog(2002), nullptr);
}

// The style bits and classes a compiled template would carry.
TEST(ResourceScript, DialogControlsAsCompiled) {
  // A row has either a predefined class, with its ordinal and an empty className, or a custom
  // class, with ordinal 0 and its name. A control that filled in both would fail the comparison.
  struct Case {
    int id;
    std::uint16_t ordinal;
    const char* className;
    std::uint32_t style;
    const char* text;
  };
  // WS_CHILD | WS_VISIBLE is 0x50000000, and the statement adds its defaults: LTEXT adds WS_GROUP
  // 0x20000, while EDITTEXT adds WS_BORDER 0x800000 and WS_TABSTOP 0x10000, giving 0x50810000. NOT
  // clears bits after the defaults are in: control 25 loses 0x10000000 and 0x20000 from 0x50020000
  // and ends at 0x40000000. Control id 65535 is read as a signed 16-bit value, so it becomes -1.
  const Case cases[] = {
      {-1, kStaticClass, "", 0x50020000, "Text"},    // LTEXT
      {10, kStaticClass, "", 0x50020002, "r"},       // RTEXT
      {11, kStaticClass, "", 0x50020001, "c"},       // CTEXT
      {101, kEditClass, "", 0x50810000, ""},         // EDITTEXT
      {2, kButtonClass, "", 0x50010000, "Anuluj"},   // PUSHBUTTON
      {1, kButtonClass, "", 0x50010001, "OK"},       // DEFPUSHBUTTON
      {12, kButtonClass, "", 0x50010002, "ch"},      // CHECKBOX
      {13, kButtonClass, "", 0x50010003, "ach"},     // AUTOCHECKBOX
      {14, kButtonClass, "", 0x50000004, "rb"},      // RADIOBUTTON
      {15, kButtonClass, "", 0x50010009, "arb"},     // AUTORADIOBUTTON
      {16, kButtonClass, "", 0x50010005, "s3"},      // STATE3
      {17, kButtonClass, "", 0x50010006, "as3"},     // AUTO3STATE
      {18, kButtonClass, "", 0x50000007, "gb"},      // GROUPBOX
      {19, kListBoxClass, "", 0x50800001, ""},       // LISTBOX
      {20, kComboBoxClass, "", 0x50010001, ""},      // COMBOBOX: CBS_SIMPLE by default
      {21, kComboBoxClass, "", 0x50210003, ""},      // COMBOBOX with a type of its own
      {22, kScrollBarClass, "", 0x50000000, ""},     // SCROLLBAR
      {23, kStaticClass, "", 0x50000003, ""},        // ICON
      {24, kEditClass, "", 0x50011004, ""},          // NOT removes a default bit
      {25, kStaticClass, "", 0x40000000, "hidden"},  // NOT on the common bits too
      {26, 0, "BorStatic", 0x50000001, "st"},        // custom classes keep their spelling
      {27, 0, "BorSTATIC", 0x50000000, "bs"},
      {28, kButtonClass, "", 0x50010003, "b"},  // predefined names become ordinals
      {29, kStaticClass, "", 0x50000000, "s"},
      {30, kEditClass, "", 0x50000000, ""},
      {31, kListBoxClass, "", 0x50000080, ""},
      {-1, 0, "TPanel", 0x40000000, "&Zamknij"},
      {32, 0, "BorShade", 0x50000000, "m²"},
      {33, kStaticClass, "", 0x50000003, "TOOL_ICON"},  // a picture named rather than numbered
      {34, kStaticClass, "", 0x5000000E, ""},
  };
  const ResourceSet set = Parse(kDialog);
  const DialogTemplate* d = set.Dialog(2001);
  ASSERT_NE(d, nullptr);
  // Fatal on purpose: the loop and the literal indices below would read past the end of a shorter
  // list.
  ASSERT_EQ(d->Items.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const DialogItem& item = d->Items[i];
    const Case& c = cases[i];
    SCOPED_TRACE("item " + std::to_string(i) + " \"" + c.text + "\"");
    EXPECT_EQ(item.Id, c.id);
    EXPECT_EQ(item.ClassOrdinal, c.ordinal);
    EXPECT_EQ(item.ClassName, c.className);
    EXPECT_EQ(item.Style, c.style) << std::hex << item.Style;
    EXPECT_EQ(item.Text, c.text);
  }
  const DialogItem& edit = d->Items[3];
  EXPECT_EQ(edit.X, 50);
  EXPECT_EQ(edit.Y, 6);
  EXPECT_EQ(edit.Cx, 60);
  EXPECT_EQ(edit.Cy, 12);
  // Item 19 is the control with the text "hidden"; its extended style is the operand after the
  // style expression, WS_EX_CLIENTEDGE = 0x200.
  EXPECT_EQ(d->Items[19].ExStyle, 0x200u);
  const DialogItem& icon = d->Items[17];
  // An ICON that names its picture by number keeps it in TextOrdinal and leaves Text empty. The
  // named one at index 28 does the reverse and holds the name in upper case.
  EXPECT_EQ(icon.TextOrdinal, 501);
  EXPECT_EQ(icon.X, 7);
  // ICON may leave out its size, and both extents are optional; the width then reads as 0.
  EXPECT_EQ(icon.Cx, 0);
  EXPECT_FALSE(d->Items[28].TextOrdinal.has_value());
  EXPECT_EQ(d->Items[29].TextOrdinal, 501);
  const DialogItem& panel = d->Items[26];
  EXPECT_EQ(panel.X, -5);
  EXPECT_EQ(panel.Y, -6);
  EXPECT_EQ(panel.ExStyle, 0x200u);
  // HasClass takes an ordinal or a name. Item 25 was written as class 0x83, a list box, so it is
  // not a static control.
  EXPECT_TRUE(d->Items[25].HasClass(kStaticClass) == false && d->Items[20].HasClass("BorStatic"));
  // Item 21 is spelled "BorSTATIC": class names are compared with regard to case, unlike resource
  // names.
  EXPECT_FALSE(d->Items[21].HasClass("BorStatic"));
}

TEST(ResourceScript, DialogExAndNames) {
  // The extended form adds a help id after the size, weight, italic and charset in FONT, an
  // extended style and help id per control, and a block of creation data behind a control. The
  // second dialog has a quoted name with a space in it.
  const ResourceSet set = Parse(R"(
Material_List DIALOGEX 0, 0, 300, 200, 77
STYLE DS_SETFONT | WS_CHILD
EXSTYLE WS_EX_TOOLWINDOW
FONT 8, "MS Shell Dlg", 700, 1, EASTEUROPE_CHARSET
MENU "menu_zoom"
BEGIN
  EDITTEXT 101, 1, 2, 3, 4, ES_AUTOHSCROLL, WS_EX_STATICEDGE, 55
  CONTROL "x", 102, "TBitBtn", WS_TABSTOP, 1, 2, 3, 4, 0, 66
  BEGIN
    0x0102, "ab"
  END
END
"Status Panel" DIALOG 0, 0, 10, 10 BEGIN END
)");
  const DialogTemplate* d = set.Dialog("MATERIAL_LIST");
  ASSERT_NE(d, nullptr);
  // Both spellings lead to the same stored template, not to two equal ones.
  EXPECT_EQ(d, set.Dialog("material_list"));
  EXPECT_TRUE(d->Extended);
  EXPECT_EQ(d->Name, ResourceName("Material_List"));
  EXPECT_EQ(d->HelpId, 77u);
  // WS_CHILD 0x40000000 plus DS_SETFONT 0x40. A STYLE statement replaces the default style, so no
  // WS_POPUP bit is left; the plain dialog below shows the default.
  EXPECT_EQ(d->Style, 0x40000040u);
  EXPECT_EQ(d->ExStyle, 0x80u);
  EXPECT_EQ(d->FontWeight, 700);
  EXPECT_TRUE(d->FontItalic);
  EXPECT_EQ(d->FontCharset, 238);
  EXPECT_EQ(d->Menu, ResourceName("MENU_ZOOM"));
  ASSERT_EQ(d->Items.size(), 2u);
  // The EDITTEXT defaults 0x50810000 plus ES_AUTOHSCROLL 0x80.
  EXPECT_EQ(d->Items[0].Style, 0x50810080u);
  EXPECT_EQ(d->Items[0].ExStyle, 0x20000u);
  EXPECT_EQ(d->Items[0].HelpId, 55u);
  EXPECT_EQ(d->Items[1].HelpId, 66u);
  // A number in creation data takes two bytes, low byte first, so 0x0102 becomes 02 01. The string
  // adds its characters with no terminator.
  EXPECT_EQ(d->Items[1].CreationData, (std::vector<std::uint8_t>{0x02, 0x01, 'a', 'b'}));

  const DialogTemplate* plain = set.Dialog("status panel");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Style, 0x80880000u);  // WS_POPUP | WS_BORDER | WS_SYSMENU without STYLE
  EXPECT_FALSE(plain->HasFont());
  EXPECT_TRUE(plain->Items.empty());
}

TEST(ResourceScript, MenuNesting) {
  // The first menu mixes the notations: options with or without commas between them, and braces
  // inside BEGIN and END. The literal is raw, so the \t in it is an escape that the script parser
  // has to resolve. The MENUEX gives id, type, state and help id in that order, and trailing ones
  // may be left out.
  const ResourceSet set = Parse(R"(
MENU_ZOOM MENU
BEGIN
  POPUP "Zoom"
  BEGIN
    MENUITEM "Powiększ &+", 1140
    MENUITEM "Pomniejsz &-\tF9", 1120, GRAYED CHECKED
    POPUP "More", INACTIVE
    {
      MENUITEM "Deep", 7, MENUBREAK, HELP
    }
    MENUITEM SEPARATOR
    MENUITEM "Do&Schowka", 1100
  END
END
5 MENUEX
BEGIN
  POPUP "Ex", 40, MFT_STRING, MFS_ENABLED, 99
  BEGIN
    MENUITEM "a", 41, MFT_RADIOCHECK, MFS_CHECKED
    MENUITEM "", 0, MFT_SEPARATOR
    MENUITEM "b"
  END
END
)");
  const MenuTemplate* m = set.Menu("Menu_Zoom");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->Extended);
  ASSERT_EQ(m->Items.size(), 1u);
  const MenuItem& popup = m->Items[0];
  EXPECT_TRUE(popup.Popup);
  EXPECT_EQ(popup.Text, "Zoom");
  ASSERT_EQ(popup.Items.size(), 5u);
  EXPECT_EQ(popup.Items[0].Text, "Powiększ &+");
  EXPECT_EQ(popup.Items[0].Id, 1140u);
  EXPECT_EQ(popup.Items[0].Flags, 0u);
  EXPECT_EQ(popup.Items[1].Text, "Pomniejsz &-\tF9");
  // The two options stand side by side without a comma and are still combined.
  EXPECT_EQ(popup.Items[1].Flags, kMenuGrayed | kMenuChecked);
  EXPECT_EQ(popup.Items[2].Flags, kMenuInactive);
  ASSERT_EQ(popup.Items[2].Items.size(), 1u);
  EXPECT_EQ(popup.Items[2].Items[0].Flags, kMenuBreak | kMenuHelp);
  EXPECT_TRUE(popup.Items[3].Separator);
  EXPECT_EQ(popup.Items[4].Id, 1100u);

  const MenuTemplate* ex = set.Menu(5);
  ASSERT_NE(ex, nullptr);
  EXPECT_TRUE(ex->Extended);
  const MenuItem& exPopup = ex->Items.at(0);
  EXPECT_EQ(exPopup.Id, 40u);
  EXPECT_EQ(exPopup.HelpId, 99u);
  ASSERT_EQ(exPopup.Items.size(), 3u);
  // In an extended menu Flags takes the type, here MFT_RADIOCHECK 0x200, and the state goes to
  // State, here MFS_CHECKED 0x8.
  EXPECT_EQ(exPopup.Items[0].Flags, 0x200u);
  EXPECT_EQ(exPopup.Items[0].State, 0x8u);
  // MFT_SEPARATOR in the type field marks a separator, just as the SEPARATOR keyword does in the
  // plain menu.
  EXPECT_TRUE(exPopup.Items[1].Separator);
  EXPECT_EQ(exPopup.Items[2].Text, "b");
  EXPECT_EQ(set.Menu(6), nullptr);
}

TEST(ResourceScript, ToolBarDataAndItsBytes) {
  // Only the first row ends in a comma: four numbers complete an entry, and a comma between
  // entries is optional.
  const ResourceSet set = Parse(R"(
TOOLBAR_0 TOOLBARDATA
BEGIN
  501, 900, 0, 470,
  0, 4, 0, 0
  531, 1110, 0x0101, 509
  65535, -1, 1, 0
END
7 TOOLBARDATA { }
)");
  const ToolBarData* t = set.ToolBar("Toolbar_0");
  ASSERT_NE(t, nullptr);
  // Fields are unsigned 16-bit values, so the -1 in the script is stored as 65535.
  const std::vector<ToolBarEntry> expected = {
      {501, 900, 0, 470}, {0, 4, 0, 0}, {531, 1110, 0x0101, 509}, {65535, 65535, 1, 0}};
  EXPECT_EQ(t->Entries, expected);
  EXPECT_TRUE(t->Entries[1].IsSpacer());
  EXPECT_FALSE(t->Entries[0].IsSpacer());
  // A 16-bit entry count comes first, then four 16-bit fields per entry, low byte first: 501 =
  // 0x01F5 gives F5 01, and 470 = 0x01D6 gives D6 01. Four entries make 2 + 4 * 8 = 34 bytes.
  EXPECT_EQ(ToolBarDataBytes(*t), (std::vector<std::uint8_t>{4,    0,                                         //
                                                             0xF5, 0x01, 0x84, 0x03, 0x00, 0x00, 0xD6, 0x01,  //
                                                             0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                                             0x13, 0x02, 0x56, 0x04, 0x01, 0x01, 0xFD, 0x01,  //
                                                             0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}));
  ASSERT_NE(set.ToolBar(7), nullptr);
  // An empty tool bar still has its count, so the result is two zero bytes and not an empty
  // vector.
  EXPECT_EQ(ToolBarDataBytes(*set.ToolBar(7)), (std::vector<std::uint8_t>{0, 0}));
}

TEST(ResourceScript, FileReferences) {
  const ResourceSet set = Parse(R"(
501 BITMAP "bitmaps/help.png"
GrayingBitmap BITMAP DISCARDABLE "bitmaps\\graying.png"
Cross_Cursor CURSOR "cursors/cross.png"
"S" ICON "icons/s.png"
WMF_1 WMF "pictures/wmf_1.wmf"
)");
  const auto help = set.FileReference("BITMAP", 501);
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(help->Path, "bitmaps/help.png");
  EXPECT_EQ(help->Script, "lib/res/t.rc");
  EXPECT_EQ(help->Line, 2);
  EXPECT_EQ(help->ResolvedPath(), "lib/res/bitmaps/help.png");
  // The doubled backslash is a string escape for one backslash, which is then stored as a forward
  // slash. Type and name are both matched without regard to case.
  EXPECT_EQ(set.FileReference("bitmap", "grayingbitmap")->Path, "bitmaps/graying.png");
  EXPECT_EQ(set.FileReference("Cursor", "CROSS_CURSOR")->Path, "cursors/cross.png");
  EXPECT_EQ(set.FileReference("ICON", "s")->Path, "icons/s.png");
  EXPECT_EQ(set.FileReference("WMF", "wmf_1")->Path, "pictures/wmf_1.wmf");
  // The type is part of the key: 501 exists as a BITMAP only.
  EXPECT_FALSE(set.FileReference("ICON", 501).has_value());
  EXPECT_EQ(set.FileReferences().size(), 5u);

  ResourceFile bare{"BITMAP", 1, "t.rc", 1, "a.png"};
  // A script path without a folder adds nothing in front of the file's path.
  EXPECT_EQ(bare.ResolvedPath(), "a.png");
}

TEST(ResourceScript, MalformedScriptsNameTheLine) {
  struct Case {
    const char* script;
    int line;
    const char* what;
  };
  const Case cases[] = {
      {"STRINGTABLE\nBEGIN\n  1, \"abc\nEND", 3, "unterminated string"},
      {"STRINGTABLE\nBEGIN\n  1, \"abc\"", 3, "missing END of STRINGTABLE begun at line 1"},
      {"\n1 FROB 0, 0, 1, 1", 2, "unknown resource statement 'FROB'"},
      {"1 ACCELERATORS\nBEGIN\nEND", 1, "resource type ACCELERATORS is not supported"},
      {"STRINGTABLE BEGIN\n 1x, \"a\" END", 2, "bad number '1x'"},
      {"STRINGTABLE BEGIN 4294967296, \"a\" END", 1, "does not fit in 32 bits"},
      {"STRINGTABLE BEGIN\n\n 70000, \"a\" END", 3, "string number 70000 is out of range"},
      {"STRINGTABLE BEGIN 1 2 END", 1, "expected the text of string 1"},
      {"STRINGTABLE BEGIN IDS_MISSING, \"a\" END", 1, "unknown name 'IDS_MISSING'"},
      {"STRINGTABLE BEGIN 1, \"a\\q\" END", 1, "unknown escape '\\q'"},
      {"STRINGTABLE 1, \"a\" END", 1, "expected BEGIN of STRINGTABLE"},
      {"// x\n/* open\n\n", 2, "unterminated comment"},
      {"#ifdef X\n#endif", 1, "#ifdef is not supported"},
      {"#frobnicate", 1, "unknown directive '#frobnicate'"},
      {"\n\n  @", 3, "unexpected character '@'"},
      {"STRINGTABLE BEGIN 1, \"\xC0\" END", 1, "not UTF-8"},
      {"1 DIALOG 0, 0, 40000, 10 BEGIN END", 1, "width 40000 is out of range"},
      {"1 DIALOG 0, 0, 10\nBEGIN END", 2, "expected ','"},
      {"1 DIALOG 0, 0, 10, 10\nCAPTION Untitled\nBEGIN END", 2, "expected the caption in quotes"},
      {"1 DIALOG 0, 0, 10, 10\nWIBBLE 3\nBEGIN END", 2, "unknown dialog statement 'WIBBLE'"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  FOOTEXT \"a\", 1, 0, 0, 1, 1\nEND", 3, "unknown control statement 'FOOTEXT'"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", 3, "missing END of DIALOG 1 begun at line 1"},
      {"1 DIALOG 0,0,10,10 BEGIN\n  LTEXT \"a\", 70000, 0, 0, 1, 1 END", 2, "control id 70000 is out of range"},
      {"1 DIALOG 0,0,10,10 BEGIN\n CONTROL \"a\", 1, \"\", 0, 0, 0, 1, 1 END", 2, "empty class name"},
      {"1 DIALOG 0,0,10,10 BEGIN\n LTEXT Nazwa, 1, 0, 0, 1, 1 END", 2, "expected the control's text in quotes"},
      {"1 DIALOG 0,0,10,10 BEGIN\n LTEXT \"a\", 1, 0, 0, 1, 1, WS_CHILD | (1 END", 2, "expected ')'"},
      {"MENU_ZOOM MENU\nBEGIN\n POPUP \"a\"\n BEGIN\n  MENUITEM \"b\", 1\n END\n", 6, "missing END of MENU MENU_ZOOM"},
      {"1 MENU BEGIN\n MENUITEM \"b\", 1, BOLD\nEND", 2, "expected a menu option"},
      {"1 MENU BEGIN\n ITEM \"b\", 1\nEND", 2, "expected MENUITEM or POPUP"},
      {"T TOOLBARDATA\nBEGIN\n 1, 2, 3\nEND", 4, "expected ','"},
      {"1 BITMAP \"\"", 1, "empty file name"},
      {"70000 BITMAP \"a.png\"", 1, "resource number 70000 is out of range"},
      {"1", 1, "expected a resource type after 1"},
      {", 1 BITMAP \"a\"", 1, "expected a resource name or number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string error = ErrorOf(c.script);
    // rfind with position 0 tests for a prefix, so path and line have to stand at the very start
    // of the message.
    EXPECT_EQ(error.rfind("lib/res/t.rc:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

TEST(ResourceScript, NeverCrashesOnDamagedInput) {
  std::string sample = kDialog;
  sample += R"(
STRINGTABLE BEGIN 1, "a""b" 2 "c" END
M MENU BEGIN POPUP "p" BEGIN MENUITEM "x", 1, GRAYED MENUITEM SEPARATOR END END
T TOOLBARDATA BEGIN 501, 900, 0, 470 0, 4, 0, 0 END
1 BITMAP "a.png"
)";
  // "<script>:<line>: <what>"
  auto wellFormed = [](const std::string& error) {
    const std::string prefix = "lib/res/t.rc:";
    if (error.rfind(prefix, 0) != 0) return false;
    std::size_t p = prefix.size();
    const std::size_t digits = p;
    while (p < error.size() && error[p] >= '0' && error[p] <= '9') ++p;
    // At least one digit, then the separator, then some text. p is at most the size here, so
    // compare cannot throw on a message that ends early.
    return p > digits && error.compare(p, 2, ": ") == 0 && error.size() > p + 2;
  };
  // Damaged text may still parse, so success is accepted. Any exception other than
  // ResourceScriptError escapes and fails the test.
  auto check = [&](const std::string& text) {
    try {
      Parse(text);
    } catch (const ResourceScriptError& e) {
      EXPECT_TRUE(wellFormed(e.what())) << e.what();
    }
  };
  // Cuts the sample after each byte, from the empty text up to the whole, which stops the parser
  // inside every construct the sample has.
  for (std::size_t n = 0; n <= sample.size(); ++n) check(sample.substr(0, n));
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(12345);
  const std::string junk = "\"{}(),|-~#\\\n/*0xZ";
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = sample;
    for (int k = 0; k < 3; ++k) {
      // The size cannot reach 0: three steps erase at most 24 bytes, far fewer than the sample
      // holds.
      const std::size_t at = random() % damaged.size();
      switch (random() % 3) {
        case 0:
          damaged.erase(at, 1 + random() % 8);
          break;
        case 1:
          damaged.insert(at, 1, junk[random() % junk.size()]);
          break;
        default:
          damaged[at] = junk[random() % junk.size()];
      }
    }
    check(damaged);
  }
  // Deep nesting fails cleanly instead of exhausting the stack.
  check("STRINGTABLE BEGIN " + std::string(100000, '(') + "1, \"a\" END");
  check("STRINGTABLE BEGIN " + std::string(100000, '-') + "1, \"a\" END");
  // Ten thousand open menus without any END; it has to come back as an ordinary error with a line
  // number.
  std::string deepMenu = "1 MENU BEGIN ";
  for (int i = 0; i < 10000; ++i) deepMenu += "POPUP \"a\" BEGIN ";
  check(deepMenu);
}

TEST(ResourceSetTest, ConflictingNumbersAcrossScriptsAreRejected) {
  ResourceSet set;
  set.AddScript("kernel/res/kernel.rc", "STRINGTABLE\nBEGIN\n  470, \"Pomoc\"\n  471, \"Otwórz\"\nEND\n");
  try {
    // The conflict comes last, after a dialog and string 472 that are fine in themselves, so the
    // checks below can tell whether a failed script left anything behind.
    set.AddScript(
        "model/res/model.rc",
        "1 DIALOG 0, 0, 1, 1 BEGIN END\nSTRINGTABLE\nBEGIN\n  472, \"Zapisz\"\n  471, \"Otwórz plik\"\nEND\n");
    FAIL() << "no error";
  } catch (const ResourceScriptError& e) {
    EXPECT_STREQ(e.what(),
                 "model/res/model.rc:5: string 471 has two texts: \"Otwórz plik\" here and \"Otwórz\" at "
                 "kernel/res/kernel.rc:4");
  }
  // The rejected script added nothing.
  EXPECT_EQ(set.String(472), std::nullopt);
  EXPECT_EQ(set.Dialog(1), nullptr);
  EXPECT_EQ(set.String(471), "Otwórz");

  // The same text for a number twice is fine, across scripts and within one.
  set.AddScript("app/res/app.rc", "STRINGTABLE { 470, \"Pomoc\" 473 \"Drukuj\" 473 \"Drukuj\" }");
  EXPECT_EQ(set.String(473), "Drukuj");

  // Within one script the message names both places too, the later one first.
  EXPECT_NE(ErrorOf("STRINGTABLE BEGIN\n 5, \"a\"\n 5, \"b\"\nEND")
                .find("lib/res/t.rc:3: string 5 has two texts: \"b\" here and \"a\" at lib/res/t.rc:2"),
            std::string::npos);
}

TEST(ResourceSetTest, ResourcesDefinedTwiceAreRejected) {
  ResourceSet set;
  // One definition on each line, so the messages below can point to a.rc:1, a.rc:2 and a.rc:3.
  set.AddScript("a.rc", "Toolbar_0 TOOLBARDATA BEGIN END\n2001 DIALOG 0, 0, 1, 1 BEGIN END\n1 BITMAP \"x.png\"");
  // Names and types show in upper case however they were written. DIALOG and DIALOGEX count as the
  // same kind of resource, and the last case clashes with itself. The same script name is used
  // four times, which works because a rejected script is not remembered as loaded.
  const struct {
    const char* script;
    const char* what;
  } cases[] = {
      {"\nTOOLBAR_0 TOOLBARDATA BEGIN END", "b.rc:2: tool-bar data TOOLBAR_0 is defined twice: here and at a.rc:1"},
      {"2001 DIALOGEX 0, 0, 1, 1 BEGIN END", "b.rc:1: dialog 2001 is defined twice: here and at a.rc:2"},
      {"1 bitmap \"y.png\"", "b.rc:1: BITMAP 1 is defined twice: here and at a.rc:3"},
      {"M MENU BEGIN END\nm MENU BEGIN END", "b.rc:2: menu M is defined twice: here and at b.rc:1"},
  };
  for (const auto& c : cases) {
    try {
      set.AddScript("b.rc", c.script);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const ResourceScriptError& e) {
      EXPECT_STREQ(e.what(), c.what);
    }
  }
  // One number may name a bitmap and an icon, and a dialog and a menu.
  set.AddScript("c.rc", "1 ICON \"i.png\"\n2001 MENU BEGIN END");
  EXPECT_TRUE(set.FileReference("ICON", 1).has_value());
  EXPECT_NE(set.Menu(2001), nullptr);
}

TEST(ResourceSetTest, AddingTheSameScriptAgainChangesNothing) {
  ResourceSet set;
  const std::string script = "1 DIALOG 0, 0, 1, 1 BEGIN END\nSTRINGTABLE { 1 \"a\" }";
  set.AddScript(":/rc/lib/a.rc", script);
  const DialogTemplate* d = set.Dialog(1);
  EXPECT_NO_THROW(set.AddScript(":/rc/lib/a.rc", script));
  // The pointer obtained before stays valid and is still the answer; the repeated script does not
  // rebuild the dialog.
  EXPECT_EQ(set.Dialog(1), d);
  // Under another name it is a second definition.
  EXPECT_THROW(set.AddScript(":/rc/other/a.rc", script), ResourceScriptError);

  set.Clear();
  EXPECT_EQ(set.Dialog(1), nullptr);
  EXPECT_EQ(set.String(1), std::nullopt);
  set.AddScript(":/rc/lib/a.rc", script);
  // Clear also forgets which scripts were loaded, or this second load would be skipped as a repeat
  // and find no dialog.
  EXPECT_NE(set.Dialog(1), nullptr);
}

}  // namespace
}  // namespace platform
