/*
 * Runs the window's copy callback on the platform copy key; other keys go to QTableView.
 */
#include "forms/kit/CopyTable.h"

#include <QKeyEvent>

namespace Form {

void CopyTable::keyPressEvent(QKeyEvent* e) {
  if (e == QKeySequence::Copy) {
    copy_();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace Form
