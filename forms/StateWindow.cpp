#include "forms/StateWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

#include "core/properties/ValidityRange.h"
#include "core/text/NumberText.h"
#include "core/text/InputPairText.h"
#include "core/text/TableText.h"
#include "core/text/TextLayout.h"
#include "core/text/UnitText.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;
using InputPair::Quantity;

namespace {

// The quantities offered, in the choosers' order.
constexpr std::array<Quantity, 8> Offered = {
    Quantity::Temperature, Quantity::Pressure, Quantity::MolarVolume,    Quantity::Density,
    Quantity::Enthalpy,    Quantity::Entropy,  Quantity::InternalEnergy, Quantity::VapourFraction,
};

// The unit choices of a dimension, as the choosers offer them.
std::vector<Units::Choice> unitChoices(Units::Dimension d) {
  using Units::Dimension;
  std::vector<Units::Choice> list;
  switch (d) {
    case Dimension::Temperature:
      for (auto t : {Units::Temperature::K, Units::Temperature::C, Units::Temperature::K90, Units::Temperature::C90})
        list.push_back({.temperature = t});
      break;
    case Dimension::Pressure:
      for (auto p : {Units::Pressure::MPa, Units::Pressure::bar, Units::Pressure::kPa}) list.push_back({.pressure = p});
      break;
    case Dimension::Density:
      for (auto r : {Units::Density::kg_m3, Units::Density::mol_L, Units::Density::g_cm3})
        list.push_back({.density = r});
      break;
    case Dimension::MolarVolume:
      for (auto v : {Units::MolarVolume::cm3_mol, Units::MolarVolume::m3_kg}) list.push_back({.volume = v});
      break;
    case Dimension::Energy:
    case Dimension::EnergyPerKelvin:
      for (auto e : {Units::Energy::J_mol, Units::Energy::kJ_mol, Units::Energy::kJ_kg}) list.push_back({.energy = e});
      break;
    default:
      list.push_back({});
      break;
  }
  return list;
}

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QComboBox* chooser(QWidget* parent, const char* name, QRect geometry) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setFont(Form::font(14));
  c->setGeometry(geometry);
  return c;
}

// The pairs where two states can share the inputs: the root applies.
bool rootApplies(Quantity a, Quantity b) {
  const auto has = [&](Quantity q) { return a == q || b == q; };
  return has(Quantity::Temperature) &&
         (has(Quantity::Pressure) || has(Quantity::Enthalpy) || has(Quantity::InternalEnergy));
}

constexpr int RowHeight = 26;
constexpr int ResultsTop = 150;
constexpr std::size_t RowsPerColumn = (PropertyTable::StateColumns.size() + 1) / 2;
constexpr int ResultsBottom = ResultsTop + static_cast<int>(RowsPerColumn) * RowHeight;

}  // namespace

StateWindow::StateWindow(QWidget* parent)
    : FormWindow(QStringLiteral("State"), QSize(780, ResultsBottom + 40), Sizing::Fixed, parent) {
  setObjectName(QStringLiteral("StateWindow"));
  QWidget* w = content();
  const char* names[2][3] = {{"Quantity1", "Entry1", "Unit1"}, {"Quantity2", "Entry2", "Unit2"}};
  for (int i = 0; i < 2; ++i) {
    const int y = 20 + 35 * i;
    Given& g = given_[i];
    g.quantity = chooser(w, names[i][0], QRect(20, y, 170, 27));
    for (Quantity q : Offered) g.quantity->addItem(qText(InputPair::quantityName(q)));
    g.entry = entry(w, names[i][1], QRect(200, y, 170, 27), 14);
    g.unit = chooser(w, names[i][2], QRect(380, y, 110, 27));
  }
  given_[1].quantity->setCurrentIndex(1);  // temperature and pressure to start
  RootCaption = label(w, "RootCaption", QStringLiteral("root"), QRect(510, 90, 45, 27), 14);
  Root = chooser(w, "Root", QRect(560, 90, 100, 27));
  Root->addItems({QStringLiteral("dense"), QStringLiteral("light")});
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(510, 20, 100, 30), 18);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(620, 20, 60, 30), 12);
  Reason = label(w, "Reason", QString(), QRect(20, 95, 480, 45), 12);
  Reason->setWordWrap(true);

  rectangle(w, "Results", QRect(10, ResultsTop - 8, 760, static_cast<int>(RowsPerColumn) * RowHeight + 12));
  for (std::size_t i = 0; i < PropertyTable::StateColumns.size(); ++i) {
    const PropertyTable::UnitColumn& c = PropertyTable::StateColumns[i];
    const int x = i < RowsPerColumn ? 20 : 395;
    const int y = ResultsTop + static_cast<int>(i % RowsPerColumn) * RowHeight;
    const QString caption = qText(PropertyTable::caption(c.column));
    const QString unit = qText(Units::labelText(PropertyTable::dimension(c.column.quantity), c.units));
    const QByteArray base = "Result_" + QByteArray::fromStdString(PropertyTable::key(c.column, c.units));
    label(w, (base + "_caption").constData(), caption, QRect(x, y, 165, RowHeight - 4), 12);
    results_[i] = label(w, base.constData(), QString(), QRect(x + 170, y, 130, RowHeight - 4), 12);
    label(w, (base + "_unit").constData(), unit, QRect(x + 305, y, 70, RowHeight - 4), 12);
    copiesResult(caption, results_[i], unit);
  }
  note = RangeNote(w, QRect(20, ResultsBottom + 10, 400, 22));

  setDefaultButton(calculate);
  setTabOrder(given_[0].quantity, given_[0].entry);
  setTabOrder(given_[0].entry, given_[0].unit);
  setTabOrder(given_[0].unit, given_[1].quantity);
  setTabOrder(given_[1].quantity, given_[1].entry);
  setTabOrder(given_[1].entry, given_[1].unit);
  setTabOrder(given_[1].unit, calculate);

  for (const Given& g : given_) {
    fillUnits(g);
    connect(g.quantity, &QComboBox::currentIndexChanged, this, &StateWindow::Quantity_Change);
    connect(g.unit, &QComboBox::currentIndexChanged, this, &StateWindow::clearResults);
    connect(g.entry, &QLineEdit::textChanged, this, &StateWindow::clearResults);
  }
  connect(Root, &QComboBox::currentIndexChanged, this, &StateWindow::clearResults);
  connect(calculate, &QPushButton::clicked, this, &StateWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &StateWindow::Clear_Action);
  Quantity_Change();
  given_[0].entry->setFocus();
}

Quantity StateWindow::quantityOf(const Given& g) const {
  return Offered[static_cast<std::size_t>(std::max(0, g.quantity->currentIndex()))];
}

void StateWindow::fillUnits(const Given& g) {
  const Units::Dimension d = InputPair::dimensionOf(quantityOf(g));
  const QSignalBlocker quiet(g.unit);
  g.unit->clear();
  for (const Units::Choice& u : unitChoices(d)) g.unit->addItem(qText(Units::labelText(d, u)));
  g.unit->setEnabled(d != Units::Dimension::None);
}

Units::Choice StateWindow::unitOf(const Given& g) const {
  const std::vector<Units::Choice> units = unitChoices(InputPair::dimensionOf(quantityOf(g)));
  return units[static_cast<std::size_t>(std::max(0, g.unit->currentIndex())) % units.size()];
}

std::optional<double> StateWindow::valueOf(const Given& g, Form::StateEntries& entries) const {
  const Units::Dimension d = InputPair::dimensionOf(quantityOf(g));
  const bool positive = d == Units::Dimension::Temperature || d == Units::Dimension::Pressure ||
                        d == Units::Dimension::Density || d == Units::Dimension::MolarVolume;
  const Units::Choice unit = unitOf(g);
  return entries.read(
      g.entry, g.quantity->currentText(), [&](double v) { return Units::toCore(d, v, unit); }, positive);
}

void StateWindow::Quantity_Change() {
  for (const Given& g : given_)
    if (sender() == g.quantity) fillUnits(g);
  const bool root = rootApplies(quantityOf(given_[0]), quantityOf(given_[1]));
  RootCaption->setVisible(root);
  Root->setVisible(root);
  clearResults();
}

void StateWindow::clearResults() {
  for (QLabel* l : results_) clearLabels({l});
  showWord(Reason, QString());
  note.clear();
}

void StateWindow::showState(InputPair::Input a, InputPair::Input b) {
  const std::array<InputPair::Input, 2> inputs{a, b};
  for (std::size_t i = 0; i < 2; ++i) {
    const Given& g = given_[i];
    const auto at = std::find(Offered.begin(), Offered.end(), inputs[i].quantity);
    g.quantity->setCurrentIndex(static_cast<int>(at - Offered.begin()));
    const Units::Dimension d = InputPair::dimensionOf(inputs[i].quantity);
    Units::Choice unit;
    if (d == Units::Dimension::Energy || d == Units::Dimension::EnergyPerKelvin) {
      unit.energy = Units::Energy::kJ_kg;
      g.unit->setCurrentIndex(2);  // kJ/kg, as the diagram's planes give them
    } else {
      g.unit->setCurrentIndex(0);  // the core's own unit
    }
    g.entry->setText(QString::fromStdString(NumberText::format(Units::fromCore(d, inputs[i].value, unit))));
  }
  calculate_Action();
}

void StateWindow::Clear_Action() {
  for (const Given& g : given_) g.entry->clear();
  clearResults();
}

void StateWindow::calculate_Action() {
  Form::StateEntries entries;
  const std::optional<double> first = valueOf(given_[0], entries);
  const std::optional<double> second = valueOf(given_[1], entries);
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  const InputPair::Input a{quantityOf(given_[0]), *first};
  const InputPair::Input b{quantityOf(given_[1]), *second};
  Globals::ThermodynamicState s;
  InputPair::Status status = InputPair::Status::Ok;
  if (a.quantity == Quantity::Temperature && b.quantity == Quantity::MolarVolume && a.value > 0.0 && b.value > 0.0) {
    // The equation's own pair, as the pressure form takes it.
    s = InputPair::stateAt(a.value, b.value);
  } else if (b.quantity == Quantity::Temperature && a.quantity == Quantity::MolarVolume && a.value > 0.0 &&
             b.value > 0.0) {
    s = InputPair::stateAt(b.value, a.value);
  } else {
    const auto root = Root->currentIndex() == 1 ? InputPair::Root::Light : InputPair::Root::Dense;
    const InputPair::Result r = InputPair::solve(a, b, root);
    status = r.status;
    s = r.state;
  }
  clearResults();
  if (status != InputPair::Status::Ok) {
    // The reason shows each input in the unit it was given in.
    Units::Choice shown;
    for (const Given& g : given_) {
      const Units::Choice u = unitOf(g);
      switch (InputPair::dimensionOf(quantityOf(g))) {
        case Units::Dimension::Temperature:
          shown.temperature = u.temperature;
          break;
        case Units::Dimension::Pressure:
          shown.pressure = u.pressure;
          break;
        case Units::Dimension::Density:
          shown.density = u.density;
          break;
        case Units::Dimension::MolarVolume:
          shown.volume = u.volume;
          break;
        case Units::Dimension::Energy:
        case Units::Dimension::EnergyPerKelvin:
          shown.energy = u.energy;
          break;
        default:
          break;
      }
    }
    showWord(Reason, qText(InputPair::reasonText(status, a, b, shown)));
    note.showNoSolution(false);
    return;
  }
  const Transport::Properties transport = Transport::of(s);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const PropertyTable::UnitColumn& c = PropertyTable::StateColumns[i];
    const PropertyTable::Cell cell = PropertyTable::stateCell(s, transport, c, Form::Display::instance().reference());
    switch (cell.kind) {
      case PropertyTable::CellKind::Number:
        showNumber(results_[i], cell.number);
        break;
      case PropertyTable::CellKind::Word:
        showWord(results_[i], qText(PropertyTable::word(c.column.quantity, cell.number)));
        break;
      case PropertyTable::CellKind::Flag:
        showWord(results_[i], cell.number == 1.0 ? QStringLiteral("yes") : QStringLiteral("no"));
        break;
      case PropertyTable::CellKind::NoSolution:
        showWord(results_[i], qText(TextLayout::NoSolutionText));
        break;
      case PropertyTable::CellKind::None:
        // A mixture's transport properties are named as not applying.
        if (PropertyTable::isTransport(c.column.quantity)) showWord(results_[i], qText(TextLayout::NotApplicableText));
        break;
    }
  }
  note.show(!ValidityRange::contains(s.T, s.V));
}
