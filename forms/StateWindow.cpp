/*
 * Finds a state of water from any two of eight offered quantities, each entered in a unit chosen
 * beside it, and fills a two-column grid with every column of PropertyTable::StateColumns. Entries
 * are converted to the core's units, temperature with molar volume goes straight to stateAt, and
 * every other pair goes to InputPair::solve with the dense or light root. Pasted spreadsheet rows
 * switch to a table mode: a QTableWidget laid over the grid holds one solved row per pasted line
 * and can be copied back as tab-separated text. Any change of quantity, unit, entry or root clears
 * the results and leaves table mode. The history texts report either the pasted summary or the two
 * inputs.
 */
#include "forms/StateWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <vector>

#include "core/properties/ValidityRange.h"
#include "core/text/NumberText.h"
#include "core/text/InputPairText.h"
#include "core/text/NumberText.h"
#include "core/text/PastedPairs.h"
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
  // The order of each list is the order of the unit chooser's items; unitOf indexes this list by
  // the chooser's index. showState relies on index 0 and, for energies, index 2 being kJ/kg.
  std::vector<Units::Choice> list;
  switch (d) {
    case Dimension::Temperature:
      for (auto t : {Units::Temperature::K, Units::Temperature::C, Units::Temperature::K90, Units::Temperature::C90,
                     Units::Temperature::Reduced})
        list.push_back({.temperature = t});
      break;
    case Dimension::Pressure:
      for (auto p : {Units::Pressure::MPa, Units::Pressure::bar, Units::Pressure::kPa, Units::Pressure::Reduced})
        list.push_back({.pressure = p});
      break;
    case Dimension::Density:
      for (auto r : {Units::Density::kg_m3, Units::Density::mol_L, Units::Density::g_cm3, Units::Density::Reduced})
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
      // A quantity without a dimension gets one default choice, so the list is never empty and the
      // modulo in unitOf never divides by zero.
      list.push_back({});
      break;
  }
  return list;
}

// Built from pointer and length, so the view needs no terminating zero.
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
  // The root chooser appears only for temperature paired with pressure, enthalpy or internal
  // energy, in either order. Temperature with density, or pressure with enthalpy, hides it.
  const auto has = [&](Quantity q) { return a == q || b == q; };
  return has(Quantity::Temperature) &&
         (has(Quantity::Pressure) || has(Quantity::Enthalpy) || has(Quantity::InternalEnergy));
}

constexpr int RowHeight = 26;
constexpr int ResultsTop = 150;
// Rounds up so the left column takes any odd row: with nine columns, (9 + 1) / 2 = 5 rows on the
// left and 4 on the right.
constexpr std::size_t RowsPerColumn = (PropertyTable::StateColumns.size() + 1) / 2;
// The window's height and the range note's position are both derived from this bottom edge.
constexpr int ResultsBottom = ResultsTop + static_cast<int>(RowsPerColumn) * RowHeight;

}  // namespace

StateWindow::StateWindow(QWidget* parent)
    : FormWindow(QStringLiteral("State"), QSize(780, ResultsBottom + 40), Sizing::Fixed, parent) {
  setObjectName(QStringLiteral("StateWindow"));
  QWidget* w = content();
  const char* names[2][3] = {{"Quantity1", "Entry1", "Unit1"}, {"Quantity2", "Entry2", "Unit2"}};
  for (int i = 0; i < 2; ++i) {
    // The two rows of choosers sit at y = 20 and y = 55.
    const int y = 20 + 35 * i;
    Given& g = given_[i];
    g.quantity = chooser(w, names[i][0], QRect(20, y, 170, 27));
    for (Quantity q : Offered) g.quantity->addItem(qText(InputPair::quantityName(q)));
    g.entry = entry(w, names[i][1], QRect(200, y, 170, 27), 14);
    g.unit = chooser(w, names[i][2], QRect(380, y, 110, 27));
  }
  // Index 1 of Offered is Pressure. The first chooser keeps index 0, Temperature.
  given_[1].quantity->setCurrentIndex(1);  // temperature and pressure to start
  RootCaption = label(w, "RootCaption", QStringLiteral("root"), QRect(510, 90, 45, 27), 14);
  Root = chooser(w, "Root", QRect(560, 90, 100, 27));
  // Item order matters: solve reads index 1 as the light root and anything else as dense.
  Root->addItems({QStringLiteral("dense"), QStringLiteral("light")});
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(510, 20, 100, 30), 18);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(620, 20, 60, 30), 12);
  PasteRows = button(w, "PasteRows", QStringLiteral("paste rows"), QRect(690, 20, 80, 30), 12);
  PasteRows->setToolTip(
      QStringLiteral("Rows of two columns from a spreadsheet (tab- or comma-separated, a header line naming the "
                     "two quantities if you like): the state of each row"));
  CopyRows = button(w, "CopyRows", QStringLiteral("copy rows"), QRect(690, 90, 80, 30), 12);
  // Hidden until pasted rows put the window in table mode.
  CopyRows->setVisible(false);
  Reason = label(w, "Reason", QString(), QRect(20, 95, 480, 45), 12);
  Reason->setWordWrap(true);

  rectangle(w, "Results", QRect(10, ResultsTop - 8, 760, static_cast<int>(RowsPerColumn) * RowHeight + 12));
  for (std::size_t i = 0; i < PropertyTable::StateColumns.size(); ++i) {
    const PropertyTable::UnitColumn& c = PropertyTable::StateColumns[i];
    // The first RowsPerColumn columns go to the left half, the rest to x = 395, each at its row
    // within that half.
    const int x = i < RowsPerColumn ? 20 : 395;
    const int y = ResultsTop + static_cast<int>(i % RowsPerColumn) * RowHeight;
    const QString caption = qText(PropertyTable::caption(c.column));
    const QString unit = qText(Units::labelText(PropertyTable::dimension(c.column.quantity), c.units));
    // Object names come from the column's key with its units, giving every result label its own
    // name.
    const QByteArray base = "Result_" + QByteArray::fromStdString(PropertyTable::key(c.column, c.units));
    label(w, (base + "_caption").constData(), caption, QRect(x, y, 165, RowHeight - 4), 12);
    results_[i] = label(w, base.constData(), QString(), QRect(x + 170, y, 130, RowHeight - 4), 12);
    label(w, (base + "_unit").constData(), unit, QRect(x + 305, y, 70, RowHeight - 4), 12);
    copiesResult(caption, results_[i], unit);
  }
  note = RangeNote(w, QRect(20, ResultsBottom + 10, 400, 22));

  // Occupies the results rectangle exactly. It stays hidden until table mode shows it and raises
  // it over the grid.
  PasteTable = new QTableWidget(w);
  PasteTable->setObjectName(QStringLiteral("PasteTable"));
  PasteTable->setGeometry(QRect(10, ResultsTop - 8, 760, static_cast<int>(RowsPerColumn) * RowHeight + 12));
  PasteTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PasteTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  PasteTable->verticalHeader()->setDefaultSectionSize(22);
  PasteTable->setVisible(false);

  setDefaultButton(calculate);
  setTabOrder(given_[0].quantity, given_[0].entry);
  setTabOrder(given_[0].entry, given_[0].unit);
  setTabOrder(given_[0].unit, given_[1].quantity);
  setTabOrder(given_[1].quantity, given_[1].entry);
  setTabOrder(given_[1].entry, given_[1].unit);
  setTabOrder(given_[1].unit, calculate);

  // The unit lists are filled before the signals are connected. fillUnits also blocks its chooser,
  // so filling never triggers a clear.
  for (const Given& g : given_) {
    fillUnits(g);
    connect(g.quantity, &QComboBox::currentIndexChanged, this, &StateWindow::Quantity_Change);
    connect(g.unit, &QComboBox::currentIndexChanged, this, &StateWindow::clearResults);
    connect(g.entry, &QLineEdit::textChanged, this, &StateWindow::clearResults);
  }
  connect(Root, &QComboBox::currentIndexChanged, this, &StateWindow::clearResults);
  connect(calculate, &QPushButton::clicked, this, &StateWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &StateWindow::Clear_Action);
  connect(PasteRows, &QPushButton::clicked, this, &StateWindow::PasteRows_Action);
  connect(CopyRows, &QPushButton::clicked, this, &StateWindow::CopyRows_Action);
  // Called without a sender, so no unit list is refilled. It only sets the root chooser's
  // visibility for the starting pair.
  Quantity_Change();
  given_[0].entry->setFocus();
}

Quantity StateWindow::quantityOf(const Given& g) const {
  // An empty chooser reports -1, which max turns into the first offered quantity.
  return Offered[static_cast<std::size_t>(std::max(0, g.quantity->currentIndex()))];
}

void StateWindow::fillUnits(const Given& g) {
  const Units::Dimension d = InputPair::dimensionOf(quantityOf(g));
  // Without the blocker, clearing and refilling the items would fire currentIndexChanged, and with
  // it clearResults, for each item.
  const QSignalBlocker quiet(g.unit);
  g.unit->clear();
  for (const Units::Choice& u : unitChoices(d)) g.unit->addItem(qText(Units::labelText(d, u)));
  g.unit->setEnabled(d != Units::Dimension::None);
}

Units::Choice StateWindow::unitOf(const Given& g) const {
  const std::vector<Units::Choice> units = unitChoices(InputPair::dimensionOf(quantityOf(g)));
  // The modulo keeps a stale or out-of-range index inside the list.
  return units[static_cast<std::size_t>(std::max(0, g.unit->currentIndex())) % units.size()];
}

std::optional<double> StateWindow::valueOf(const Given& g, Form::StateEntries& entries) const {
  const Units::Dimension d = InputPair::dimensionOf(quantityOf(g));
  // Only these dimensions must be above zero. Energies, entropy and vapour fraction may be zero or
  // negative here.
  const bool positive = d == Units::Dimension::Temperature || d == Units::Dimension::Pressure ||
                        d == Units::Dimension::Density || d == Units::Dimension::MolarVolume;
  const Units::Choice unit = unitOf(g);
  // The conversion runs inside read, so the returned value is already in the core's unit.
  return entries.read(
      g.entry, g.quantity->currentText(), [&](double v) { return Units::toCore(d, v, unit); }, positive);
}

void StateWindow::Quantity_Change() {
  // Only the chooser that changed gets a new unit list, so the other row's unit choice survives.
  for (const Given& g : given_)
    if (sender() == g.quantity) fillUnits(g);
  const bool root = rootApplies(quantityOf(given_[0]), quantityOf(given_[1]));
  RootCaption->setVisible(root);
  Root->setVisible(root);
  clearResults();
}

void StateWindow::clearResults() {
  showTableMode(false);
  for (QLabel* l : results_) clearLabels({l});
  showWord(Reason, QString());
  note.clear();
}

void StateWindow::showState(InputPair::Input a, InputPair::Input b) {
  // Sets the quantity before the unit, because changing the quantity fires Quantity_Change, which
  // replaces that row's unit items. The text is then written in the unit just selected and the
  // calculation runs.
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
    // The default Choice stands for index 0, so the value is written back in the same unit the
    // chooser now shows.
    g.entry->setText(QString::fromStdString(NumberText::format(Units::fromCore(d, inputs[i].value, unit))));
  }
  calculate_Action();
}

void StateWindow::Clear_Action() {
  for (const Given& g : given_) g.entry->clear();
  clearResults();
}

// Temperature with molar volume, in either order and both above zero, needs no solving. Every
// other pair goes to InputPair::solve, which is handed the root chooser's choice even when that
// chooser is hidden.
std::pair<InputPair::Status, Globals::ThermodynamicState> StateWindow::solve(const InputPair::Input& a,
                                                                             const InputPair::Input& b) const {
  // The equation's own pair, as the pressure form takes it.
  if (a.quantity == Quantity::Temperature && b.quantity == Quantity::MolarVolume && a.value > 0.0 && b.value > 0.0)
    return {InputPair::Status::Ok, InputPair::stateAt(a.value, b.value)};
  if (b.quantity == Quantity::Temperature && a.quantity == Quantity::MolarVolume && a.value > 0.0 && b.value > 0.0)
    return {InputPair::Status::Ok, InputPair::stateAt(b.value, a.value)};
  const auto root = Root->currentIndex() == 1 ? InputPair::Root::Light : InputPair::Root::Dense;
  const InputPair::Result r = InputPair::solve(a, b, root);
  return {r.status, r.state};
}

// Merges the two rows' units into one Choice, leaving every other dimension at its default. When
// both rows share a dimension, the second row's choice is the one kept.
Units::Choice StateWindow::entryUnits() const {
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
  return shown;
}

// Reads both rows before the refusal check, so the note lists every refused entry.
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
  const auto [status, s] = solve(a, b);
  // Clearing after solving also leaves table mode, so a calculate press always returns to the
  // grid.
  clearResults();
  if (status != InputPair::Status::Ok) {
    // The reason shows each input in the unit it was given in.
    showWord(Reason, qText(InputPair::reasonText(status, a, b, entryUnits())));
    // No range remark is given with a failed solve.
    note.showNoSolution(false);
    return;
  }
  const Transport::Properties transport = Transport::of(s);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const PropertyTable::UnitColumn& c = PropertyTable::StateColumns[i];
    // The reference is the zero chosen for U, H, S, A and mu, shared by all windows through
    // Display.
    const PropertyTable::Cell cell = PropertyTable::stateCell(s, transport, c, Form::Display::instance().reference());
    switch (cell.kind) {
      case PropertyTable::CellKind::Number:
        showNumber(results_[i], cell.number);
        break;
      case PropertyTable::CellKind::Word:
        showWord(results_[i], qText(PropertyTable::word(c.column.quantity, cell.number)));
        break;
      case PropertyTable::CellKind::Flag:
        // A flag cell holds 1.0 for yes; any other number reads no.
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

// ---- Table mode: pasted rows ---------------------------------------------------------

namespace {

// The quantity a header's field names: "temperature", "Pressure (bar)",
// "molar volume cm3/mol".
std::optional<std::size_t> namedQuantity(const std::string& field) {
  // Returns an index into Offered, or nothing when no name starts the field. If several names are
  // prefixes of the field, the longest wins, so a shorter name that begins a longer one cannot
  // take its place.
  const QString f = QString::fromStdString(field).trimmed().toLower();
  std::optional<std::size_t> best;
  qsizetype length = 0;
  for (std::size_t i = 0; i < Offered.size(); ++i) {
    const QString name = qText(InputPair::quantityName(Offered[i])).toLower();
    if (f.startsWith(name) && name.size() > length) {
      best = i;
      length = name.size();
    }
  }
  return best;
}

// The full-precision text is kept under Qt::UserRole and in the tooltip; rowsText copies it in
// place of the shown digits.
QTableWidgetItem* cell(const QString& shown, const QString& full = QString()) {
  auto* item = new QTableWidgetItem(shown);
  if (!full.isEmpty()) {
    item->setData(Qt::UserRole, full);
    item->setToolTip(full);
  }
  return item;
}

}  // namespace

void StateWindow::showTableMode(bool on) {
  // Returns when PasteTable has not been created yet.
  if (!PasteTable) return;
  PasteTable->setVisible(on);
  if (on) PasteTable->raise();
  CopyRows->setVisible(on);
  // Leaving table mode drops the rows, so a row count of zero means there is no table to copy.
  if (!on) PasteTable->setRowCount(0);
}

void StateWindow::PasteRows_Action() { pasteRows(QApplication::clipboard()->text()); }

void StateWindow::pasteRows(const QString& text) {
  const PastedPairs::Block block = PastedPairs::read(text.toStdString());
  QString headerNote;
  if (block.header) {
    // A header moves the choosers only when both fields name quantities and the two differ.
    // Otherwise its names are quoted in the summary and the current choice is kept.
    const auto first = namedQuantity((*block.header)[0]);
    const auto second = namedQuantity((*block.header)[1]);
    if (first && second && *first != *second) {
      given_[0].quantity->setCurrentIndex(static_cast<int>(*first));
      given_[1].quantity->setCurrentIndex(static_cast<int>(*second));
    } else {
      headerNote = QStringLiteral("; the header \"%1\", \"%2\" names no two quantities: the chosen ones are used")
                       .arg(QString::fromStdString((*block.header)[0]), QString::fromStdString((*block.header)[1]));
    }
  }
  // Besides hiding the old table, this runs after any chooser change the header made, so the
  // headings below read the new quantities and units.
  clearResults();

  const std::size_t columns = PropertyTable::StateColumns.size();
  QStringList heads;
  // The input headings name the unit each row's numbers are read in.
  for (const Given& g : given_)
    heads << QStringLiteral("%1 (%2)").arg(g.quantity->currentText(), g.unit->currentText());
  // Beside the inputs, in sight: why a row has no state, or that it lies outside the range.
  heads << QStringLiteral("note");
  for (const PropertyTable::UnitColumn& c : PropertyTable::StateColumns) {
    const QString unit = qText(Units::labelText(PropertyTable::dimension(c.column.quantity), c.units));
    heads << (unit.isEmpty() ? qText(PropertyTable::caption(c.column))
                             : QStringLiteral("%1 (%2)").arg(qText(PropertyTable::caption(c.column)), unit));
  }
  PasteTable->setColumnCount(static_cast<int>(heads.size()));
  PasteTable->setHorizontalHeaderLabels(heads);
  PasteTable->setRowCount(static_cast<int>(block.rows.size()));

  int states = 0;
  // Column 2 holds the note. The property columns start at 3, after the two inputs and the note.
  const int why = 2;
  for (std::size_t r = 0; r < block.rows.size(); ++r) {
    const PastedPairs::Row& row = block.rows[r];
    const int at = static_cast<int>(r);
    for (int i = 0; i < 2; ++i)
      PasteTable->setItem(at, i, cell(QString::fromStdString(row.texts[static_cast<std::size_t>(i)])));
    // A line the parser could not read keeps its texts and shows the parser's refusal, prefixed by
    // the line number.
    if (!row.values) {
      PasteTable->setItem(at, why,
                          cell(QStringLiteral("line %1: %2").arg(row.line).arg(QString::fromStdString(row.refusal))));
      continue;
    }
    // Each input in the core's unit; one that is no state is named as the entries are.
    std::array<InputPair::Input, 2> inputs;
    QStringList refused;
    for (std::size_t i = 0; i < 2; ++i) {
      const Given& g = given_[i];
      const Units::Dimension d = InputPair::dimensionOf(quantityOf(g));
      const bool positive = d == Units::Dimension::Temperature || d == Units::Dimension::Pressure ||
                            d == Units::Dimension::Density || d == Units::Dimension::MolarVolume;
      const double value = Units::toCore(d, (*row.values)[i], unitOf(g));
      // The same test the entries apply: a value that is not finite, or a non-positive value for a
      // dimension that must be positive, is named and not solved.
      if (!std::isfinite(value) || (positive && !(value > 0.0)))
        refused << QStringLiteral("'%1' is not a %2")
                       .arg(QString::fromStdString(row.texts[i]), qText(InputPair::quantityName(quantityOf(g))));
      // The loop goes on after a refusal, so both inputs of a row can be named together.
      inputs[i] = {quantityOf(g), value};
    }
    if (!refused.isEmpty()) {
      PasteTable->setItem(at, why, cell(refused.join(QStringLiteral("; "))));
      continue;
    }
    const auto [status, s] = solve(inputs[0], inputs[1]);
    if (status != InputPair::Status::Ok) {
      // The reason gives each input in the unit its column is read in.
      PasteTable->setItem(at, why, cell(qText(InputPair::reasonText(status, inputs[0], inputs[1], entryUnits()))));
      continue;
    }
    ++states;
    for (std::size_t i = 0; i < columns; ++i) {
      const PropertyTable::UnitColumn& c = PropertyTable::StateColumns[i];
      const PropertyTable::Cell v = PropertyTable::stateCell(s, c, Form::Display::instance().reference());
      QTableWidgetItem* item = nullptr;
      switch (v.kind) {
        case PropertyTable::CellKind::Number:
          item = cell(Form::text(v.number), Form::fullText(v.number));
          break;
        case PropertyTable::CellKind::Word:
          item = cell(qText(PropertyTable::word(c.column.quantity, v.number)));
          break;
        case PropertyTable::CellKind::Flag:
          item = cell(v.number == 1.0 ? QStringLiteral("yes") : QStringLiteral("no"));
          break;
        case PropertyTable::CellKind::NoSolution:
          item = cell(qText(TextLayout::NoSolutionText));
          break;
        // A cell of kind None is left empty.
        case PropertyTable::CellKind::None:
          break;
      }
      if (item) PasteTable->setItem(at, static_cast<int>(i) + 3, item);
    }
    // Only solved rows can get the outside-range note; it goes in the note column.
    if (!ValidityRange::contains(s.T, s.V)) PasteTable->setItem(at, why, cell(RangeNote::OutsideText));
  }
  PasteTable->resizeColumnsToContents();
  showTableMode(true);
  // The summary reads, for example, "5 rows pasted, 3 with a state", followed by any note about
  // the header.
  showWord(Reason, QStringLiteral("%1 rows pasted, %2 with a state").arg(block.rows.size()).arg(states) + headerNote);
  // Goes to the history with historyInputs and historyResults, which in table mode report the row
  // count and this summary.
  recordCalculation();
}

QString StateWindow::rowsText() const {
  // Gives nothing only when the table is both hidden and empty.
  if (!PasteTable->isVisible() && PasteTable->rowCount() == 0) return {};
  QStringList lines;
  QStringList head;
  for (int c = 0; c < PasteTable->columnCount(); ++c) head << PasteTable->horizontalHeaderItem(c)->text();
  lines << head.join(QLatin1Char('\t'));
  for (int r = 0; r < PasteTable->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < PasteTable->columnCount(); ++c) {
      const QTableWidgetItem* item = PasteTable->item(r, c);
      const QVariant full = item ? item->data(Qt::UserRole) : QVariant();
      // Full text is preferred, then the shown text. A missing item gives an empty field, so every
      // line keeps one field per heading.
      row << (full.isValid() ? full.toString() : item ? item->text() : QString());
    }
    lines << row.join(QLatin1Char('\t'));
  }
  // The text ends with a newline after the last row.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void StateWindow::CopyRows_Action() {
  // An empty table leaves the clipboard as it was.
  if (const QString text = rowsText(); !text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Answers the Edit menu's Copy. With rows present, it writes every row of the table, not only the
// selected ones.
bool StateWindow::copySelection() {
  if (PasteTable->rowCount() == 0) return false;
  CopyRows_Action();
  return true;
}

bool StateWindow::canCopySelection() const { return PasteTable->rowCount() > 0; }

QString StateWindow::historyInputs() const {
  // In table mode, the history records the number of rows rather than the two entries.
  if (!PasteTable->isHidden()) return QStringLiteral("%1 rows pasted").arg(PasteTable->rowCount());
  QStringList parts;
  for (const Given& g : given_)
    parts
        << QStringLiteral("%1 %2 %3").arg(g.quantity->currentText(), g.entry->text().trimmed(), g.unit->currentText());
  // The root is recorded only when its chooser is shown for the current pair.
  if (!Root->isHidden()) parts << QStringLiteral("root %1").arg(Root->currentText());
  return parts.join(QStringLiteral("; "));
}

QString StateWindow::historyResults() const {
  // The table's summary, or why there is no state, or the state.
  if (!PasteTable->isHidden() || !Reason->text().isEmpty()) return Reason->text();
  return FormWindow::historyResults();
}
