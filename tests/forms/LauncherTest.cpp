// The launcher and the shell: its texts and pictures, "next" opening the
// chosen form through its single shared instance, a closed window coming back
// fresh, and the menu bar every window carries.
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "FormsTestSupport.h"
#include "app/Start1Window.h"
#include "core/text/Version.h"
#include "forms/Definitions.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/TemperatureWindow.h"

using namespace FormsTest;

// Each test starts from the shared launcher that init shows and ends with every form window
// closed, so a test sees only the windows it opens itself.
class LauncherTest : public QObject {
  Q_OBJECT

  QPointer<Start1Window> launcher;

  // Closes every top-level form window, the launcher too, then delivers the pending deferred
  // deletes. This way, windows that closing scheduled for deletion are gone before the next init
  // asks for shared instances.
  static void closeAll() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    // Without this step, a closed window could still exist while the next test runs, because its
    // deletion only happens in a later event loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Counts only visible top-level windows whose exact class is kind. The meta-object pointers are
  // compared, so a subclass or a hidden window adds nothing.
  int windowsOf(const QMetaObject& kind) const {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->metaObject() == &kind && top->isVisible()) ++n;
    return n;
  }
  // Checks the radio button first, then presses PushButton1, the launcher's "next". Pressing
  // "next" with nothing checked opens no form.
  void choose(const char* radio) {
    click(launcher, radio);
    click(launcher, "PushButton1");
  }

 private slots:
  void initTestCase() { startSuite(); }
  void init() {
    // showShared gives the one shared launcher, which cleanup closed, so each test gets a newly
    // shown one.
    launcher = Form::showShared<Start1Window>();
    QVERIFY(QTest::qWaitForWindowExposed(launcher));
  }
  void cleanup() { closeAll(); }

  void textsAndPictures() {
    QCOMPARE(launcher->windowTitle(), QStringLiteral("Start"));
    QCOMPARE(launcher->minimumSize(), launcher->maximumSize());
    QCOMPARE(launcher->content()->size(), QSize(540, 580));
    QCOMPARE(labelText(launcher, "StaticText2"), QStringLiteral("Kestrin ZIZO"));
    QCOMPARE(labelText(launcher, "StaticText1"), QStringLiteral("Software Package Varnel"));
    QCOMPARE(labelText(launcher, "StaticText20"), QStringLiteral("Limits: 643 - 695 K, 200 - 420 kg/m\u00B3"));
    QCOMPARE(labelText(launcher, "Label2"), QStringLiteral("Calculation procedure:"));
    QCOMPARE(control<QRadioButton>(launcher, "Thermodynamics")->text(),
             QStringLiteral("Thermodynamics (U, H, S, A, Cp, Cv)"));
    // No procedure is preselected, so "next" does nothing until the user picks one.
    for (const char* name : {"Pressures", "MolarVolumes", "Temperatures", "Homogenisation", "Thermodynamics"})
      QVERIFY2(!control<QRadioButton>(launcher, name)->isChecked(), name);
    // The pictures are embedded in the library, at their canvas sizes.
    const struct {
      const char* canvas;
      QSize size;
    } pictures[] = {{"Canvas6", {354, 74}}, {"Canvas7", {191, 82}}, {"Canvas8", {249, 80}}};
    // Each canvas label must show a non-null pixmap at exactly the listed size, for example 354 by
    // 74 for Canvas6.
    for (const auto& p : pictures) {
      const QPixmap shown = control<QLabel>(launcher, p.canvas)->pixmap();
      QVERIFY2(!shown.isNull(), p.canvas);
      QCOMPARE(shown.size(), p.size);
    }
    // Two lookups of the same picture name give the same cache key, so they share one pixmap's
    // data rather than two loaded copies.
    QCOMPARE(Form::picture(QStringLiteral("Logo10.jpg")).cacheKey(),
             Form::picture(QStringLiteral("Logo10.jpg")).cacheKey());
  }

  // A window built by a program or a test, not yet shown, already has the
  // texts a user sees on screen.
  void superscriptTextsBeforeShowing() {
    const QString perMole = QStringLiteral("cm\u00B3/mol");
    const QString limits = QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm\u00B3/mol)");
    PressureWindow pressure;
    QCOMPARE(labelText(&pressure, "StaticText1"), perMole);
    QCOMPARE(labelText(&pressure, "Label1"), limits);
    TemperatureWindow temperature;
    QCOMPARE(labelText(&temperature, "StaticText1"), perMole);
    QCOMPARE(labelText(&temperature, "Label1"), limits);
    Isochore isochore;
    QCOMPARE(labelText(&isochore, "StaticText7"), perMole);
    QCOMPARE(labelText(&isochore, "StaticText9"), QStringLiteral("g/cm\u00B3"));
    QCOMPARE(isochore.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("theta (angle)"));
    Start1Window start;
    QCOMPARE(labelText(&start, "StaticText20"), QStringLiteral("Limits: 643 - 695 K, 200 - 420 kg/m\u00B3"));
    // None of these windows was shown, so the superscript texts checked above come from
    // construction, not from showing.
    QVERIFY(!pressure.isVisible() && !temperature.isVisible() && !isochore.isVisible() && !start.isVisible());
  }

  void nextOpensTheChosenForm_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("title");
    QTest::newRow("Pressure") << "Pressures"
                              << "H2O Pressures";
    QTest::newRow("Temperature") << "Temperatures"
                                 << "H2O Temperatures";
    QTest::newRow("Molar Volume") << "MolarVolumes"
                                  << "H2O Molar Volumes";
    QTest::newRow("Homogenization") << "Homogenisation"
                                    << "H2O Liquid - Vapour Homogenization";
    QTest::newRow("Thermodynamics") << "Thermodynamics"
                                    << "Thermodynamics";
  }
  // Opens the form named by the radio column and checks the window title against the title column.
  void nextOpensTheChosenForm() {
    QFETCH(QString, radio);
    QFETCH(QString, title);
    choose(radio.toLatin1().constData());
    QWidget* opened = nullptr;
    // Looks for form windows other than the launcher and fails on a second one, so "next" opens
    // exactly one form.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != launcher && top->isVisible() && qobject_cast<Form::FormWindow*>(top)) {
        QVERIFY2(!opened, "more than one form opened");
        opened = top;
      }
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), title);
    // The launcher stays open after "next" and keeps the chosen radio button checked.
    QVERIFY(launcher->isVisible());
    QVERIFY(control<QRadioButton>(launcher, radio.toLatin1().constData())->isChecked());
  }

  void nextWithoutAChoiceOpensNothing() {
    // Neither the click nor Return on the launcher opens a form while no radio button is checked.
    // The only visible form window left is the launcher, so the count is 1.
    click(launcher, "PushButton1");
    QTest::keyClick(launcher, Qt::Key_Return);
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(),
                           [](QWidget* t) { return t->isVisible() && qobject_cast<Form::FormWindow*>(t); }),
             1);
  }

  void returnPressesNext() {
    click(launcher, "Temperatures");
    // Return on the focused radio button acts as "next" and opens one temperature window.
    QTest::keyClick(control<QRadioButton>(launcher, "Temperatures"), Qt::Key_Return);
    QCOMPARE(windowsOf(TemperatureWindow::staticMetaObject), 1);
  }

  // Asking again brings the open window forward with what the user typed;
  // a window the user closed is gone and comes back empty.
  void singleSharedInstance() {
    choose("Pressures");
    QPointer<PressureWindow> first = Form::sharedInstance<PressureWindow>();
    QVERIFY(first);
    type(first, "dataEntry", QStringLiteral("80"));
    // Choosing again reuses the open window: still one pressure window, the same pointer, and the
    // typed "80" kept.
    choose("Pressures");
    QCOMPARE(windowsOf(PressureWindow::staticMetaObject), 1);
    QCOMPARE(Form::sharedInstance<PressureWindow>(), first.data());
    QCOMPARE(control<QLineEdit>(first, "dataEntry")->text(), QStringLiteral("80"));

    // "Isochore calculation" pressed twice shows one isochore table.
    click(first, "PushButton1");
    // The pressure window's PushButton1 opens the isochore table, and a second press does not add
    // another.
    click(first, "PushButton1");
    QCOMPARE(windowsOf(Isochore::staticMetaObject), 1);

    first->close();
    // sharedInstance is already null right after close, before the deletion happens.
    QVERIFY(!Form::sharedInstance<PressureWindow>());
    // Asking again at this point must build a new window with an empty entry, not revive the one
    // waiting to be deleted.
    choose("Pressures");  // asked for again before the old one is deleted
    QPointer<PressureWindow> second = Form::sharedInstance<PressureWindow>();
    QVERIFY(second && second != first);
    QCOMPARE(control<QLineEdit>(second, "dataEntry")->text(), QString());
    // QTRY_VERIFY keeps the event loop running until the deferred deletion of the old window has
    // taken place.
    QTRY_VERIFY(!first);  // the closed window was destroyed
    QCOMPARE(windowsOf(PressureWindow::staticMetaObject), 1);
  }

  void everyWindowHasTheMenuBar() {
    choose("Pressures");
    choose("Temperatures");
    // Opens the isochore table from the pressure window, so all four window kinds below exist.
    click(Form::sharedInstance<PressureWindow>(), "PushButton1");
    const QList<Form::FormWindow*> windows = {launcher, Form::sharedInstance<PressureWindow>(),
                                              Form::sharedInstance<TemperatureWindow>(),
                                              Form::sharedInstance<Isochore>()};
    // Some platforms list no quit binding. In that case the menu is expected to fall back to
    // Ctrl+Q, and otherwise to use the first binding.
    const QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    for (Form::FormWindow* window : windows) {
      QVERIFY(window);
      auto* bar = qobject_cast<MenuBar1*>(window->menuBar());
      QVERIFY2(bar, qPrintable(window->windowTitle()));
      QCOMPARE(bar->FileMenu->title(), QStringLiteral("&File"));
      QCOMPARE(bar->FileQuit->text(), QStringLiteral("&Quit"));
      QCOMPARE(bar->FileQuit->shortcut(), quitKeys.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quitKeys.first());
      QStringList items;
      // Separators are written as "-" so the whole menu layout, order included, is compared in one
      // step.
      for (QAction* a : bar->EditMenu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
      QCOMPARE(items, (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All", "-",
                                   "Copy Results"}));
      QCOMPARE(bar->ViewMenu->title(), QStringLiteral("&View"));
      QCOMPARE(bar->ViewDiagram->text(), QStringLiteral("Phase &Diagram"));
    }
  }

  void definitionsOpenFromTheLauncher() {
    // The definitions window does not exist until its button is pressed on the launcher.
    QVERIFY(!Form::sharedInstance<Definitions>());
    click(launcher, "DefinitionsButton");
    QVERIFY(Form::sharedInstance<Definitions>());
    QVERIFY(Form::sharedInstance<Definitions>()->isVisible());
  }

  // Every window's File menu holds the session, print and PDF items and Quit;
  // its Help menu holds the user guide (the README's section on
  // the desktop program) and "About Kestrin ZIZO", which names the version
  // the build was made as, in a box over that window.
  void aboutItemShowsTheVersion() {
    choose("Pressures");
    const QList<Form::FormWindow*> windows = {launcher, Form::sharedInstance<PressureWindow>()};
    for (Form::FormWindow* window : windows) {
      auto* bar = qobject_cast<MenuBar1*>(window->menuBar());
      QVERIFY(bar);
      QStringList items;
      for (QAction* a : bar->FileMenu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
      QCOMPARE(items, (QStringList{"Save Session\u2026", "Open Session\u2026", "-", "Print\u2026", "Export PDF\u2026",
                                   "-", "&Quit"}));
      items.clear();
      for (QAction* a : bar->HelpMenu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
      QCOMPARE(items, (QStringList{"User &Guide", "-", "About Kestrin ZIZO"}));
      // The guide text begins at the desktop program's heading and stops before the next "##
      // Layout" heading.
      QVERIFY(MenuBar1::userGuide().startsWith(QStringLiteral("## Desktop program")));
      QVERIFY(!MenuBar1::userGuide().contains(QStringLiteral("\n## Layout")));
      bar->HelpGuide->trigger();
      QWidget* guide = nullptr;
      // The guide window is found among the top-level windows by its object name "UserGuide".
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("UserGuide") && top->isVisible()) guide = top;
      QVERIFY(guide);
      guide->close();
      bar->FileAbout->trigger();
      // The about box is a child of the window whose menu was used, so it shows over that window.
      auto* box = window->findChild<QMessageBox*>(QStringLiteral("AboutBox"));
      QVERIFY(box);
      // QTRY_VERIFY lets the event loop run until the box appears.
      QTRY_VERIFY(box->isVisible());
      QCOMPARE(box->windowTitle(), QStringLiteral("About Kestrin ZIZO"));
      // The box text is the program name followed by the version string built into the program.
      QCOMPARE(box->text(), QStringLiteral("Kestrin ZIZO ") + QString::fromLatin1(Zizo::Version));
      QVERIFY(box->informativeText().contains(QStringLiteral("Levelt-Sengers")));
      QPointer<QMessageBox> closed = box;
      box->accept();
      // Accepting closes the box, and its deletion follows in the event loop, which nulls the
      // QPointer.
      QTRY_VERIFY(!closed);  // the box deletes itself
    }
  }

  // The platform's quit key ends the program from any window: every window closes.
  void quitKeyClosesEveryWindow() {
    choose("Pressures");
    PressureWindow* w = Form::sharedInstance<PressureWindow>();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const auto* bar = qobject_cast<MenuBar1*>(w->menuBar());
    // Uses the first key combination of whatever shortcut the Quit item holds, so the test follows
    // the platform's binding.
    const QKeyCombination quit = bar->FileQuit->shortcut()[0];
    // The key goes to the focused line edit, so the shortcut must work while a text field has
    // focus.
    QTest::keyClick(control<QLineEdit>(w, "dataEntry"), quit.key(), quit.keyboardModifiers());
    QVERIFY(!launcher->isVisible());
    QVERIFY(!w->isVisible());
    QVERIFY(!Form::sharedInstance<PressureWindow>());
    // Quitting deletes the launcher too, not just hides it.
    QTRY_VERIFY(!launcher);
  }

  // The Edit items act on the focused text field.
  void editItemsActOnTheFocusedEntry() {
    choose("Pressures");
    PressureWindow* w = Form::sharedInstance<PressureWindow>();
    // Makes the pressure window active so that focusWidget reports its entry.
    QApplication::setActiveWindow(w);
    auto* bar = qobject_cast<MenuBar1*>(w->menuBar());
    QLineEdit* entry = control<QLineEdit>(w, "dataEntry");
    type(w, "dataEntry", QStringLiteral("55.8"));
    QCOMPARE(QApplication::focusWidget(), entry);

    bar->EditSelectAll->trigger();
    QCOMPARE(entry->selectedText(), QStringLiteral("55.8"));
    bar->EditCut->trigger();
    QCOMPARE(entry->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("55.8"));
    QCOMPARE(labelText(w, "Density"), QStringLiteral("corresponding density"));  // an ordinary edit
    bar->EditPaste->trigger();
    // Two pastes after the cut give "55.855.8".
    bar->EditPaste->trigger();
    QCOMPARE(entry->text(), QStringLiteral("55.855.8"));
    // One undo removes only the second paste.
    bar->EditUndo->trigger();
    QCOMPARE(entry->text(), QStringLiteral("55.8"));
    bar->EditSelectAll->trigger();
    bar->EditCopy->trigger();
    // Delete removes the selected text without touching the clipboard, which still holds the cut
    // "55.8".
    bar->EditClear->trigger();
    QCOMPARE(entry->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("55.8"));
  }
};

QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
