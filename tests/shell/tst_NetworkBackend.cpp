/*
 * Runs one NetworkBackend per test, with scripts in place of the system programs, and compares the
 * settings files, recorded command lines, messages and log lines it leaves behind. init() prepares
 * folders, stubs and timings; makeBackend() then sets the platform and constructs the object.
 * Construction already reads settings and can start the touch listing or a rotation, so files,
 * stubs and timings that these use must be in place before that call. A successful save goes on
 * through timers and child processes after it returns, so tests wait for a signal or a recorded
 * call before they judge the result.
 */
#include "LogCapture.h"
#include "NetworkBackend.h"
#include "RotationSequence.h"
#include "SettingsSandbox.h"
#include "ShellSettings.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "WifiConnection.h"
#include "classVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The network page's back-end against recording stubs: what it loads, what a save writes and
// refuses, the nmcli sequence of the Pi 5, the rotation and touch commands of each Pi, the scan
// and the restart.
class tst_NetworkBackend : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadParameters_data();
    void loadParameters();
    void touchListingFollowsEachLoadButOnPi5_data();
    void touchListingFollowsEachLoadButOnPi5();
    void maskSetterTakesOnlyTableMasks();

    void saveWritesSettingsAndSystemFiles_data();
    void saveWritesSettingsAndSystemFiles();
    void refusedValueWritesAndStartsNothing_data();
    void refusedValueWritesAndStartsNothing();
    void unwritableFileStopsTheRestart_data();
    void unwritableFileStopsTheRestart();
    void otherPlatformsGoStraightToTheRestart_data();
    void otherPlatformsGoStraightToTheRestart();

    void nmcliSequence_data();
    void nmcliSequence();
    void hungCommandIsKilledBeforeTheNext();
    void cancelDuringTheSequenceStillRestarts();

    void x11RotationAndCalibration();
    void waylandRotation_data();
    void waylandRotation();
    void waylandRotationHang_data();
    void waylandRotationHang();
    void soundAndTouchChoices();

    void scanFillsTheList_data();
    void scanFillsTheList();
    void displayToolStartsDetached();

private:
    std::unique_ptr<NetworkBackend> makeBackend(const QString &platform);
    void addNmcli(const QByteArray &profiles = {});
    void setAnswer(const QString &name, const QByteArray &value) const;
    QList<QStringList> nmcliCalls() const;
    // Reads a value back through getParam(), so a check compares the parsed setting and does not
    // depend on the file's quoting or line ends.
    QString setting(const char *key, const char *file) const
    {
        return getParam(QLatin1String(key), QLatin1String(file));
    }
    QByteArray readFile(const QString &path) const;
    void addTouchPanel(const QString &name) const;

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<LogCapture> m_log;
};

void tst_NetworkBackend::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_sandbox = std::make_unique<SettingsSandbox>();
    // Capturing starts before a back-end exists, so the password checks cover its construction and
    // loading as well as the save.
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    // The waits of 5000 ms are ceilings that a stub answering at once never reaches, while the
    // delays of 10 and 20 ms pace the steps. Tests of hanging commands lower a single ceiling to
    // 300 ms. The timings are shared state and have to be set before the back-end that uses them.
    ShellSettings::NetworkTimings timings;
    timings.scanDelayMs = 3600000; // the tests scan when they mean to
    timings.touchListDelayMs = 10;
    timings.wifiStepMs = 10;
    timings.nmcliListWaitMs = 5000;
    timings.nmcliConnectWaitMs = 5000;
    timings.wifiErrorWaitMs = 20;
    timings.restartDelayMs = 20;
    timings.rotationStepMs = 10;
    timings.rotationWaitMs = 5000;
    timings.labwcWaitMs = 5000;
    ShellSettings::setNetworkTimings(timings);
    // sudo runs the kit's stubs only, with or without -n.
    m_stubs->addScript(QStringLiteral("sudo"),
        "[ \"$1\" = -n ] && shift\nprogram=\"$1\"; shift\nexec \"$STUB_DIR/$program\" \"$@\"");
}

void tst_NetworkBackend::cleanup()
{
    // The back-ends are local to the tests and already destroyed here, so no object loses the
    // folders or stubs it is using. The last two calls undo process-wide settings that would
    // otherwise reach the next test.
    m_log.reset();
    m_sandbox.reset();
    m_stubs.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

std::unique_ptr<NetworkBackend> tst_NetworkBackend::makeBackend(const QString &platform)
{
    // The platform must be known before construction, because the constructor already chooses by
    // it, for example whether the touch list timer is started.
    classVersion::setSystem(platform);
    return std::make_unique<NetworkBackend>();
}

void tst_NetworkBackend::setAnswer(const QString &name, const QByteArray &value) const
{
    // The nmcli script reads its answer files at each call, so an answer can be added or replaced
    // after the stub is installed. A failed check in this helper marks the test as failed but
    // returns only from the helper.
    QFile file(m_stubs->binDir() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(value);
}

// nmcli answering per subcommand: the profile list, an exit code for modify, up and connect
// (files nmcli.modify, nmcli.up, nmcli.connect), a hang where nmcli.hang.<subcommand> exists,
// the scan from nmcli.scan.
void tst_NetworkBackend::addNmcli(const QByteArray &profiles)
{
    // Written even when there are no profiles, so that the listing branch of the script always has
    // a file to print.
    setAnswer(QStringLiteral("nmcli.profiles"), profiles);
    // The patterns match the whole argument string, so wording and order matter; a command that
    // matches none of them, such as "con delete", ends with success. A missing answer file counts
    // as exit code 0. The hang uses exec so that sleep takes over the script's own process, and
    // killing that process leaves no child behind.
    m_stubs->addScript(QStringLiteral("nmcli"),
        "answer() { cat \"$STUB_DIR/nmcli.$1\" 2>/dev/null || echo 0; }\n"
        "hang() { [ -f \"$STUB_DIR/nmcli.hang.$1\" ] && exec sleep 60; }\n"
        "case \"$*\" in\n"
        "  '-t -f UUID,TYPE,NAME con show') hang show; cat \"$STUB_DIR/nmcli.profiles\"; exit 0 ;;\n"
        "  'con modify '*) hang modify; exit $(answer modify) ;;\n"
        "  'con up '*) hang up; exit $(answer up) ;;\n"
        "  'dev wifi connect '*) hang connect; code=$(answer connect); [ \"$code\" != 0 ] && echo 'Error: "
        "No network with SSID found.'; exit $code ;;\n"
        "  '-f SSID,SIGNAL dev wifi list'*) cat \"$STUB_DIR/nmcli.scan\" ;;\n"
        "esac\nexit 0");
}

QList<QStringList> tst_NetworkBackend::nmcliCalls() const
{
    // Argument lists in call order, without the program's name. A call made through sudo lands
    // here as well, since the sudo stub hands over to the same script.
    return m_stubs->calls(QStringLiteral("nmcli"));
}

QByteArray tst_NetworkBackend::readFile(const QString &path) const
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so absence has to be tested with
    // QFileInfo::exists() instead.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_NetworkBackend::addTouchPanel(const QString &name) const
{
    // Lays out one input device as a folder with a properties and a name file, each ending in a
    // newline. It must be called before makeBackend() on a Pi 5, where construction is enough to
    // set off the rotation that looks for the panel.
    const QString device = ShellSettings::inputDevicesFolder() + QStringLiteral("/event2/device/");
    QDir().mkpath(device);
    QFile properties(device + QStringLiteral("properties"));
    QVERIFY(properties.open(QIODevice::WriteOnly));
    properties.write("2\n");
    QFile nameFile(device + QStringLiteral("name"));
    QVERIFY(nameFile.open(QIODevice::WriteOnly));
    nameFile.write(name.toUtf8() + '\n');
}

void tst_NetworkBackend::loadParameters_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<bool>("ipAuto");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("shownPassword");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("sound");

    // These lines are also in the rows whose mode is not FIXE. There the address fields must stay
    // empty because of the mode, not because the file lacks an address.
    const QByteArray fixed = "ADRESS_IP=\"10.0.0.5\"\r\nADRESS_MASK=\"255.0.0.0\"\r\n";
    QTest::newRow("DHCP") << "raspberry4"
                          << "IP_MODE=\"DHCP\"\r\n" + fixed << QByteArray() << true << ""
                          << ""
                          << "" << false << "" << 0;
    // The mode is compared with its case: "fixe" is not FIXE and counts as automatic addressing.
    QTest::newRow("lower-case fixe") << "raspberry4"
                                     << "IP_MODE=\"fixe\"\r\n" + fixed << QByteArray() << true << ""
                                     << ""
                                     << "" << false << "" << 0;
    QTest::newRow("empty mode") << "raspberry4"
                                << "IP_MODE=\"\"\r\n" + fixed << QByteArray() << true << ""
                                << ""
                                << "" << false << "" << 0;
    // The stored password of ten letters comes back as ten asterisks; the page never receives the
    // clear text.
    QTest::newRow("FIXE, Wi-Fi and screen")
        << "raspberry4"
        << "IP_MODE=\"FIXE\"\r\n" + fixed
            + "#011#=\"Atelier\"\r\n#012#=\"motdepasse\"\r\nSSIDCACHE=\"TRUE\"\r\n"
        << QByteArray("#400#=\"1\"\r\n#LARGEUR#=\"1024\"\r\n#HAUTEUR#=\"768\"\r\n") << false << "10.0.0.5"
        << "Atelier"
        << "**********" << true << "1024" << 1;
    // The word NULL in a file means no value: address, network name, password and width come back
    // empty, and the sound falls to 0. The lower-case "true" does not count as hidden either.
    QTest::newRow("NULL values") << "raspberry4"
                                 << QByteArray(
                                        "IP_MODE=\"FIXE\"\r\nADRESS_IP=\"NULL\"\r\n#011#=\"NULL\"\r\n#012#="
                                        "\"NULL\"\r\nSSIDCACHE=\"true\"\r\n")
                                 << QByteArray("#LARGEUR#=\"NULL\"\r\n#400#=\"NULL\"\r\n") << false << ""
                                 << ""
                                 << "" << false << "" << 0;
    // The file holds a resolution, yet the width stays empty on a platform that is not a Pi.
    QTest::newRow("resolution on the Pis only")
        << "ubuntu" << QByteArray() << QByteArray("#LARGEUR#=\"1024\"\r\n#HAUTEUR#=\"768\"\r\n") << true << ""
        << ""
        << "" << false << "" << 0;
}

void tst_NetworkBackend::loadParameters()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, network);
    QFETCH(QByteArray, screen);
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"), network));
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), screen));
    auto backend = makeBackend(platform);
    // The spy is attached after construction, so the single signal expected below belongs to the
    // explicit load. A loadCount() of 1 likewise shows that construction is not counted as a load.
    QSignalSpy ipAuto(backend.get(), &NetworkBackend::ipAutoChanged);
    backend->loadParameters();
    QCOMPARE(ipAuto.count(), 1);
    QCOMPARE(backend->loadCount(), 1);
    QTEST(backend->ipAuto(), "ipAuto");
    QCOMPARE(backend->ipFieldsEnabled(), !backend->ipAuto());
    QTEST(backend->ipAddress(), "ip");
    QTEST(backend->ssidName(), "ssid");
    QTEST(backend->wifiPassword(), "shownPassword");
    QTEST(backend->ssidHidden(), "hidden");
    QTEST(backend->widthResolution(), "width");
    QTEST(backend->soundIndex(), "sound");
    QCOMPARE(backend->resolutionVisible(), platform.startsWith(QLatin1String("raspberry")));
    if (!backend->ipAuto())
        QCOMPARE(
            backend->maskAddress(), backend->ipAddress().isEmpty() ? QString() : QStringLiteral("255.0.0.0"));
    // The password is never logged.
    QVERIFY2(m_log->lineContaining(QStringLiteral("motdepasse")).isEmpty(),
        qPrintable(m_log->lineContaining(QStringLiteral("motdepasse"))));
}

void tst_NetworkBackend::touchListingFollowsEachLoadButOnPi5_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("listed");
    QTest::newRow("Pi 4") << "raspberry4" << true;
    QTest::newRow("desktop") << "ubuntu" << true;
    QTest::newRow("Pi 5") << "raspberry5" << false;
}

void tst_NetworkBackend::touchListingFollowsEachLoadButOnPi5()
{
    QFETCH(QString, platform);
    QFETCH(bool, listed);
    m_stubs->add(QStringLiteral("xinput"),
        "\xe2\x8e\x9c   \xe2\x86\xb3 ILITEK ILITEK-TP                          \tid=9\t[slave  pointer  "
        "(2)]\n");
    m_stubs->add(QStringLiteral("wlr-randr"));
    auto backend = makeBackend(platform);
    // Found by object name, so the timer must keep that name and stay a child of the back-end.
    auto *timer = backend->findChild<QTimer *>(QStringLiteral("touchListTimer"));
    QVERIFY(timer);
    // Not a race despite the 10 ms delay: a timer fires only from the event loop, which has not
    // run since construction.
    QCOMPARE(timer->isActive(), listed);
    if (!listed)
        return;
    QSignalSpy list(backend.get(), &NetworkBackend::touchInputListChanged);
    QVERIFY(list.wait(10000));
    // A placeholder comes first, and the blank inside the device name is dropped: "ILITEK
    // ILITEK-TP" with id 9 is listed as "ILITEKILITEK-TP (id=9)". Index 1 is therefore the first
    // real device.
    QCOMPARE(backend->touchInputList(), (QStringList { "------", "ILITEKILITEK-TP (id=9)" }));
    QCOMPARE(m_stubs->calls(QStringLiteral("xinput")), (QList<QStringList> { { "list" } }));
    // The timer has fired and stopped by now; a new load must arm it again.
    backend->loadParameters();
    QVERIFY(timer->isActive());
}

void tst_NetworkBackend::maskSetterTakesOnlyTableMasks()
{
    auto backend = makeBackend(QStringLiteral("ubuntu"));
    QSignalSpy mask(backend.get(), &NetworkBackend::maskAddressChanged);
    QSignalSpy message(backend.get(), &NetworkBackend::showMessage);
    backend->updateMaskAddress(QStringLiteral("255.255.255.0"));
    backend->updateMaskAddress(QStringLiteral("255.255.255.0"));
    QCOMPARE(mask.count(), 2); // every call notifies
    // A well-formed netmask of 23 bits, refused only because the table does not hold it. The
    // refusal leaves the value and the notification count alone and shows one warning.
    backend->updateMaskAddress(QStringLiteral("255.255.254.0"));
    QCOMPARE(mask.count(), 2);
    QCOMPARE(backend->maskAddress(), QStringLiteral("255.255.255.0"));
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.at(0), (QVariantList { "Format de masque invalide", "warning" }));
}

void tst_NetworkBackend::saveWritesSettingsAndSystemFiles_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("typedMask"); // empty: the loaded one stays
    QTest::addColumn<QString>("prefix");
    QTest::newRow("automatic") << false << ""
                               << "";
    QTest::newRow("fixed, 255.0.0.0 typed") << true << "255.0.0.0"
                                            << "/8";
    QTest::newRow("fixed, mask loaded") << true << ""
                                        << "/16";
}

void tst_NetworkBackend::saveWritesSettingsAndSystemFiles()
{
    QFETCH(bool, fixed);
    QFETCH(QString, typedMask);
    QFETCH(QString, prefix);
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"),
        "IP_MODE=\"FIXE\"\r\nADRESS_IP=\"10.1.2.3\"\r\nADRESS_MASK=\"255.255.0.0\"\r\nADRESS_GATEWAY=\"10.1."
        "0.1\"\r\n"
        "ADRESS_DNS=\"10.1.0.2\"\r\n"));
    // No loadParameters() follows: the rows without a typed mask rely on the file having been read
    // during construction.
    auto backend = makeBackend(QStringLiteral("raspberry4"));
    QSignalSpy messages(backend.get(), &NetworkBackend::showMessage);
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->updateIpAuto(!fixed);
    if (!typedMask.isEmpty())
        backend->updateMaskAddress(typedMask);
    backend->updateSsidName(QStringLiteral("Atelier"));
    backend->updateWifiPassword(QStringLiteral("motdepasse"));
    backend->updateSsidHidden(true);
    backend->updateRotationIndex(3);
    backend->updateWidthResolution(QStringLiteral("1280"));
    backend->updateHeightResolution(QStringLiteral("720"));
    backend->saveConfiguration();

    QCOMPARE(setting("IP_MODE", "DATA/NETWORK.txt"), fixed ? QStringLiteral("FIXE") : QStringLiteral("DHCP"));
    // Automatic addressing leaves the stored addresses as they were.
    QCOMPARE(setting("ADRESS_MASK", "DATA/NETWORK.txt"), typedMask.isEmpty() ? "255.255.0.0" : typedMask);
    QCOMPARE(setting("#011#", "DATA/NETWORK.txt"), QStringLiteral("Atelier"));
    QCOMPARE(setting("#012#", "DATA/NETWORK.txt"), QStringLiteral("motdepasse"));
    QCOMPARE(setting("SSIDCACHE", "DATA/NETWORK.txt"), QStringLiteral("TRUE"));
    QCOMPARE(setting("#300#", "DATA/SCREEN.txt"), QStringLiteral("3"));
    // The test never touches the sound, and the file had no value for it; the save still writes
    // its current index, 0.
    QCOMPARE(setting("#400#", "DATA/SCREEN.txt"), QStringLiteral("0"));
    QCOMPARE(setting("#LARGEUR#", "DATA/SCREEN.txt"), QStringLiteral("1280"));
    QCOMPARE(setting("#HAUTEUR#", "DATA/SCREEN.txt"), QStringLiteral("720"));

    const QByteArray dhcpcd = readFile(SyncSettings::dhcpcdPath());
    QCOMPARE(dhcpcd.contains("static ip_address=10.1.2.3" + prefix.toLatin1() + "\n"), fixed);
    QVERIFY(dhcpcd.endsWith("nohook lookup-hostname\n"));
    const QByteArray wpa = readFile(SyncSettings::wpaSupplicantPath());
    QVERIFY(wpa.contains("ssid=\"Atelier\"\r\nscan_ssid=1\r\npsk=\"motdepasse\"\r\n}\r\n"));
    // The file holds the password in clear, so neither the group nor other users may have read
    // access. The mask drops the owner's bits, and an empty set means that both tested bits are
    // off.
    QCOMPARE(
        QFileInfo(SyncSettings::wpaSupplicantPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());

    // The ending: the message, the page closed, the restart by the reboot program.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    QCOMPARE(messages.first(), (QVariantList { "Sauvegarde en cours...", "" }));
    QCOMPARE(messages.last(), (QVariantList { "Configuration sauvegardée.", "info" }));
    // The restart has its own delay and runs as a separate process, so its recorded call can come
    // after the page has closed and needs a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("reboot")).size(), 1, 10000);
    // A Pi 4 gets its Wi-Fi settings through the wpa_supplicant file checked above, not through
    // nmcli.
    QVERIFY(nmcliCalls().isEmpty());
    QVERIFY(m_log->lineContaining(QStringLiteral("motdepasse")).isEmpty());
}

// The bad values arrive through the settings file and not through the setters, so it is the check
// inside the save that has to stop them. A mask outside the table could not get in through
// updateMaskAddress() at all.
void tst_NetworkBackend::refusedValueWritesAndStartsNothing_data()
{
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QString>("field");
    QTest::newRow("address with a line from the control server")
        << QByteArray("IP_MODE=\"FIXE\"\r\nADRESS_IP=\"10.0.0.5 x\"\r\n") << "Adresse IP";
    QTest::newRow("mask outside the table")
        << QByteArray("IP_MODE=\"FIXE\"\r\nADRESS_MASK=\"255.255.254.0\"\r\n") << "Masque";
    // "court" has five characters, while a WPA passphrase needs at least eight.
    QTest::newRow("short password") << QByteArray("#011#=\"Atelier\"\r\n#012#=\"court\"\r\n")
                                    << "Mot de passe";
}

void tst_NetworkBackend::refusedValueWritesAndStartsNothing()
{
    QFETCH(QByteArray, network);
    QFETCH(QString, field);
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"), network));
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    addNmcli();
    QSignalSpy messages(backend.get(), &NetworkBackend::showMessage);
    // The warning is required as well as tolerated: Qt Test fails the test when an announced
    // message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Valeur refusée.*") + field));
    backend->saveConfiguration();
    QCOMPARE(messages.last(), (QVariantList { QStringLiteral("Valeur refusée : ") + field, "warning" }));
    // The file must match byte for byte, which holds only if the values are checked before the
    // first write.
    QCOMPARE(m_root->read(QStringLiteral("DATA/NETWORK.txt")), network);
    QVERIFY(!m_root->exists(QStringLiteral("DATA/SCREEN.txt")));
    QVERIFY(!QFileInfo::exists(SyncSettings::dhcpcdPath()));
    // On a Pi 5 an accepted save would go on to the nmcli sequence; it must not have been started
    // here.
    QVERIFY(!backend->wifiConnection()->isRunning());
}

void tst_NetworkBackend::unwritableFileStopsTheRestart_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("unwritable");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("network file") << "raspberry5"
                                  << "DATA/NETWORK.txt" << false;
    QTest::newRow("screen file") << "ubuntu"
                                 << "DATA/SCREEN.txt" << false;
    // The dhcpcd file decides only where dhcpcd sets up the network. On raspbian and raspberry3 a
    // failed write stops the save, while a Pi 5 uses NetworkManager and carries on to the restart.
    QTest::newRow("dhcpcd file, dhcpcd kind") << "raspbian"
                                              << "dhcpcd" << false;
    QTest::newRow("dhcpcd file, X11 kind") << "raspberry3"
                                           << "dhcpcd" << false;
    QTest::newRow("dhcpcd file, NetworkManager") << "raspberry5"
                                                 << "dhcpcd" << true;
}

void tst_NetworkBackend::unwritableFileStopsTheRestart()
{
    QFETCH(QString, platform);
    QFETCH(QString, unwritable);
    QFETCH(bool, restarts);
    QString name = unwritable;
    // The missing parent folder makes opening the file fail, as does a folder standing in the
    // file's place below. Unlike removed write permissions, both also work when the tests run as
    // root.
    if (unwritable == QLatin1String("dhcpcd")) {
        name = m_sandbox->path(QStringLiteral("no-folder/dhcpcd.conf"));
        SyncSettings::setDhcpcdPath(name);
    } else {
        // A folder where the file should be.
        QVERIFY(QDir().mkpath(m_root->path(unwritable)));
    }
    auto backend = makeBackend(platform);
    addNmcli();
    QSignalSpy messages(backend.get(), &NetworkBackend::showMessage);
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->saveConfiguration();
    if (restarts) {
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("reboot")).size(), 1, 10000);
        return;
    }
    // The message names the file as the save knows it: "DATA/NETWORK.txt" relative to the data
    // folder, but the full path for the dhcpcd file.
    QCOMPARE(messages.last(), (QVariantList { QStringLiteral("Échec de la sauvegarde : ") + name, "error" }));
    // Examined right after the call, without waiting: the failure is reported before
    // saveConfiguration() returns, and neither the sequence nor the page's closing may have begun.
    QVERIFY(!backend->wifiConnection()->isRunning());
    QCOMPARE(closed.count(), 0);
    QVERIFY(m_stubs->calls(QStringLiteral("reboot")).isEmpty());
}

void tst_NetworkBackend::otherPlatformsGoStraightToTheRestart_data()
{
    QTest::addColumn<bool>("service");
    QTest::newRow("reboot program") << false;
    QTest::newRow("service mailbox") << true;
}

void tst_NetworkBackend::otherPlatformsGoStraightToTheRestart()
{
    QFETCH(bool, service);
    if (service) {
        // An empty file is enough. Its presence alone turns the restart from the reboot program
        // into a request written to DATA/KOSERVICE.txt.
        QFile marker(SyncSettings::koServicePath());
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    auto backend = makeBackend(QStringLiteral("ubuntu"));
    QSignalSpy messages(backend.get(), &NetworkBackend::showMessage);
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->saveConfiguration();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    // Just the notice at the start and the one at the end; messages about Wi-Fi belong to the
    // nmcli sequence, which does not run on this platform.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last(), (QVariantList { "Configuration sauvegardée.", "info" }));
    if (service)
        QTRY_COMPARE_WITH_TIMEOUT(setting("#200#", "DATA/KOSERVICE.txt"), QStringLiteral("reboot"), 10000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("reboot")).size(), 1, 10000);
    QVERIFY(!QFileInfo::exists(SyncSettings::wpaSupplicantPath())); // no network name
    // A new settings file holds the password: its owner's alone.
    QCOMPARE(QFileInfo(m_root->path(QStringLiteral("DATA/NETWORK.txt"))).permissions()
            & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
}

void tst_NetworkBackend::nmcliSequence_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QByteArray>("answers"); // "modify=10;connect=4"
    QTest::addColumn<QList<QStringList>>("calls");
    QTest::addColumn<QStringList>("messages");

    // The listing opens each expected sequence, because the profiles to delete are known only from
    // its answer. The deletions then follow the order of that listing, Salle before Hall.
    const QStringList show { "-t", "-f", "UUID,TYPE,NAME", "con", "show" };
    const QStringList deleteHall { "con", "delete", "uuid", "u-hall" };
    const QStringList deleteSalle { "con", "delete", "uuid", "u-salle" };
    QTest::newRow("no network: every Wi-Fi profile deleted")
        << ""
        << "" << false << QByteArray() << QList<QStringList> { show, deleteSalle, deleteHall }
        << QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
               "Configuration sauvegardée." };
    // The chosen network already has a profile and the typed password differs from the stored one,
    // so the profile is modified and brought up. Only the other Wi-Fi profile is deleted.
    QTest::newRow("new password: the profile modified")
        << "Salle:A"
        << "nouveau-mdp" << false << QByteArray()
        << QList<QStringList> { show, deleteHall,
               { "con", "modify", "id", "Salle:A", "wifi-sec.key-mgmt", "wpa-psk", "wifi-sec.psk",
                   "nouveau-mdp" },
               { "con", "up", "id", "Salle:A" } }
        << QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
               "Mise à jour du mot de passe wifi...", "Connexion au wifi en cours... ",
               "Connexion au wifi réussi ", "Configuration sauvegardée." };
    // Exit code 10 from the modify step makes the sequence drop the profile by name and connect
    // afresh instead of bringing it up. The messages are the same as in the row above, so only the
    // calls tell the two apart.
    QTest::newRow("failed modify: deleted, then connected")
        << "Salle:A"
        << "nouveau-mdp" << false << QByteArray("modify=10")
        << QList<QStringList> { show, deleteHall,
               { "con", "modify", "id", "Salle:A", "wifi-sec.key-mgmt", "wpa-psk", "wifi-sec.psk",
                   "nouveau-mdp" },
               { "con", "delete", "id", "Salle:A" },
               { "dev", "wifi", "connect", "Salle:A", "password", "nouveau-mdp" } }
        << QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
               "Mise à jour du mot de passe wifi...", "Connexion au wifi en cours... ",
               "Connexion au wifi réussi ", "Configuration sauvegardée." };
    // Bureau has no profile, so both listed Wi-Fi profiles go. A hidden network adds "hidden yes"
    // to the command. The failed connection is reported but does not hold up the end of the save.
    QTest::newRow("other network, hidden, failed connection")
        << "Bureau"
        << "motdepasse" << true << QByteArray("connect=4")
        << QList<QStringList> { show, deleteSalle, deleteHall,
               { "dev", "wifi", "connect", "Bureau", "password", "motdepasse", "hidden", "yes" } }
        << QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
               "Connexion au wifi en cours... ", "Problème de connexion au wifi ",
               "Configuration sauvegardée." };
    // Hall has a profile, but without a password there is nothing to modify: the profile is
    // deleted and the network joined anew, with no password argument.
    QTest::newRow("open network") << "Hall"
                                  << "" << false << QByteArray()
                                  << QList<QStringList> { show, deleteSalle, deleteHall,
                                         { "dev", "wifi", "connect", "Hall" } }
                                  << QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
                                         "Connexion au wifi en cours... ", "Connexion au wifi réussi ",
                                         "Configuration sauvegardée." };
}

void tst_NetworkBackend::nmcliSequence()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(bool, hidden);
    QFETCH(QByteArray, answers);
    QFETCH(QList<QStringList>, calls);
    QFETCH(QStringList, messages);
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"),
        "#011#=\"Salle:A\"\r\n#012#=\"ancien-mdp\"\r\nSSIDCACHE=\"FALSE\"\r\n"));
    // In its terse format nmcli puts a backslash before a colon inside a value, so the name
    // Salle:A is listed as "Salle\:A" and has to be unescaped before it is compared. The wired
    // profile must survive: no row expects a call that names u-wired.
    addNmcli("u-salle:802-11-wireless:Salle\\:A\nu-wired:802-3-ethernet:Wired connection 1\n"
             "u-hall:802-11-wireless:Hall\n");
    // Each "name=code" pair becomes one answer file: "modify=10" writes 10 into nmcli.modify.
    // Splitting an empty list still gives one empty element, which is skipped.
    for (const QByteArray &answer : answers.split(';')) {
        if (!answer.isEmpty())
            setAnswer(QStringLiteral("nmcli.") + QString::fromLatin1(answer.split('=').at(0)),
                answer.split('=').at(1));
    }
    // Constructing the back-end for a Pi 5 also sets off a screen rotation, which calls this
    // program.
    m_stubs->add(QStringLiteral("wlr-randr"));
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    QSignalSpy shown(backend.get(), &NetworkBackend::showMessage);
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->updateSsidName(ssid);
    backend->updateWifiPassword(password);
    backend->updateSsidHidden(hidden);
    backend->saveConfiguration();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    // Whole lists are compared, so a call too many or out of order fails just as a missing one
    // does. The page closes after the sequence has ended, hence the list is complete here.
    QCOMPARE(nmcliCalls(), calls);
    QStringList texts;
    for (const QList<QVariant> &message : shown)
        texts << message.at(0).toString();
    QCOMPARE(texts, messages);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("reboot")).size(), 1, 10000);
    // The log shows the commands with their passwords masked.
    if (!password.isEmpty()) {
        QVERIFY2(m_log->lineContaining(password).isEmpty(), qPrintable(m_log->lineContaining(password)));
        QVERIFY(m_log->contains(QStringLiteral("********")));
    }
    // The password that was stored before must stay out of the log too, not just the one typed.
    QVERIFY(m_log->lineContaining(QStringLiteral("ancien-mdp")).isEmpty());
}

void tst_NetworkBackend::hungCommandIsKilledBeforeTheNext()
{
    auto timings = ShellSettings::networkTimings();
    // Only the wait for the listing shrinks; the connection keeps its 5000 ms, so it cannot be cut
    // off by the same limit.
    timings.nmcliListWaitMs = 300;
    ShellSettings::setNetworkTimings(timings);
    addNmcli("u-hall:802-11-wireless:Hall\n");
    // The file's existence triggers the hang, not its content. The listing then sleeps for 60 s,
    // far beyond the 300 ms it is given.
    setAnswer(QStringLiteral("nmcli.hang.show"), "1");
    m_stubs->add(QStringLiteral("wlr-randr"));
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    QSignalSpy shown(backend.get(), &NetworkBackend::showMessage);
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->updateSsidName(QStringLiteral("Hall"));
    backend->updateWifiPassword(QStringLiteral("motdepasse"));
    // Required, not just silenced: the hung listing has to be stopped, with this warning, before
    // the connection can start.
    QTest::ignoreMessage(QtWarningMsg, "nmcli: commande précédente arrêtée");
    backend->saveConfiguration();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    // The listing never answered, so nothing was deleted; the connection ran and its own end
    // counted.
    QCOMPARE(nmcliCalls().size(), 2);
    QCOMPARE(nmcliCalls().last().mid(0, 4), (QStringList { "dev", "wifi", "connect", "Hall" }));
    // The last message is the notice that the settings are saved, so the result of the connection
    // is the one before it.
    QCOMPARE(shown.at(shown.size() - 2).at(0).toString(), QStringLiteral("Connexion au wifi réussi "));
}

void tst_NetworkBackend::cancelDuringTheSequenceStillRestarts()
{
    addNmcli();
    m_stubs->add(QStringLiteral("wlr-randr"));
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    QSignalSpy closed(backend.get(), &NetworkBackend::closeRequested);
    backend->updateSsidName(QStringLiteral("Hall"));
    backend->saveConfiguration();
    // Cancels only once the sequence has taken a step, so that the page is closed in the middle of
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(backend->wifiConnection()->step() >= 1, 10000);
    backend->cancel();
    // Cancelling closes the page at once but leaves the sequence running. When that ends it asks
    // for the closing again, which is why the count reaches 2 at the end.
    QCOMPARE(closed.count(), 1);
    QVERIFY(backend->wifiConnection()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("reboot")).size(), 1, 30000);
    QTRY_COMPARE(closed.count(), 2);
}

void tst_NetworkBackend::x11RotationAndCalibration()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), "#300#=\"1\"\r\n#302#=\"7\"\r\n"));
    auto backend = makeBackend(QStringLiteral("raspberry4"));
    const QList<QStringList> xrandr { { "--output", "HDMI-1", "--rotate", "right" } };
    // The nine numbers are a 3x3 matrix written row by row. It maps a touch at (x, y), in
    // fractions of the screen, to (y, 1 - x): (0.2, 0.3) becomes (0.3, 0.8), which matches a
    // picture turned right. The 7 is the device id stored under #302#.
    const QList<QStringList> xinput { { "set-prop", "7", "Coordinate Transformation Matrix", "0", "1", "0",
        "-1", "0", "1", "0", "0", "1" } };
    // Nothing has been called since construction, so the constructor alone must apply the stored
    // rotation. Clearing the records afterwards lets the explicit load be held against the same
    // lists.
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("xrandr")), xrandr);
    // Only the first call is compared, because the touch listing uses xinput as well and may
    // already have added its own.
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("xinput")).mid(0, 1), xinput);
    m_stubs->clearCalls(QStringLiteral("xrandr"));
    m_stubs->clearCalls(QStringLiteral("xinput"));
    backend->loadParameters();
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("xrandr")), xrandr);
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("xinput")).mid(0, 1), xinput);
    QVERIFY(m_stubs->calls(QStringLiteral("wlr-randr")).isEmpty());
}

void tst_NetworkBackend::waylandRotation_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("output");
    // The output's name is the first word of the listing, here HDMI-A-2. When the listing is
    // empty, the rotation falls back to HDMI-A-1.
    QTest::newRow("second output listed")
        << QByteArray("HDMI-A-2 \"Dell Inc. U2419H\"\n  Enabled: yes\n") << "HDMI-A-2";
    QTest::newRow("no listing") << QByteArray() << "HDMI-A-1";
}

void tst_NetworkBackend::waylandRotation()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, output);
    QVERIFY(m_root->write(
        QStringLiteral("DATA/SCREEN.txt"), "#300#=\"2\"\r\n#LARGEUR#=\"1024\"\r\n#HAUTEUR#=\"768\"\r\n"));
    m_stubs->add(QStringLiteral("wlr-randr"), listing);
    // The stub reports 4242 as labwc's process id, and the labwc script saves the LABWC_PID it is
    // given. The check on labwc.pid thereby shows that the id went from one command into the
    // environment of the next.
    m_stubs->add(QStringLiteral("pgrep"), "4242\n");
    m_stubs->addScript(QStringLiteral("labwc"), "printf '%s' \"$LABWC_PID\" > \"$STUB_DIR/labwc.pid\"");
    // The name contains an ampersand and quotes on purpose: it ends up in an XML attribute of
    // rc.xml and must be escaped there.
    addTouchPanel(QStringLiteral("ILITEK & \"TP\""));
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    // Attaching the spy after construction loses nothing, since the sequence moves on by timers
    // that need the event loop.
    QSignalSpy finished(backend->rotationSequence(), &RotationSequence::finished);
    QVERIFY(finished.wait(20000));

    // The first call has no arguments and only lists the outputs. The second applies the stored
    // values: width and height give the mode 1024x768, and rotation 2 becomes the transform 180.
    QCOMPARE(m_stubs->calls(QStringLiteral("wlr-randr")),
        (QList<QStringList> { {}, { "--output", output, "--mode", "1024x768", "--transform", "180" } }));
    // SIGHUP makes the running kanshi read its configuration again without being restarted.
    QCOMPARE(m_stubs->calls(QStringLiteral("pkill")), (QList<QStringList> { { "-HUP", "kanshi" } }));
    QCOMPARE(m_stubs->calls(QStringLiteral("pgrep")), (QList<QStringList> { { "-x", "labwc" } }));
    QCOMPARE(m_stubs->calls(QStringLiteral("labwc")), (QList<QStringList> { { "--reconfigure" } }));
    QCOMPARE(readFile(m_stubs->binDir() + QStringLiteral("/labwc.pid")), QByteArray("4242"));
    const QByteArray kanshi = readFile(m_sandbox->path(QStringLiteral("config/kanshi/config")));
    // Both connectors get an entry whichever of them was listed, whereas rc.xml below ties the
    // touch panel to the one output in use.
    QVERIFY(kanshi.contains("output HDMI-A-1 enable mode 1024x768 position 0,0 transform 180\n"));
    QVERIFY(kanshi.contains("output HDMI-A-2 enable mode 1024x768 position 0,0 transform 180\n"));
    QVERIFY(readFile(m_sandbox->path(QStringLiteral("config/labwc/rc.xml")))
                .contains("<touch deviceName=\"ILITEK &amp; &quot;TP&quot;\" mapToOutput=\""
                    + output.toLatin1() + "\" mouseEmulation=\"yes\"/>"));
    QVERIFY(!backend->rotationSequence()->isRunning());
}

void tst_NetworkBackend::waylandRotationHang_data()
{
    QTest::addColumn<QByteArray>("wlrRandr");
    QTest::addColumn<int>("calls");
    QTest::newRow("listing hangs") << QByteArray("exec sleep 60") << 1;
    // Hangs only when arguments are given: the bare listing call still answers HDMI-A-1, so the
    // sequence reaches its second call before it stalls.
    QTest::newRow("applying hangs") << QByteArray("[ $# -gt 0 ] && exec sleep 60\necho HDMI-A-1") << 2;
}

void tst_NetworkBackend::waylandRotationHang()
{
    QFETCH(QByteArray, wlrRandr);
    QFETCH(int, calls);
    auto timings = ShellSettings::networkTimings();
    // Must be shortened before makeBackend(), because the rotation begins with construction.
    timings.rotationWaitMs = 300;
    ShellSettings::setNetworkTimings(timings);
    m_stubs->addScript(QStringLiteral("wlr-randr"), wlrRandr);
    QTest::ignoreMessage(QtWarningMsg, "Rotation: commande sans réponse arrêtée");
    auto backend = makeBackend(QStringLiteral("raspberry5"));
    QSignalSpy finished(backend->rotationSequence(), &RotationSequence::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_stubs->calls(QStringLiteral("wlr-randr")).size(), calls);
    // A stalled command ends the whole sequence: finished is still emitted, but the later step
    // that signals kanshi is not taken.
    QVERIFY(m_stubs->calls(QStringLiteral("pkill")).isEmpty());
    QVERIFY(m_log->contains(QStringLiteral("indice_Rotation= 110")));
    // The kanshi file is written between the listing and the applying call, so it exists only in
    // the row that gets as far as two calls.
    QCOMPARE(QFileInfo::exists(m_sandbox->path(QStringLiteral("config/kanshi/config"))), calls == 2);
}

void tst_NetworkBackend::soundAndTouchChoices()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), "#400#=\"1\"\r\n"));
    m_stubs->add(QStringLiteral("xinput"),
        "\xe2\x8e\x9c   \xe2\x86\xb3 ILITEK ILITEK-TP                          \tid=9\t[slave  pointer  "
        "(2)]\n");
    auto backend = makeBackend(QStringLiteral("ubuntu"));
    QSignalSpy list(backend.get(), &NetworkBackend::touchInputListChanged);
    // The touch choices below need the device in the list, so the test waits for the listing
    // first.
    QVERIFY(list.wait(10000));
    const QByteArray before = m_root->read(QStringLiteral("DATA/SCREEN.txt"));

    QSignalSpy sound(backend.get(), &NetworkBackend::soundIndexChanged);
    // The file already says 1: choosing the same value again notifies the page but writes nothing.
    // The placeholder at touch index 0 writes nothing either.
    backend->updateSoundIndex(1);
    QCOMPARE(sound.count(), 1);
    QCOMPARE(m_root->read(QStringLiteral("DATA/SCREEN.txt")), before);
    backend->updateTouchIndex(0); // "------"
    QCOMPARE(backend->touchIndex(), 0);
    QCOMPARE(m_root->read(QStringLiteral("DATA/SCREEN.txt")), before);

    // Real choices are written at once, without a save. For the touch device the id from the list
    // entry is stored, so index 1 writes 9.
    backend->updateSoundIndex(0);
    backend->updateTouchIndex(1);
    QCOMPARE(setting("#400#", "DATA/SCREEN.txt"), QStringLiteral("0"));
    QCOMPARE(setting("#302#", "DATA/SCREEN.txt"), QStringLiteral("9"));
    backend->updateTouchIndex(5); // past the list
    // An index past the list is kept as the page's choice, but it names no device, so the stored
    // id stays at 9.
    QCOMPARE(backend->touchIndex(), 5);
    QCOMPARE(setting("#302#", "DATA/SCREEN.txt"), QStringLiteral("9"));
}

void tst_NetworkBackend::scanFillsTheList_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("chosen");
    // The chosen column is the bare network name: the signal part of the entry must be cut off
    // again, while the blank inside "Bureau 2" must remain.
    QTest::newRow("nmcli") << "raspberry5" << QStringList { "Atelier (Signal:72%)", "Bureau 2 (Signal:30%)" }
                           << "Bureau 2";
    QTest::newRow("script") << "raspberry4" << QStringList { "Atelier", "Café" } << "Café";
}

void tst_NetworkBackend::scanFillsTheList()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, entries);
    QFETCH(QString, chosen);
    addNmcli();
    // The columns are aligned by blanks and a name may itself contain one, so a split at the first
    // blank would break "Bureau 2". The row with "--" has no network name and must not be listed.
    setAnswer(QStringLiteral("nmcli.scan"), "SSID      SIGNAL\nAtelier   72\n--        40\nBureau 2  30\n");
    m_stubs->add(QStringLiteral("wlr-randr"));
    QFile script(ShellSettings::ssidSearchScript());
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script prints the accented letter as the text \xC3\xA9, not as two bytes; the back-end
    // has to turn these UTF-8 codes back into "é". A neighbouring file ending in .empty switches
    // the script to a scan without results.
    script.write("#!/bin/sh\n[ -f \"$0.empty\" ] && { echo 'No scan results'; exit 0; }\n"
                 "printf '   ESSID:\"Atelier\"\\n   ESSID:\"Caf\\\\xC3\\\\xA9\"\\n'\n");
    // Closing flushes the text to disk, and Linux refuses to run a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    auto backend = makeBackend(platform);
    QCOMPARE(backend->availableNetworks(), QStringList { "------" });
    backend->updateNetworkIndex(0); // the placeholder names no network
    QCOMPARE(backend->ssidName(), QString());
    // The rotation of a Pi 4 runs in the scan's process first.
    auto *process = backend->findChild<QProcess *>(QStringLiteral("m_processSSID"));
    QTRY_COMPARE(process->state(), QProcess::NotRunning);
    QSignalSpy networks(backend.get(), &NetworkBackend::availableNetworksChanged);
    backend->refreshNetworks();
    QVERIFY(!backend->refreshButtonEnabled());
    QVERIFY(networks.wait(10000));
    QCOMPARE(backend->availableNetworks(), entries);
    // The scan results replace the placeholder instead of following it, so index 1 is now the
    // second network.
    backend->updateNetworkIndex(1);
    QCOMPARE(backend->networkIndex(), 1);
    QCOMPARE(backend->ssidName(), chosen);
    // Past the end of the list: the network name chosen before must not change.
    backend->updateNetworkIndex(7);
    QCOMPARE(backend->ssidName(), chosen);

    // A scan that finds nothing keeps the list the page shows.
    QTRY_COMPARE(process->state(), QProcess::NotRunning);
    // Emptied so that the result line awaited below can only come from the second scan.
    m_log->clear();
    setAnswer(QStringLiteral("nmcli.scan"), "SSID  SIGNAL\n");
    // Opening the temporary object creates the marker file; nothing needs to be written into it.
    QFile(ShellSettings::ssidSearchScript() + QStringLiteral(".empty")).open(QIODevice::WriteOnly);
    backend->refreshNetworks();
    QTRY_VERIFY(m_log->contains(QStringLiteral("RESULT SSID:")));
    QCOMPARE(backend->availableNetworks(), entries);
}

void tst_NetworkBackend::displayToolStartsDetached()
{
    auto backend = makeBackend(QStringLiteral("raspberry4"));
    backend->callRaindrop();
    // A detached program leaves no process object to wait for, so the stub's record is polled. The
    // expected value is one call with an empty argument list.
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("rpcc")), (QList<QStringList> { {} }));
}

// The back-end needs no window, so the test runs with a core application and works without a
// display.
QTEST_GUILESS_MAIN(tst_NetworkBackend)
#include "tst_NetworkBackend.moc"
