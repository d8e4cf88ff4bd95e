// The controls every window is built from, each with its objectName, its
// geometry and its font, and how they read entries and show results.
//
// The layouts are given in points of a 72-dpi desktop, where a point is a
// pixel. Geometry is used as given and fonts are sized in the same unit, so
// every text keeps the room the layout gives it at any screen resolution.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRect>
#include <QString>

#include <array>
#include <initializer_list>
#include <optional>

#include "core/properties/Units.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Form {

// Arial (Liberation Sans, with Arial's metrics, where Arial is not installed),
// not bold, at the layout's point size.
QFont font(int points);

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

// An entry's text as a number: "." is the decimal point whatever the desktop
// locale; an empty text, or one that is not one finite number, gives nothing.
std::optional<double> readNumber(const QLineEdit* entry);
std::optional<double> readNumber(const QString& text);

// A window's temperature unit: Kelvin and ˚Celsius on the equation's own
// scale (IPTS-68), K (ITS-90) and ˚C (ITS-90), the same temperatures on
// today's scale, and T/Tc, the temperature divided by the equation's own
// critical temperature (647.067 K). Five exclusive radio buttons, "Kelvin",
// "Celsius", "Kelvin90", "Celsius90" and "Reduced", in an untitled frame;
// Kelvin is chosen first.
class TemperatureUnit {
 public:
  TemperatureUnit() = default;
  // The frame at geometry; its buttons fill it in one column or two
  // (Kelvin and ˚Celsius first, then the ITS-90 pair), with T/Tc in a row of
  // its own at the bottom of the first column.
  TemperatureUnit(QWidget* parent, QRect geometry, int columns);

  Units::Temperature unit() const;
  // The name of the chosen unit beside an entry or a result: "Kelvin",
  // "˚Celsius", "K (ITS-90)", "˚C (ITS-90)", "T/Tc".
  QString text() const;
  // A temperature in the chosen unit in K on the equation's scale, and back;
  // not a number where the scales' conversion does not reach (ITS-90 only).
  double toKelvin(double value) const;
  double fromKelvin(double kelvin) const;

  QRadioButton* button(Units::Temperature unit) const { return buttons_[static_cast<int>(unit)]; }
  QRadioButton* first() const { return buttons_.front(); }
  QRadioButton* last() const { return buttons_.back(); }
  // Each button runs the handler named after it (Kelvin_Action, ...,
  // Reduced_Action).
  template <class W>
  void onSelectedEach(W* window, void (W::*kelvin)(), void (W::*celsius)(), void (W::*kelvin90)(),
                      void (W::*celsius90)(), void (W::*reduced)()) const {
    onSelected(buttons_[0], window, kelvin);
    onSelected(buttons_[1], window, celsius);
    onSelected(buttons_[2], window, kelvin90);
    onSelected(buttons_[3], window, celsius90);
    onSelected(buttons_[4], window, reduced);
  }
  // Makes unit the chosen one without running the handlers.
  void choose(Units::Temperature unit) const;

 private:
  static constexpr int Count = 5;  // one button for each Units::Temperature
  std::array<QRadioButton*, Count> buttons_{};
};

// A result label shows prefix + number + suffix at the chosen digits; its tool
// tip and its copy carry every digit. The label keeps the number, so a change
// of the digits re-draws it. Labels made by label() take numbers.
void showNumber(QLabel* label, double value, const QString& suffix = QString(), const QString& prefix = QString());
// A result label that shows a word, not a number ("no solution").
void showWord(QLabel* label, const QString& word);
// The number a result label shows, while it shows one.
std::optional<double> shownNumber(const QLabel* label);
// Every label of the list := empty text (and no number behind it).
void clearLabels(std::initializer_list<QLabel*> labels);

}  // namespace Form
