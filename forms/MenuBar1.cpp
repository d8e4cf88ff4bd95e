#include "forms/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include "core/Version.h"

namespace {

QLineEdit* focusedEntry() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The platform's key for a standard command; Ctrl stands for Cmd on macOS.
QKeySequence standardKey(QKeySequence::StandardKey key, QKeyCombination fallback) {
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
  return bindings.isEmpty() ? QKeySequence(fallback) : bindings.first();
}

template <class Command>
QAction* item(QMenu* menu, const char* name, const QString& text, Command command) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, menu, [command] {
    if (QLineEdit* e = focusedEntry()) (e->*command)();
  });
  return action;
}

}  // namespace

MenuBar1::MenuBar1(QWidget* parent) : QMenuBar(parent) {
  setObjectName(QStringLiteral("MenuBar1"));

  FileMenu = addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  FileAbout = FileMenu->addAction(QStringLiteral("About Kestrin ZIZO"));
  FileAbout->setObjectName(QStringLiteral("FileAbout"));
  FileAbout->setMenuRole(QAction::AboutRole);
  connect(FileAbout, &QAction::triggered, this, &MenuBar1::FileAbout_Action);
  FileMenu->addSeparator();
  FileQuit = FileMenu->addAction(QStringLiteral("&Quit"));
  FileQuit->setObjectName(QStringLiteral("FileQuit"));
  FileQuit->setShortcut(standardKey(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  FileQuit->setMenuRole(QAction::QuitRole);
  // Each window has its own menu bar: the quit key belongs to the active window,
  // so that the windows' quit items never compete for it.
  FileQuit->setShortcutContext(Qt::WindowShortcut);
  connect(FileQuit, &QAction::triggered, qApp, [] {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
  });

  EditMenu = addMenu(QStringLiteral("&Edit"));
  EditMenu->setObjectName(QStringLiteral("EditMenu"));
  EditUndo = item(EditMenu, "EditUndo", QStringLiteral("&Undo"), &QLineEdit::undo);
  EditUndo->setShortcut(standardKey(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
  EditMenu->addSeparator()->setObjectName(QStringLiteral("UntitledMenu1"));
  EditCut = item(EditMenu, "EditCut", QStringLiteral("Cu&t"), &QLineEdit::cut);
  EditCut->setShortcut(standardKey(QKeySequence::Cut, Qt::CTRL | Qt::Key_X));
  EditCopy = item(EditMenu, "EditCopy", QStringLiteral("&Copy"), &QLineEdit::copy);
  EditCopy->setShortcut(standardKey(QKeySequence::Copy, Qt::CTRL | Qt::Key_C));
  EditPaste = item(EditMenu, "EditPaste", QStringLiteral("&Paste"), &QLineEdit::paste);
  EditPaste->setShortcut(standardKey(QKeySequence::Paste, Qt::CTRL | Qt::Key_V));
  EditClear = item(EditMenu, "EditClear", QStringLiteral("&Delete"), &QLineEdit::del);
  EditMenu->addSeparator()->setObjectName(QStringLiteral("UntitledMenu0"));
  EditSelectAll = item(EditMenu, "EditSelectAll", QStringLiteral("Select &All"), &QLineEdit::selectAll);
  EditSelectAll->setShortcut(standardKey(QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A));

  // A focused text field handles these keys itself; the menu's shortcuts only
  // act when it is the menu that is used.
  for (QAction* a : {EditUndo, EditCut, EditCopy, EditPaste, EditSelectAll}) a->setShortcutContext(Qt::WidgetShortcut);

  connect(EditMenu, &QMenu::aboutToShow, this, &MenuBar1::updateEditItems);
}

void MenuBar1::FileAbout_Action() {
  auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Kestrin ZIZO"),
                              QStringLiteral("Kestrin ZIZO %1").arg(QString::fromLatin1(Zizo::Version)),
                              QMessageBox::Ok, parentWidget() ? window() : nullptr);
  box->setObjectName(QStringLiteral("AboutBox"));
  box->setInformativeText(QStringLiteral(
      "Software Package Varnel\n\n"
      "Thermodynamic properties of pure water near its critical point, from the scaled equation of state of "
      "J. M. H. Levelt-Sengers, R. Kamgar-Parsi, F. W. Balfour and J. V. Sengers (1983), "
      "J. Phys. Chem. Ref. Data, vol. 12, 1-28 (Schofield's linear model).\n\n"
      "MIT License. Copyright the Kestrin ZIZO developers."));
  if (!QApplication::windowIcon().isNull()) box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MenuBar1::updateEditItems() {
  QLineEdit* e = focusedEntry();
  const bool selection = e && e->hasSelectedText();
  const bool editable = e && !e->isReadOnly();
  EditUndo->setEnabled(editable && e->isUndoAvailable());
  EditCut->setEnabled(editable && selection && e->echoMode() == QLineEdit::Normal);
  EditCopy->setEnabled(selection && e->echoMode() == QLineEdit::Normal);
  EditPaste->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
  EditClear->setEnabled(editable && selection);
  EditSelectAll->setEnabled(e && !e->text().isEmpty());
}
