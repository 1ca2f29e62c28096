#pragma once
// Small dialogs of the drawing windows: the one-line group text (bar or node
// numbers such as 1-5,7; the bar variant also takes the bracketed section
// forms) and the notice box at the main window's bottom-right corner.
#include <cstdint>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::kernel {

// Group templates: the edit box 113, OK 1, Cancel 2.
inline constexpr int kTemplateBarGroup = 10001;         // "Grupa prętów"
inline constexpr int kTemplateSectionGroup = 10002;     // "Przekroje"
inline constexpr int kTemplateNodeGroup = 10003;        // "Grupa węzłów"
inline constexpr int kTemplateBarRenumbering = 3701;    // "Zmiana numeracji prętów"
inline constexpr int kTemplateNodeRenumbering = 3801;   // "Zmiana numeracji węzłów"
inline constexpr int kItemGroupText = 113;
inline constexpr std::uint16_t kTextGroupOfLoads = 215;  // "Grupa obc.: "

// Characters the group edits take.
inline constexpr const char* kGroupChars = ",-0123456789Nn";
inline constexpr const char* kBarGroupChars = ",-0123456789Nn()[]{}";

class TDialogGrupa : public TResDialog {
  Q_OBJECT

 public:
  // `buffer` receives the text on close (at most maxLen - 1 characters).
  TDialogGrupa(QWidget* owner, int templ, std::string& buffer, std::uint16_t maxLen);

  std::string* Buffer;
  std::uint16_t MaxLen;

  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  bool CanClose() override;
};

class TDialogGrupaPr : public TDialogGrupa {
  Q_OBJECT

 public:
  TDialogGrupaPr(QWidget* owner, int templ, std::string& buffer, std::uint16_t maxLen);
};

// The notice box "LOAD_STOP": caption and text from the caller.
class TDialogStop : public TResDialog {
  Q_OBJECT

 public:
  TDialogStop(QWidget* owner, std::string captionText, std::string noticeText);

  std::string CaptionText;
  std::string NoticeText;

 protected:
  void SetupWindow() override;
};

// Where the notice box goes: right edge 10 pixels inside the main window's,
// bottom edge the status panel's height above its bottom (screen pixels).
QPoint NoticeBoxPosition(const QRect& mainWindow, QSize box, int statusPanelHeight);

// Shows the notice box modally; the result is not used.
void ShowLoadStop(QWidget* owner, const std::string& captionText, const std::string& noticeText);

}  // namespace framecalc::kernel
