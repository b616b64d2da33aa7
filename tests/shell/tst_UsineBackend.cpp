/*
 * Drives a UsineBackend through its calls and checks the outcome in its properties and signals, in
 * the parameter files under a temporary data root, and in the commands and log lines that the
 * stubs record. A typical test writes the fixtures, loads, edits, then saves and reads the files
 * back through helpers that bypass the back-end. Spies are attached just before the step they
 * measure, because a load emits signals of its own. A stored language and a reboot take effect
 * through timers, so those results are polled from the event loop. The settings are process-wide,
 * so init() puts them in a known state before each test.
 */
#include "LogCapture.h"
#include "ShellSettings.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "UsineBackend.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The factory page's back-end on a temporary data root: what a load reads, what a save writes
// (and when it reboots), the access codes, and the language switch.
class tst_UsineBackend : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test and around each row of a data-driven
    // one, so no row sees the files or the back-end of the row before.
    void init();
    void cleanup();

    void loadReadsTheFixtures();
    // Qt Test pairs a function with its rows by name: X_data() fills the table that X() then
    // fetches from. Renaming one without the other leaves the test without its rows.
    void loadHidesAMissingAddress_data();
    void loadHidesAMissingAddress();
    void loadKeepsWhatAbsentFilesDoNotSay();
    void languageIsAppliedAfterEachLoad();

    void save_data();
    void save();
    void reboot_data();
    void reboot();

    void codes_data();
    void codes();
    void codesComeFromTheSettings();
    void resetArmsUntilTheNextLoad();

    void languageChoiceIsInstalledAndStored();
    void unknownStoredLanguageGivesFrench();
    void brokenTranslationKeepsThePreviousOne();

private:
    // With serverSlash false, the three server addresses are stored without their final "/", which
    // is enough to give a save something to write even when nothing was edited.
    void writeFixtures(bool serverSlash = true);
    QString makerValue(const char *key) const;
    QString boxValue(const char *key) const;
    // Finds the timer by its object name, so renaming it in the back-end makes this return null,
    // and the callers use the pointer unchecked.
    QTimer *rebootTimer() const { return m_backend->findChild<QTimer *>(QStringLiteral("rebootTimer")); }

    // Members are destroyed in reverse order, so the back-end goes before the root, the stubs and
    // the log it works with, even if cleanup() did not run.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<UsineBackend> m_backend;
};

void tst_UsineBackend::init()
{
    // The root comes first because the service path below is built from it. The back-end comes
    // last, so that it is constructed with the settings, stubs and log capture already in place.
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    ShellSettings::resetToDefaults();
    // Short delays keep the tests quick, yet leave time to see a timer active right after the call
    // that started it.
    ShellSettings::setLanguageDelayMs(20);
    ShellSettings::setRebootDelayMs(20);
    // This only names the folder and does not create it. Its absence is what makes a save reboot
    // by itself; reboot() creates it for the other route.
    SyncSettings::setKoServicePath(m_root->path(QStringLiteral("KO-SERVICE")));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("LuBox"));
    m_backend = std::make_unique<UsineBackend>();
}

void tst_UsineBackend::cleanup()
{
    // The back-end goes first, with its timers, so that nothing of it can still fire once the
    // stubs and the data root are gone.
    m_backend.reset();
    m_log.reset();
    m_stubs.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// A plain identity file, an enciphered MAKER.lupub and the camera's file.
void tst_UsineBackend::writeFixtures(bool serverSlash)
{
    // A QVERIFY that fails in a helper returns from the helper only: the test is marked as failed,
    // but the calling test function carries on with incomplete fixtures.
    QVERIFY(setParam(QStringLiteral("ACCOUNT"), QStringLiteral("75001_A"), QStringLiteral("DATA/BOX.lupub")));
    QVERIFY(
        setParam(QStringLiteral("NUMEROSERIE"), QStringLiteral("00042"), QStringLiteral("DATA/BOX.lupub")));
    QVERIFY(setParam(QStringLiteral("CODE AGENCE"), QStringLiteral("AG7"), QStringLiteral("DATA/BOX.lupub")));
    const QString server = serverSlash ? QStringLiteral("https://maker.example.net/")
                                       : QStringLiteral("https://maker.example.net");
    // Two parallel lists, names then values, matched by position: the fifth name, TELECOMMANDE,
    // gets "2" and the sixth, LANGUAGE, gets "FRA". Adding a name means adding its value at the
    // same place.
    QVERIFY(writeParamsCrypt({ { "NOMDEDOMAINE", "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION",
                                   "WEBSOCKET", "TELECOMMANDE", "LANGUAGE" },
                                 { server, server, server, "wss://ws.maker.example.net/", "2", "FRA" } },
        QStringLiteral("MAKER.lupub")));
    QVERIFY(
        setParam(QStringLiteral("IpCamera"), QStringLiteral("10.0.0.9"), QStringLiteral("DATA/KOCAM.txt")));
}

QString tst_UsineBackend::makerValue(const char *key) const
{
    // Goes to the file at each call, so it shows what was really stored and not what the back-end
    // holds in memory.
    return getParamCrypt(QString::fromLatin1(key), QStringLiteral("MAKER.lupub"));
}

QString tst_UsineBackend::boxValue(const char *key) const
{
    // A new classParam at each call, so no value from an earlier read can hide a change in the
    // file.
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    return box.getValue(QString::fromLatin1(key));
}

void tst_UsineBackend::loadReadsTheFixtures()
{
    writeFixtures();
    // The spies are attached before both loads. The second load finds the same files, so a count
    // of 2 can only come from a signal emitted without comparing values.
    QSignalSpy account(m_backend.get(), &UsineBackend::accountValueChanged);
    QSignalSpy reset(m_backend.get(), &UsineBackend::resetButtonTextChanged);
    m_backend->loadParameters();
    m_backend->loadParameters();
    QCOMPARE(m_backend->accountValue(), QStringLiteral("75001_A"));
    QCOMPARE(m_backend->serialValue(), QStringLiteral("00042"));
    QCOMPARE(m_backend->codeValue(), QStringLiteral("AG7"));
    QCOMPARE(m_backend->serveurValue(), QStringLiteral("https://maker.example.net/"));
    QCOMPARE(m_backend->webSocketValue(), QStringLiteral("wss://ws.maker.example.net/"));
    QVERIFY(m_backend->serveurVisible() && m_backend->webSocketVisible());
    QCOMPARE(m_backend->ipCameraValue(), QStringLiteral("10.0.0.9"));
    QCOMPARE(m_backend->synchValue(), QStringLiteral("2"));
    QCOMPARE(m_backend->marqueValue(), QStringLiteral("NORVA"));
    QCOMPARE(m_backend->modeleValue(), QStringLiteral("LuBox"));
    QCOMPARE(m_backend->versionValue(), classVersion::Version());
    QCOMPARE(m_backend->systemValue(), QStringLiteral("raspberry4"));
    QCOMPARE(m_backend->cheminValue(), m_root->root());
    QCOMPARE(m_backend->kernelValue(), QSysInfo::kernelVersion());
    QCOMPARE(m_backend->loadCount(), 2);
    // Every load notifies, changed or not.
    QCOMPARE(account.count(), 2);
    QCOMPARE(reset.count(), 2);
}

void tst_UsineBackend::loadHidesAMissingAddress_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("server") << "NOMDEDOMAINE";
    QTest::newRow("WebSocket") << "WEBSOCKET";
}

void tst_UsineBackend::loadHidesAMissingAddress()
{
    QFETCH(QString, missing);
    QVERIFY(setParam(QStringLiteral("ACCOUNT"), QStringLiteral("75001_A"), QStringLiteral("DATA/BOX.lupub")));
    // Taking the missing key out leaves one name for the one value below. In the "server" row the
    // list becomes just WEBSOCKET, which then receives the address.
    QStringList keys { QStringLiteral("NOMDEDOMAINE"), QStringLiteral("WEBSOCKET") };
    keys.removeAll(missing);
    QVERIFY(writeParamsCrypt(
        { keys, { QStringLiteral("https://other.example.net") } }, QStringLiteral("MAKER.lupub")));

    m_backend->loadParameters();
    // One flag gives both expectations, since one address is missing in each row. For "server" it
    // is true: the server field must be hidden and the WebSocket field visible.
    const bool serverHidden = missing == QLatin1String("NOMDEDOMAINE");
    QCOMPARE(m_backend->serveurVisible(), !serverHidden);
    QCOMPARE(m_backend->webSocketVisible(), serverHidden);
    // A save writes the shown address with its slash, and never the hidden one.
    m_backend->updateAccountValue(QStringLiteral("75002_B"));
    m_backend->saveConfiguration();
    // The address was stored without a final "/", so finding one here proves that the save rewrote
    // it. "NULL" is what the read gives for a key the file does not have.
    QCOMPARE(makerValue("NOMDEDOMAINE"),
        serverHidden ? QStringLiteral("NULL") : QStringLiteral("https://other.example.net/"));
    QCOMPARE(makerValue("WEBSOCKET"),
        serverHidden ? QStringLiteral("https://other.example.net/") : QStringLiteral("NULL"));
}

void tst_UsineBackend::loadKeepsWhatAbsentFilesDoNotSay()
{
    writeFixtures();
    m_backend->loadParameters();
    QCOMPARE(m_backend->codeValue(), QStringLiteral("AG7"));

    // The agency code and the camera's file go away: the page keeps the old values.
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/BOX.lupub"))));
    QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/KOCAM.txt"))));
    // The identity file is created again with ACCOUNT alone. The next load therefore finds the
    // file but neither the agency code nor the serial number, and the two are treated differently:
    // the code keeps its old value, the serial becomes "NULL".
    QVERIFY(setParam(QStringLiteral("ACCOUNT"), QStringLiteral("75001_A"), QStringLiteral("DATA/BOX.lupub")));
    // Attached after the first load, so a count of 0 below speaks of the second load alone.
    QSignalSpy code(m_backend.get(), &UsineBackend::codeValueChanged);
    QSignalSpy camera(m_backend.get(), &UsineBackend::ipCameraValueChanged);
    m_backend->loadParameters();
    QCOMPARE(m_backend->codeValue(), QStringLiteral("AG7"));
    QCOMPARE(m_backend->ipCameraValue(), QStringLiteral("10.0.0.9"));
    QCOMPARE(code.count(), 0);
    QCOMPARE(camera.count(), 0);
    // What the identity file no longer holds reads as missing, not as last time.
    QCOMPARE(m_backend->serialValue(), QStringLiteral("NULL"));
    // The page still holds the old camera address, but nobody edited it, so the save must not
    // bring the camera's file back.
    m_backend->saveConfiguration();
    QVERIFY(!m_root->exists(QStringLiteral("DATA/KOCAM.txt")));
}

void tst_UsineBackend::languageIsAppliedAfterEachLoad()
{
    writeFixtures();
    QVERIFY(
        setParamCryptFile(QStringLiteral("MAKER.lupub"), QStringLiteral("LANGUAGE"), QStringLiteral("US")));
    QSignalSpy language(m_backend.get(), &UsineBackend::currentLanguageChanged);
    // Looked up once and kept for the whole test: the back-end uses the same timer for each load.
    QTimer *delay = m_backend->findChild<QTimer *>(QStringLiteral("languageTimer"));
    QVERIFY(delay);
    for (int load = 1; load <= 2; ++load) {
        // The load only starts the timer; the language changes when it fires. The second round
        // stores and finds the same "en", and still has to notify, so the count must reach 2.
        m_backend->loadParameters();
        QVERIFY(delay->isActive());
        QTRY_COMPARE(language.count(), load);
        QCOMPARE(m_backend->currentLanguage(), QStringLiteral("en"));
        QVERIFY(LogCapture::contains(QStringLiteral("⏰ Délai écoulé, changement de langue vers: en")));
    }
    // Without a stored language, French at once.
    QVERIFY(writeParamsCrypt(
        { { "NOMDEDOMAINE" }, { "https://maker.example.net/" } }, QStringLiteral("MAKER.lupub")));
    // The rewritten file has no LANGUAGE key, so the change happens inside the call. That is why
    // the count is compared at once, without polling: two delayed changes before, plus this one,
    // make 3.
    m_backend->loadParameters();
    QVERIFY(!delay->isActive());
    QCOMPARE(language.count(), 3);
    QCOMPARE(m_backend->currentLanguage(), QStringLiteral("fr"));
}

void tst_UsineBackend::save_data()
{
    // Not a value but a set of words that save() looks for with contains(), so one row can ask for
    // several steps: "no box file, account" removes the identity file, then edits the account.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("serverSlash"); // stored with its final "/"
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("account"); // ACCOUNT in DATA/BOX.lupub afterwards; "-": no file
    QTest::addColumn<QString>("server"); // NOMDEDOMAINE afterwards
    QTest::addColumn<QString>("camera"); // IpCamera afterwards; "-": no file
    QTest::addColumn<QString>("remote"); // TELECOMMANDE afterwards

    const QString saved = QStringLiteral("Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes");
    const QString slash = QStringLiteral("https://maker.example.net/");
    QTest::newRow("no edit") << "" << true << "" << true << "75001_A" << slash << "10.0.0.9"
                             << "2";
    // Nothing is edited here, but the missing "/" is itself a difference to store, so this row
    // gets the message and the reboot that the plain "no edit" row does not.
    QTest::newRow("no edit, server without slash")
        << "" << false << saved << true << "75001_A" << slash << "10.0.0.9"
        << "2";
    QTest::newRow("account") << "account" << true << saved << true << "75002_B" << slash << "10.0.0.9"
                             << "2";
    // The reset wins over the edit: the identity file is gone afterwards, and the new account does
    // not create it again.
    QTest::newRow("right reset code and account")
        << "reset account" << true << saved << true << "-" << slash << "10.0.0.9"
        << "2";
    // A refused code leaves nothing armed, so this save behaves like the one without edits: the
    // page closes, with no message and no reboot.
    QTest::newRow("wrong reset code")
        << "wrong reset" << true << "" << true << "75001_A" << slash << "10.0.0.9"
        << "2";
    QTest::newRow("camera, no file yet")
        << "no camera file, camera" << true << saved << true << "75001_A" << slash << "192.168.1.50"
        << "2";
    QTest::newRow("remote control") << "remote" << true << saved << true << "75001_A" << slash << "10.0.0.9"
                                    << "7";
    // The edited account has no file to go to. The save reports the file's name, leaves the page
    // open and does not reboot, and it does not create the file.
    QTest::newRow("identity file missing")
        << "no box file, account" << true << "Échec de la sauvegarde : DATA/BOX.lupub" << false << "-"
        << slash << "10.0.0.9"
        << "2";
}

void tst_UsineBackend::save()
{
    QFETCH(QString, edit);
    QFETCH(bool, serverSlash);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    QFETCH(QString, account);
    QFETCH(QString, server);
    QFETCH(QString, camera);
    QFETCH(QString, remote);

    writeFixtures(serverSlash);
    // Files are removed before the load, so the back-end meets them as already absent.
    if (edit.contains(QLatin1String("no camera file")))
        QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/KOCAM.txt"))));
    if (edit.contains(QLatin1String("no box file")))
        QVERIFY(QFile::remove(m_root->path(QStringLiteral("DATA/BOX.lupub"))));
    m_backend->loadParameters();
    // Copies of the raw bytes, compared below when the row expects no message. Comparing bytes
    // also catches a rewrite that would store the same values again.
    const QByteArray makerBefore = m_root->read(QStringLiteral("MAKER.lupub"));
    const QByteArray boxBefore = m_root->read(QStringLiteral("DATA/BOX.lupub"));

    // The order matters: "wrong reset" also contains "reset", so testing the shorter word first
    // would send the right code in both rows.
    if (edit.contains(QLatin1String("wrong reset")))
        QVERIFY(!m_backend->onResetButtonClicked(QStringLiteral("15830969")));
    else if (edit.contains(QLatin1String("reset")))
        QVERIFY(m_backend->onResetButtonClicked(QStringLiteral("15830968")));
    // These words may come with a reset, hence a separate test for each instead of one chain:
    // "reset account" arms the reset and then edits the account.
    if (edit.contains(QLatin1String("account")))
        m_backend->updateAccountValue(QStringLiteral("75002_B"));
    if (edit.contains(QLatin1String("camera")))
        m_backend->updateIpCameraValue(QStringLiteral("192.168.1.50"));
    if (edit.contains(QLatin1String("remote")))
        m_backend->updateSynchValue(QStringLiteral("7"));

    // Attached after the load and the edits, so the counts cover the save alone.
    QSignalSpy messages(m_backend.get(), &UsineBackend::showMessage);
    QSignalSpy closed(m_backend.get(), &UsineBackend::closeRequested);
    m_backend->saveConfiguration();

    QCOMPARE(messages.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(messages.first().first().toString(), message);
    QCOMPARE(closed.count(), closes ? 1 : 0);
    // Only a save that wrote everything it had to reboots.
    const bool reboots = message.startsWith(QStringLiteral("Configuration sauvegardée"));
    // Checked before any wait: the delay is 20 ms, and once the event loop runs the timer may
    // already have fired.
    QCOMPARE(rebootTimer()->isActive(), reboots);
    if (reboots)
        QTRY_COMPARE(
            m_stubs->calls(QStringLiteral("sudo")), (QList<QStringList> { { QStringLiteral("reboot") } }));

    // "-" stands for a file that must not exist. Its values are read only when the row expects it
    // to be there.
    QCOMPARE(m_root->exists(QStringLiteral("DATA/BOX.lupub")), account != QLatin1String("-"));
    if (account != QLatin1String("-")) {
        QCOMPARE(boxValue("ACCOUNT"), account);
        QCOMPARE(boxValue("NUMEROSERIE"), QStringLiteral("00042"));
    }
    if (message.isEmpty()) {
        QCOMPARE(m_root->read(QStringLiteral("MAKER.lupub")), makerBefore);
        QCOMPARE(m_root->read(QStringLiteral("DATA/BOX.lupub")), boxBefore);
    }
    // The three names start with the same address and must end with the same one, so a save that
    // completed the slash in just one of them would fail here.
    for (const char *key : { "NOMDEDOMAINE", "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION" })
        QCOMPARE(makerValue(key), server);
    QCOMPARE(m_root->exists(QStringLiteral("DATA/KOCAM.txt")), camera != QLatin1String("-"));
    QCOMPARE(getParam(QStringLiteral("IpCamera"), QStringLiteral("DATA/KOCAM.txt")), camera);
    QCOMPARE(makerValue("TELECOMMANDE"), remote);
    QCOMPARE(makerValue("WEBSOCKET"), QStringLiteral("wss://ws.maker.example.net/"));
}

void tst_UsineBackend::reboot_data()
{
    QTest::addColumn<bool>("service");
    QTest::newRow("through the service program") << true;
    QTest::newRow("by itself") << false;
}

void tst_UsineBackend::reboot()
{
    QFETCH(bool, service);
    writeFixtures();
    // The folder's existence alone selects the route. It is made before the save, since the choice
    // depends on what is there when the reboot is due.
    if (service)
        QVERIFY(QDir().mkpath(SyncSettings::koServicePath()));
    m_backend->loadParameters();
    // An edit is needed for a reboot to follow, because a save with nothing to write does not
    // start the timer.
    m_backend->updateSynchValue(QStringLiteral("5"));
    m_backend->saveConfiguration();
    if (service) {
        // With the service program, the reboot is an entry in a file under the data root. Once it
        // has appeared, the direct command must not have been run as well.
        QTRY_COMPARE(getParam(QStringLiteral("#200#"), QStringLiteral("DATA/KOSERVICE.txt")),
            QStringLiteral("reboot"));
        QVERIFY(m_stubs->calls(QStringLiteral("sudo")).isEmpty());
    } else {
        QTRY_COMPARE(
            m_stubs->calls(QStringLiteral("sudo")), (QList<QStringList> { { QStringLiteral("reboot") } }));
        QVERIFY(!m_root->exists(QStringLiteral("DATA/KOSERVICE.txt")));
    }
}

void tst_UsineBackend::codes_data()
{
    // The slot is called by its name, while the field is the word that starts its log lines. The
    // three address buttons expect the same code.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    QTest::newRow("account") << "onAccountButtonClicked"
                             << "Account"
                             << "390257";
    QTest::newRow("serial") << "onSerialButtonClicked"
                            << "Serial"
                            << "208395";
    QTest::newRow("server") << "onServeurButtonClicked"
                            << "Serveur"
                            << "9046";
    QTest::newRow("WebSocket") << "onWebSocketButtonClicked"
                               << "WebSocket"
                               << "9046";
    QTest::newRow("camera") << "onIpCameraButtonClicked"
                            << "IpCamera"
                            << "9046";
}

void tst_UsineBackend::codes()
{
    QFETCH(QString, slot);
    QFETCH(QString, field);
    QFETCH(QString, code);
    // Calling by name lets one body serve all the buttons. If the name matches no method, "right"
    // stays false, and the check with the correct code is the one that fails.
    auto ask = [this, &slot](const QString &typed) {
        bool right = false;
        QMetaObject::invokeMethod(
            m_backend.get(), slot.toLatin1().constData(), Q_RETURN_ARG(bool, right), Q_ARG(QString, typed));
        return right;
    };
    // The wrong text has the right code inside it, so a comparison by contains() would accept it
    // and fail the test. It must be equal, and an empty entry is refused too.
    const QString wrong = QStringLiteral("W7rong%1x").arg(code);
    QVERIFY(!ask(wrong));
    QVERIFY(LogCapture::contains(field + QStringLiteral(" button - password incorrect")));
    QVERIFY(!ask(QString()));
    QVERIFY(ask(code));
    QVERIFY(LogCapture::contains(field + QStringLiteral(" button - password correct")));
    // The outcome is logged, but what was typed must not be, whether right or wrong. On failure
    // the message shows the log line that held it.
    for (const QString &typed : { wrong, code })
        QVERIFY2(LogCapture::lineContaining(typed).isEmpty(), qPrintable(LogCapture::lineContaining(typed)));
}

void tst_UsineBackend::codesComeFromTheSettings()
{
    // The back-end already exists at this point, so these codes work only if it reads the settings
    // at each click and not once in its constructor.
    ShellSettings::setAccountCode(QStringLiteral("Acc-58213"));
    ShellSettings::setAddressCode(QStringLiteral("Adr-77"));
    ShellSettings::setResetCode(QStringLiteral("Rst-1"));
    QVERIFY(!m_backend->onAccountButtonClicked(QStringLiteral("390257")));
    QVERIFY(m_backend->onAccountButtonClicked(QStringLiteral("Acc-58213")));
    QVERIFY(!m_backend->onIpCameraButtonClicked(QStringLiteral("9046")));
    QVERIFY(m_backend->onServeurButtonClicked(QStringLiteral("Adr-77")));
    QVERIFY(!m_backend->onResetButtonClicked(QStringLiteral("15830968")));
    QVERIFY(m_backend->onResetButtonClicked(QStringLiteral("Rst-1")));
    for (const char *secret : { "Acc-58213", "Adr-77", "Rst-1" })
        QVERIFY2(LogCapture::lineContaining(QLatin1String(secret)).isEmpty(),
            qPrintable(LogCapture::lineContaining(QLatin1String(secret))));
}

void tst_UsineBackend::resetArmsUntilTheNextLoad()
{
    writeFixtures();
    m_backend->loadParameters();
    // Attached after the load, so the count starts at 0: a refused code leaves it there, arming
    // makes it 1, and the next load makes it 2 by putting the text back.
    QSignalSpy reset(m_backend.get(), &UsineBackend::resetButtonTextChanged);
    // The right code without its last digit: a beginning that matches is not enough.
    QVERIFY(!m_backend->onResetButtonClicked(QStringLiteral("1583096")));
    QCOMPARE(m_backend->resetButtonText(), QStringLiteral("RESET"));
    QVERIFY(LogCapture::contains(QStringLiteral("Reset button - password incorrect")));
    QCOMPARE(reset.count(), 0);
    QVERIFY(m_backend->onResetButtonClicked(QStringLiteral("15830968")));
    QCOMPARE(m_backend->resetButtonText(), QStringLiteral("RESET ACTIVE"));
    QVERIFY(LogCapture::contains(QStringLiteral("Reset activated")));
    QCOMPARE(reset.count(), 1);
    QVERIFY(LogCapture::lineContaining(QStringLiteral("15830968")).isEmpty());

    // Cancelled, then opened again: the armed reset is gone, and a save deletes nothing.
    m_backend->onCancelButtonClicked();
    m_backend->loadParameters();
    QCOMPARE(m_backend->resetButtonText(), QStringLiteral("RESET"));
    QCOMPARE(reset.count(), 2);
    // Nothing was edited after the second load, so a disarmed reset leaves this save with nothing
    // to do: the file stays and the timer is idle.
    m_backend->saveConfiguration();
    QVERIFY(m_root->exists(QStringLiteral("DATA/BOX.lupub")));
    QVERIFY(!rebootTimer()->isActive());
}

void tst_UsineBackend::languageChoiceIsInstalledAndStored()
{
    writeFixtures();
    m_backend->loadParameters();
    // The load has a delayed language change pending. Without this wait it could fire after the
    // choice made below and put French back.
    QTRY_VERIFY(!m_backend->findChild<QTimer *>(QStringLiteral("languageTimer"))->isActive());
    // The source texts are French, so a text that comes back unchanged means that no translation
    // replaces it.
    QCOMPARE(QCoreApplication::translate("Usine", "Annuler"), QStringLiteral("Annuler"));
    QSignalSpy language(m_backend.get(), &UsineBackend::currentLanguageChanged);

    // Goes through the Qt property, as a QML assignment would, so its write accessor is covered as
    // well as the direct call used in other tests.
    m_backend->setProperty("currentLanguage", QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("Usine", "Annuler"), QStringLiteral("Cancel"));
    // The page and the file use different codes for a language: "en" is stored as "US", "de" as
    // "GER" and "fr" as "FRA".
    QCOMPARE(makerValue("LANGUAGE"), QStringLiteral("US"));
    QCOMPARE(m_backend->currentLanguage(), QStringLiteral("en"));
    QCOMPARE(language.count(), 1);
    QVERIFY(LogCapture::contains(QStringLiteral("🌍 Changement de langue: en → US")));
    QVERIFY(LogCapture::contains(QStringLiteral("✅ Traduction chargée et sauvegardée")));

    // Cancel leaves it, and the back-end takes its translation with it when it goes.
    m_backend->onCancelButtonClicked();
    QCOMPARE(makerValue("LANGUAGE"), QStringLiteral("US"));
    // Destroyed here to see its effect on translate(). The reset in cleanup() then finds an empty
    // pointer, which is harmless.
    m_backend.reset();
    QCOMPARE(QCoreApplication::translate("Usine", "Annuler"), QStringLiteral("Annuler"));
}

void tst_UsineBackend::unknownStoredLanguageGivesFrench()
{
    writeFixtures();
    // Starting from German makes the fall back to French a real change. It has to come before the
    // next step, because choosing a language writes LANGUAGE and would overwrite the unknown code.
    m_backend->setCurrentLanguage(QStringLiteral("de"));
    QVERIFY(
        setParamCryptFile(QStringLiteral("MAKER.lupub"), QStringLiteral("LANGUAGE"), QStringLiteral("KLI")));
    QSignalSpy language(m_backend.get(), &UsineBackend::currentLanguageChanged);
    m_backend->loadParameters();
    QVERIFY(language.wait(10000));
    QCOMPARE(m_backend->currentLanguage(), QStringLiteral("fr"));
    // The fallback is stored too: the unknown code in the file is replaced and not kept for the
    // next load.
    QCOMPARE(makerValue("LANGUAGE"), QStringLiteral("FRA"));
    QCOMPARE(QCoreApplication::translate("Usine", "Annuler"), QStringLiteral("Annuler"));
}

void tst_UsineBackend::brokenTranslationKeepsThePreviousOne()
{
    writeFixtures();
    m_backend->setCurrentLanguage(QStringLiteral("de"));
    QCOMPARE(makerValue("LANGUAGE"), QStringLiteral("GER"));
    const QString german = QCoreApplication::translate("Usine", "Annuler");
    // If the German text were equal to the source text, the comparison at the end could not tell a
    // kept translation from a lost one.
    QVERIFY(german != QLatin1String("Annuler"));

    QTemporaryDir folder;
    // The name is the stored code of "en" plus ".qm", so the back-end finds this file and fails on
    // its content, not on its absence.
    QFile broken(folder.filePath(QStringLiteral("US.qm")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    // Set after German was loaded from the usual folder, so only the next choice looks here. The
    // path needs its final "/". cleanup() restores the default folder.
    ShellSettings::setTranslationFolder(folder.path() + QLatin1Char('/'));
    QSignalSpy language(m_backend.get(), &UsineBackend::currentLanguageChanged);
    // Taken after German was stored, so equal bytes at the end mean the failed choice left "GER"
    // in place.
    const QByteArray makerBefore = m_root->read(QStringLiteral("MAKER.lupub"));
    m_backend->setCurrentLanguage(QStringLiteral("en"));

    // A failed load must change nothing: one warning, then the same translated text, the same
    // current language, no signal and an untouched file.
    QCOMPARE(LogCapture::warnings(QStringLiteral("❌ Échec du chargement:")).size(), 1);
    QCOMPARE(QCoreApplication::translate("Usine", "Annuler"), german);
    QCOMPARE(m_backend->currentLanguage(), QStringLiteral("de"));
    QCOMPARE(language.count(), 0);
    QCOMPARE(m_root->read(QStringLiteral("MAKER.lupub")), makerBefore);
}

// Runs with a QCoreApplication and no display, which is enough for the timers, the signals and
// translate().
QTEST_GUILESS_MAIN(tst_UsineBackend)
#include "tst_UsineBackend.moc"
