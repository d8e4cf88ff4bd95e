/*
 * Builds the menu bar each window carries: File, Edit, View and Help. The Edit items act on
 * whichever QLineEdit has focus when they fire, and Copy falls back to the focused form window's
 * table selection; updateEditItems sets their enabled state each time the Edit menu opens.
 * Session, print, PDF, digits, reference and keep-session items do no work here: they emit or set
 * through the shared Form::Requests and Form::Display instances, or through this bar's own
 * signals. The checked digits and reference items are read back from Display and stay in step
 * through its change signals, so a change made from any window's menu shows in every one.
 */
#include "forms/MenuBar1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/text/NumberText.h"
#include "core/text/UnitText.h"
#include "core/text/Version.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Requests.h"

namespace {

// Null when nothing has focus or the focused widget is not a line edit; each Edit item checks for
// that.
QLineEdit* focusedEntry() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The top-level window holding w, if it is a form window; null for a null w or for any other
// window.
Form::FormWindow* formOf(QWidget* w) { return w ? qobject_cast<Form::FormWindow*>(w->window()) : nullptr; }

// The platform's key for a standard command; Ctrl stands for Cmd on macOS.
QKeySequence standardKey(QKeySequence::StandardKey key, QKeyCombination fallback) {
  // A platform may bind several keys to one command; the first is used, and the fallback only when
  // it binds none.
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
  return bindings.isEmpty() ? QKeySequence(fallback) : bindings.first();
}

// Command is a no-argument QLineEdit member; the focused entry is looked up when the item fires,
// so it acts on the field focused at that moment and does nothing when none is.
template <class Command>
QAction* item(QMenu* menu, const char* name, const QString& text, Command command) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  // With the menu as context object, the connection ends with the menu.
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
  // The session, printing and PDF are answered by the program (Form::Requests).
  FileSaveSession = FileMenu->addAction(QStringLiteral("Save Session\u2026"));
  FileSaveSession->setObjectName(QStringLiteral("FileSaveSession"));
  connect(FileSaveSession, &QAction::triggered, this,
          [this] { emit Form::Requests::instance().saveSession(window()); });
  FileOpenSession = FileMenu->addAction(QStringLiteral("Open Session\u2026"));
  FileOpenSession->setObjectName(QStringLiteral("FileOpenSession"));
  connect(FileOpenSession, &QAction::triggered, this,
          [this] { emit Form::Requests::instance().openSession(window()); });
  FileMenu->addSeparator();
  FilePrint = FileMenu->addAction(QStringLiteral("Print\u2026"));
  FilePrint->setObjectName(QStringLiteral("FilePrint"));
  FilePrint->setShortcut(standardKey(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
  FilePrint->setShortcutContext(Qt::WindowShortcut);
  connect(FilePrint, &QAction::triggered, this, [this] {
    if (Form::FormWindow* w = formOf(this)) emit Form::Requests::instance().print(w);
  });
  FileExportPdf = FileMenu->addAction(QStringLiteral("Export PDF\u2026"));
  FileExportPdf->setObjectName(QStringLiteral("FileExportPdf"));
  connect(FileExportPdf, &QAction::triggered, this, [this] {
    if (Form::FormWindow* w = formOf(this)) emit Form::Requests::instance().exportPdf(w);
  });
  // Decided once, from the parent given at construction: a bar built without a form window keeps
  // print and PDF disabled.
  for (QAction* a : {FilePrint, FileExportPdf}) a->setEnabled(formOf(parent) != nullptr);
  FileMenu->addSeparator();
  FileQuit = FileMenu->addAction(QStringLiteral("&Quit"));
  FileQuit->setObjectName(QStringLiteral("FileQuit"));
  FileQuit->setShortcut(standardKey(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  FileQuit->setMenuRole(QAction::QuitRole);
  // Each window has its own menu bar: the quit key belongs to the active window,
  // so that the windows' quit items never compete for it.
  FileQuit->setShortcutContext(Qt::WindowShortcut);
  // quitting is emitted first so its listeners run while every window still exists; only then are
  // the windows closed and the event loop ended.
  connect(FileQuit, &QAction::triggered, qApp, [] {
    emit Form::Requests::instance().quitting();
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
  // Copy is built by hand rather than through item, because it also serves tables, not only line
  // edits.
  EditCopy = EditMenu->addAction(QStringLiteral("&Copy"));
  EditCopy->setObjectName(QStringLiteral("EditCopy"));
  connect(EditCopy, &QAction::triggered, this, [this] {
    if (QLineEdit* e = focusedEntry()) {
      e->copy();
      return;
    }
    // A focused table copies its selected rows; the window says how.
    if (QWidget* focus = QApplication::focusWidget(); focus && formOf(focus)) formOf(focus)->copySelection();
  });
  EditCopy->setShortcut(standardKey(QKeySequence::Copy, Qt::CTRL | Qt::Key_C));
  EditPaste = item(EditMenu, "EditPaste", QStringLiteral("&Paste"), &QLineEdit::paste);
  EditPaste->setShortcut(standardKey(QKeySequence::Paste, Qt::CTRL | Qt::Key_V));
  EditClear = item(EditMenu, "EditClear", QStringLiteral("&Delete"), &QLineEdit::del);
  EditMenu->addSeparator()->setObjectName(QStringLiteral("UntitledMenu0"));
  EditSelectAll = item(EditMenu, "EditSelectAll", QStringLiteral("Select &All"), &QLineEdit::selectAll);
  EditSelectAll->setShortcut(standardKey(QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A));
  EditMenu->addSeparator()->setObjectName(QStringLiteral("UntitledMenu2"));
  EditCopyResults = EditMenu->addAction(QStringLiteral("Copy Results"));
  EditCopyResults->setObjectName(QStringLiteral("EditCopyResults"));
  // A fixed Ctrl+Shift+C rather than a platform standard key, since no standard command matches.
  EditCopyResults->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(EditCopyResults, &QAction::triggered, this, [this] {
    if (Form::FormWindow* w = formOf(this)) {
      // An empty results text leaves the clipboard as it was.
      const QString lines = w->resultsText();
      if (!lines.isEmpty()) QApplication::clipboard()->setText(lines);
    }
  });

  ViewMenu = addMenu(QStringLiteral("&View"));
  ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
  ViewDiagram = ViewMenu->addAction(QStringLiteral("Phase &Diagram"));
  ViewDiagram->setObjectName(QStringLiteral("ViewDiagram"));
  connect(ViewDiagram, &QAction::triggered, this, &MenuBar1::diagramRequested);
  ViewTables = ViewMenu->addAction(QStringLiteral("Property &Tables"));
  ViewTables->setObjectName(QStringLiteral("ViewTables"));
  connect(ViewTables, &QAction::triggered, this, &MenuBar1::tablesRequested);
  ViewState = ViewMenu->addAction(QStringLiteral("State from Any Two Properties"));
  ViewState->setObjectName(QStringLiteral("ViewState"));
  connect(ViewState, &QAction::triggered, this, &MenuBar1::stateRequested);
  ViewHistory = ViewMenu->addAction(QStringLiteral("&History"));
  ViewHistory->setObjectName(QStringLiteral("ViewHistory"));
  connect(ViewHistory, &QAction::triggered, this, &MenuBar1::historyRequested);
  ViewDigitsMenu = ViewMenu->addMenu(QStringLiteral("&Significant Digits"));
  ViewDigitsMenu->setObjectName(QStringLiteral("ViewDigitsMenu"));
  // An action group is exclusive by default, so at most one digits item is checked at a time.
  auto* digits = new QActionGroup(this);
  const auto digitsItem = [&](const char* name, const QString& text, int count) {
    QAction* a = ViewDigitsMenu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    // The count stored here is what updateDigitsItems compares with Display's digits to choose the
    // checked item.
    a->setData(count);
    digits->addAction(a);
    // The item only sets Display; the check marks follow from digitsChanged, so a change made
    // anywhere else is shown here too.
    connect(a, &QAction::triggered, this, [count] { Form::Display::instance().setDigits(count); });
    return a;
  };
  ViewDigits6 = digitsItem("ViewDigits6", QStringLiteral("&6"), 6);
  ViewDigits10 = digitsItem("ViewDigits10", QStringLiteral("&10"), 10);
  ViewDigitsAll = digitsItem("ViewDigitsAll", QStringLiteral("&All"), NumberText::AllDigits);
  // Checks the current choice once now, since the connection below reacts only to later changes.
  updateDigitsItems();
  connect(&Form::Display::instance(), &Form::Display::digitsChanged, this, &MenuBar1::updateDigitsItems);

  ViewReferenceMenu = ViewMenu->addMenu(QStringLiteral("&Zero of U, H, S, A, \u03BC"));
  ViewReferenceMenu->setObjectName(QStringLiteral("ViewReferenceMenu"));
  auto* references = new QActionGroup(this);
  const auto referenceItem = [&](const char* name, Units::Reference reference) {
    const std::string_view label = Units::label(reference);
    // A string_view need not end in a null character, so its length is passed explicitly.
    QAction* a = ViewReferenceMenu->addAction(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    references->addAction(a);
    connect(a, &QAction::triggered, this, [reference] { Form::Display::instance().setReference(reference); });
    return a;
  };
  ViewReferenceEquation = referenceItem("ViewReferenceEquation", Units::Reference::Equation);
  ViewReferenceIapws95 = referenceItem("ViewReferenceIapws95", Units::Reference::Iapws95);
  updateReferenceItems();
  connect(&Form::Display::instance(), &Form::Display::referenceChanged, this, &MenuBar1::updateReferenceItems);

  ViewMenu->addSeparator();
  ViewKeepSession = ViewMenu->addAction(QStringLiteral("&Keep Session Between Runs"));
  ViewKeepSession->setObjectName(QStringLiteral("ViewKeepSession"));
  ViewKeepSession->setCheckable(true);
  // Starts from the current setting; the connection below keeps the check in step when another
  // window's item changes it.
  ViewKeepSession->setChecked(Form::Requests::instance().keepSession());
  connect(ViewKeepSession, &QAction::triggered, this,
          [](bool keep) { Form::Requests::instance().setKeepSession(keep); });
  connect(&Form::Requests::instance(), &Form::Requests::keepSessionChanged, ViewKeepSession, &QAction::setChecked);

  // A focused text field handles these keys itself; the menu's shortcuts only
  // act when it is the menu that is used.
  for (QAction* a : {EditUndo, EditCut, EditCopy, EditPaste, EditSelectAll}) a->setShortcutContext(Qt::WidgetShortcut);

  HelpMenu = addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  HelpGuide = HelpMenu->addAction(QStringLiteral("User &Guide"));
  HelpGuide->setObjectName(QStringLiteral("HelpGuide"));
  HelpGuide->setShortcut(QKeySequence(Qt::Key_F1));
  HelpGuide->setShortcutContext(Qt::WindowShortcut);
  connect(HelpGuide, &QAction::triggered, this, &MenuBar1::HelpGuide_Action);
  HelpMenu->addSeparator();
  FileAbout = HelpMenu->addAction(QStringLiteral("About Kestrin ZIZO"));
  FileAbout->setObjectName(QStringLiteral("FileAbout"));
  FileAbout->setMenuRole(QAction::AboutRole);
  connect(FileAbout, &QAction::triggered, this, &MenuBar1::FileAbout_Action);

  connect(EditMenu, &QMenu::aboutToShow, this, &MenuBar1::updateEditItems);
}

QString MenuBar1::userGuide() {
  // A guide that cannot be read from the resources gives an empty text, so the dialog opens blank.
  QFile file(QStringLiteral(":/README.md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString readme = QString::fromUtf8(file.readAll());
  // From the section on the desktop program up to the next section.
  const qsizetype start = readme.indexOf(QStringLiteral("\n## Desktop program"));
  if (start < 0) return readme;
  const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
  return readme.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

void MenuBar1::HelpGuide_Action() {
  // Not modal and deleted on close, so each use of the item opens a further guide window.
  auto* dialog = new QDialog(parentWidget() ? window() : nullptr);
  dialog->setObjectName(QStringLiteral("UserGuide"));
  dialog->setWindowTitle(QStringLiteral("Kestrin ZIZO User Guide"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog);
  auto* text = new QTextBrowser(dialog);
  text->setObjectName(QStringLiteral("GuideText"));
  text->setOpenExternalLinks(true);
  text->setMarkdown(userGuide());
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button of a button box emits rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  dialog->resize(720, 560);
  dialog->show();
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
      "The equation's temperatures are on the scale of its time, IPTS-68; K (ITS-90) and \u02DAC (ITS-90) convert "
      "them by the published IPTS-68 to ITS-90 polynomial. Its critical temperature 647.067 K is 647.023 K on "
      "ITS-90; today's reference formulation (IAPWS-95) puts the critical point at 647.096 K: the two fits differ "
      "by more than the scales do.\n\n"
      "MIT License. Copyright the Kestrin ZIZO developers."));
  // The application's icon is used only when one has been set; otherwise the box stays without an
  // icon.
  if (!QApplication::windowIcon().isNull()) box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() shows the box window-modal and returns at once, so the menu action does not block.
  box->open();
}

void MenuBar1::updateEditItems() {
  // The state is computed only as the Edit menu opens; it is not kept up to date while the menu is
  // closed.
  QLineEdit* e = focusedEntry();
  const bool selection = e && e->hasSelectedText();
  const bool editable = e && !e->isReadOnly();
  EditUndo->setEnabled(editable && e->isUndoAvailable());
  // Cut and copy are refused in any echo mode other than Normal, so hidden text cannot reach the
  // clipboard.
  EditCut->setEnabled(editable && selection && e->echoMode() == QLineEdit::Normal);
  Form::FormWindow* w = formOf(QApplication::focusWidget());
  // With a line edit focused, Copy depends on its selection alone; otherwise on whether the
  // focused form window can copy a table selection.
  EditCopy->setEnabled(e ? selection && e->echoMode() == QLineEdit::Normal : (w && w->canCopySelection()));
  // Paste is offered only when the clipboard holds text right now.
  EditPaste->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
  EditClear->setEnabled(editable && selection);
  EditSelectAll->setEnabled(e && !e->text().isEmpty());
}

void MenuBar1::updateDigitsItems() {
  const int chosen = Form::Display::instance().digits();
  // Each item is checked exactly when its stored count equals the chosen digits; a count matching
  // none leaves all three unchecked.
  for (QAction* a : {ViewDigits6, ViewDigits10, ViewDigitsAll}) a->setChecked(a->data().toInt() == chosen);
}

void MenuBar1::updateReferenceItems() {
  // Only two states are shown: any reference other than Iapws95 checks the equation's item.
  const bool iapws95 = Form::Display::instance().reference() == Units::Reference::Iapws95;
  ViewReferenceEquation->setChecked(!iapws95);
  ViewReferenceIapws95->setChecked(iapws95);
}
