// The menu bar of every window: File with the program's About box and the
// standard quit, Edit with the standard edit commands acting on the focused
// text field.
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
  QAction* FileQuit = nullptr;
  QMenu* EditMenu = nullptr;
  QAction* EditUndo = nullptr;
  QAction* EditCut = nullptr;
  QAction* EditCopy = nullptr;
  QAction* EditPaste = nullptr;
  QAction* EditClear = nullptr;
  QAction* EditSelectAll = nullptr;

 public slots:
  // The program's name, version, equation and licence, in a box over this
  // menu bar's window (objectName "AboutBox"); it deletes itself when closed.
  void FileAbout_Action();

 private slots:
  // Enables each Edit item when the focused text field can perform it.
  void updateEditItems();
};
