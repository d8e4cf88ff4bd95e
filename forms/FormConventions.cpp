/*
 * Shared helpers for the form windows: reading typed numbers, and writing numbers at the digit
 * count held by the Display singleton. They also provide labels that remember the number they
 * show, creation of placed controls, and the FormWindow base with its copy-to-text list, default
 * button and activation events. Display stores the digit count in QSettings and signals each
 * change; every FormWindow then refreshes its FitLabels and calls its own digitsChanged. A
 * FitLabel keeps its shown text beside its value, so copying and re-formatting use the full number
 * only while the label still shows it. WorkProgress drives a delayed, cancellable progress dialog
 * for long loops.
 */
#include "forms/FormConventions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

#include "core/text/NumberText.h"
#include "forms/MenuBar1.h"

namespace Form {

double readEntry(const QString& text) { return NumberText::readEntry(text.toStdString()); }

double readEntry(const QLineEdit* entry) { return readEntry(entry->text()); }

Display& Display::instance() {
  static Display* display = new Display;  // lives as long as the program
  return *display;
}

namespace {
const QString DigitsKey = QStringLiteral("display/significantDigits");
// Only 6, 10 and NumberText::AllDigits are accepted; any other value, whether stored in the
// settings or passed to setDigits, is ignored.
bool knownDigits(int digits) { return digits == 6 || digits == 10 || digits == NumberText::AllDigits; }
}  // namespace

Display::Display() {
  bool ok = false;
  // With no stored setting, 10 is read. An unreadable or unknown value leaves digits_ at the value
  // it is declared with.
  const int stored = QSettings().value(DigitsKey, 10).toInt(&ok);
  if (ok && knownDigits(stored)) digits_ = stored;
}

void Display::setDigits(int digits) {
  // Setting the current value again returns without storing or emitting, so windows redraw only on
  // a real change.
  if (!knownDigits(digits) || digits == digits_) return;
  digits_ = digits;
  QSettings().setValue(DigitsKey, digits);
  emit digitsChanged(digits);
}

// Uses the display's digit count and so changes when the user picks other digits. fullText below
// always writes the full number, for tool tips and copying.
QString text(double value) { return QString::fromStdString(NumberText::readable(value, Display::instance().digits())); }

QString fullText(double value) { return QString::fromStdString(NumberText::format(value)); }

// Returns 0 when neither button is checked. When both are checked Kelvin wins, since it is tested
// last.
double kelvin(double entered, const QRadioButton* kelvinButton, const QRadioButton* celsiusButton) {
  double T = 0.0;
  if (celsiusButton->isChecked()) T = entered + KelvinAtZeroCelsius;
  if (kelvinButton->isChecked()) T = entered;
  return T;
}

void clearLabels(std::initializer_list<QLabel*> labels) {
  for (QLabel* l : labels) showWord(l, QString());
}

// A FitLabel also remembers the value for copying and re-formatting. A plain QLabel gets the short
// text and a tool tip with all digits.
void showNumber(QLabel* label, double value, const QString& suffix, const QString& prefix) {
  if (auto* fit = qobject_cast<FitLabel*>(label)) {
    fit->setNumber(value, suffix, prefix);
    return;
  }
  label->setText(prefix + text(value) + suffix);
  label->setToolTip(prefix + fullText(value) + suffix);
}

// The tool tip is cleared so no full number from an earlier value stays behind.
void showWord(QLabel* label, const QString& word) {
  label->setText(word);
  label->setToolTip(QString());
}

// Only a FitLabel still showing its number yields a value; a plain QLabel always gives none.
std::optional<double> shownNumber(const QLabel* label) {
  if (const auto* fit = qobject_cast<const FitLabel*>(label)) return fit->number();
  return std::nullopt;
}

// The density is KgPerM3TimesMolarVolume divided by the typed molar volume. A zero, negative or
// unreadable entry shows just the caption.
void showDensity(QLabel* density, const QString& molarVolumeText) {
  const double V = readEntry(molarVolumeText);
  if (V > 0.0)
    showNumber(density, KgPerM3TimesMolarVolume / V, QStringLiteral(" kg/m") + QStringLiteral("\u00B3"),
               QStringLiteral("corresponding density = "));
  else
    showWord(density, QStringLiteral("corresponding density"));
}

void PhasePanel::clear() const { clearLabels({field, phase1, densliq, phase2, densvap}); }

bool PhasePanel::show(const Globals::PropertyArray& a) const {
  const QString perMole = QStringLiteral(" cm") + QStringLiteral("\u00B3") + QStringLiteral("/mol");
  // Only a[2] exactly 1 or −1 counts as two phases. The two numbers shown are the constant divided
  // by a[3] and by a[4]. Returns true for two phases, false after clearing the phase labels.
  if (a[2] == 1.0 || a[2] == -1.0) {
    field->setText(QStringLiteral("2 phase equilibrium"));
    phase1->setText(QStringLiteral("liquid ="));
    showNumber(densliq, KgPerM3TimesMolarVolume / a[3], perMole);
    phase2->setText(QStringLiteral("vapour ="));
    showNumber(densvap, KgPerM3TimesMolarVolume / a[4], perMole);
    return true;
  }
  field->setText(QStringLiteral("1 phase field"));
  clearLabels({phase1, densliq, phase2, densvap});
  return false;
}

QFont font(int points) {
  QFont f(QStringLiteral("Arial"));
  // The family list gives a fallback when the first family is missing, and the style hint a
  // further one.
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setBold(false);
  // A layout point is a pixel (see the header), so text fits its control.
  f.setPixelSize(points);
  return f;
}

// Stores the exact text shown, so number() can later tell whether setText has replaced it.
void FitLabel::setNumber(double value, const QString& suffix, const QString& prefix) {
  value_ = value;
  prefix_ = prefix;
  suffix_ = suffix;
  shownText_ = prefix + Form::text(value) + suffix;
  setText(shownText_);
  setToolTip(prefix + Form::fullText(value) + suffix);
}

std::optional<double> FitLabel::number() const {
  // A null shownText_ means setNumber never ran. Different text means something else was written
  // over the number, and the stored value no longer applies.
  if (shownText_.isNull() || text() != shownText_) return std::nullopt;
  return value_;
}

QString FitLabel::fullText() const {
  if (!number()) return text();
  return prefix_ + Form::fullText(value_) + suffix_;
}

// Only a label still showing its number is rewritten at the new digit count; words stay as they
// are.
void FitLabel::refreshDigits() {
  if (number()) setNumber(value_, suffix_, prefix_);
}

bool FitLabel::isElided() const {
  if (wordWrap() || text().contains(QLatin1Char('\n')) || text().contains(QLatin1Char('\r'))) return false;
  // Wrapped or multi-line text is never treated as elided; single-line text is when it is wider
  // than the contents less both margins.
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

bool FitLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // A tool tip left from a number that is no longer shown says nothing.
    if (!toolTip().isEmpty() && !number()) setToolTip(QString());
    // An elided word shows whole in the tool tip.
    if (toolTip().isEmpty() && isElided()) {
      // Returning true stops the default tool-tip handling, which would show nothing for an empty
      // tool tip.
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
      return true;
    }
  }
  return QLabel::event(e);
}

void FitLabel::paintEvent(QPaintEvent* e) {
  // Text that fits, and pictures, are painted as usual; only elided text is painted here.
  if (!isElided() || !pixmap().isNull()) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // Drawn on one line, cut at the right with an ellipsis to the room inside the margins.
  painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

RangeNote::RangeNote(QWidget* parent, QRect geometry) {
  auto* l = new FitLabel(parent);
  l->setObjectName(QStringLiteral("RangeNote"));
  l->setGeometry(geometry);
  l->setFont(font(12));
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Amber: dark text on a light amber ground, visible only when it says something.
  l->setStyleSheet(
      QStringLiteral("QLabel { color: #6b3f00; background: #ffe3a3; border: 1px solid #e0a030; "
                     "border-radius: 3px; padding: 0px 4px; }"
                     "QLabel[empty=\"true\"] { background: transparent; border: none; }"));
  label_ = l;
  // The note starts empty and therefore invisible.
  clear();
}

// The first field holding non-blank text that does not parse wins, and its message replaces any
// range message. Only when every field reads as a number does outsideRange choose between the
// range text and an empty note.
void RangeNote::show(std::initializer_list<const QLineEdit*> entries, bool outsideRange) const {
  for (const QLineEdit* e : entries) {
    const QString typed = e->text();
    if (!typed.trimmed().isEmpty() && !NumberText::parse(typed.toStdString())) {
      label_->setText(QStringLiteral("'%1' is not a number: read as 0").arg(typed));
      label_->setProperty("empty", false);
      label_->style()->polish(label_);
      return;
    }
  }
  if (outsideRange) {
    label_->setText(OutsideText);
    label_->setProperty("empty", false);
    label_->style()->polish(label_);
    return;
  }
  clear();
}

void RangeNote::clear() const {
  label_->clear();
  label_->setProperty("empty", true);
  label_->style()->polish(label_);
}

namespace {

template <class Control>
Control* place(Control* control, const char* name, QRect geometry, int points) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  // A point size of 0 or less keeps the font the control takes from its parent.
  if (points > 0) control->setFont(font(points));
  return control;
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, int points) {
  auto* l = place(new FitLabel(text, parent), name, geometry, points);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text shows typed or computed text literally, never as markup.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* entry(QWidget* parent, const char* name, QRect geometry, int points) {
  return place(new QLineEdit(parent), name, geometry, points);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  auto* b = place(new QPushButton(caption, parent), name, geometry, points);
  // Return then goes to FormWindow::keyPressEvent and presses the window's default button.
  b->setAutoDefault(false);
  return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  return place(new QRadioButton(caption, parent), name, geometry, points);
}

QGroupBox* groupBox(QWidget* parent, const char* name, QRect geometry) {
  auto* g = place(new QGroupBox(parent), name, geometry, 0);
  g->setFlat(false);
  // Clicks pass through the box to whatever lies under it.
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
  // A one-pixel-high horizontal line from x1 to x2 at height y.
  auto* l = place(new QFrame(parent), name, QRect(x1, y, x2 - x1, 1), 0);
  l->setFrameStyle(QFrame::HLine | QFrame::Plain);
  l->setLineWidth(1);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

QPixmap picture(const QString& fileName) {
  static QHash<QString, QPixmap> loaded;
  auto it = loaded.find(fileName);
  // Loaded from the resources under ":/" on first request and kept in this static hash for the
  // rest of the run. A missing resource is cached as a null pixmap as well.
  if (it == loaded.end()) it = loaded.insert(fileName, QPixmap(QStringLiteral(":/") + fileName));
  return it.value();
}

QLabel* canvas(QWidget* parent, const char* name, const QString& pictureName, QRect geometry) {
  auto* c = place(new QLabel(parent), name, geometry, 0);
  c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  c->setPixmap(picture(pictureName));
  return c;
}

// Every form window gets the shared menu bar and a white content widget as its central widget.
// Each also listens for changes of the display's digits.
FormWindow::FormWindow(const QString& title, QSize size, Sizing sizing, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(title);
  setMenuBar(new MenuBar1(this));

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  content_->setAutoFillBackground(true);
  QPalette white = content_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  content_->setPalette(white);
  setPalette(white);
  setCentralWidget(content_);

  // Labels are refreshed before the window's own digitsChanged runs. The window is the
  // connection's context, so the connection goes with it.
  connect(&Display::instance(), &Display::digitsChanged, this, [this] {
    for (FitLabel* l : findChildren<FitLabel*>()) l->refreshDigits();
    digitsChanged();
  });

  // Fixed: the content has the given size, and the layout constraint makes the window exactly the
  // menu bar plus the content.
  if (sizing == Sizing::Fixed) {
    content_->setFixedSize(size);
    // The window is exactly the menu bar over the layout and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    content_->setMinimumSize(QSize(1, 1));
    // The height adds the menu bar's height, so the content gets the requested size. Example: a
    // requested height of 470 makes the window 470 plus the menu bar.
    resize(size.width(), size.height() + menuBar()->sizeHint().height());
  }
}

// Each copiesInput and copiesResult call adds one line to resultsText, in the order of the calls.
void FormWindow::copiesInput(const QString& name, const QLineEdit* entry, const QString& unit) {
  copyItems_.append({name, entry, nullptr, unit, nullptr, {}});
}

void FormWindow::copiesInput(const QString& name, const QLineEdit* entry, const QLabel* unit) {
  copyItems_.append({name, entry, nullptr, QString(), unit, {}});
}

void FormWindow::copiesInput(const QString& name, std::function<std::optional<double>()> value, const QString& unit) {
  copyItems_.append({name, nullptr, nullptr, unit, nullptr, std::move(value)});
}

void FormWindow::copiesResult(const QString& name, const QLabel* result, const QString& unit) {
  copyItems_.append({name, nullptr, result, unit, nullptr, {}});
}

void FormWindow::copiesResult(const QString& name, const QLabel* result, const QLabel* unit) {
  copyItems_.append({name, nullptr, result, QString(), unit, {}});
}

QString FormWindow::resultsText() const {
  QString lines;
  for (const CopyItem& item : copyItems_) {
    QString value;
    bool isNumber = false;
    // A value function comes first, then a typed entry (read as a number and written in full),
    // then a result label.
    if (item.value) {
      if (const std::optional<double> v = item.value()) {
        value = fullText(*v);
        isNumber = true;
      }
    } else if (item.entry) {
      value = fullText(readEntry(item.entry));
    } else if (item.result) {
      const std::optional<double> number = shownNumber(item.result);
      value = number ? fullText(*number) : item.result->text();
    }
    // Only an empty value, such as a result label showing nothing or a value function returning
    // none, drops the line. Each line is name, value and unit separated by tabs.
    if (value.isEmpty()) continue;
    const QString unit = item.unitLabel ? item.unitLabel->text().trimmed() : item.unit;
    // A word shown in place of a number has no unit.
    isNumber = isNumber || item.entry || (item.result && shownNumber(item.result));
    lines +=
        item.name + QLatin1Char('\t') + value + QLatin1Char('\t') + (isNumber ? unit : QString()) + QLatin1Char('\n');
  }
  return lines;
}

// The previous default button loses its mark, so at most one button is the default.
void FormWindow::setDefaultButton(QPushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (button) button->setDefault(true);
}

bool FormWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
      // An activation coming back from one of this window's own dialogs is skipped, so
      // Event_Activate runs once per visit to the window.
      if (returningFromOwnDialog_)
        returningFromOwnDialog_ = false;
      else
        Event_Activate();
      break;
    case QEvent::WindowDeactivate: {
      // A dialog of this window (progress, warning) took over: coming back from
      // it continues the same visit to the window.
      QWidget* now = QApplication::activeWindow();
      QWidget* modal = QApplication::activeModalWidget();
      // A window counts as this one's dialog when its parent widget belongs to this window.
      const auto ownDialog = [this](QWidget* w) {
        return w && w != this && w->parentWidget() && w->parentWidget()->window() == this;
      };
      returningFromOwnDialog_ = ownDialog(now) || ownDialog(modal);
      break;
    }
    default:
      break;
  }
  return QMainWindow::event(e);
}

void FormWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // closing_ is cleared on each show and set again only by an accepted close.
  closing_ = false;
  // A window shown for the first time (or again after being hidden) gets its
  // activation-time texts at once, whether or not the platform activates it.
  if (!e->spontaneous()) Event_Activate();
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  // Text fields, radio buttons and the other buttons leave Return to the
  // window, which presses its default button.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && defaultButton_ && defaultButton_->isEnabled() &&
      defaultButton_->isVisible()) {
    // Only a visible, enabled default button is pressed; otherwise the key goes to the base class.
    defaultButton_->click();
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  QMainWindow::closeEvent(e);
  // A close that was ignored leaves closing_ false.
  if (e->isAccepted()) closing_ = true;
}

// ---- Long computations ------------------------------------------------------------

WorkProgress::WorkProgress(QWidget* window, const char* name, const QString& what, double expectedRows)
    : expected_(std::max(1.0, expectedRows)),
      dialog_(std::make_unique<QProgressDialog>(what, QStringLiteral("Cancel"), 0, Steps, window)) {
  // expected_ is at least 1, so tick never divides by zero. The dialog is modal to the window that
  // is passed in.
  dialog_->setObjectName(QString::fromLatin1(name));
  dialog_->setWindowTitle(window->windowTitle());
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(500);
  // Without these two settings, reaching the maximum would close or reset the dialog in the middle
  // of a run.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
  clock_.start();
  started_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::tick(std::uint64_t rows) {
  if (due()) {
    clock_.restart();
    // The share of expected rows, capped at 1, is mapped to between 1 and Steps − 1, so the bar
    // never reports the work as finished. Example: 500 rows of 2000 expected gives 0.25 × (Steps −
    // 1).
    const double share = std::min(1.0, static_cast<double>(rows) / expected_);
    dialog_->setValue(std::max(1, static_cast<int>(share * (Steps - 1))));
    // The dialog itself reacts only when its value changes, which on a long
    // run is rare: show it after half a second and let it see Cancel often.
    if (!dialog_->isVisible() && started_.elapsed() >= dialog_->minimumDuration()) dialog_->show();
    // Events are processed only while the dialog is visible, so a short run that never shows it is
    // not slowed.
    if (dialog_->isVisible()) QCoreApplication::processEvents();
  }
  // Returns false once Cancel has been pressed; the caller is expected to stop its loop.
  return !dialog_->wasCanceled();
}

void CopyTable::keyPressEvent(QKeyEvent* e) {
  // The standard copy keys run the copy_ callback instead of the table view's own copy handling.
  if (e == QKeySequence::Copy) {
    copy_();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace Form
