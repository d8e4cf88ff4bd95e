// Helpers shared by the window suites: find a control by objectName, type
// into it and click it the way a user does, and check which locale runs.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <cmath>

#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"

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
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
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
