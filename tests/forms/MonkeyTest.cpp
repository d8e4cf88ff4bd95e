// A seeded monkey of the windows: random texts into every entry, clicks on
// every button and radio button, windows asked for and closed, as a user
// hammering the program would. After every action each window's own rules
// hold: an edit empties the results where the window empties them, a result
// label is empty, "no solution" or a number with its unit text, and no dialog
// is left open. The isochore's entries get ranges that keep its table small;
// exports go to a temporary folder.
//
// ZIZO_MONKEY_SEED and ZIZO_MONKEY_ACTIONS override the seed and the number of
// actions (make fuzz runs many more than make test).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "FormsTestSupport.h"
#include "core/text/NumberText.h"
#include "forms/Definitions.h"
#include "forms/HomogenizationWindow.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/PressureWindow.h"
#include "forms/TemperatureWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/VolumeWindow.h"
#include "forms/kit/FormWindow.h"

using namespace FormsTest;

namespace {

// A window kind the monkey can ask for, and whether an edit of one of its
// entries empties its results (the homogenization form keeps them by design;
// the isochore empties its table instead).
struct Kind {
  const char* name;
  std::function<Form::FormWindow*()> show;
  std::function<Form::FormWindow*()> open;  // the open window, or nullptr
  bool editEmptiesResults;
};

template <class W>
Kind kind(const char* name, bool editEmptiesResults) {
  return {name, [] { return static_cast<Form::FormWindow*>(Form::showShared<W>()); },
          [] { return static_cast<Form::FormWindow*>(Form::sharedInstance<W>()); }, editEmptiesResults};
}

const QStringList AnyTexts = {"",
                              "-",
                              "1e400",
                              "nan",
                              "inf",
                              "5,5",
                              "Dampf \u00FC\u20AC",
                              QString(10000, QLatin1Char('9')),
                              "650",
                              "640",
                              "55",
                              "90",
                              "25",
                              "21",
                              "0",
                              "-1",
                              "1e-300",
                              "1e308",
                              " 643 ",
                              "366.85",
                              "55.81322147110397",
                              "+",
                              "0x10",
                              "1e"};

// Valid ranges of at most 1,401 rows.
const QStringList ValidMinimum = {"643", "0", "650", "600"};
const QStringList ValidMaximum = {"695", "700", "660"};
const QStringList ValidStep = {"1", "0.5", "2", "10", "0.25"};
// Ranges of at most about 14,000 rows, or refused ones.
const QStringList IsochoreMinimum = {"", "-", "nan", "5,5", "\u00FC", "643", "0", "-1", "650", "1e400"};
const QStringList IsochoreMaximum = {"", "695", "700", "643", "-5", "1e400", "nan", "650"};
const QStringList IsochoreStep = {"", "1", "0.5", "2", "-1", "0", "1e-14", "nan", "5,5", "1e400", "10"};

// A result label shows nothing, "no solution", or a number (nan and inf
// included) followed by nothing or by its unit text.
bool resultLooksRight(const QString& text) {
  if (text.isEmpty() || text == QLatin1String("no solution")) return true;
  const qsizetype space = text.indexOf(QLatin1Char(' '));
  const QString number = space < 0 ? text : text.left(space);
  const QString unit = space < 0 ? QString() : text.mid(space);
  const bool isNumber = number == QLatin1String("nan") || number == QLatin1String("inf") ||
                        number == QLatin1String("-inf") || NumberText::parse(number.toStdString()).has_value();
  if (!isNumber) return false;
  for (QChar c : unit)
    if (c.isDigit() && c.unicode() < 0x80) return false;
  return true;
}

QList<QLabel*> resultLabels(QWidget* window) {
  QList<QLabel*> results;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->objectName().startsWith(QLatin1String("Result")) || l->objectName() == QLatin1String("DensityResult"))
      results << l;
  return results;
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    checkLocaleOfThisRun();
    // The offscreen platform says for every window that it cannot raise it
    // or pass on its size hints: thousands of lines that hide the findings.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
      previous(type, context, message);
    });
  }

  void randomActionsKeepEveryWindowsRules() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The export's save dialog takes the file it suggests, in the test's folder.
    Form::setSavePathChooser([](const QString& suggested) { return suggested; });

    const unsigned seed = qEnvironmentVariableIsSet("ZIZO_MONKEY_SEED")
                              ? static_cast<unsigned>(qEnvironmentVariableIntValue("ZIZO_MONKEY_SEED"))
                              : 1983u;
    const int actions =
        qEnvironmentVariableIsSet("ZIZO_MONKEY_ACTIONS") ? qEnvironmentVariableIntValue("ZIZO_MONKEY_ACTIONS") : 1500;
    std::mt19937 random(seed);
    const auto pick = [&](auto size) { return static_cast<int>(random() % static_cast<unsigned>(size)); };

    const std::vector<Kind> kinds = {kind<PressureWindow>("pressure", true),
                                     kind<TemperatureWindow>("temperature", true),
                                     kind<VolumeWindow>("volume", true),
                                     kind<HomogenizationWindow>("homogenization", false),
                                     kind<ThermodynamicsWindow>("thermodynamics", true),
                                     kind<Isochore>("isochore", true),
                                     kind<Definitions>("definitions", false)};
    for (const Kind& k : kinds) k.show();
    // The monkey must reach the calculations, or its rules prove nothing.
    int resultsShown = 0, tablesFilled = 0;

    for (int action = 0; action < actions; ++action) {
      const Kind& k = kinds[static_cast<std::size_t>(pick(kinds.size()))];
      Form::FormWindow* w = k.open();
      const int what = pick(10);
      QString done;
      bool edited = false;
      if (!w || what == 0) {
        w = k.show();
        done = QStringLiteral("asked for");
      } else if (what == 1) {
        w->close();
        QCoreApplication::processEvents();
        done = QStringLiteral("closed");
        w = nullptr;
      } else if (what <= 5 && qobject_cast<Isochore*>(w) && pick(2) == 0) {
        // A whole valid range now and then, so that tables get computed.
        const QStringList range = {ValidMinimum[pick(ValidMinimum.size())], ValidMaximum[pick(ValidMaximum.size())],
                                   ValidStep[pick(ValidStep.size())]};
        type(w, "minimum", range[0]);
        type(w, "maximum", range[1]);
        type(w, "interval", range[2]);
        done = QStringLiteral("typed the range ") + range.join(QLatin1Char(' '));
        edited = true;
      } else if (what <= 5) {
        const QList<QLineEdit*> entries = w->findChildren<QLineEdit*>();
        if (entries.isEmpty()) continue;
        QLineEdit* e = entries[pick(entries.size())];
        const QString name = e->objectName();
        const QStringList& pool = qobject_cast<Isochore*>(w) == nullptr ? AnyTexts
                                  : name == QLatin1String("minimum")    ? IsochoreMinimum
                                  : name == QLatin1String("maximum")    ? IsochoreMaximum
                                                                        : IsochoreStep;
        const QString typed = pool[pick(pool.size())];
        // A different text, so that the entry's change handler runs.
        e->setText(e->text() == typed ? typed + QLatin1Char('0') : typed);
        done = QStringLiteral("typed '%1' into %2").arg(typed.left(20), name);
        edited = true;
      } else {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          if (b->isVisibleTo(w) && b->isEnabled()) buttons << b;
        if (buttons.isEmpty()) continue;
        QAbstractButton* b = buttons[pick(buttons.size())];
        done = QStringLiteral("clicked %1").arg(b->objectName());
        b->click();
      }
      QCoreApplication::processEvents();
      const QString where =
          QStringLiteral("action %1 (seed %2): %3 in %4").arg(action).arg(seed).arg(done, QString::fromLatin1(k.name));

      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
          QFAIL(qPrintable(where + QStringLiteral(": a dialog is open: ") + dialog->objectName()));
      for (const Kind& other : kinds) {
        Form::FormWindow* open = other.open();
        if (!open) continue;
        if (auto* isochore = qobject_cast<Isochore*>(open); isochore && isochore->model()->rowCount() > 0)
          ++tablesFilled;
        for (QLabel* l : resultLabels(open)) {
          if (!l->text().isEmpty() && open == w) ++resultsShown;
          QVERIFY2(resultLooksRight(l->text()),
                   qPrintable(where + QStringLiteral(": ") + l->objectName() + QStringLiteral(" shows '") +
                              l->text().left(60) + QLatin1Char('\'')));
        }
        for (QDialog* dialog : open->findChildren<QDialog*>())
          QVERIFY2(!dialog->isVisible(),
                   qPrintable(where + QStringLiteral(": a dialog is open: ") + dialog->objectName()));
      }
      if (edited && w && k.editEmptiesResults) {
        if (auto* isochore = qobject_cast<Isochore*>(w)) {
          QVERIFY2(isochore->model()->rowCount() == 0, qPrintable(where + QStringLiteral(": the table stays")));
        } else {
          for (QLabel* l : resultLabels(w))
            QVERIFY2(l->text().isEmpty(), qPrintable(where + QStringLiteral(": ") + l->objectName() +
                                                     QStringLiteral(" stays '") + l->text() + QLatin1Char('\'')));
        }
      }
    }

    qInfo("%d actions (seed %u): results shown after %d, isochore tables seen %d times", actions, seed, resultsShown,
          tablesFilled);
    QVERIFY2(resultsShown > actions / 20, qPrintable(QString::number(resultsShown)));
    QVERIFY2(tablesFilled > 0 || actions < 500, qPrintable(QString::number(tablesFilled)));
    for (const Kind& k : kinds)
      if (Form::FormWindow* w = k.open()) delete w;
    QDir::setCurrent(startFolder);
  }
};

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
