// Numbers as the windows show them: rounded to the significant digits people
// read, which are chosen once for every window, or with every digit for tool
// tips and copies; and the texts and factors of units that several windows show.
#pragma once

#include <QObject>
#include <QString>

#include <string_view>

#include "core/eos/Constants.h"
#include "core/properties/Units.h"

namespace Form {

inline const QString KelvinText = QStringLiteral("Kelvin");
inline const QString CelsiusText = QStringLiteral("\u02DACelsius");  // ring above, not the degree sign
inline const QString Kelvin90Text = QStringLiteral("K (ITS-90)");
inline const QString Celsius90Text = QStringLiteral("\u02DAC (ITS-90)");
inline const QString ReducedTemperatureText = QStringLiteral("T/Tc");
inline const QString MolarVolumeUnit = QStringLiteral("cm\u00B3/mol");
inline const QString GramsPerCm3Unit = QStringLiteral("g/cm\u00B3");
inline const QString KgPerM3Unit = QStringLiteral("kg/m\u00B3");
inline const QString DensityLimits = QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm\u00B3/mol)");

// Density of water in kg/m3 from its molar volume in cm3/mol, and in g/cm3.
inline constexpr double KgPerM3TimesMolarVolume = Globals::Constants::MolarFactor;
inline constexpr double GramsPerCm3TimesMolarVolume = Globals::Constants::MolarMass;
using Globals::Constants::KelvinAtZeroCelsius;

// How many significant digits people read in results and tables: 6, 10 or
// every digit (NumberText::AllDigits), and the zero U, H, S, A and mu are
// counted from. Chosen in the View menu, kept between runs, the same for
// every window; changing either re-draws every open window. When a settings
// file is not a regular file, the program starts with the defaults, says so
// once, and neither reads nor writes the settings.
class Display : public QObject {
  Q_OBJECT

 public:
  static Display& instance();

  int digits() const { return digits_; }
  void setDigits(int digits);
  Units::Reference reference() const { return reference_; }
  void setReference(Units::Reference reference);

 signals:
  void digitsChanged(int digits);
  void referenceChanged();

 private:
  Display();
  int digits_ = 10;
  Units::Reference reference_ = Units::Reference::Equation;
  bool keep_ = true;  // the settings file can be read and written
};

// The first of the files the settings are read from (the user's and the
// system's, for the program and for its maker) that exists and is not a
// regular file: a FIFO would hang the program at start, a device never end.
// Empty when there is none.
QString unreadableSettingsFile();

// A number as people read it: rounded to the chosen significant digits.
QString text(double value);
// Every digit: the shortest text that reads back to the same number.
QString fullText(double value);
// A text of the core (UTF-8).
QString qString(std::string_view text);

}  // namespace Form
