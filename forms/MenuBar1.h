// The menu bar of every window: File with Save Session…, Open Session…,
// Print…, Export PDF… and the standard quit, Edit with the standard edit
// commands acting on the focused text field (Copy also on a focused table's
// selected rows) and Copy Results, View with the phase diagram, the property
// tables, the state from any two properties, the history, the significant
// digits of what people read, the zero of U, H, S, A and mu and whether the
// session is kept between runs; Help with the user guide and the About box.
// The windows are asked for by signal (the window registry opens them); the
// File items are asked of the program through Form::Requests.
#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
  Q_OBJECT

 public:
  explicit MenuBar1(QWidget* parent = nullptr);

  QMenu* FileMenu = nullptr;
  QAction* FileAbout = nullptr;
  QAction* FileSaveSession = nullptr;
  QAction* FileOpenSession = nullptr;
  QAction* FilePrint = nullptr;
  QAction* FileExportPdf = nullptr;
  QAction* FileQuit = nullptr;
  QMenu* EditMenu = nullptr;
  QAction* EditUndo = nullptr;
  QAction* EditCut = nullptr;
  QAction* EditCopy = nullptr;
  QAction* EditPaste = nullptr;
  QAction* EditClear = nullptr;
  QAction* EditSelectAll = nullptr;
  QAction* EditCopyResults = nullptr;
  QMenu* ViewMenu = nullptr;
  QAction* ViewDiagram = nullptr;
  QAction* ViewTables = nullptr;
  QAction* ViewState = nullptr;
  QAction* ViewHistory = nullptr;
  QAction* ViewKeepSession = nullptr;
  QMenu* ViewDigitsMenu = nullptr;
  QAction* ViewDigits6 = nullptr;
  QAction* ViewDigits10 = nullptr;
  QAction* ViewDigitsAll = nullptr;
  // Help: the user guide and the About item (FileAbout, kept under its name).
  QMenu* HelpMenu = nullptr;
  QAction* HelpGuide = nullptr;

  // The README's section on the desktop program, as Markdown.
  static QString userGuide();
  QMenu* ViewReferenceMenu = nullptr;
  QAction* ViewReferenceEquation = nullptr;
  QAction* ViewReferenceIapws95 = nullptr;

 public slots:
  // The program's name, version, equation and licence, in a box over this
  // menu bar's window (objectName "AboutBox"); it deletes itself when closed.
  void FileAbout_Action();
  // The user guide in a window of its own (objectName "UserGuide").
  void HelpGuide_Action();

 signals:
  void diagramRequested();
  void tablesRequested();
  void stateRequested();
  void historyRequested();

 private slots:
  // Enables each Edit item when the focused text field can perform it.
  void updateEditItems();
  // Ticks the item of the digits chosen now (in any window).
  void updateDigitsItems();
  // Ticks the item of the zero chosen now (in any window).
  void updateReferenceItems();
};
