// What the windows' menus ask of the program as a whole: saving and opening
// a session, printing a window or writing it to PDF, and whether the session
// is kept between runs. The menu bars emit these; the program (app/) and the
// window registry answer them, so that no window knows who does.
#pragma once

#include <QObject>

class QWidget;

namespace Form {

class FormWindow;

class Requests : public QObject {
  Q_OBJECT

 public:
  static Requests& instance();

  // Whether the open windows and the history are kept when the program ends
  // and opened again at its next start (View menu; on by default).
  bool keepSession() const;
  void setKeepSession(bool keep);

 signals:
  void saveSession(QWidget* over);
  void openSession(QWidget* over);
  void print(Form::FormWindow* window);
  void exportPdf(Form::FormWindow* window);
  // The program is about to close every window and end (File > Quit).
  void quitting();
  void keepSessionChanged(bool keep);

 private:
  Requests() = default;
};

}  // namespace Form
