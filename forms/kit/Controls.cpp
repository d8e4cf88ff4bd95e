/*
 * Builds the controls windows are made of and moves numbers into and out of result labels.
 * FitLabel remembers the number behind its text, so it can be redrawn at other digits and show
 * every digit in its tool tip; it also elides text too wide for its room and shows that text whole
 * on hover. The factory functions give every control its name, geometry and font through place().
 * TemperatureUnit lays out five radio buttons and maps the checked one to a Units::Temperature by
 * its index.
 */
#include "forms/kit/Controls.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QPushButton>
#include <QToolTip>

#include "core/text/NumberText.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"

namespace Form {

QFont font(int points) {
  QFont f(QStringLiteral("Arial"));
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setBold(false);
  // A layout point is a pixel (see the header), so text fits its control.
  f.setPixelSize(points);
  return f;
}

void FitLabel::setNumber(double value, const QString& suffix, const QString& prefix) {
  // The fields are set before setText so that number() sees shownText_ equal to the label's text.
  value_ = value;
  prefix_ = prefix;
  suffix_ = suffix;
  shownText_ = prefix + Form::text(value) + suffix;
  setText(shownText_);
  setToolTip(prefix + Form::fullText(value) + suffix);
  // A new number may change the needed width, so the containing window, if it is a FormWindow, is
  // asked to fit again.
  if (auto* w = qobject_cast<FormWindow*>(window())) w->scheduleFit();
}

std::optional<double> FitLabel::number() const {
  // shownText_ is null until the first setNumber; any later setText with other text (showWord, for
  // one) makes the number vanish. Example: setNumber(1.5, …), then showWord("no solution"): the
  // texts differ, so nullopt.
  if (shownText_.isNull() || text() != shownText_) return std::nullopt;
  return value_;
}

QString FitLabel::fullText() const {
  if (!number()) return text();
  return prefix_ + Form::fullText(value_) + suffix_;
}

void FitLabel::refreshDigits() {
  // Form::text reads the current digits from Display, so calling setNumber again with the stored
  // prefix and suffix redraws the number at them.
  if (number()) setNumber(value_, suffix_, prefix_);
}

bool FitLabel::isElided() const {
  // Wrapped or multi-line texts never count as elided; a single line is elided when its advance
  // exceeds the contents width less the margin on both sides.
  if (wordWrap() || text().contains(QLatin1Char('\n')) || text().contains(QLatin1Char('\r'))) return false;
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

bool FitLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // A tool tip left from a number that is no longer shown says nothing.
    if (!toolTip().isEmpty() && !number()) setToolTip(QString());
    // An elided word shows whole in the tool tip.
    if (toolTip().isEmpty() && isElided()) {
      // Returning true keeps QLabel from handling the event with its own, empty, tool tip.
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
      return true;
    }
  }
  return QLabel::event(e);
}

void FitLabel::paintEvent(QPaintEvent* e) {
  // Pictures and texts that fit are painted by QLabel; only elided text is painted here, at the
  // label's font, colour and alignment, inside its margins.
  if (!isElided() || !pixmap().isNull()) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

namespace {

template <class Control>
Control* place(Control* control, const char* name, QRect geometry, int points) {
  // A points value of 0 or less leaves the control's font unchanged; frames and canvases pass 0.
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  if (points > 0) control->setFont(font(points));
  return control;
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, int points) {
  auto* l = place(new FitLabel(text, parent), name, geometry, points);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, so a number or word is never taken as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* entry(QWidget* parent, const char* name, QRect geometry, int points) {
  return place(new QLineEdit(parent), name, geometry, points);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  auto* b = place(new QPushButton(caption, parent), name, geometry, points);
  // Not auto-default, so a focused button does not become the default button that Enter presses.
  b->setAutoDefault(false);
  return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  return place(new QRadioButton(caption, parent), name, geometry, points);
}

QGroupBox* groupBox(QWidget* parent, const char* name, QRect geometry) {
  auto* g = place(new QGroupBox(parent), name, geometry, 0);
  g->setFlat(false);
  // The frame lets mouse events through to whatever lies under it.
  g->setAttribute(Qt::WA_TransparentForMouseEvents);
  return g;
}

QFrame* rectangle(QWidget* parent, const char* name, QRect geometry) {
  auto* r = place(new QFrame(parent), name, geometry, 0);
  r->setFrameStyle(QFrame::Box | QFrame::Plain);
  r->setLineWidth(1);
  QPalette p = r->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  r->setPalette(p);
  r->setAttribute(Qt::WA_TransparentForMouseEvents);
  return r;
}

QFrame* line(QWidget* parent, const char* name, int x1, int x2, int y) {
  auto* l = place(new QFrame(parent), name, QRect(x1, y, x2 - x1, 1), 0);
  l->setFrameStyle(QFrame::HLine | QFrame::Plain);
  l->setLineWidth(1);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

QPixmap picture(const QString& fileName) {
  // The cache is keyed by file name and read from ":/" + fileName; a missing resource is cached as
  // a null pixmap.
  static QHash<QString, QPixmap> loaded;
  auto it = loaded.find(fileName);
  if (it == loaded.end()) it = loaded.insert(fileName, QPixmap(QStringLiteral(":/") + fileName));
  return it.value();
}

QLabel* canvas(QWidget* parent, const char* name, const QString& pictureName, QRect geometry) {
  auto* c = place(new QLabel(parent), name, geometry, 0);
  c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  c->setPixmap(picture(pictureName));
  return c;
}

std::optional<double> readNumber(const QString& text) { return NumberText::parse(text.toStdString()); }

std::optional<double> readNumber(const QLineEdit* entry) { return readNumber(entry->text()); }

// unit() casts a button's index to Units::Temperature, so the enum must run 0..4 in the order of
// Names.
static_assert(static_cast<int>(Units::Temperature::Reduced) + 1 == 5, "a button for each temperature unit");

TemperatureUnit::TemperatureUnit(QWidget* parent, QRect geometry, int columns) {
  // The frame is made before the buttons, so the buttons, as later siblings, are drawn over it.
  groupBox(parent, "GroupBox1", geometry);
  static constexpr const char* Names[] = {"Kelvin", "Celsius", "Kelvin90", "Celsius90", "Reduced"};
  const QString captions[] = {QStringLiteral(" ") + KelvinText, QStringLiteral(" ") + CelsiusText,
                              QStringLiteral(" ") + Kelvin90Text, QStringLiteral(" ") + Celsius90Text,
                              QStringLiteral(" ") + ReducedTemperatureText};
  // The four temperatures fill the columns top down; T/Tc takes the row
  // under them in the first column.
  const int scaleRows = 4 / columns;
  // Example: 120×90 geometry, 2 columns: scaleRows 2, rowStep 80/3 = 26, columnWidth 110/2 = 55;
  // buttons 0 and 1 take column 0, rows 0 and 1, buttons 2 and 3 column 1, and Reduced column 0,
  // row 2.
  const int rowStep = (geometry.height() - 10) / (scaleRows + 1);
  const int columnWidth = (geometry.width() - 10) / columns;
  // The buttons are siblings of the window's other radio buttons: a group of
  // their own keeps the choice exclusive among these five only.
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < Count; ++i) {
    const int column = i < 4 ? i / scaleRows : 0;
    const int row = i < 4 ? i % scaleRows : scaleRows;
    const QRect place(geometry.x() + 7 + column * columnWidth, geometry.y() + 5 + row * rowStep, columnWidth - 4, 20);
    buttons_[i] = radio(parent, Names[i], captions[i], place, 12);
    group->addButton(buttons_[i]);
  }
  buttons_[0]->setChecked(true);
}

Units::Temperature TemperatureUnit::unit() const {
  for (int i = 0; i < Count; ++i)
    if (buttons_[i]->isChecked()) return static_cast<Units::Temperature>(i);
  // No button checked falls back to Kelvin.
  return Units::Temperature::K;
}

QString TemperatureUnit::text() const {
  switch (unit()) {
    case Units::Temperature::K:
      return KelvinText;
    case Units::Temperature::C:
      return CelsiusText;
    case Units::Temperature::K90:
      return Kelvin90Text;
    case Units::Temperature::C90:
      return Celsius90Text;
    case Units::Temperature::Reduced:
      return ReducedTemperatureText;
  }
  return KelvinText;
}

double TemperatureUnit::toKelvin(double value) const {
  Units::Choice units;
  // Only the temperature of the Units::Choice is set; conversion goes through Units for the
  // Temperature dimension alone.
  units.temperature = unit();
  return Units::toCore(Units::Dimension::Temperature, value, units);
}

double TemperatureUnit::fromKelvin(double kelvin) const {
  Units::Choice units;
  units.temperature = unit();
  return Units::fromCore(Units::Dimension::Temperature, kelvin, units);
}

void showNumber(QLabel* label, double value, const QString& suffix, const QString& prefix) {
  // A FitLabel keeps the number; any other label gets only the text and the full-digit tool tip.
  if (auto* fit = qobject_cast<FitLabel*>(label)) {
    fit->setNumber(value, suffix, prefix);
    return;
  }
  label->setText(prefix + text(value) + suffix);
  label->setToolTip(prefix + fullText(value) + suffix);
}

void showWord(QLabel* label, const QString& word) {
  label->setText(word);
  // The tool tip is cleared so no digits from an earlier number remain.
  label->setToolTip(QString());
}

std::optional<double> shownNumber(const QLabel* label) {
  // Labels that are not FitLabels give nothing, whatever they show.
  if (const auto* fit = qobject_cast<const FitLabel*>(label)) return fit->number();
  return std::nullopt;
}

void clearLabels(std::initializer_list<QLabel*> labels) {
  for (QLabel* l : labels) showWord(l, QString());
}

void TemperatureUnit::choose(Units::Temperature unit) const {
  QRadioButton* b = button(unit);
  // The blocker silences b only; the previously checked button still emits toggled(false), which
  // onSelected ignores, so no handler runs.
  const QSignalBlocker quiet(b);
  b->setChecked(true);
}

}  // namespace Form
