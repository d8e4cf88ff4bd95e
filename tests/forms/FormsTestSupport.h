// Helpers shared by the window suites: find a control by objectName, type
// into it and click it the way a user does, and check which locale runs.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

namespace FormsTest {

// The control named name in window; fails the test when there is none.
template <class T>
T* control(QWidget* window, const char* name) {
  T* c = window->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s of the expected kind in %s", name, qPrintable(window->objectName()));
  return c;
}

inline QString labelText(QWidget* window, const char* name) { return control<QLabel>(window, name)->text(); }

// What a result label holds with every digit (its tool tip and its copy);
// the plain text of a label that shows no number.
inline QString fullText(QWidget* window, const char* name) { return control<Form::FitLabel>(window, name)->fullText(); }

// Replaces the text of an entry by typing, as a user would (select all, type).
inline void type(QWidget* window, const char* name, const QString& text) {
  QLineEdit* e = control<QLineEdit>(window, name);
  e->setFocus();
  e->selectAll();
  if (text.isEmpty())
    QTest::keyClick(e, Qt::Key_Delete);
  else
    QTest::keyClicks(e, text);
}

inline void click(QWidget* window, const char* name) {
  QAbstractButton* b = control<QAbstractButton>(window, name);
  QPoint at = b->rect().center();
  // A radio button takes clicks on its circle and caption only, and a short
  // caption (" T/Tc") ends before the middle of the button: click the circle.
  if (qobject_cast<QRadioButton*>(b)) {
    QStyleOptionButton option;
    option.initFrom(b);
    at = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b).center();
  }
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
}

// A label holding a number (with an optional unit after it) within a relative tolerance.
inline bool near(const QString& text, double expected, double relative, const QString& unit = QString()) {
  QString digits = text;
  if (!unit.isEmpty()) {
    if (!digits.endsWith(unit)) return false;
    digits.chop(unit.size());
  }
  bool ok = false;
  const double value = QLocale::c().toDouble(digits, &ok);
  return ok && std::fabs(value - expected) <= relative * std::fabs(expected);
}

// The point windows' temperature units: the button that chooses each and the
// name the unit label then shows.
struct TemperatureUnitCase {
  const char* button;
  Units::Temperature unit;
  const char* label;
};
inline const TemperatureUnitCase TemperatureUnits[] = {
    {"Kelvin", Units::Temperature::K, "Kelvin"},         {"Celsius", Units::Temperature::C, "\u02DACelsius"},
    {"Kelvin90", Units::Temperature::K90, "K (ITS-90)"}, {"Celsius90", Units::Temperature::C90, "\u02DAC (ITS-90)"},
    {"Reduced", Units::Temperature::Reduced, "T/Tc"},
};

// Every unit but Kelvin, then Kelvin again: a walk through all of them that
// ends where it began.
inline std::vector<TemperatureUnitCase> unitsAndBackToKelvin() {
  std::vector<TemperatureUnitCase> walk(std::begin(TemperatureUnits) + 1, std::end(TemperatureUnits));
  walk.push_back(TemperatureUnits[0]);
  return walk;
}

// The temperature unit's frame lies inside the window and holds its five
// buttons, each captioned with its unit's name, none over another; no other
// control of the window, shown or hidden for now, reaches into the frame (a
// frame round the whole group may).
inline void checkTemperatureUnitFits(Form::FormWindow* window) {
  QWidget* content = window->content();
  const auto* frame = content->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  QVERIFY(frame);
  QVERIFY2(content->rect().contains(frame->geometry()), "the frame is clipped");
  QList<const QWidget*> group{frame};
  for (const TemperatureUnitCase& u : TemperatureUnits) {
    const auto* b = content->findChild<QRadioButton*>(QString::fromLatin1(u.button));
    QVERIFY2(b, u.button);
    QCOMPARE(b->text(), QStringLiteral(" ") + QString::fromUtf8(u.label));
    QVERIFY2(frame->geometry().contains(b->geometry()), u.button);
    for (const QWidget* earlier : group)
      if (earlier != frame) QVERIFY2(!earlier->geometry().intersects(b->geometry()), u.button);
    group << b;
  }
  for (const QWidget* other : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (group.contains(other)) continue;
    if (qobject_cast<const QFrame*>(other) && other->geometry().contains(frame->geometry())) continue;
    QVERIFY2(!other->geometry().intersects(frame->geometry()),
             qPrintable(QStringLiteral("%1 reaches into the temperature unit's frame").arg(other->objectName())));
  }
}

// A temperature in K on the equation's scale as a user types it in unit,
// with every digit.
inline QString typedIn(double kelvin, Units::Temperature unit) {
  Units::Choice units;
  units.temperature = unit;
  return Form::fullText(Units::fromCore(Units::Dimension::Temperature, kelvin, units));
}

// Two result texts alike but for the digits: the same words and units, and
// each number within relative of the other's.
inline bool sameResult(const QString& a, const QString& b, double relative) {
  static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
  QString skeletonA = a, skeletonB = b;
  skeletonA.replace(number, QStringLiteral("#"));
  skeletonB.replace(number, QStringLiteral("#"));
  if (skeletonA != skeletonB) return false;
  auto i = number.globalMatch(a);
  auto j = number.globalMatch(b);
  while (i.hasNext() && j.hasNext()) {
    const double x = QLocale::c().toDouble(i.next().captured());
    const double y = QLocale::c().toDouble(j.next().captured());
    if (std::fabs(x - y) > relative * std::fabs(x)) return false;
  }
  return true;
}

// The round trip of a window whose temperature is an entry: with its other
// entries typed, the temperature kelvin is typed in each unit in turn, from
// Kelvin back to Kelvin. A switch of the unit empties the results (it says how
// the entry is read) and names the unit beside the entry; typed in the new
// unit, the same temperature gives the same results, within relative, and
// the same note.
inline void checkTemperatureEntryRoundTrip(QWidget* window, const char* entry, const char* unitLabel, double kelvin,
                                           std::initializer_list<const char*> results, double relative) {
  const auto calculateIn = [&](const TemperatureUnitCase& u) {
    click(window, u.button);
    QCOMPARE(labelText(window, unitLabel), QString::fromUtf8(u.label));
    for (const char* r : results) QVERIFY2(labelText(window, r).isEmpty(), r);
    type(window, entry, typedIn(kelvin, u.unit));
    click(window, "calculate");
  };
  // From another unit, so that the first click on Kelvin is a switch too.
  click(window, std::end(TemperatureUnits)[-1].button);
  calculateIn(TemperatureUnits[0]);
  if (QTest::currentTestFailed()) return;
  QStringList expected;
  for (const char* r : results) expected << fullText(window, r);
  const QString note = labelText(window, "RangeNote");
  for (const TemperatureUnitCase& u : unitsAndBackToKelvin()) {
    calculateIn(u);
    if (QTest::currentTestFailed()) return;
    qsizetype i = 0;
    for (const char* r : results) {
      const QString shown = fullText(window, r);
      const QString inKelvin = expected.at(i++);
      QVERIFY2(sameResult(inKelvin, shown, relative),
               qPrintable(QStringLiteral("%1 in %2: %3, in Kelvin %4")
                              .arg(QString::fromUtf8(r), QString::fromUtf8(u.label), shown, inKelvin)));
    }
    QCOMPARE(labelText(window, "RangeNote"), note);
  }
}

// The German run must really have a German locale, or it proves nothing.
inline void checkLocaleOfThisRun();

// Every suite starts here: the settings of this run live in Qt's test folder,
// in a file of their own for each suite and locale (the two locale runs of a
// suite run at the same time), and start empty, so the digits are the
// default 10 whatever an earlier run or the user chose.
inline void startSuite() {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("Varnel-tests"));
  QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QLatin1Char('-') +
                                       (qEnvironmentVariableIsEmpty("ZIZO_TEST_LOCALE")
                                            ? QStringLiteral("C")
                                            : qEnvironmentVariable("ZIZO_TEST_LOCALE")));
  QSettings().clear();
  QSettings().sync();
  Form::Display::instance().setDigits(10);
  checkLocaleOfThisRun();
}

inline void checkLocaleOfThisRun() {
  if (qgetenv("ZIZO_TEST_LOCALE") == "de_DE") {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
  }
}

}  // namespace FormsTest
