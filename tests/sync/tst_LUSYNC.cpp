#include "SyncFixture.h"

#include "PathResolver.h"
#include "ScratchFolder.h"
#include "StubKit.h"
#include "TagFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace SyncFixture;

// The engine object itself: its folders and the older identity places, its log purge, its
// small slots and its property rules.
class tst_LUSYNC : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshRootGetsItsFolders();
    void identityMigration_data();
    void identityMigration();
    void copyDirRules();
    void smallSlots_data();
    void smallSlots();
    void forceRebootNeedsAnHour();
    void propertyWritesEmitOnChangeOnly();
    void vantoMouseSetsOneArrowCursor();
};

void tst_LUSYNC::init()
{
    quietTimers();
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
    setPlatform(QStringLiteral("raspberry5"), QStringLiteral("debian"));
}

void tst_LUSYNC::cleanup()
{
    Clock::reset();
    SyncSettings::resetToDefaults();
}

void tst_LUSYNC::freshRootGetsItsFolders()
{
    TempDataRoot root;
    for (int i = 0; i < 25; ++i)
        QVERIFY(root.write(QStringLiteral("DATA/LOG/old%1.txt").arg(i), "x"));
    LUSYNC engine;
    const QStringList folders { "DATA/", "TEMP/", "DATA/LOG/", "LUPLAYER/", "LUPLAYER/DATA/",
        "LUPLAYER/VIDEO/", "LUPLAYER/TEXT/", "LUPLAYER/IMAGE/", "LUSYNC/", "LUSYNC/UPDATE/",
        "LUSYNC/DOWNLOAD/", "LUSYNC/DOWNLOAD/DATA/", "LUSYNC/DOWNLOAD/VIDEO/", "LUSYNC/DOWNLOAD/TEXT/",
        "LUSYNC/DOWNLOAD/IMAGE/", "LUSYNC/DATA/" };
    for (const QString &folder : folders)
        QVERIFY2(QFileInfo(root.path(folder)).isDir(), qPrintable(folder));
    QVERIFY(!root.exists(QStringLiteral("LUSYNC/BACKUP/")));
    QVERIFY(!root.exists(QStringLiteral("DATA/BOX.lupub")));
    QCOMPARE(QDir(root.path(QStringLiteral("DATA/LOG/"))).entryList(QDir::Files).size(), 20);
    QVERIFY(engine.configUploadTimer()->isActive());
    QVERIFY(!engine.generalTimer()->isActive());
}

void tst_LUSYNC::identityMigration_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("association");
    QTest::addColumn<QStringList>(
        "sources"); // files under the older places' test folder, each holding its own name
    QTest::addColumn<QString>("existing"); // DATA/BOX.lupub before the start; empty: none
    QTest::addColumn<QString>("expected"); // content of DATA/BOX.lupub after it; empty: none

    QTest::newRow("legacy folder carried") << "debian"
                                           << "" << QStringList { "<root>BOX/DATA/BOX.lupub" } << ""
                                           << "<root>BOX/DATA/BOX.lupub";
    // Its brand and model already match the presets, so the screenshot object rewrites nothing.
    const QString current = QStringLiteral("MARQUE=\"NORVA\"\r\nMODELE=\"KoBox\"\r\nEMPREINTE=\"\"\r\n");
    QTest::newRow("existing identity kept")
        << "debian"
        << "" << QStringList { "<root>BOX/DATA/BOX.lupub" } << current << current;
    QTest::newRow("windows: first user folder that holds it")
        << "windows"
        << ""
        << QStringList { "Users/anne/Documents/NORVA/KoBox/DATA/BOX.lupub",
               "Users/zoe/Documents/NORVA/KoBox/DATA/BOX.lupub" }
        << ""
        << "Users/anne/Documents/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("windows: an empty user folder is passed")
        << "windows"
        << "" << QStringList { "Users/bob/Documents/x.txt", "Users/zoe/Documents/NORVA/KoBox/DATA/BOX.lupub" }
        << ""
        << "Users/zoe/Documents/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("windows, association account: ProgramData")
        << "windows"
        << "34130_TALVERIDE"
        << QStringList { "ProgramData/NORVA/KoBox/DATA/BOX.lupub",
               "Users/anne/Documents/NORVA/KoBox/DATA/BOX.lupub" }
        << ""
        << "ProgramData/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("android: in the order tried")
        << "android"
        << ""
        << QStringList { "sdcard/Download/NORVA/KoBox/DATA/BOX.lupub",
               "sdcard/Documents/NORVA/KoBox/DATA/BOX.lupub" }
        << ""
        << "sdcard/Documents/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("linux looks nowhere else")
        << "debian"
        << "" << QStringList { "Users/anne/Documents/NORVA/KoBox/DATA/BOX.lupub" } << ""
        << "";
}

void tst_LUSYNC::identityMigration()
{
    QFETCH(QString, productType);
    QFETCH(QString, association);
    QFETCH(QStringList, sources);
    QFETCH(QString, existing);
    QFETCH(QString, expected);

    const ScratchFolder scratch;

    TempDataRoot root(productType);
    classVersion::setNomCompteAssociation(association);
    const QString places = scratch.path() + QStringLiteral("/places/");
    SyncSettings::setWindowsProgramDataPrefix(places + QStringLiteral("ProgramData/"));
    SyncSettings::setWindowsUsersFolder(places + QStringLiteral("Users/"));
    SyncSettings::setAndroidStoragePrefix(places + QStringLiteral("sdcard/"));
    const QString rootOfRow = resolvePath(QString());
    const auto place = [&](const QString &name) {
        return name.startsWith(QLatin1String("<root>")) ? rootOfRow + name.mid(6) : places + name;
    };
    for (const QString &source : std::as_const(sources)) {
        QDir().mkpath(QFileInfo(place(source)).absolutePath());
        QFile file(place(source));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source.toUtf8());
    }
    const QString destination = resolvePath(QStringLiteral("DATA/BOX.lupub"));
    if (!existing.isEmpty()) {
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile file(destination);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing.toUtf8());
    }

    {
        LUSYNC engine;
    }
    QFile result(destination);
    if (expected.isEmpty()) {
        QVERIFY(!result.exists());
    } else {
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()), expected);
    }
    QVERIFY(!QFile::exists(destination + QStringLiteral(".part")));

    classVersion::setNomCompteAssociation(QString());
}

void tst_LUSYNC::copyDirRules()
{
    TempDataRoot root;
    LUSYNC engine;
    QVERIFY(root.write(QStringLiteral("src/a.txt"), "new a"));
    QVERIFY(root.write(QStringLiteral("src/sub/b.txt"), "new b"));
    QVERIFY(root.write(QStringLiteral("src/sub/deep/c.txt"), "new c"));
    QVERIFY(root.write(QStringLiteral("dst/a.txt"), "old a"));
    const QString source = root.path(QStringLiteral("src/"));
    const QString destination = root.path(QStringLiteral("fresh/dst/"));

    QVERIFY(engine.copyDir(source, source, true, true));
    QVERIFY(root.exists(QStringLiteral("src/a.txt")));

    // A missing absolute destination is made where it is named.
    QVERIFY(engine.copyDir(source, destination, false, false));
    QCOMPARE(root.read(QStringLiteral("fresh/dst/sub/deep/c.txt")), QByteArray("new c"));

    QVERIFY(engine.copyDir(source, root.path(QStringLiteral("dst/")), false, false));
    QCOMPARE(root.read(QStringLiteral("dst/a.txt")), QByteArray("old a"));
    QCOMPARE(root.read(QStringLiteral("dst/sub/b.txt")), QByteArray("new b"));
    QVERIFY(engine.copyDir(source, root.path(QStringLiteral("dst/")), true, true));
    QCOMPARE(root.read(QStringLiteral("dst/a.txt")), QByteArray("new a"));
    QVERIFY(!root.exists(QStringLiteral("src/a.txt")));
    QVERIFY(!root.exists(QStringLiteral("src/sub/deep/c.txt")));
}

void tst_LUSYNC::smallSlots_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("expectedW");
    QTest::addColumn<int>("expectedH");
    QTest::addColumn<bool>("generalRuns");
    QTest::newRow("resize 9000x500") << "resize" << 9000 << 500 << 1920 << 500 << false;
    QTest::newRow("resize 8000 stays") << "resize" << 8000 << 9000 << 8000 << 1080 << false;
    QTest::newRow("fast pass 1") << "fast" << 1 << 0 << 0 << 0 << false;
    QTest::newRow("fast pass 2") << "fast" << 2 << 0 << 0 << 0 << true;
    QTest::newRow("player stop") << "stop" << 0 << 0 << 0 << 0 << false;
    QTest::newRow("unknown status key") << "status" << 0 << 0 << 0 << 0 << false;
}

void tst_LUSYNC::smallSlots()
{
    QFETCH(QString, call);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, expectedW);
    QFETCH(int, expectedH);
    QFETCH(bool, generalRuns);
    TempDataRoot root;
    SyncSettings::setPeriod(SyncSettings::FastTick, 10);
    SyncSettings::setPeriod(SyncSettings::SlowTick, 5000);
    LUSYNC engine;
    QSignalSpy resized(&engine, &LUSYNC::signalResize);
    QSignalSpy widthChanged(&engine, &LUSYNC::largeurPageChanged);
    QSignalSpy resolutionChanged(&engine, &LUSYNC::resolutionChanged);
    if (call == QLatin1String("resize")) {
        engine.slotResize(w, h, 90);
        engine.slotResize(w, h, 90);
        QCOMPARE(engine.largeurPage(), expectedW);
        QCOMPARE(engine.hauteurPage(), expectedH);
        QCOMPARE(resized.size(), 2);
        QCOMPARE(resized.first(), (QVariantList { expectedW, expectedH, 90 }));
        QCOMPARE(widthChanged.size(), 1);
        QCOMPARE(resolutionChanged.size(), 2);
    } else if (call == QLatin1String("fast")) {
        engine.slotFastPass(w);
        QCOMPARE(engine.fastStart(), generalRuns);
        if (generalRuns)
            QCOMPARE(engine.generalTimer()->interval(), 10);
    } else if (call == QLatin1String("stop")) {
        engine.slotPlayerStop();
        QCOMPARE(engine.generalTimer()->interval(), 5000);
        engine.slotFastPass(2);
        engine.slotPlayerStop();
        QVERIFY(engine.generalTimer()->isActive());
        QCOMPARE(engine.generalTimer()->interval(), 5000);
        engine.generalTimer()->stop();
    } else {
        QTest::ignoreMessage(QtDebugMsg, "slotSetHTTPStatus:m_FLAG_Autre");
        QTest::ignoreMessage(QtDebugMsg, "Status: 7");
        status(&engine, QStringLiteral("m_FLAG_Autre"), 7);
    }
    QCOMPARE(engine.generalTimer()->isActive(), generalRuns);
}

void tst_LUSYNC::forceRebootNeedsAnHour()
{
    TempDataRoot root;
    StubKit stubs;
    const QDateTime start(QDate(2026, 5, 4), QTime(10, 0));
    Clock::setNow(start);
    LUSYNC engine;
    Clock::setNow(start.addSecs(3599));
    QTest::ignoreMessage(QtDebugMsg, "⏳ Reboot refusé — uptime: 59 min (minimum 60 min requis)");
    engine.slotForceReboot();
    Clock::setNow(start.addSecs(3600));
    QTest::ignoreMessage(QtDebugMsg, "✅ Reboot autorisé — uptime: 60 min");
    engine.slotForceReboot();
    QTRY_COMPARE_WITH_TIMEOUT(stubs.calls(QStringLiteral("sudo")).size(), 1, 10000);
    QCOMPARE(stubs.calls(QStringLiteral("sudo")).first(), (QStringList { "reboot", "-f" }));
}

void tst_LUSYNC::propertyWritesEmitOnChangeOnly()
{
    TempDataRoot root;
    LUSYNC engine;
    QSignalSpy focus(&engine, &LUSYNC::windowFocusChanged);
    QSignalSpy message(&engine, &LUSYNC::message1Changed);
    engine.setWindowFocus(false);
    engine.setWindowFocus(false);
    QCOMPARE(focus.size(), 2);
    engine.setMessage1(QString());
    QCOMPARE(message.size(), 0);
    engine.ShowMessageAndIcon(QString(), QStringLiteral("a"), QStringLiteral("b"), true);
    engine.ShowMessageAndIcon(QString(), QStringLiteral("a"), QStringLiteral("b"), true);
    QCOMPARE(message.size(), 1);
    QVERIFY(engine.messageVisible());
    engine.ShowMessagePleinEcran(QString(), QStringLiteral("c"), QStringLiteral("d"));
    QCOMPARE(engine.message2(), QStringLiteral("d"));
    QVERIFY(!engine.messageVisible());
}

void tst_LUSYNC::vantoMouseSetsOneArrowCursor()
{
    TempDataRoot root;
    classVersion::setMarque(QStringLiteral("VANTO"));
    LUSYNC engine;
    for (int i = 0; i < 3; ++i)
        engine.slotMousePosition(i, i);
    QVERIFY(QGuiApplication::overrideCursor());
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    classVersion::setMarque(QStringLiteral("NORVA"));
}

QTEST_MAIN(tst_LUSYNC)
#include "tst_LUSYNC.moc"
