// A settings file that is not a regular file (a FIFO, which would hang the
// program at start) is not read: the program starts with the default
// settings, says so once, and a change of the settings neither hangs nor
// replaces the file.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "forms/kit/Display.h"

namespace {
int settingsWarnings = 0;
QtMessageHandler previousHandler = nullptr;
void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("settings file"))) ++settingsWarnings;
  previousHandler(type, context, message);
}
}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void aFifoIsNotReadAndTheDefaultsHold() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("settings-fifo-") +
                                         (qEnvironmentVariableIsEmpty("ZIZO_TEST_LOCALE")
                                              ? QStringLiteral("C")
                                              : qEnvironmentVariable("ZIZO_TEST_LOCALE")));
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Varnel-tests");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".conf");
    QFile::remove(file);
    const QByteArray path = QFile::encodeName(file);
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    QCOMPARE(Form::unreadableSettingsFile(), file);

    ::alarm(30);  // a hang ends the test
    previousHandler = qInstallMessageHandler(countWarnings);
    QCOMPARE(Form::Display::instance().digits(), 10);
    Form::Display::instance().setDigits(6);
    QCOMPARE(Form::Display::instance().digits(), 6);
    Form::Display::instance().setDigits(10);
    qInstallMessageHandler(previousHandler);
    ::alarm(0);

    QCOMPARE(settingsWarnings, 1);
    struct stat st {};
    QCOMPARE(::lstat(path.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(QFile::remove(file));
    QCOMPARE(Form::unreadableSettingsFile(), QString());
  }
};

QTEST_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
