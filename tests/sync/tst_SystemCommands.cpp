#include "SyncFixture.h"

#include "PathResolver.h"
#include "ScratchFolder.h"
#include "StubKit.h"
#include "TagFileStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// System commands by platform: the service mailbox or a detached program, never the real one;
// the heartbeat file and the fast restart.
class tst_SystemCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void routes_data();
    void routes();
    void heartbeat_data();
    void heartbeat();
    void fastRestart();
};

void tst_SystemCommands::init()
{
    quietTimers();
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
}

void tst_SystemCommands::cleanup()
{
    SyncSettings::resetToDefaults();
    classVersion::setNomCompteAssociation(QString());
}

void tst_SystemCommands::routes_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("association");
    QTest::addColumn<QString>("call"); // "send" or "kill"
    QTest::addColumn<QString>("mailboxBefore"); // "-": no mailbox file
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("mailboxAfter"); // "-": still no mailbox file
    QTest::addColumn<QString>("program"); // the stub that must run; empty: none
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dated");

    const QString reboot = QStringLiteral("sudo reboot -f");
    const QString screenOff = QStringLiteral("xrandr --output HDMI-1 --off");
    QTest::newRow("raspberry4, service: mailbox") << "raspberry4"
                                                  << "raspbian" << true << ""
                                                  << "send"
                                                  << "0" << reboot << reboot << "" << QStringList() << true;
    QTest::newRow("raspberry4, service: joined to a pending request")
        << "raspberry4"
        << "raspbian" << true << ""
        << "send"
        << "REBOOT" << reboot << "REBOOT;sudo reboot -f"
        << "" << QStringList() << true;
    QTest::newRow("raspberry4, service: missing mailbox reads as nothing pending")
        << "raspberry4"
        << "raspbian" << true << ""
        << "send"
        << "-" << reboot << reboot << "" << QStringList() << true;
    QTest::newRow("raspberry5, service: reboots itself") << "raspberry5"
                                                         << "debian" << true << ""
                                                         << "send"
                                                         << "0" << reboot << "0"
                                                         << "sudo" << QStringList { "reboot", "-f" } << true;
    QTest::newRow("no sudo never uses the mailbox")
        << "raspberry4"
        << "raspbian" << true << ""
        << "send"
        << "0" << screenOff << "0"
        << "xrandr" << QStringList { "--output", "HDMI-1", "--off" } << false;
    QTest::newRow("raspbian, no service: through bash") << "raspberry4"
                                                        << "raspbian" << false << ""
                                                        << "send"
                                                        << "-" << reboot << "-"
                                                        << "sudo" << QStringList { "reboot", "-f" } << false;
    QTest::newRow("debian on raspberry5 runs display commands")
        << "raspberry5"
        << "debian" << false << ""
        << "send"
        << "-" << screenOff << "-"
        << "xrandr" << QStringList { "--output", "HDMI-1", "--off" } << false;
    QTest::newRow("debian elsewhere runs nothing") << "debian"
                                                   << "debian" << false << ""
                                                   << "send"
                                                   << "-" << screenOff << "-"
                                                   << "" << QStringList() << false;
    QTest::newRow("windows reboot") << "windows"
                                    << "windows" << false << ""
                                    << "send"
                                    << "-" << reboot << "-"
                                    << "shutdown" << QStringList { "/r" } << false;
    QTest::newRow("windows, association account: through cmd")
        << "windows"
        << "windows" << false << "34130_TALVERIDE"
        << "send"
        << "-" << reboot << "-"
        << "cmd" << QStringList { "/C", reboot } << false;
    QTest::newRow("android reboot: nothing") << "android"
                                             << "android" << false << ""
                                             << "send"
                                             << "-" << reboot << "-"
                                             << "" << QStringList() << false;
    QTest::newRow("kill on windows") << "windows"
                                     << "windows" << false << ""
                                     << "kill"
                                     << "-"
                                     << "vlc"
                                     << "-"
                                     << "taskkill" << QStringList { "/f", "/im", "vlc.exe" } << false;
    QTest::newRow("kill on raspbian") << "raspberry4"
                                      << "raspbian" << false << ""
                                      << "kill"
                                      << "-"
                                      << "vlc"
                                      << "-"
                                      << "killall" << QStringList { "vlc" } << false;
}

void tst_SystemCommands::routes()
{
    QFETCH(QString, system);
    QFETCH(QString, productType);
    QFETCH(bool, service);
    QFETCH(QString, association);
    QFETCH(QString, call);
    QFETCH(QString, mailboxBefore);
    QFETCH(QString, command);
    QFETCH(QString, mailboxAfter);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, dated);

    const ScratchFolder scratch;

    StubKit stubs;
    const QStringList watched { "sudo", "shutdown", "cmd", "taskkill", "killall", "xrandr", "sentinel" };
    for (const QString &name : watched)
        stubs.add(name);
    TempDataRoot root(productType);
    classVersion::setSystem(system);
    classVersion::setNomCompteAssociation(association);
    SyncSettings::setKoServicePath(
        scratch.path() + (service ? QStringLiteral("/KO-SERVICE") : QStringLiteral("/none")));
    if (service)
        QVERIFY(QDir().mkpath(SyncSettings::koServicePath()));
    const QString mailbox = QStringLiteral("DATA/KOSERVICE.txt");
    const QString dateFile = resolvePath(QStringLiteral("DateTime.txt"));
    {
        LUSYNC engine;
        if (mailboxBefore != QLatin1String("-"))
            QVERIFY(setParam(QStringLiteral("#200#"), mailboxBefore, mailbox));
        QFile::remove(dateFile);
        const bool result
            = call == QLatin1String("kill") ? engine.KillProgram(command) : engine.SendSystemCommand(command);
        QVERIFY(result);
    }

    if (mailboxAfter == QLatin1String("-"))
        QVERIFY(!QFileInfo::exists(resolvePath(mailbox)));
    else
        QCOMPARE(getParam(QStringLiteral("#200#"), mailbox), mailboxAfter);
    QCOMPARE(QFileInfo::exists(dateFile), dated);
    if (dated) {
        QFile file(dateFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(
            QDateTime::fromString(QString::fromLatin1(file.readAll()), QStringLiteral("yyyy/MM/dd hh:mm:ss"))
                .isValid());
    }

    if (!program.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(program).size(), 1, 10000);
        QCOMPARE(stubs.calls(program).first(), arguments);
    } else {
        // Whatever the engine started was started before this one.
        QVERIFY(ProcessRunner::startDetached(QStringLiteral("sentinel"), {}));
        QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(QStringLiteral("sentinel")).size(), 1, 10000);
    }
    for (const QString &name : watched) {
        if (name != program && name != QLatin1String("sentinel"))
            QVERIFY2(stubs.calls(name).isEmpty(), qPrintable(name));
    }
}

void tst_SystemCommands::heartbeat_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("raspberry5") << "raspberry5"
                                << "2";
    QTest::newRow("android writes nothing") << "android"
                                            << "";
}

void tst_SystemCommands::heartbeat()
{
    QFETCH(QString, system);
    QFETCH(QString, expected);
    TempDataRoot root;
    classVersion::setSystem(system);
    LUSYNC engine;
    QMetaObject::invokeMethod(&engine, "setWatchDog");
    QMetaObject::invokeMethod(&engine, "setWatchDog");
    QCOMPARE(getParam(QStringLiteral("WATCHDOG"), QStringLiteral("TEMP/WATCHDOG_KOBOX.lupub")), expected);
    QCOMPARE(root.exists(QStringLiteral("TEMP/WATCHDOG_KOBOX.lupub")), !expected.isEmpty());
}

void tst_SystemCommands::fastRestart()
{
    StubKit stubs;
    stubs.add(QStringLiteral("Ko-Box.sh"));
    SyncSettings::setStartScriptPath(stubs.binDir() + QStringLiteral("/Ko-Box.sh"));
    SyncSettings::setPeriod(SyncSettings::FastRestartTick, 20);
    TempDataRoot root;
    LUSYNC engine;
    int quits = 0;
    engine.setQuitAction([&quits] { ++quits; });
    engine.slotFastRestartKoBox();
    QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(QStringLiteral("Ko-Box.sh")).size(), 1, 10000);
    QCOMPARE(stubs.calls(QStringLiteral("Ko-Box.sh")).first(), QStringList { QStringLiteral("2") });
    QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 10000);
    QCOMPARE(stubs.calls(QStringLiteral("Ko-Box.sh")).size(), 1);
    // The countdown stopped with the quit: a new trigger starts the script again.
    engine.slotFastRestartKoBox();
    QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(QStringLiteral("Ko-Box.sh")).size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(quits, 2, 10000);
}

QTEST_MAIN(tst_SystemCommands)
#include "tst_SystemCommands.moc"
