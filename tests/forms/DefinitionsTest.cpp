// The definitions window, opened from the thermodynamics form: one window
// however often it is asked for, four pictures at their canvas sizes, read
// once per run and reused when the window opens again.
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/Definitions.h"
#include "forms/ThermodynamicsWindow.h"

using namespace FormsTest;

namespace {

struct Canvas {
  const char* name;
  QRect geometry;
};
const Canvas Canvases[] = {{"Canvas1", QRect(20, 20, 254, 40)},
                           {"Canvas2", QRect(20, 80, 108, 21)},
                           {"Canvas3", QRect(20, 120, 204, 21)},
                           {"Canvas4", QRect(20, 160, 102, 20)}};

QList<Definitions*> openDefinitions() {
  QList<Definitions*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<Definitions*>(w); d && d->isVisible()) open.append(d);
  return open;
}

}  // namespace

class DefinitionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startSuite(); }
  void shownOnceWithItsPictures();
  void picturesReadOncePerRun();

 private:
  ThermodynamicsWindow form;
};

void DefinitionsTest::shownOnceWithItsPictures() {
  form.show();
  click(&form, "PushButton1");
  click(&form, "PushButton1");
  const QList<Definitions*> open = openDefinitions();
  QCOMPARE(open.size(), 1);
  Definitions* d = open.first();
  QCOMPARE(d->windowTitle(), QStringLiteral("Definitions"));
  QCOMPARE(d->minimumSize(), QSize(64, 64));
  QCOMPARE(d->maximumSize(), QSize(32000, 32000));
  QVERIFY(form.isVisible());  // not modal: the form stays usable
  QVERIFY(!QApplication::activeModalWidget());

  for (const Canvas& c : Canvases) {
    QLabel* canvas = control<QLabel>(d, c.name);
    QCOMPARE(canvas->geometry(), c.geometry);
    QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);
    const QPixmap picture = canvas->pixmap();
    QVERIFY2(!picture.isNull(), c.name);
    QCOMPARE(picture.size(), c.geometry.size());
  }

  // Resizing the window keeps every canvas where it was.
  d->resize(600, 400);
  for (const Canvas& c : Canvases) QCOMPARE(control<QLabel>(d, c.name)->geometry(), c.geometry);
}

void DefinitionsTest::picturesReadOncePerRun() {
  form.show();
  click(&form, "PushButton1");
  QList<Definitions*> open = openDefinitions();
  QCOMPARE(open.size(), 1);
  QPointer<Definitions> first = open.first();
  QList<qint64> keys;
  for (const Canvas& c : Canvases) keys.append(control<QLabel>(first, c.name)->pixmap().cacheKey());

  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first.isNull());  // closing discards the window
  QVERIFY(openDefinitions().isEmpty());
  // Qt keeps pixmaps loaded from files in its own cache as well; emptied, it
  // cannot hand back the old pixmap to a window that reads the file again.
  QPixmapCache::clear();

  click(&form, "PushButton1");
  open = openDefinitions();
  QCOMPARE(open.size(), 1);
  // A fresh window showing the very pictures loaded before: a picture read
  // again would carry a new cache key.
  for (int i = 0; i < 4; ++i) {
    const QPixmap again = control<QLabel>(open.first(), Canvases[i].name)->pixmap();
    QVERIFY(!again.isNull());
    QCOMPARE(again.cacheKey(), keys[i]);
  }
  open.first()->close();
}

QTEST_MAIN(DefinitionsTest)
#include "DefinitionsTest.moc"
