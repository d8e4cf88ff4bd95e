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
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolTip>

#include "core/NumberText.h"
#include "forms/MenuBar1.h"

namespace Form {

double readEntry(const QString& text) { return NumberText::readEntry(text.toStdString()); }

double readEntry(const QLineEdit* entry) { return readEntry(entry->text()); }

QString text(double value) { return QString::fromStdString(NumberText::format(value)); }

double kelvin(double entered, const QRadioButton* kelvinButton, const QRadioButton* celsiusButton) {
  double T = 0.0;
  if (celsiusButton->isChecked()) T = entered + KelvinAtZeroCelsius;
  if (kelvinButton->isChecked()) T = entered;
  return T;
}

void clearLabels(std::initializer_list<QLabel*> labels) {
  for (QLabel* l : labels) l->clear();
}

void showDensity(QLabel* density, const QString& molarVolumeText) {
  const double V = readEntry(molarVolumeText);
  if (V > 0.0)
    density->setText(QStringLiteral("corresponding density = ") + text(KgPerM3TimesMolarVolume / V) +
                     QStringLiteral(" kg/m") + QStringLiteral("\u00B3"));
  else
    density->setText(QStringLiteral("corresponding density"));
}

void PhasePanel::clear() const { clearLabels({field, phase1, densliq, phase2, densvap}); }

bool PhasePanel::show(const Globals::PropertyArray& a) const {
  const QString perMole = QStringLiteral(" cm") + QStringLiteral("\u00B3") + QStringLiteral("/mol");
  if (a[2] == 1.0 || a[2] == -1.0) {
    field->setText(QStringLiteral("2 phase equilibrium"));
    phase1->setText(QStringLiteral("liquid ="));
    densliq->setText(text(KgPerM3TimesMolarVolume / a[3]) + perMole);
    phase2->setText(QStringLiteral("vapour ="));
    densvap->setText(text(KgPerM3TimesMolarVolume / a[4]) + perMole);
    return true;
  }
  field->setText(QStringLiteral("1 phase field"));
  clearLabels({phase1, densliq, phase2, densvap});
  return false;
}

QFont font(int points) {
  QFont f(QStringLiteral("Arial"));
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setBold(false);
  // A layout point is a pixel (see the header), so text fits its control.
  f.setPixelSize(points);
  return f;
}

int fittingPixelSize(const QFont& font, const QString& text, int width) {
  QFont f = font;
  int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  constexpr int Smallest = 8;  // below this digits are no longer legible: elide instead
  while (size > Smallest) {
    f.setPixelSize(size);
    if (QFontMetrics(f).horizontalAdvance(text) <= width) break;
    --size;
  }
  return size;
}

int FitLabel::drawnPixelSize() const {
  if (wordWrap() || text().contains(QLatin1Char('\n')) || text().contains(QLatin1Char('\r')))
    return QFontInfo(font()).pixelSize();
  return fittingPixelSize(font(), text(), contentsRect().width() - 2 * margin() - 1);
}

bool FitLabel::event(QEvent* e) {
  // Where even the smallest size cannot hold the text, the tool tip shows it whole.
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    QFont smallest = font();
    smallest.setPixelSize(drawnPixelSize());
    if (QFontMetrics(smallest).horizontalAdvance(text()) > contentsRect().width() - 2 * margin()) {
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
      return true;
    }
  }
  return QLabel::event(e);
}

void FitLabel::paintEvent(QPaintEvent* e) {
  const int size = drawnPixelSize();
  if (size >= QFontInfo(font()).pixelSize() || !pixmap().isNull()) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter painter(this);
  QFont smaller = font();
  smaller.setPixelSize(size);
  painter.setFont(smaller);
  painter.setPen(palette().color(foregroundRole()));
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                   QFontMetrics(smaller).elidedText(text(), Qt::ElideRight, room.width()));
}

namespace {

template <class Control>
Control* place(Control* control, const char* name, QRect geometry, int points) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  if (points > 0) control->setFont(font(points));
  return control;
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, int points) {
  auto* l = place(new FitLabel(text, parent), name, geometry, points);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* entry(QWidget* parent, const char* name, QRect geometry, int points) {
  return place(new QLineEdit(parent), name, geometry, points);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  auto* b = place(new QPushButton(caption, parent), name, geometry, points);
  b->setAutoDefault(false);
  return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, QRect geometry, int points) {
  return place(new QRadioButton(caption, parent), name, geometry, points);
}

QGroupBox* groupBox(QWidget* parent, const char* name, QRect geometry) {
  auto* g = place(new QGroupBox(parent), name, geometry, 0);
  g->setFlat(false);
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

  if (sizing == Sizing::Fixed) {
    content_->setFixedSize(size);
    // The window is exactly the menu bar over the layout and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    content_->setMinimumSize(QSize(1, 1));
    resize(size.width(), size.height() + menuBar()->sizeHint().height());
  }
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
