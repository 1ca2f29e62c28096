#pragma once
// The design windows: the bar (or node) schematic of the task, unselected
// bars grey, where a double click hands an element to the design program
// the window started. Commands 800-807 of the menu "W&ymiarowanie" open
// them. The steel and timber windows also run the utilisation of every bar
// (commands 10006 "Wyszukaj" and 10012 "Diagram") for the chart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/design/design_programs.h"
#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "platform/core/binary_stream.h"

class QMdiArea;
class QMouseEvent;

namespace framecalc::design {

class TDesignLink;

// Menu commands of the design windows.
inline constexpr int kCmDesignSteel = 800;
inline constexpr int kCmDesignConcrete = 801;
inline constexpr int kCmDesignConcreteOld = 802;
inline constexpr int kCmDesignTimberOld = 803;
inline constexpr int kCmDesignTimber = 804;
inline constexpr int kCmDesignCellularBeam = 805;
inline constexpr int kCmDesignCorrugatedBeam = 806;
inline constexpr int kCmDesignConnections = 807;
// Window commands.
inline constexpr int kCmUtilisationSearch = 10006;
inline constexpr int kCmUtilisationDiagram = 10012;
inline constexpr int kCmForceOptions = 630;

// What a utilisation run leaves for the chart: per bar its record as the
// program poked it and the utilisation read from it (offset 10); a bar the
// program gave no record has none (0).
struct TUtilisationRun {
  int Command = kCmUtilisationSearch;
  bool Combinations = false;
  bool Completed = false;  // every bar asked
  std::vector<int> Bars;
  std::vector<double> Utilisation;
  std::vector<platform::Bytes> Records;
};
// The chart (resource 5451) and the force options (630) live with the
// result windows; the program installs them here.
using TUtilisationChartHook = std::function<void(QWidget* window, const TUtilisationRun& run)>;
using TForceOptionsHook = std::function<void(QWidget* window)>;
void SetUtilisationChartHook(TUtilisationChartHook hook);
void SetForceOptionsHook(TForceOptionsHook hook);

// What every bar design window shares.
class TOknoWym : public geometry::TOknoSchPrMs {
  Q_OBJECT

 public:
  TOknoWym(QWidget* owner, TDesignProgramId program, const std::string& caption, const char* palette);
  ~TOknoWym() override;

  TDesignLink& Link() { return *link_; }
  TDesignProgramId ProgramId() const;
  // Starts the design program; false (its box shown) when it cannot be had.
  [[nodiscard]] bool OpenLink();
  // Hands bar `bar` to the design program ("Wymiaruj ..."); true when the
  // program took the command.
  [[nodiscard]] bool DesignBar(int bar);
  // Buckling lengths, then "Wykorzystanie" (or "WykorzKomb") for every bar,
  // the records into the chart. The programs without a utilisation
  // command do nothing.
  TUtilisationRun RunUtilisation(int command, bool combinations);

  void MdiActivate(bool active) override;
  void ModelChanged(std::intptr_t flags);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // After a design: what the window takes back (the RC window: the options).
  virtual void AfterDesign() {}
  // The buckling lengths a utilisation run wants first.
  [[nodiscard]] virtual bool PrepareUtilisation(int command);

 private:
  TDesignLink* link_;
  const char* palette_;
  geometry::GeometryMenuItems menu_;
};

class TOknoWymStali final : public TOknoWym {
  Q_OBJECT
 public:
  explicit TOknoWymStali(QWidget* owner);
};

class TOknoWymZelbetu final : public TOknoWym {
  Q_OBJECT
 public:
  // concdes, or concdesold (`old`).
  TOknoWymZelbetu(QWidget* owner, bool old);

 protected:
  void AfterDesign() override;
};

class TOknoWymDrewna final : public TOknoWym {
  Q_OBJECT
 public:
  // timbdesold, or timbdes (`secondGeneration`).
  TOknoWymDrewna(QWidget* owner, bool secondGeneration);

 protected:
  [[nodiscard]] bool PrepareUtilisation(int command) override;
};

class TOknoWymAzur final : public TOknoWym {
  Q_OBJECT
 public:
  explicit TOknoWymAzur(QWidget* owner);
};

class TOknoWymSin final : public TOknoWym {
  Q_OBJECT
 public:
  explicit TOknoWymSin(QWidget* owner);
};

// The node window of jointdes.
class TOknoWymPolaczen final : public geometry::TOknoSchWzMs {
  Q_OBJECT

 public:
  explicit TOknoWymPolaczen(QWidget* owner);
  ~TOknoWymPolaczen() override;

  TDesignLink& Link() { return *link_; }
  [[nodiscard]] bool OpenLink();
  [[nodiscard]] bool DesignNode(int node);
  void MdiActivate(bool active) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TDesignLink* link_;
  geometry::GeometryMenuItems menu_;
};

// Commands 800-807: nothing without bars; the window of that program is
// brought to the top, or one is opened (maximised like the active child, or
// when there is none) once its program runs. The window, or null.
QWidget* CmDesignWindow(QMdiArea* area, int command);
// Closes every design window of the area (before a report, which reads
// what the design programs stored).
void CloseDesignWindows(QMdiArea* area);
TOknoWymStali* CmDesignSteel(QMdiArea* area);
TOknoWymZelbetu* CmDesignConcrete(QMdiArea* area, bool old);
TOknoWymDrewna* CmDesignTimber(QMdiArea* area, bool secondGeneration);
TOknoWymAzur* CmDesignCellularBeam(QMdiArea* area);
TOknoWymSin* CmDesignCorrugatedBeam(QMdiArea* area);
TOknoWymPolaczen* CmDesignConnections(QMdiArea* area);

}  // namespace framecalc::design
