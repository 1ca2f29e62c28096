#pragma once
// The row "<program> wersja:" with the suite's version that the front forms
// of timbdes, cellbeam and wavebeam show.
class QBoxLayout;
class QLabel;
class QWidget;

namespace designmodule {

// Adds the row to `layout` of `owner`; returns the version's label (LabelVer).
QLabel* AddVersionRow(QBoxLayout* layout, QWidget* owner, const char* program);

}  // namespace designmodule
