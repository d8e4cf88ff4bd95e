// The base of every window of the program: white, titled, fixed in size or
// resizable, with a menu bar, a default button pressed by Return, the copy of
// its results, and a single shared instance of each window kind. It knows no
// window and no menu: the program gives each window its menu bar and answers
// a window's requests for other windows (see Wiring).
#pragma once

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "forms/kit/History.h"

class QMenuBar;
class QPushButton;

namespace Form {

class FormWindow;

// What the program adds to every window: its menu bar, and the connection of
// the window's requests for other windows (its signals) to what answers them,
// made once, just before the window's first request. Set before the first
// window is made; without it a window has no menu bar and its requests go
// unanswered.
struct Wiring {
  QMenuBar* (*menuBar)(FormWindow* window) = nullptr;
  void (*connectRequests)(FormWindow* window) = nullptr;
};
void setWiring(const Wiring& wiring);

// The layout's controls go on content() at their positions; the menu bar sits
// above it. The window is created hidden.
class FormWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class Sizing { Fixed, Resizable };

  FormWindow(const QString& title, QSize size, Sizing sizing = Sizing::Fixed, QWidget* parent = nullptr);

  // The area in which the controls are laid out, size as the layout gives it.
  QWidget* content() const { return content_; }

  // The button pressed by Return anywhere in the window (also inside a text field).
  QPushButton* defaultButton() const { return defaultButton_; }

  // True once the user (or code) has closed the window: it is on its way out.
  bool isClosing() const { return closing_; }

  // What Edit > Copy Results copies: a "quantity<TAB>value<TAB>unit" header
  // line, then one "name<TAB>value<TAB>unit" line per input and per shown
  // result, every digit, and the note beside the results; empty when there
  // is nothing.
  QString resultsText() const;
  // Edit > Copy with something other than a text field focused (a table's
  // selected rows); false when the window has nothing of its own to copy.
  virtual bool copySelection() { return false; }

  // A fixed-size window makes room for every number it shows and for its
  // note: a result label too narrow for its number (every digit) grows, what stands right of it on
  // its row moves along, the frames around it and the window grow with it;
  // with fewer digits the layout returns. Runs once after the labels changed.
  void scheduleFit();
  virtual bool canCopySelection() const { return false; }

  // ---- The working record -------------------------------------------------------

  // The window's choices and entries as they stand: every named chooser, radio
  // button, check box and text field, choosers first and text fields last, in
  // the order that sets them again (a chooser can change what the others offer).
  ControlValues controlValues() const;
  // Sets the controls named in values (in their order); names the window does
  // not have and items a chooser does not offer are passed over.
  void applyControlValues(const ControlValues& values);
  // The controls as they stood at the window's last calculation; nothing
  // before the first.
  const std::optional<ControlValues>& calculatedControls() const { return calculated_; }
  // Presses the window's default button (its calculation); false when it has none.
  bool calculateAgain();
  // Appends the calculation just made to the history: called after the
  // default button's own handler, by every window that records.
  void recordCalculation();
  // False for a window whose default button is no calculation (the launcher).
  virtual bool recordsHistory() const { return true; }
  // The columns of the window's table in the order they stand, by their names
  // without unit ("pressure", "density_liquid"), each with whether it is
  // shown; empty for a window without a choice of columns.
  using ColumnChoice = QList<std::pair<QString, bool>>;
  virtual ColumnChoice columnChoice() const { return {}; }
  // Orders and ticks the columns as choice says; columns the table does not
  // have are passed over, and those choice leaves out follow in their own order.
  virtual void applyColumnChoice(const ColumnChoice& choice) { Q_UNUSED(choice); }

 public slots:
  // Runs when the window becomes the active window and when it is first shown.
  // Returning to the window from one of its own dialogs is not a new activation.
  virtual void Event_Activate() {}

 protected:
  void setDefaultButton(QPushButton* button);

  // Asks for another window: emits signal, one of this window's requests,
  // with args.
  template <class W, class... Parameters, class... Args>
  void request(void (W::*signal)(Parameters...), Args&&... args) {
    connectRequests();
    (static_cast<W*>(this)->*signal)(std::forward<Args>(args)...);
  }

  // An input for the copy of the results: its caption and the number it reads
  // as, with the unit given or the text of a unit label.
  void copiesInput(const QString& name, const QLineEdit* entry, const QString& unit);
  void copiesInput(const QString& name, const QLineEdit* entry, const QLabel* unit);
  // An input that the results were computed from, kept by the window (for a
  // form whose results stay while its entry is edited); nothing while no
  // results are shown.
  void copiesInput(const QString& name, std::function<std::optional<double>()> value, const QString& unit);
  // A result for the copy: the label's number with every digit, or its word.
  void copiesResult(const QString& name, const QLabel* result, const QString& unit);
  void copiesResult(const QString& name, const QLabel* result, const QLabel* unit);

  // Runs after the digits changed and the number labels were re-drawn.
  virtual void digitsChanged() {}
  // The zero of U, H, S, A and mu was changed in the View menu: a window
  // showing any of them shows them again from the new zero.
  virtual void referenceChanged() {}

  // The inputs and the results of the calculation shown, one line each, as
  // the history keeps them. By default the inputs and results the window
  // copies, or its named entries and choosers, and the rows of its table.
  virtual QString historyInputs() const;
  virtual QString historyResults() const;

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void connectRequests();

  QWidget* content_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  bool closing_ = false;
  bool returningFromOwnDialog_ = false;
  bool requestsConnected_ = false;
  bool fitScheduled_ = false;
  bool recording_ = false;
  std::optional<ControlValues> calculated_;
  // The copied lines of the inputs (or of the rest), "name value unit" each.
  QStringList copiedLines(bool inputs) const;
  void fitNumbers();
  // The layout's own geometry of each control moved or grown, and the layout's size.
  QHash<QWidget*, QRect> laidOut_;
  QSize laidOutSize_;

  struct CopyItem {
    QString name;
    QPointer<const QLineEdit> entry;
    QPointer<const QLabel> result;
    QString unit;
    QPointer<const QLabel> unitLabel;
    std::function<std::optional<double>()> value;
    bool input = false;
  };
  QList<CopyItem> copyItems_;
};

// ---- Saving a file -------------------------------------------------------------

// Where to save a file: the platform's save dialog, opened on suggested (a
// path in the current folder), which asks before it replaces a file. Empty
// when the user cancels.
QString askSavePath(QWidget* parent, const QString& title, const QString& suggested, const QString& filter);
// Replaces the dialog (tests answer it without a dialog); an empty function
// brings the dialog back.
void setSavePathChooser(std::function<QString(const QString& suggested)> chooser);

// Which file to read: the platform's open dialog, opened in folder (the
// current folder when empty). Empty when the user cancels.
QString askOpenPath(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
// Replaces the dialog (tests answer it without a dialog); an empty function
// brings the dialog back.
void setOpenPathChooser(std::function<QString()> chooser);

// ---- Single shared instance ------------------------------------------------------

// The open window of kind W, or nullptr when there is none.
template <class W>
QPointer<W>& sharedSlot() {
  static QPointer<W> instance;
  return instance;
}

template <class W>
W* sharedInstance() {
  W* w = sharedSlot<W>().data();
  return (w && !w->isClosing()) ? w : nullptr;
}

// Asks for the window of kind W: brings the open one to the front, or creates a
// fresh one (deleted again when the user closes it) and shows it.
template <class W>
W* showShared() {
  W* w = sharedInstance<W>();
  if (!w) {
    w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    sharedSlot<W>() = w;
  }
  w->show();
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace Form
