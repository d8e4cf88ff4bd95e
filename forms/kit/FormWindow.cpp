#include "forms/kit/FormWindow.h"

#include <QTableView>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

namespace Form {

namespace {
constinit Wiring wiring;
}  // namespace

void setWiring(const Wiring& w) { wiring = w; }

namespace {
std::function<QString(const QString&)>& savePathChooser() {
  static std::function<QString(const QString&)> chooser;
  return chooser;
}
}  // namespace

QString askSavePath(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
  if (savePathChooser()) return savePathChooser()(suggested);
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void setSavePathChooser(std::function<QString(const QString&)> chooser) { savePathChooser() = std::move(chooser); }

namespace {
std::function<QString()>& openPathChooser() {
  static std::function<QString()> chooser;
  return chooser;
}
}  // namespace

QString askOpenPath(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  if (openPathChooser()) return openPathChooser()();
  return QFileDialog::getOpenFileName(parent, title, folder.isEmpty() ? QDir::currentPath() : folder, filter);
}

void setOpenPathChooser(std::function<QString()> chooser) { openPathChooser() = std::move(chooser); }

FormWindow::FormWindow(const QString& title, QSize size, Sizing sizing, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(title);
  if (wiring.menuBar) setMenuBar(wiring.menuBar(this));

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  content_->setAutoFillBackground(true);
  // The windows are white whatever the desktop's palette: the style's own
  // light palette, so that text, fields, table rows and the chart stay dark on
  // light under a dark desktop palette too.
  QPalette white = style()->standardPalette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  content_->setPalette(white);
  setPalette(white);
  setCentralWidget(content_);

  connect(&Display::instance(), &Display::digitsChanged, this, [this] {
    for (FitLabel* l : findChildren<FitLabel*>()) l->refreshDigits();
    digitsChanged();
    scheduleFit();
  });
  connect(&Display::instance(), &Display::referenceChanged, this, [this] { referenceChanged(); });

  if (sizing == Sizing::Fixed) {
    content_->setFixedSize(size);
    // The window is exactly the menu bar over the layout and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    content_->setMinimumSize(QSize(1, 1));
    resize(size.width(), size.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
  }
}

void FormWindow::scheduleFit() {
  if (fitScheduled_ || content_->minimumSize() != content_->maximumSize()) return;
  fitScheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { fitNumbers(); }, Qt::QueuedConnection);
}

void FormWindow::fitNumbers() {
  fitScheduled_ = false;
  // Back to the layout's geometry, then grow from there.
  for (auto it = laidOut_.constBegin(); it != laidOut_.constEnd(); ++it) it.key()->setGeometry(it.value());
  if (laidOutSize_.isValid()) content_->setFixedSize(laidOutSize_);
  const QSize layoutSize = content_->size();
  QList<FitLabel*> labels;
  for (FitLabel* l : content_->findChildren<FitLabel*>())
    if (l->isVisible() && (l->number() || l->objectName() == QLatin1String("RangeNote")) && l->isElided()) labels << l;
  std::sort(labels.begin(), labels.end(), [](FitLabel* a, FitLabel* b) { return a->x() < b->x(); });
  const auto remember = [this](QWidget* w) {
    if (!laidOut_.contains(w)) laidOut_.insert(w, w->geometry());
  };
  int right = layoutSize.width();
  for (FitLabel* l : labels) {
    const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 4 - l->contentsRect().width();
    if (need <= 0) continue;
    const QRect row = l->geometry();
    const auto sameRow = [&](const QRect& g) { return g.top() < row.bottom() && g.bottom() > row.top(); };
    for (QWidget* w : content_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w == l || !sameRow(w->geometry())) continue;
      const QRect g = w->geometry();
      if (g.left() >= row.right() - 1) {
        remember(w);
        w->move(g.x() + need, g.y());
      } else if (g.left() <= row.left() && g.right() >= row.right()) {
        remember(w);  // a frame or a line around the label
        w->resize(g.width() + need, g.height());
      }
      right = std::max(right, w->geometry().right() + 20);
    }
    remember(l);
    l->resize(row.width() + need, row.height());
    right = std::max(right, l->geometry().right() + 20);
  }
  if (!laidOutSize_.isValid()) laidOutSize_ = layoutSize;
  if (right > layoutSize.width()) content_->setFixedSize(right, layoutSize.height());
}

void FormWindow::connectRequests() {
  if (requestsConnected_) return;
  requestsConnected_ = true;
  if (wiring.connectRequests) wiring.connectRequests(this);
}

void FormWindow::copiesInput(const QString& name, const QLineEdit* entry, const QString& unit) {
  copyItems_.append({name, entry, nullptr, unit, nullptr, {}, true});
}

void FormWindow::copiesInput(const QString& name, const QLineEdit* entry, const QLabel* unit) {
  copyItems_.append({name, entry, nullptr, QString(), unit, {}, true});
}

void FormWindow::copiesInput(const QString& name, std::function<std::optional<double>()> value, const QString& unit) {
  copyItems_.append({name, nullptr, nullptr, unit, nullptr, std::move(value), true});
}

void FormWindow::copiesResult(const QString& name, const QLabel* result, const QString& unit) {
  copyItems_.append({name, nullptr, result, unit, nullptr, {}});
}

void FormWindow::copiesResult(const QString& name, const QLabel* result, const QLabel* unit) {
  copyItems_.append({name, nullptr, result, QString(), unit, {}});
}

namespace {

// "name<TAB>value<TAB>unit" of a copied input or result; empty when there is
// nothing to copy.
template <class Item>
QString copiedLine(const Item& item) {
  QString value;
  bool isNumber = false;
  if (item.value) {
    if (const std::optional<double> v = item.value()) {
      value = fullText(*v);
      isNumber = true;
    }
  } else if (item.entry) {
    // An entry that is no number is copied as typed, without a unit.
    const std::optional<double> v = readNumber(item.entry);
    value = v ? fullText(*v) : item.entry->text().trimmed();
    isNumber = v.has_value();
  } else if (item.result) {
    const std::optional<double> number = shownNumber(item.result);
    value = number ? fullText(*number) : item.result->text();
  }
  if (value.isEmpty()) return {};
  const QString unit = item.unitLabel ? item.unitLabel->text().trimmed() : item.unit;
  // A word shown in place of a number has no unit.
  isNumber = isNumber || (item.result && shownNumber(item.result));
  return item.name + QLatin1Char('\t') + value + QLatin1Char('\t') + (isNumber ? unit : QString());
}

}  // namespace

QStringList FormWindow::copiedLines(bool inputs) const {
  QStringList lines;
  for (const CopyItem& item : copyItems_)
    if (item.input == inputs)
      if (QString line = copiedLine(item); !line.isEmpty()) lines << line;
  return lines;
}

QString FormWindow::resultsText() const {
  QString lines;
  for (const CopyItem& item : copyItems_)
    if (QString line = copiedLine(item); !line.isEmpty()) lines += line + QLatin1Char('\n');
  // The note beside the results (why there are none, or that the state lies
  // outside the range) belongs to them.
  const auto* note = findChild<const QLabel*>(QStringLiteral("RangeNote"));
  if (note && !note->text().isEmpty()) lines += QStringLiteral("note\t") + note->text() + QStringLiteral("\t\n");
  if (lines.isEmpty()) return lines;
  return QStringLiteral("quantity\tvalue\tunit\n") + lines;
}

// ---- The working record -----------------------------------------------------------

namespace {

bool named(const QObject* o) {
  const QString name = o->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// "name value unit" lines joined into one line.
QString oneLine(const QStringList& lines) {
  QStringList parts;
  for (const QString& l : lines) parts << l.split(QLatin1Char('\t')).join(QLatin1Char(' ')).trimmed();
  return parts.join(QStringLiteral("; "));
}

}  // namespace

ControlValues FormWindow::controlValues() const {
  ControlValues values;
  for (const QComboBox* c : content_->findChildren<const QComboBox*>())
    if (named(c)) values.append({c->objectName(), c->currentText()});
  for (const QAbstractButton* b : content_->findChildren<const QAbstractButton*>())
    if (named(b) && b->isCheckable())
      values.append({b->objectName(), b->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
  for (const QLineEdit* e : content_->findChildren<const QLineEdit*>())
    if (named(e) && !e->isReadOnly() && !qobject_cast<const QComboBox*>(e->parentWidget()))
      values.append({e->objectName(), e->text()});
  return values;
}

void FormWindow::applyControlValues(const ControlValues& values) {
  for (const auto& [name, value] : values) {
    QObject* o = content_->findChild<QObject*>(name);
    if (!o) continue;
    if (auto* c = qobject_cast<QComboBox*>(o)) {
      if (const int i = c->findText(value); i >= 0) c->setCurrentIndex(i);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
      // A radio button is set by checking the one chosen.
      if (b->isCheckable() && (value == QLatin1String("1") || !b->autoExclusive()))
        b->setChecked(value == QLatin1String("1"));
    } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
      if (!e->isReadOnly()) e->setText(value);
    }
  }
}

bool FormWindow::calculateAgain() {
  if (!defaultButton_ || !defaultButton_->isEnabled()) return false;
  defaultButton_->click();
  return true;
}

QString FormWindow::historyInputs() const {
  const QStringList inputs = copiedLines(true);
  if (!inputs.isEmpty()) return oneLine(inputs);
  // A window that copies no inputs: its named choosers and entries as they stand.
  QStringList parts;
  for (const auto& [name, value] : controlValues()) {
    const QWidget* w = content_->findChild<const QWidget*>(name);
    if (!w || !w->isVisible() || (qobject_cast<const QAbstractButton*>(w) && value != QLatin1String("1"))) continue;
    parts << (qobject_cast<const QAbstractButton*>(w) ? qobject_cast<const QAbstractButton*>(w)->text()
                                                      : name + QLatin1Char(' ') + value);
  }
  return parts.join(QStringLiteral("; "));
}

QString FormWindow::historyResults() const {
  QStringList results = copiedLines(false);
  // A window with a table: its note on the table, or its rows.
  if (const auto* note = findChild<const QLabel*>(QStringLiteral("TableNote")); note && !note->text().isEmpty())
    results << note->text();
  else if (const auto* view = content_->findChild<const QTableView*>(); view && view->model())
    results << QStringLiteral("%1 rows").arg(view->model()->rowCount());
  if (const auto* note = findChild<const QLabel*>(QStringLiteral("RangeNote")); note && !note->text().isEmpty())
    results << QStringLiteral("note\t") + note->text();
  return oneLine(results);
}

void FormWindow::recordCalculation() {
  calculated_ = controlValues();
  if (!recordsHistory() || isClosing()) return;
  History::instance().append({QDateTime::currentDateTime(), QString::fromLatin1(metaObject()->className()),
                              windowTitle(), historyInputs(), historyResults(), *calculated_});
}

void FormWindow::setDefaultButton(QPushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (button) button->setDefault(true);
}

bool FormWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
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
  // The calculation is recorded after the window's own handler of its
  // default button, which the window connected as it was made.
  if (!recording_ && defaultButton_) {
    recording_ = true;
    connect(defaultButton_, &QPushButton::clicked, this, &FormWindow::recordCalculation);
  }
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
    defaultButton_->click();
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  QMainWindow::closeEvent(e);
  if (e->isAccepted()) closing_ = true;
}

}  // namespace Form
