// What every calculator window shares, written once: the window itself (white,
// fixed size, titled, with the menu bar and a default button pressed by
// Return), the controls it is built from, reading entries and writing numbers,
// the Kelvin/Celsius rule, emptying result labels, the density indicator, the
// phase panel and the single shared instance of each window kind.
//
// The layouts are given in points of a 72-dpi desktop, where a point is a
// pixel. Geometry is used as given and fonts are sized in the same unit, so
// every text keeps the room the layout gives it at any screen resolution.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QProgressDialog;
class QPushButton;

namespace Form {

// ---- Literals shared by several windows -----------------------------------

inline const QString KelvinText = QStringLiteral("Kelvin");
inline const QString CelsiusText = QStringLiteral("\u02DACelsius");  // ring above, not the degree sign
inline const QString MolarVolumeUnit = QStringLiteral("cm\u00B3/mol");
inline const QString GramsPerCm3Unit = QStringLiteral("g/cm\u00B3");
inline const QString DensityLimits = QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm\u00B3/mol)");

// Density of water in kg/m3 from its molar volume in cm3/mol, and in g/cm3.
inline constexpr double KgPerM3TimesMolarVolume = Globals::Constants::MolarFactor;
inline constexpr double GramsPerCm3TimesMolarVolume = Globals::Constants::MolarMass;
using Globals::Constants::KelvinAtZeroCelsius;

// ---- Numbers and text --------------------------------------------------------

// An entry's text as a number: "." is the decimal point whatever the desktop
// locale; an empty or non-numeric text reads as 0.
double readEntry(const QLineEdit* entry);
double readEntry(const QString& text);

// How many significant digits people read in results and tables: 6, 10 or
// every digit (NumberText::AllDigits). Chosen in the View menu, kept between
// runs, the same for every window; changing it re-draws every open window.
class Display : public QObject {
  Q_OBJECT

 public:
  static Display& instance();

  int digits() const { return digits_; }
  void setDigits(int digits);

 signals:
  void digitsChanged(int digits);

 private:
  Display();
  int digits_ = 10;
};

// A number as people read it: rounded to the chosen significant digits.
QString text(double value);
// Every digit: the shortest text that reads back to the same number.
QString fullText(double value);

// The temperature in Kelvin from an entry read in the unit the toggle shows:
// two separate tests, Celsius first, as the windows have always done.
double kelvin(double entered, const QRadioButton* kelvinButton, const QRadioButton* celsiusButton);

// Every label of the list := empty text (and no number behind it).
void clearLabels(std::initializer_list<QLabel*> labels);

// A result label shows prefix + number + suffix at the chosen digits; its tool
// tip and its copy carry every digit. The label keeps the number, so a change
// of the digits re-draws it. Labels made by label() take numbers.
void showNumber(QLabel* label, double value, const QString& suffix = QString(), const QString& prefix = QString());
// A result label that shows a word, not a number ("no solution").
void showWord(QLabel* label, const QString& word);
// The number a result label shows, while it shows one.
std::optional<double> shownNumber(const QLabel* label);

// The density indicator under a molar-volume field: "corresponding density = "
// + 18015.28 / V + " kg/m³" for V > 0, otherwise "corresponding density".
void showDensity(QLabel* density, const QString& molarVolumeText);

// The five labels of the phase panel, top to bottom.
struct PhasePanel {
  QLabel* field = nullptr;
  QLabel* phase1 = nullptr;
  QLabel* densliq = nullptr;
  QLabel* phase2 = nullptr;
  QLabel* densvap = nullptr;

  void clear() const;
  // Two-phase texts with the coexisting molar volumes when theta (a[2]) is
  // exactly 1 or -1, "1 phase field" and four empty lines otherwise. Returns
  // whether the two-phase branch was taken.
  bool show(const Globals::PropertyArray& a) const;
};

// A one-line label drawn at its layout's font size. A text wider than the
// label's room (a number with every digit) is elided with "…"; its tool tip
// then shows it whole. A label showing a number keeps the number and its
// prefix and suffix, so that it can be drawn again at other digits.
class FitLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  void setNumber(double value, const QString& suffix, const QString& prefix);
  // The number behind the text, while the text is still the one it made.
  std::optional<double> number() const;
  // Prefix, the number with every digit, suffix; the plain text for a label
  // that shows no number.
  QString fullText() const;
  // Writes the number again at the chosen digits.
  void refreshDigits();
  // True when the text is wider than the label's room and drawn elided.
  bool isElided() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QString shownText_;  // the text last made from value_
  double value_ = 0.0;
  QString prefix_;
  QString suffix_;
};

// The amber note beside a form's results. It warns and refuses nothing:
// an entry that is not a number (read as 0) comes first, then a state
// outside the equation's stated range; otherwise it is empty.
class RangeNote {
 public:
  static inline const QString OutsideText = QStringLiteral("outside the equation's range");

  RangeNote() = default;
  RangeNote(QWidget* parent, QRect geometry);

  QLabel* label() const { return label_; }
  // The note for a calculation that read entries and showed a state that lies
  // inside (or outside) the range; nothing to warn of leaves it empty.
  void show(std::initializer_list<const QLineEdit*> entries, bool outsideRange) const;
  void clear() const;

 private:
  QLabel* label_ = nullptr;
};

// ---- Controls ------------------------------------------------------------------

// Arial (Liberation Sans, with Arial's metrics, where Arial is not installed),
// not bold, at the layout's point size.
QFont font(int points);

// Each control gets its objectName, geometry in layout points and font.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, int points);
QLineEdit* entry(QWidget* parent, const char* name, QRect geometry, int points);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points);
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points);
// Runs window's handler each time button becomes selected, by the user or from
// code; a button that is deselected runs nothing.
template <class W>
void onSelected(QRadioButton* button, W* window, void (W::*handler)()) {
  QObject::connect(button, &QRadioButton::toggled, window, [window, handler](bool on) {
    if (on) (window->*handler)();
  });
}
// An untitled frame drawn around a radio pair.
QGroupBox* groupBox(QWidget* parent, const char* name, QRect geometry);
// A frame with a one-point black border that groups result labels.
QFrame* rectangle(QWidget* parent, const char* name, QRect geometry);
// A one-point black horizontal separator from (x1, y) to (x2, y).
QFrame* line(QWidget* parent, const char* name, int x1, int x2, int y);

// A picture from the program's resources by file name ("Logo10.jpg"), loaded
// the first time it is asked for and kept for the rest of the run.
QPixmap picture(const QString& fileName);
// A canvas showing a picture from its top left corner.
QLabel* canvas(QWidget* parent, const char* name, const QString& pictureName, QRect geometry);

// ---- Long computations ------------------------------------------------------------

// A window-modal progress dialog with Cancel for a computation of about
// expectedRows rows, which appears only when the work lasts longer than half a
// second. tick() keeps the window responsive to the dialog and says whether to
// go on.
class WorkProgress {
 public:
  WorkProgress(QWidget* window, const char* name, const QString& what, double expectedRows);
  ~WorkProgress();

  // True every few hundredths of a second: time to show the rows so far.
  bool due() const { return clock_.elapsed() >= 40; }
  // Shows how far the work is, lets the dialog answer, and says whether to go on.
  bool tick(std::uint64_t rows);

 private:
  static constexpr int Steps = 1000;
  double expected_;
  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer clock_;    // since the last update
  QElapsedTimer started_;  // since the work began
};

// A table whose platform copy key runs copy (the window's copy of the selection).
class CopyTable : public QTableView {
 public:
  CopyTable(QWidget* parent, std::function<void()> copy) : QTableView(parent), copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::function<void()> copy_;
};

// ---- The window ------------------------------------------------------------------

// Base of every window of the program. The layout's controls go on content()
// at their positions; the menu bar sits above it. The window is created hidden.
class FormWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class Sizing { Fixed, Resizable };

  FormWindow(const QString& title, QSize size, Sizing sizing = Sizing::Fixed, QWidget* parent = nullptr);

  // The area in which the controls are laid out, size as the layout gives it.
  QWidget* content() const { return content_; }

  // The button pressed by Return anywhere in the window (also inside a text field).
  QPushButton* defaultButton() const { return defaultButton_; }

  // True once the user (or code) has closed the window: it is on its way out.
  bool isClosing() const { return closing_; }

  // What Edit > Copy Results copies: one "name<TAB>value<TAB>unit" line per
  // input and per shown result, every digit; empty when there is nothing.
  QString resultsText() const;
  // Edit > Copy with something other than a text field focused (a table's
  // selected rows); false when the window has nothing of its own to copy.
  virtual bool copySelection() { return false; }
  virtual bool canCopySelection() const { return false; }

 public slots:
  // Runs when the window becomes the active window and when it is first shown.
  // Returning to the window from one of its own dialogs is not a new activation.
  virtual void Event_Activate() {}

 protected:
  void setDefaultButton(QPushButton* button);

  // An input for the copy of the results: its caption and the number it reads
  // as, with the unit given or the text of a unit label.
  void copiesInput(const QString& name, const QLineEdit* entry, const QString& unit);
  void copiesInput(const QString& name, const QLineEdit* entry, const QLabel* unit);
  // An input that the results were computed from, kept by the window (for a
  // form whose results stay while its entry is edited); nothing while no
  // results are shown.
  void copiesInput(const QString& name, std::function<std::optional<double>()> value, const QString& unit);
  // A result for the copy: the label's number with every digit, or its word.
  void copiesResult(const QString& name, const QLabel* result, const QString& unit);
  void copiesResult(const QString& name, const QLabel* result, const QLabel* unit);

  // Runs after the digits changed and the number labels were re-drawn.
  virtual void digitsChanged() {}

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* content_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  bool closing_ = false;
  bool returningFromOwnDialog_ = false;

  struct CopyItem {
    QString name;
    QPointer<const QLineEdit> entry;
    QPointer<const QLabel> result;
    QString unit;
    QPointer<const QLabel> unitLabel;
    std::function<std::optional<double>()> value;
  };
  QList<CopyItem> copyItems_;
};

// ---- Single shared instance ------------------------------------------------------

// The open window of kind W, or nullptr when there is none.
template <class W>
QPointer<W>& sharedSlot() {
  static QPointer<W> instance;
  return instance;
}

template <class W>
W* sharedInstance() {
  W* w = sharedSlot<W>().data();
  return (w && !w->isClosing()) ? w : nullptr;
}

// Asks for the window of kind W: brings the open one to the front, or creates a
// fresh one (deleted again when the user closes it) and shows it.
template <class W>
W* showShared() {
  W* w = sharedInstance<W>();
  if (!w) {
    w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    sharedSlot<W>() = w;
  }
  w->show();
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace Form
