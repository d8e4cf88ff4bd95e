#include "forms/kit/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

namespace Form {

namespace {
constinit Wiring wiring;
}  // namespace

void setWiring(const Wiring& w) { wiring = w; }

FormWindow::FormWindow(const QString& title, QSize size, Sizing sizing, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(title);
  if (wiring.menuBar) setMenuBar(wiring.menuBar(this));

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  content_->setAutoFillBackground(true);
  QPalette white = content_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  content_->setPalette(white);
  setPalette(white);
  setCentralWidget(content_);

  connect(&Display::instance(), &Display::digitsChanged, this, [this] {
    for (FitLabel* l : findChildren<FitLabel*>()) l->refreshDigits();
    digitsChanged();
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

void FormWindow::connectRequests() {
  if (requestsConnected_) return;
  requestsConnected_ = true;
  if (wiring.connectRequests) wiring.connectRequests(this);
}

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
    if (value.isEmpty()) continue;
    const QString unit = item.unitLabel ? item.unitLabel->text().trimmed() : item.unit;
    // A word shown in place of a number has no unit.
    isNumber = isNumber || item.entry || (item.result && shownNumber(item.result));
    lines +=
        item.name + QLatin1Char('\t') + value + QLatin1Char('\t') + (isNumber ? unit : QString()) + QLatin1Char('\n');
  }
  return lines;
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
