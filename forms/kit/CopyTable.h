// A table view whose platform copy key copies what the window chooses.
#pragma once

#include <QTableView>

#include <functional>
#include <utility>

namespace Form {

// A table whose platform copy key runs copy (the window's copy of the selection).
class CopyTable : public QTableView {
 public:
  CopyTable(QWidget* parent, std::function<void()> copy) : QTableView(parent), copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::function<void()> copy_;
};

}  // namespace Form
