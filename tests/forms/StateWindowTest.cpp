// The state window driven through its controls: any two properties give the
// core's state, in every digit; the units of the entries; the root where a
// pair has two states; the critical point; why a pair has no state.
#include <QAction>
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

  // Entries in bar and kJ/kg; the results keep their own units.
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
    // A temperature on ITS-90 is the equation's own once converted.
    choose(w, "Quantity1", T);
    choose(w, "Unit1", 2);
    QCOMPARE(control<QComboBox>(w, "Unit1")->currentText(), QStringLiteral("K (ITS-90)"));
    type(w, "Entry1",
         digits(Units::fromCore(Units::Dimension::Temperature, 650.0, {.temperature = Units::Temperature::K90})));
    click(w, "calculate");
    QVERIFY(near(fullText(w, "Result_temperature_K"), 650.0, 1e-9));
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
};

QTEST_MAIN(StateWindowTest)
#include "StateWindowTest.moc"
