// The state window driven through its controls: any two properties give the
// core's state, in every digit; the units of the entries; the root where a
// pair has two states; the critical point; why a pair has no state.
#include <QAction>
#include <QClipboard>
#include <QTableWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "core/eos/Coexistence.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/Transport.h"
#include "core/properties/Units.h"
#include "core/text/NumberText.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"

using namespace FormsTest;

namespace {

// The choosers' order: temperature, pressure, molar volume, density, enthalpy,
// entropy, internal energy, vapour fraction.
enum Offered { T, P, V, Rho, H, S, U, X };

void choose(QWidget* w, const char* name, int index) { control<QComboBox>(w, name)->setCurrentIndex(index); }

QString digits(double value) { return QString::fromStdString(NumberText::format(value)); }

}  // namespace

class StateWindowTest : public QObject {
  Q_OBJECT

  StateWindow* open() {
    PressureWindow* p = Form::showShared<PressureWindow>();
    QAction* item = qobject_cast<MenuBar1*>(p->menuBar())->ViewState;
    if (item->text() != QStringLiteral("State from Any Two Properties"))
      qFatal("menu item %s", qPrintable(item->text()));
    item->trigger();
    StateWindow* w = Form::sharedInstance<StateWindow>();
    if (!w) qFatal("no state window");
    return w;
  }

  // Chooses the two quantities, types their values and presses Return.
  void calculate(StateWindow* w, int first, const QString& a, int second, const QString& b) {
    choose(w, "Quantity1", first);
    choose(w, "Quantity2", second);
    type(w, "Entry1", a);
    type(w, "Entry2", b);
    QTest::keyClick(control<QLineEdit>(w, "Entry2"), Qt::Key_Return);  // Return presses calculate
  }

 private slots:
  void initTestCase() { startSuite(); }
  void cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void opensOnceFromTheViewMenu() {
    StateWindow* w = open();
    QCOMPARE(w->objectName(), QStringLiteral("StateWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("State"));
    QCOMPARE(open(), w);
  }

  // Each pair of the one-phase state (650 K, 55 cm3/mol) and of a mixture
  // (640 K, 60 cm3/mol) gives the state the core's solver gives, every digit.
  void pairsGiveTheCoresState_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("V");
    for (const auto& [T0, V0] : {std::pair{650.0, 55.0}, std::pair{640.0, 60.0}}) {
      for (const auto& [a, b] : {std::pair{T, P}, std::pair{P, H}, std::pair{P, S}, std::pair{H, S}, std::pair{Rho, U},
                                 std::pair{T, V}, std::pair{P, Rho}}) {
        const QByteArray name =
            QByteArray::number(T0) + " K, pair " + QByteArray::number(a) + "-" + QByteArray::number(b);
        QTest::newRow(name.constData()) << int(a) << int(b) << T0 << V0;
      }
    }
    QTest::newRow("640 K, T-x") << int(T) << int(X) << 640.0 << 60.0;
  }
  void pairsGiveTheCoresState() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, T);
    QFETCH(double, V);
    const Globals::ThermodynamicState s = Globals::state(T, V);
    const double values[] = {s.T, s.P, s.V, s.density, s.H, s.S, s.U, s.vapourFraction};
    const InputPair::Quantity quantities[] = {InputPair::Quantity::Temperature,    InputPair::Quantity::Pressure,
                                              InputPair::Quantity::MolarVolume,    InputPair::Quantity::Density,
                                              InputPair::Quantity::Enthalpy,       InputPair::Quantity::Entropy,
                                              InputPair::Quantity::InternalEnergy, InputPair::Quantity::VapourFraction};
    StateWindow* w = open();
    calculate(w, first, digits(values[first]), second, digits(values[second]));
    const InputPair::Result r =
        first == int(::T) && second == int(::V)
            ? InputPair::Result{InputPair::Status::Ok, InputPair::stateAt(T, V)}
            : InputPair::solve({quantities[first], values[first]}, {quantities[second], values[second]});
    QCOMPARE(r.status, InputPair::Status::Ok);
    QCOMPARE(fullText(w, "Result_temperature_K"), digits(r.state.T));
    QCOMPARE(fullText(w, "Result_volume_cm3_mol"), digits(r.state.V));
    QCOMPARE(fullText(w, "Result_pressure_MPa"), digits(r.state.P));
    QCOMPARE(fullText(w, "Result_enthalpy_kJ_kg"), digits(r.state.perKilogram.H));
    QCOMPARE(fullText(w, "Result_cv_J_mol_K"), digits(r.state.Cv));
    QCOMPARE(labelText(w, "Result_phase"),
             r.state.phase == Globals::Phase::TwoPhase ? QStringLiteral("two phase") : QStringLiteral("one phase"));
    // The transport properties of the state, or named as not applying to a mixture.
    const Transport::Properties t = Transport::of(r.state);
    if (r.state.phase == Globals::Phase::TwoPhase) {
      QCOMPARE(labelText(w, "Result_viscosity_uPa_s"), QStringLiteral("not applicable"));
      QCOMPARE(labelText(w, "Result_dielectric_constant"), QStringLiteral("not applicable"));
    } else {
      QCOMPARE(fullText(w, "Result_viscosity_uPa_s"), digits(t.viscosity));
      QCOMPARE(fullText(w, "Result_thermal_conductivity_mW_m_K"), digits(t.thermalConductivity));
      QCOMPARE(fullText(w, "Result_prandtl_number"), digits(t.prandtl));
      QCOMPARE(labelText(w, "Result_thermal_diffusivity_mm2_s_unit"), QStringLiteral("mm²/s"));
    }
    QVERIFY(near(fullText(w, "Result_temperature_K"), T, 1e-6));
    // (T, P) of a mixture answers the saturated liquid, not the mixture's volume.
    if (!(first == int(::T) && second == int(::P) && s.phase == Globals::Phase::TwoPhase)) {
      QVERIFY(near(fullText(w, "Result_volume_cm3_mol"), V, 1e-6));
    }
    QVERIFY(labelText(w, "Reason").isEmpty());
    // Copy Results carries every property with every digit.
    QVERIFY(w->resultsText().contains(QStringLiteral("pressure\t") + digits(r.state.P) + QStringLiteral("\tMPa")));
  }

  // Entries in bar and kJ/kg, on ITS-90 and reduced; the results keep their own units.
  void entriesInTheirChosenUnits() {
    const Globals::ThermodynamicState s = Globals::state(650.0, 55.0);
    StateWindow* w = open();
    choose(w, "Quantity1", P);
    choose(w, "Quantity2", H);
    choose(w, "Unit1", 1);
    choose(w, "Unit2", 2);
    QCOMPARE(control<QComboBox>(w, "Unit1")->currentText(), QStringLiteral("bar"));
    QCOMPARE(control<QComboBox>(w, "Unit2")->currentText(), QStringLiteral("kJ/kg"));
    type(w, "Entry1", digits(s.P * 10.0));
    type(w, "Entry2", digits(s.perKilogram.H));
    click(w, "calculate");
    QVERIFY(near(fullText(w, "Result_temperature_K"), 650.0, 1e-9));
    QCOMPARE(labelText(w, "Result_pressure_MPa_unit"), QStringLiteral("MPa"));
    // The same temperature typed in each of its units, ITS-90's included (the
    // equation's own once converted), is the same state.
    choose(w, "Quantity1", T);
    const QString UnitNames[] = {QStringLiteral("K"), QStringLiteral("\u02DAC"), QStringLiteral("K (ITS-90)"),
                                 QStringLiteral("\u02DAC (ITS-90)")};
    QString pressure;
    for (int unit = 0; unit < 4; ++unit) {
      choose(w, "Unit1", unit);
      QCOMPARE(control<QComboBox>(w, "Unit1")->currentText(), UnitNames[unit]);
      type(w, "Entry1", typedIn(650.0, TemperatureUnits[unit].unit));
      click(w, "calculate");
      QVERIFY(near(fullText(w, "Result_temperature_K"), 650.0, 1e-12));
      if (unit == 0) pressure = fullText(w, "Result_pressure_MPa");
      QVERIFY(sameResult(fullText(w, "Result_pressure_MPa"), pressure, 1e-12));
    }
    // Reduced by the equation's critical constants.
    choose(w, "Quantity2", Rho);
    choose(w, "Unit1", 4);
    choose(w, "Unit2", 3);
    QCOMPARE(control<QComboBox>(w, "Unit1")->currentText(), QStringLiteral("T/Tc"));
    QCOMPARE(control<QComboBox>(w, "Unit2")->currentText(), QStringLiteral("\u03C1/\u03C1c"));
    type(w, "Entry1", QStringLiteral("1.01"));
    type(w, "Entry2", QStringLiteral("1.2"));
    click(w, "calculate");
    QVERIFY(near(fullText(w, "Result_temperature_K"), 1.01 * 647.067, 1e-12));
    QVERIFY(near(fullText(w, "Result_density_kg_m3"), 1.2 * 322.778, 1e-9));
  }

  // The root shows for the pairs that can have two states, and on the
  // coexistence curve picks the saturated liquid or vapour.
  void rootPicksTheLiquidOrTheVapour() {
    StateWindow* w = open();
    choose(w, "Quantity1", T);
    choose(w, "Quantity2", P);
    QVERIFY(control<QComboBox>(w, "Root")->isVisible());
    const Globals::Coexistence c = Globals::coexistence(640.0);
    calculate(w, T, QStringLiteral("640"), P, digits(c.P));
    QVERIFY(near(fullText(w, "Result_density_kg_m3"), c.liquid.density, 1e-9));
    choose(w, "Root", 1);
    click(w, "calculate");
    QVERIFY(near(fullText(w, "Result_density_kg_m3"), c.vapour.density, 1e-9));
    choose(w, "Quantity2", S);
    QVERIFY(!control<QComboBox>(w, "Root")->isVisible());
  }

  // The critical point is a state: each derivative at its limit.
  void criticalPoint() {
    StateWindow* w = open();
    calculate(w, T, QStringLiteral("647.067"), P, QStringLiteral("22.046"));
    QCOMPARE(fullText(w, "Result_density_kg_m3"), QStringLiteral("322.778"));
    QCOMPARE(fullText(w, "Result_cv_J_mol_K"), QStringLiteral("inf"));
    QCOMPARE(fullText(w, "Result_speed_of_sound_m_s"), QStringLiteral("0"));
    QCOMPARE(fullText(w, "Result_thermal_conductivity_mW_m_K"), QStringLiteral("inf"));
    QCOMPARE(fullText(w, "Result_thermal_diffusivity_mm2_s"), QStringLiteral("0"));
    QCOMPARE(labelText(w, "Result_in_range"), QStringLiteral("yes"));
  }

  // A pair without a state says why and shows nothing else.
  void noStateSaysWhy_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("a");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("reason");
    QTest::newRow("h too high at 21 MPa")
        << int(P) << "21" << int(H) << "1000000"
        << QStringLiteral("no state with h = 1e+06 J/mol at 21 MPa in 630-700 K and 120-560 kg/m\u00B3");
    QTest::newRow("same quantity") << int(V) << "55" << int(Rho) << "300"
                                   << QStringLiteral("the two inputs are the same quantity; choose two different ones");
    QTest::newRow("fraction with h") << int(H) << "37000" << int(X) << "0.5"
                                     << QStringLiteral("a vapour fraction goes with the temperature or the pressure");
    QTest::newRow("fraction above 1") << int(T) << "640" << int(X) << "1.5"
                                      << QStringLiteral("the vapour fraction lies in 0 to 1");
  }
  void noStateSaysWhy() {
    QFETCH(int, first);
    QFETCH(QString, a);
    QFETCH(int, second);
    QFETCH(QString, b);
    QFETCH(QString, reason);
    StateWindow* w = open();
    calculate(w, first, a, second, b);
    QCOMPARE(labelText(w, "Reason"), reason);
    QVERIFY(labelText(w, "Result_temperature_K").isEmpty());
    QVERIFY(labelText(w, "Result_phase").isEmpty());
  }

  // Editing an entry or choosing another quantity empties the results.
  void changesEmptyTheResults() {
    StateWindow* w = open();
    calculate(w, T, QStringLiteral("650"), P, QStringLiteral("25"));
    QVERIFY(!labelText(w, "Result_density_kg_m3").isEmpty());
    type(w, "Entry2", QStringLiteral("26"));
    QVERIFY(labelText(w, "Result_density_kg_m3").isEmpty());
    click(w, "calculate");
    QVERIFY(!labelText(w, "Result_density_kg_m3").isEmpty());
    choose(w, "Quantity2", S);
    QVERIFY(labelText(w, "Result_density_kg_m3").isEmpty());
  }

  // Table mode: a pasted block in either decimal convention, its header
  // choosing the quantities; each row's state as the single calculation gives
  // it (with its note), a row without a state and a refused row saying why; the rows copied
  // back with a header, every digit.
  void pastedRows_data() {
    QTest::addColumn<QString>("block");
    QTest::newRow("comma-separated, decimal point")
        << QStringLiteral("pressure,temperature\n23,650\n23.5,650.5\n1000000,640\n650,5,23\n");
    QTest::newRow("tab-separated, decimal comma") << QStringLiteral(
        "Pressure (MPa)\tTemperature (K)\r\n23\t650\r\n23,5\t650,5\r\n1000000\t640\r\n1.000,5\t650\r\n");
  }
  void pastedRows() {
    QFETCH(QString, block);
    StateWindow* w = open();
    // The single calculation of the second row, to compare with.
    calculate(w, P, QStringLiteral("23.5"), T, QStringLiteral("650.5"));
    const QString pressure = fullText(w, "Result_pressure_MPa");
    const QString density = fullText(w, "Result_density_kg_m3");
    const QString note = labelText(w, "RangeNote");
    choose(w, "Quantity1", Rho);  // the header chooses again

    QApplication::clipboard()->setText(block);
    click(w, "PasteRows");
    auto* table = control<QTableWidget>(w, "PasteTable");
    QVERIFY(table->isVisible());
    QCOMPARE(control<QComboBox>(w, "Quantity1")->currentIndex(), int(P));
    QCOMPARE(control<QComboBox>(w, "Quantity2")->currentIndex(), int(T));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(labelText(w, "Reason"), QStringLiteral("4 rows pasted, 2 with a state"));

    click(w, "CopyRows");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    const QStringList head = lines[0].split(QLatin1Char('\t'));
    QCOMPARE(head.mid(0, 2), QStringList({QStringLiteral("pressure (MPa)"), QStringLiteral("temperature (K)")}));
    QCOMPARE(head[2], QStringLiteral("note"));
    const QStringList second = lines[2].split(QLatin1Char('\t'));
    QCOMPARE(second.size(), head.size());
    QVERIFY(second.contains(pressure));
    QVERIFY(second.contains(density));
    QCOMPARE(second[2], note);  // outside the range, as the single state says
    // No state at 1000 GPa; a row that reads two ways is refused, not guessed.
    QVERIFY2(lines[3].split(QLatin1Char('\t'))[2].startsWith(QStringLiteral("no state")), qPrintable(lines[3]));
    QVERIFY2(lines[4].contains(QStringLiteral("line 5: ")) && lines[4].contains(QStringLiteral("reads two ways")),
             qPrintable(lines[4]));

    // An entry edited: back to the single state.
    type(w, "Entry1", QStringLiteral("22"));
    QVERIFY(!table->isVisible());
  }
};

QTEST_MAIN(StateWindowTest)
#include "StateWindowTest.moc"
