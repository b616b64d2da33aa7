#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "ShellCodes.h"
#include "StubKit.h"
#include "SwapPlan.h"
#include "TagFileStore.h"
#include "TransferStatus.h"
#include "UpdateScenario.h"
#include "WidgetSettings.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SyncFixture;

// The system update tick by tick against the fake server: the descriptor of each platform, an
// archive unpacked with real tar and run by its script, the installers, and every way it ends
// without installing.
class tst_SystemUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void descriptorFolderPerPlatform_data();
    void descriptorFolderPerPlatform();
    void archiveIsUnpackedThenItsScriptRuns();
    void endsWithoutInstalling_data();
    void endsWithoutInstalling();
    void installers_data();
    void installers();

private:
    void startEngine(const QString &system);
    bool driveTo(const QList<int> &ends, int timeoutMs = 60000);
    QByteArray makeTar(const QMap<QString, QByteArray> &files);
    QString boxVersion() const;

    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_fake;
    std::unique_ptr<LUSYNC> m_engine;
    std::unique_ptr<QSignalSpy> m_status;
    QList<int> m_path;
    int m_draws = 0;
};

namespace {
const QString kSerial = QStringLiteral("00042");

QByteArray filler()
{
    QByteArray bytes(24 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 13 + i / 8192) & 0xff);
    return bytes;
}

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
} // namespace

void tst_SystemUpdate::init()
{
    quietTimers();
    for (auto wait : { SyncSettings::UpdateShortPause, SyncSettings::UpdateInstallPause,
             SyncSettings::UpdateUnpackPause, SyncSettings::UpdateScriptPause })
        SyncSettings::setUpdateWait(wait, 1);
    SyncSettings::setUpdateWait(SyncSettings::UpdateChmodLimit, 60000);
    m_work = std::make_unique<QTemporaryDir>();
    SyncSettings::setKoServicePath(m_work->path() + QStringLiteral("/KO-SERVICE"));
    SyncSettings::setNetworkInterfaceSource([] {
        NetworkInterfaceInfo eth;
        eth.name = QStringLiteral("eth0");
        eth.hardwareAddress = QStringLiteral("B8:27:EB:00:00:01");
        eth.running = true;
        eth.entries.append({ QStringLiteral("10.0.0.5"), QStringLiteral("255.255.255.0"), true });
        return QList<NetworkInterfaceInfo> { eth };
    });
    m_draws = 0;
    SyncSettings::setRandomSource([this] {
        ++m_draws;
        return 7;
    });
    m_stubs = std::make_unique<StubKit>();
    for (const char *tool : { "df", "lsusb", "free", "lsof" })
        m_stubs->add(QLatin1String(tool));
    WidgetSettings::setLsofPath(m_stubs->binDir() + QStringLiteral("/lsof"));
    m_root = std::make_unique<TempDataRoot>();
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    m_fake = std::make_unique<FakeMakerServer>();
    QVERIFY(m_fake->listen());
    m_fake->installMakerRoutes();
    classVersion::setNomDeDomaine(m_fake->baseUrl());
    QVERIFY(m_root->write(QStringLiteral("DATA/BOX.lupub"),
        tagFile({ { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", kSerial.toLatin1() }, { "VERSION", "V8.30" },
            { "MARQUE", "NORVA" }, { "MODELE", "KoBox" } })));
    m_path.clear();
}

void tst_SystemUpdate::cleanup()
{
    m_status.reset();
    m_engine.reset();
    m_fake.reset();
    m_root.reset();
    m_stubs.reset();
    m_work.reset();
    ProcessRunner::clearProgramPaths();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// An engine that has read its identity (and told its worker), about to search for an update.
void tst_SystemUpdate::startEngine(const QString &system)
{
    classVersion::setSystem(system);
    m_engine = std::make_unique<LUSYNC>();
    m_engine->setQuitAction([] {});
    m_engine->setGuideStep(80);
    tick(m_engine.get());
    m_engine->setGuideStep(310);
    m_draws = 0;
    m_status = std::make_unique<QSignalSpy>(m_engine.get(), &LUSYNC::signalStatus);
}

// Ticks until the machine reaches one of the states, recording each state it moves to. A
// transfer under way is waited for, so no wait gives up because the ticks ran ahead of it.
bool tst_SystemUpdate::driveTo(const QList<int> &ends, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (m_engine->downloadState() == TransferStatus::Started && clock.elapsed() < timeoutMs)
            QTest::qWait(5);
        tick(m_engine.get());
        const int step = m_engine->guideStep();
        if (m_path.isEmpty() || m_path.last() != step)
            m_path << step;
        if (ends.contains(step))
            return true;
        QTest::qWait(1);
    }
    return false;
}

QByteArray tst_SystemUpdate::makeTar(const QMap<QString, QByteArray> &files)
{
    QTemporaryDir folder;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(folder.path() + QLatin1Char('/') + it.key());
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(it.value());
    }
    const QString archive = folder.path() + QStringLiteral("/../") + QFileInfo(folder.path()).fileName()
        + QStringLiteral(".tar");
    QStringList arguments { QStringLiteral("-cf"), archive, QStringLiteral("-C"), folder.path() };
    arguments << files.keys();
    if (QProcess::execute(QStringLiteral("tar"), arguments) != 0)
        return {};
    QFile tar(archive);
    if (!tar.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = tar.readAll();
    tar.remove();
    return bytes;
}

QString tst_SystemUpdate::boxVersion() const
{
    return getParamCrypt(QStringLiteral("VERSION"), QStringLiteral("DATA/BOX.lupub"));
}

void tst_SystemUpdate::descriptorFolderPerPlatform_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("folder"); // empty: no update, no request

    QTest::newRow("raspberry4") << "raspberry4"
                                << "lubox/UPDATE_SYST_RPI4/";
    QTest::newRow("raspberry3") << "raspberry3"
                                << "lubox/UPDATE_SYST_RPI3/";
    QTest::newRow("raspbian") << "raspbian"
                              << "lubox/UPDATE_SYST/";
    QTest::newRow("raspberry5") << "raspberry5"
                                << "lubox/UPDATE_SYST_UBUNTU/";
    QTest::newRow("ubuntu") << "ubuntu"
                            << "lubox/UPDATE_SYST_UBUNTU/";
    QTest::newRow("ubuntu-20.04") << "ubuntu-20.04"
                                  << "lubox/UPDATE_SYST_UBUNTU/";
    QTest::newRow("windows") << "windows"
                             << "lubox/UPDATE_SYST_WINDOWS/";
    QTest::newRow("android") << "android"
                             << "lubox/UPDATE_SYST_ANDROID/";
    QTest::newRow("a name outside the table") << "veduzirer-stft-hawk"
                                              << "";
}

void tst_SystemUpdate::descriptorFolderPerPlatform()
{
    QFETCH(QString, system);
    QFETCH(QString, folder);
    startEngine(system);
    // Nothing is published: the descriptor's download fails.
    QVERIFY(driveTo({ 90, 101 }));
    if (folder.isEmpty()) {
        QCOMPARE(m_path, (QList<int> { 311, 101 }));
        QCOMPARE(m_fake->requestCount(), 0);
        return;
    }
    QCOMPARE(m_path, (QList<int> { 311, 312, 313, 90 }));
    const QByteArray path = "/" + folder.toLatin1() + "update.lu";
    QCOMPARE(m_fake->requestsTo(path).size(), 1);
    QCOMPARE(m_draws, 1); // the next search time after the failed download
}

void tst_SystemUpdate::archiveIsUnpackedThenItsScriptRuns()
{
    const QString record = m_work->path() + QStringLiteral("/record");
    // The script states what it found: the filler's sum, its own mode and its folder's.
    const QByteArray script
        = "#!/bin/bash\nhere=\"$(cd \"$(dirname \"$0\")\" && pwd)\"\n"
          "{ md5sum \"$here/filler.bin\" | cut -d' ' -f1; stat -c %a \"$here/luUpdate.sh\";"
          " stat -c %a \"$here\"; } > '"
        + record.toLocal8Bit() + ".part' && mv '" + record.toLocal8Bit() + ".part' '" + record.toLocal8Bit()
        + "'\n";
    const QByteArray fill = filler();
    UpdateScenario::Entry entry;
    entry.version = QStringLiteral("V8.31");
    entry.package
        = makeTar({ { QStringLiteral("luUpdate.sh"), script }, { QStringLiteral("filler.bin"), fill } });
    QVERIFY(!entry.package.isEmpty());
    entry.info = "notes de version";
    entry.infoText = "texte";
    UpdateScenario scenario(*m_fake, QStringLiteral("lubox/UPDATE_SYST_UBUNTU/"));
    scenario.addEntry(entry);
    scenario.setEnciphered(true);
    scenario.publish();
    startEngine(QStringLiteral("raspberry5"));

    QVERIFY(driveTo({ 90, 101 }));
    QCOMPARE(m_path,
        (QList<int> { 311, 312, 313, 314, 320, 321, 330, 331, 332, 333, 334, 335, 336, 337, 338, 340, 341,
            342, 343, 344, 345, 55, 300, 101 }));
    QCOMPARE(boxVersion(), QStringLiteral("V8.31"));
    QCOMPARE(m_status->size(), 1);
    QCOMPARE(m_status->first().first().toInt(), int(ShellStatus::CycleFinished));
    QCOMPARE(m_engine->pendingUpload(), 1);
    QCOMPARE(m_draws, 2); // after the version check and at the end

    // The script ran on the whole filler, with the modes set before it started.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    QFile result(record);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(result.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { md5Hex(fill), QStringLiteral("755"), QStringLiteral("755") }));
    const QFileInfo lusync(m_root->path(QStringLiteral("LUSYNC")));
    QCOMPARE(lusync.permissions() & 0x0777, QFile::Permissions(0x0755));

    // The script's files and the information files stay; the package and the descriptor go.
    for (const char *name : { "luUpdate.sh", "filler.bin", "e1-info.txt", "e1-notes.txt" })
        QVERIFY2(m_root->exists(QStringLiteral("LUSYNC/UPDATE/") + QLatin1String(name)), name);
    QCOMPARE(m_root->read(QStringLiteral("LUSYNC/UPDATE/e1-info.txt")), QByteArray("notes de version"));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/UPDATE/update.tar")));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/update.lu")));
}

namespace {
enum class Fault {
    WrongSum,
    NoScript,
    NotATar,
    TarOverruns,
    PackageMissing,
    NoDescriptor,
    OtherSerial,
    SameVersion,
    NullSum,
    UnknownKind,
    HugeDescriptor
};
}
Q_DECLARE_METATYPE(Fault)

void tst_SystemUpdate::endsWithoutInstalling_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("end"); // the result state, or the idle passage of a give-up
    QTest::addColumn<int>("draws");

    QTest::newRow("a wrong sum") << Fault::WrongSum << 60 << 1;
    QTest::newRow("an archive without script") << Fault::NoScript << 65 << 2;
    QTest::newRow("bytes that are no tar") << Fault::NotATar << 65 << 2;
    QTest::newRow("a tar that runs past its bound") << Fault::TarOverruns << 65 << 2;
    QTest::newRow("a package the server lacks") << Fault::PackageMissing << 90 << 1;
    QTest::newRow("no descriptor") << Fault::NoDescriptor << 90 << 1;
    QTest::newRow("no entry for this serial") << Fault::OtherSerial << 100 << 1;
    QTest::newRow("the version already installed") << Fault::SameVersion << 100 << 1;
    QTest::newRow("MCS NULL: nothing is fetched") << Fault::NullSum << 60 << 1;
    QTest::newRow("a package of no known kind") << Fault::UnknownKind << 60 << 1;
    QTest::newRow("a descriptor far too large to be one") << Fault::HugeDescriptor << 100 << 1;
}

void tst_SystemUpdate::endsWithoutInstalling()
{
    QFETCH(Fault, fault);
    QFETCH(int, end);
    QFETCH(int, draws);

    UpdateScenario::Entry entry;
    entry.package = makeTar({ { QStringLiteral("luUpdate.sh"), "#!/bin/bash\ntouch ran\n" } });
    if (fault == Fault::WrongSum)
        entry.sum = UpdateScenario::md5Of("other bytes");
    else if (fault == Fault::NoScript)
        entry.package = makeTar({ { QStringLiteral("readme.txt"), "no script here" } });
    else if (fault == Fault::NotATar)
        entry.package = QByteArray(4096, 'x');
    else if (fault == Fault::PackageMissing)
        entry.packageServed = false;
    else if (fault == Fault::OtherSerial)
        entry.serials = QStringLiteral("1-10;50");
    else if (fault == Fault::SameVersion)
        entry.version = QStringLiteral("V8.300");
    else if (fault == Fault::NullSum)
        entry.sum = QStringLiteral("NULL");
    else if (fault == Fault::UnknownKind)
        entry.packageName = QStringLiteral("update.zip");
    if (fault == Fault::TarOverruns) {
        // The archive is whole, but this tar never ends.
        m_stubs->addScript(QStringLiteral("tar"), "exec sleep 60");
        SyncSettings::setUpdateWait(SyncSettings::UpdateTarLimit, 300);
    }
    UpdateScenario scenario(*m_fake, QStringLiteral("lubox/UPDATE_SYST_UBUNTU/"));
    scenario.addEntry(entry);
    if (fault != Fault::NoDescriptor)
        scenario.publish();
    if (fault == Fault::HugeDescriptor) {
        // A whole entry for this box, behind a filler no descriptor needs.
        const QByteArray sum = UpdateScenario::md5Of(entry.package).toLatin1();
        m_fake->setFile(scenario.path(QStringLiteral("update.lu")),
            tagFile({ { "FILLER", QByteArray(300 * 1024, 'A') }, { "MINDEX", "1" }, { "MSERIAL1", "ALL" },
                { "MVERSION1", "V9.00" }, { "MBRAND1", "" }, { "MCS1", sum }, { "MLINKINFO1", "" },
                { "MLINKINFOTXT1", "" }, { "MLINK1", scenario.url(entry.packageName).toLatin1() } }));
    }
    startEngine(QStringLiteral("ubuntu"));

    QVERIFY(driveTo({ 90, 101 }));
    QVERIFY2(m_path.contains(end), qPrintable(QString::number(m_path.last())));
    QCOMPARE(boxVersion(), QStringLiteral("V8.30"));
    QCOMPARE(m_draws, draws);
    QVERIFY(m_status->isEmpty());
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/UPDATE/ran")));
    if (end == 60) {
        QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/DOWNLOAD/update.lu")));
        QCOMPARE(m_engine->pollerStep(), 0);
    }
    if (fault == Fault::NullSum)
        QCOMPARE(m_fake->requestsTo(scenario.path(entry.packageName)).size(), 0);
}

void tst_SystemUpdate::installers_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("partSum");
    QTest::addColumn<int>("exitCode"); // -1: the installer cannot start
    QTest::addColumn<bool>("archiveToo");
    QTest::addColumn<bool>("openSwap");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("version");

    QTest::newRow("windows starts its .exe") << "windows"
                                             << "setup.exe" << false << 0 << false << false << 1 << "V9.00";
    QTest::newRow("an installer sum may be part of MCS")
        << "windows"
        << "setup.exe" << true << 0 << false << false << 1 << "V9.00";
    QTest::newRow("an installer that fails once started still counts")
        << "windows"
        << "setup.exe" << false << 3 << false << false << 1 << "V9.00";
    QTest::newRow("an installer that cannot start installs nothing")
        << "windows"
        << "setup.exe" << false << -1 << false << false << 0 << "V8.30";
    QTest::newRow("android verifies its .apk, starts nothing")
        << "android"
        << "app.apk" << false << 0 << false << false << 0 << "V9.00";
    QTest::newRow("with an archive too, the installer only")
        << "windows"
        << "setup.exe" << false << 0 << true << false << 1 << "V9.00";
    QTest::newRow("an open swap is finished before the search")
        << "windows"
        << "setup.exe" << false << 0 << false << true << 1 << "V9.00";
}

void tst_SystemUpdate::installers()
{
    QFETCH(QString, system);
    QFETCH(QString, package);
    QFETCH(bool, partSum);
    QFETCH(int, exitCode);
    QFETCH(bool, archiveToo);
    QFETCH(bool, openSwap);
    QFETCH(int, starts);
    QFETCH(QString, version);

    UpdateScenario::Entry entry;
    entry.packageName = package;
    entry.package = "an installer's bytes";
    if (partSum)
        entry.sum = UpdateScenario::md5Of(entry.package).mid(0, 8);
    UpdateScenario scenario(*m_fake,
        system == QLatin1String("android") ? QStringLiteral("lubox/UPDATE_SYST_ANDROID/")
                                           : QStringLiteral("lubox/UPDATE_SYST_WINDOWS/"));
    if (archiveToo) {
        // The first information file is an archive with a script: it is never unpacked.
        entry.info = makeTar({ { QStringLiteral("luUpdate.sh"), "#!/bin/bash\n" } });
        scenario.addEntry(entry);
        scenario.publish();
        m_fake->setFile(scenario.path(QStringLiteral("other.tar")), entry.info);
        m_fake->setFile(scenario.path(QStringLiteral("update.lu")),
            tagFile({ { "MINDEX", "1" }, { "MSERIAL1", "ALL" }, { "MVERSION1", "V9.00" }, { "MBRAND1", "" },
                { "MCS1", UpdateScenario::md5Of(entry.package).toLatin1() },
                { "MLINKINFO1", scenario.url(QStringLiteral("other.tar")).toLatin1() },
                { "MLINKINFOTXT1", "" }, { "MLINK1", scenario.url(package).toLatin1() } }));
    } else {
        scenario.addEntry(entry);
        scenario.publish();
    }
    m_stubs->add(QStringLiteral("installer"), QByteArray(), qMax(exitCode, 0));
    ProcessRunner::setProgramPath(m_root->path(QStringLiteral("LUSYNC/UPDATE/")) + package,
        exitCode < 0 ? m_work->path() + QStringLiteral("/no-such-installer")
                     : m_stubs->binDir() + QStringLiteral("/installer"));
    startEngine(system);
    if (openSwap) {
        // A swap that failed after its purge: the move of the download tree is still due.
        QVERIFY(m_root->write(QStringLiteral("LUSYNC/DOWNLOAD/IMAGE/new.jpg"), "new picture"));
        QVERIFY(SwapPlan::write({}, {}, SwapPlan::Purged));
    }

    QVERIFY(driveTo({ 90, 101 }));
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("installer")).size(), starts, 30000);
    if (starts)
        QCOMPARE(m_stubs->calls(QStringLiteral("installer")).first(), QStringList());
    QCOMPARE(boxVersion(), version);
    if (version == QLatin1String("V8.30")) {
        QVERIFY(m_path.contains(60));
        QVERIFY(m_status->isEmpty());
        return;
    }
    QVERIFY(m_path.contains(50));
    QCOMPARE(m_status->size(), 2);
    QCOMPARE(m_status->at(0).first().toInt(), int(ShellStatus::UpToDate));
    QCOMPARE(m_status->at(1).first().toInt(), int(ShellStatus::CycleFinished));
    QVERIFY(!m_root->exists(QStringLiteral("LUSYNC/UPDATE/luUpdate.sh")));
    if (openSwap) {
        QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/IMAGE/new.jpg")), QByteArray("new picture"));
        QVERIFY(!SwapPlan::exists());
    }
}

QTEST_MAIN(tst_SystemUpdate)
#include "tst_SystemUpdate.moc"
