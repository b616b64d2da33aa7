/*
 * Runs classTahoma against a local TLS server that plays the gateway, from reading the
 * configuration to discovery, shutter commands and the delayed opening. A test writes the
 * configuration file and then builds the module, which reads it at once and, given an address and
 * a trust anchor, asks for the device list. Results come back through signals, captured log lines,
 * the requests the server recorded and the information file. The server must be listening before
 * writeConfig() runs, because its port goes into the file.
 */
#include "DeviceSettings.h"
#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classTahoma.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <limits>
#include <memory>

// Lets a Reply be a column of a QtTest data table and be fetched from it.
Q_DECLARE_METATYPE(FakeMakerServer::Reply)

namespace {
const QString kConfig = QStringLiteral("DATA/TAHOMA_CONFIG.txt");
const QString kInfo = QStringLiteral("DATA/TAHOMA_INFO.txt");
const QByteArray kApi = "/enduser-mobile-web/1/enduserAPI";
const QByteArray kToken = "tok-SECRET-7f3a91";
// Two pilots with different URL schemes, in the order in which commands and signals are expected
// to name them.
const QByteArray kTwoPilots
    = "PILOTE_COUNT=\"2\"\r\n"
      "PILOTE_1_URL=\"rts://8417-9250-3682/16711739\"\r\nPILOTE_1_LABEL=\"Cuisine\"\r\n"
      "PILOTE_2_URL=\"io://1234-5678-9012/5555\"\r\nPILOTE_2_LABEL=\"Salon\"\r\n";

QString fixture(const QString &name)
{
    return QStringLiteral(LUBOX_TEST_SOURCE_DIR "/tls/") + name;
}

// Gives a null certificate when the file is absent or holds none, since value(0) does not fail on
// an empty list.
QSslCertificate certificate(const QString &name)
{
    return QSslCertificate::fromPath(fixture(name + QStringLiteral(".pem"))).value(0);
}

// Writes the SHA-256 of the certificate's DER form as 32 upper-case hex pairs joined by colons, 95
// characters in all.
QString pinOf(const QString &name)
{
    return QString::fromLatin1(certificate(name).digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

// Returns the nine permission bits alone, so the result compares directly with 0600 or 0644. A
// failed stat gives -1, which equals no mode.
int modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The gateway's answer: itself (a "/pod/" URL) and two shutters, one with a label that tries
// to add a line and a key to the information file.
QByteArray threeDevices()
{
    // An unreadable file becomes an empty answer, which the discovery test then reports through
    // its expected count of 3.
    QFile file(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/tahoma/setup-devices.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_classTahoma : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFileWritesOwnerOnlyTemplateAndSendsNothing();
    void configurationRules_data();
    void configurationRules();
    void eventStartSendsOneCompactSortedCommand();
    void openDelay_data();
    void openDelay();
    void openingFollowsTheDelayAndANewEventCancelsIt();
    void discoveryWritesTheInformationFile();
    void badDiscoveryAnswersKeepTheOldFile_data();
    void badDiscoveryAnswersKeepTheOldFile();
    void trustAnchor_data();
    void trustAnchor();
    void tokenStaysOutOfLogsAndReadableFileIsOnlyWarned();

private:
    void startGateway(const QString &certificateName);
    // overrides come first, so they win over the base lines (a key's first line holds).
    void writeConfig(const QByteArray &overrides = {});
    // Builds a module and runs the event loop until its first signalConnected, so that a test can
    // go straight on to commands.
    std::unique_ptr<classTahoma> makeDiscovered();

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<FakeMakerServer> m_gateway;
};

void tst_classTahoma::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.devices") });
    // The directory must exist before the copy, and the copied name is the one writeConfig() puts
    // in CERTIFICAT_CA.
    QDir().mkpath(m_root->path(QStringLiteral("DATA")));
    QFile::copy(
        fixture(QStringLiteral("authority.pem")), m_root->path(QStringLiteral("DATA/gateway-ca.pem")));
    startGateway(QStringLiteral("gateway"));
}

void tst_classTahoma::cleanup()
{
    m_gateway.reset();
    m_log.reset();
    m_root.reset();
    DeviceSettings::resetToDefaults();
}

// Replaces the server of an earlier call, so a test that calls this again must write its
// configuration afterwards to pick up the current port. The two replies cover the device list and
// the command request.
void tst_classTahoma::startGateway(const QString &certificateName)
{
    m_gateway = std::make_unique<FakeMakerServer>();
    QFile keyFile(fixture(certificateName + QStringLiteral(".key")));
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    const QSslKey key(keyFile.readAll(), QSsl::Ec);
    // QSslKey does not report a bad file or another key type in any other way: it is simply null.
    QVERIFY(!key.isNull());
    m_gateway->setTls({ certificate(certificateName) }, key);
    QVERIFY(m_gateway->listen());
    FakeMakerServer::Reply devices = FakeMakerServer::text(threeDevices());
    m_gateway->setReply("GET", kApi + "/setup/devices", devices);
    m_gateway->setReply("POST", kApi + "/exec/apply", FakeMakerServer::json({ { "execId", "exec-42" } }));
}

void tst_classTahoma::writeConfig(const QByteArray &overrides)
{
    // With an override of IP="" the file holds two IP lines, and the module takes the first, the
    // empty one. This is how a test switches a base value off without leaving its line out.
    QVERIFY(m_root->write(kConfig,
        overrides + "IP=\"127.0.0.1\"\r\nPORT=\"" + QByteArray::number(m_gateway->port()) + "\"\r\nTOKEN=\""
            + kToken + "\"\r\nGATEWAY_PIN=\"1234-5678-9012\"\r\nCERTIFICAT_CA=\"DATA/gateway-ca.pem\"\r\n"));
    // Owner-only, so that the warning about a file others can read appears just in the test that
    // asks for it.
    QFile::setPermissions(m_root->path(kConfig), QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<classTahoma> tst_classTahoma::makeDiscovered()
{
    auto module = std::make_unique<classTahoma>();
    // Attaching the spy after construction is early enough, because the answer can only arrive
    // once wait() runs the event loop.
    QSignalSpy connected(module.get(), &classTahoma::signalConnected);
    // QVERIFY returns without a value and so cannot be used in a function that returns one. A
    // failed discovery is only reported here, and the caller's own checks have to fail on it.
    if (!connected.wait(15000) || !connected.at(0).at(0).toBool())
        qWarning("the discovery did not succeed");
    return module;
}

void tst_classTahoma::missingFileWritesOwnerOnlyTemplateAndSendsNothing()
{
    // init() writes no configuration, so the constructor finds none and has to create the
    // template.
    classTahoma module;
    const QByteArray expected
        = "# -----------------------------------------------------------\r\n"
          "# Configuration du module Somfy TaHoma pour lubox\r\n"
          "# Format : BALISE=\"valeur\" (une par ligne)\r\n"
          "# Renseigner IP, TOKEN, et la liste des volets a piloter\r\n"
          "# -----------------------------------------------------------\r\n"
          "IP=\"\"\r\n"
          "PORT=\"8443\"\r\n"
          "TOKEN=\"\"\r\n"
          "GATEWAY_PIN=\"\"\r\n"
          "# Delai en secondes avant ouverture lorsqu'une playlist normale est detectee\r\n"
          "# apres une playlist evenement. 0 ou vide = pas d'ouverture automatique.\r\n"
          "DELAI_OUVERTURE_SECONDES=\"0\"\r\n"
          "# Commandes envoyees (cf. ELEMENT_x_COMMANDS dans TAHOMA_INFO.txt)\r\n"
          "COMMANDE_FERMETURE=\"close\"\r\n"
          "COMMANDE_OUVERTURE=\"open\"\r\n"
          "# Liste des volets a piloter : PILOTE_COUNT puis PILOTE_n_URL / PILOTE_n_LABEL\r\n"
          "PILOTE_COUNT=\"0\"\r\n"
          "# Exemple :\r\n"
          "# PILOTE_1_URL=\"rts://8417-9250-3682/16711739\"\r\n"
          "# PILOTE_1_LABEL=\"Cuisine\"\r\n";
    QCOMPARE(m_root->read(kConfig), expected);
    // The user will put the token into this file, so it must be closed to others from its
    // creation.
    QCOMPARE(modeOf(m_root->path(kConfig)), 0600);
    QVERIFY(LogCapture::contains(
        QStringLiteral("[Tahoma] Configuration absente ou incomplete -- module inactif")));
    // Playlist events must not reach the gateway either while the configuration is incomplete.
    module.slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    module.slotPlaylistEvent(0, QString(), true);
    QCoreApplication::processEvents();
    QCOMPARE(m_gateway->requestCount(), 0);
    QVERIFY(!m_root->exists(kInfo));
}

void tst_classTahoma::configurationRules_data()
{
    QTest::addColumn<QByteArray>("overrides");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("pilots");

    // Without an address nothing is sent: these rows only read.
    const QByteArray quiet = "IP=\"\"\r\n";
    // An unusable port falls back to 8443. Nothing stands before the colon because the address is
    // empty.
    QTest::newRow("PORT abc") << quiet + "PORT=\"abc\"\r\n"
                              << QStringLiteral("[Tahoma] Config: :8443 token=<defini>") << QStringList();
    QTest::newRow("PORT 0") << quiet + "PORT=\"0\"\r\n"
                            << QStringLiteral("[Tahoma] Config: :8443 ") << QStringList();
    // The announced count does not matter here: a pilot without a URL is dropped, which leaves 1
    // of 2.
    QTest::newRow("second pilot's URL empty")
        << quiet + "PILOTE_COUNT=\"2\"\r\nPILOTE_1_URL=\"rts://a/1\"\r\nPILOTE_2_URL=\"\"\r\n"
        << QStringLiteral("pilotes=1") << QStringList { QStringLiteral("rts://a/1") };
    // The count is an upper limit on n and not a promise, so gaps are allowed: 1 and 7 are found
    // and nothing is made up for the rest. They come out by number although the file has 7 first.
    QTest::newRow("a million announced, two given")
        << quiet + "PILOTE_COUNT=\"1000000\"\r\nPILOTE_7_URL=\"rts://a/7\"\r\nPILOTE_1_URL=\"rts://a/1\"\r\n"
        << QStringLiteral("pilotes=2")
        << QStringList { QStringLiteral("rts://a/1"), QStringLiteral("rts://a/7") };
    // With a count of 10, number 11 is past the limit, 0 lies below the first number and 03 is not
    // how 3 is written. That leaves 2 and 10, sorted as numbers; sorted as text, 10 would come
    // first.
    QTest::newRow("in order of n, only up to the count, n in plain decimal")
        << quiet
            + "PILOTE_COUNT=\"10\"\r\nPILOTE_10_URL=\"rts://a/10\"\r\nPILOTE_2_URL=\"rts://a/2\"\r\n"
              "PILOTE_11_URL=\"rts://a/11\"\r\nPILOTE_03_URL=\"rts://a/03\"\r\nPILOTE_0_URL=\"rts://a/0\"\r\n"
        << QStringLiteral("pilotes=2")
        << QStringList { QStringLiteral("rts://a/2"), QStringLiteral("rts://a/10") };
    QTest::newRow("a key's first line holds")
        << quiet
            + "PILOTE_COUNT=\"1\"\r\nPILOTE_1_URL=\"rts://first/1\"\r\nPILOTE_1_URL=\"rts://second/1\"\r\n"
        << QStringLiteral("pilotes=1") << QStringList { QStringLiteral("rts://first/1") };
    // A count that cannot be read acts as 0, so even a well-formed pilot 1 is ignored.
    QTest::newRow("count not a number")
        << quiet + "PILOTE_COUNT=\"beaucoup\"\r\nPILOTE_1_URL=\"rts://a/1\"\r\n"
        << QStringLiteral("pilotes=0") << QStringList();
}

void tst_classTahoma::configurationRules()
{
    QFETCH(QByteArray, overrides);
    QFETCH(QString, logged);
    QFETCH(QStringList, pilots);
    writeConfig(overrides);
    classTahoma module;
    // On failure the message shows the Config line that was really logged.
    QVERIFY2(LogCapture::contains(logged), qPrintable(LogCapture::lineContaining(QStringLiteral("Config:"))));
    QStringList urls;
    for (const classTahoma::Pilot &pilot : module.pilots())
        urls.append(pilot.url);
    QCOMPARE(urls, pilots);
    QCoreApplication::processEvents();
    // The token and the authority file are still set in these rows, so it is the empty address
    // alone that keeps the module silent.
    QCOMPARE(m_gateway->requestCount(), 0);
}

void tst_classTahoma::eventStartSendsOneCompactSortedCommand()
{
    writeConfig(kTwoPilots);
    auto module = makeDiscovered();
    QVERIFY(
        LogCapture::contains(QStringLiteral("[Tahoma] Config: 127.0.0.1:%1 token=<defini> delai=0 pilotes=2")
                                 .arg(m_gateway->port())));
    QSignalSpy sent(module.get(), &classTahoma::signalCommandSent);
    module->slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    // wait() returns at the first signal. The next line lets the second pilot's signal arrive as
    // well.
    QVERIFY(sent.wait(15000));
    QTRY_COMPARE(sent.count(), 2);

    const QList<FakeMakerServer::Request> posts = m_gateway->requestsTo(kApi + "/exec/apply");
    // Both pilots travel in one request, as two entries of its "actions" array.
    QCOMPARE(posts.size(), 1);
    const FakeMakerServer::Request &post = posts.first();
    // Compared byte for byte: no white space, the keys of each object in alphabetical order, and
    // the actions in the order of the pilots.
    QCOMPARE(post.body,
        QByteArray("{\"actions\":[{\"commands\":[{\"name\":\"close\",\"parameters\":[]}],"
                   "\"deviceURL\":\"rts://8417-9250-3682/16711739\"},"
                   "{\"commands\":[{\"name\":\"close\",\"parameters\":[]}],"
                   "\"deviceURL\":\"io://1234-5678-9012/5555\"}],"
                   "\"label\":\"lubox - close\"}"));
    QCOMPARE(post.header("authorization"), "Bearer " + kToken);
    QCOMPARE(post.header("content-type"), QByteArray("application/json"));
    // The discovery request must carry the token too. value(0) gives a default request if there
    // was none, so the comparison fails without an out-of-range access.
    QCOMPARE(
        m_gateway->requestsTo(kApi + "/setup/devices").value(0).header("authorization"), "Bearer " + kToken);
    // One request yields one signal per pilot, with its label and the command.
    QCOMPARE(sent.at(0), (QVariantList { QStringLiteral("Cuisine"), QStringLiteral("close") }));
    QCOMPARE(sent.at(1), (QVariantList { QStringLiteral("Salon"), QStringLiteral("close") }));
    QVERIFY(LogCapture::contains(QStringLiteral("[Tahoma] commande close envoyee, execId=exec-42")));
}

void tst_classTahoma::openDelay_data()
{
    QTest::addColumn<QByteArray>("delay");
    QTest::addColumn<int>("intervalMs"); // -1: no opening is armed
    // 2147483647 ms, the longest interval a QTimer takes as an int, is about 2147483.6 s. So
    // 2147484 s, or 2147484000 ms, is over it by 353 ms.
    constexpr int largest = std::numeric_limits<int>::max();
    QTest::newRow("1") << QByteArray("1") << 1000;
    QTest::newRow("30") << QByteArray("30") << 30000;
    QTest::newRow("0") << QByteArray("0") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
    QTest::newRow("-5") << QByteArray("-5") << -1;
    // 10^12 s does not fit an int even before the conversion to milliseconds.
    QTest::newRow("10^12 s held to the largest interval") << QByteArray("1000000000000") << largest;
    // This still fits 64 bits as seconds, but multiplying it by 1000 does not, so the limit has to
    // be applied before the multiplication.
    QTest::newRow("2^63-1 s") << QByteArray("9223372036854775807") << largest;
    QTest::newRow("2147484 s, just past the largest") << QByteArray("2147484") << largest;
}

void tst_classTahoma::openDelay()
{
    QFETCH(QByteArray, delay);
    QFETCH(int, intervalMs);
    // The empty address comes first and wins, so the timer can be studied without traffic to the
    // gateway.
    writeConfig("IP=\"\"\r\nDELAI_OUVERTURE_SECONDES=\"" + delay + "\"\r\n" + kTwoPilots);
    classTahoma module;
    // The timer is found by its object name and must exist even in the rows where no opening is
    // armed.
    auto *timer = module.findChild<QTimer *>(QStringLiteral("tahomaOpenDelayTimer"));
    QVERIFY(timer);
    module.slotPlaylistEvent(0, QString(), false);
    // The timer has to be armed, or left alone, by the time the slot returns; no events run in
    // between.
    QCOMPARE(timer->isActive(), intervalMs > 0);
    if (intervalMs < 0) {
        QVERIFY(LogCapture::contains(QStringLiteral(
            "[Tahoma] DELAI_OUVERTURE_SECONDES non configure -- aucune ouverture automatique")));
        return;
    }
    QCOMPARE(timer->interval(), intervalMs);
    // Never an early opening. (QTimer::remainingTime() wraps past about 24 days, so it is read
    // only below that.)
    if (intervalMs < 1000 * 1000 * 1000)
        QVERIFY(timer->remainingTime() > intervalMs - 1000);
    // A delay that had wrapped to zero or to something tiny would fire here and log an opening.
    QCoreApplication::processEvents();
    QVERIFY(timer->isActive());
    QVERIFY(!LogCapture::contains(QStringLiteral("[Tahoma] Ouverture de")));
}

void tst_classTahoma::openingFollowsTheDelayAndANewEventCancelsIt()
{
    writeConfig("DELAI_OUVERTURE_SECONDES=\"1\"\r\n" + kTwoPilots);
    auto module = makeDiscovered();
    auto *timer = module->findChild<QTimer *>(QStringLiteral("tahomaOpenDelayTimer"));
    QSignalSpy sent(module.get(), &classTahoma::signalCommandSent);

    module->slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    // The normal playlist follows the event directly, so the opening is armed while the close may
    // still be under way.
    module->slotPlaylistEvent(0, QString(), false);
    QVERIFY(LogCapture::contains(
        QStringLiteral("[Tahoma] Playlist normale detectee, ouverture programmee dans 1 s")));
    // Two pilots closed and then two opened make 4 signals.
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 4, 20000);
    QCOMPARE(sent.at(3).at(1).toString(), QStringLiteral("open"));
    const QList<FakeMakerServer::Request> posts = m_gateway->requestsTo(kApi + "/exec/apply");
    QCOMPARE(posts.size(), 2);
    // "label" sorts after "actions", so it ends the body and the end is enough to tell the two
    // commands apart.
    QVERIFY(posts.at(1).body.endsWith("\"label\":\"lubox - open\"}"));

    // An event that starts during the delay cancels the opening.
    module->slotPlaylistEvent(0, QString(), false);
    QVERIFY(timer->isActive());
    module->slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    // The cancelling must happen inside the slot: no event loop runs between the call and this
    // check.
    QVERIFY(!timer->isActive());
    // Only the new close adds to the count, 4 + 2 = 6, and the last signal must name close. An
    // opening that had survived would send another command.
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 6, 20000);
    QCOMPARE(sent.at(5).at(1).toString(), QStringLiteral("close"));
}

void tst_classTahoma::discoveryWritesTheInformationFile()
{
    // No pilots are configured: discovery does not depend on them.
    writeConfig();
    classTahoma module;
    QSignalSpy updated(&module, &classTahoma::signalDevicesUpdated);
    QVERIFY(updated.wait(15000));
    // The gateway lists itself among its devices, so two shutters make 3.
    QCOMPARE(updated.at(0).at(0).toInt(), 3);
    // The whole file is fixed to the byte, CRLF line ends included. The label of element 2 shows
    // the rule that matters most: its attempted second line is flattened into spaces, so it stays
    // within ELEMENT_2_LABEL, while its inner quotes are kept.
    const QByteArray expected = "# -----------------------------------------------------------\r\n"
                                "# Informations Somfy TaHoma decouvertes (fichier auto-genere)\r\n"
                                "# Ne pas editer manuellement : ecrase a chaque demarrage\r\n"
                                "# -----------------------------------------------------------\r\n"
                                "NOM=\"Box salon\"\r\n"
                                "IP_LOCALE=\"192.168.1.20\"\r\n"
                                "MODELE=\"internal:PodV3Component\"\r\n"
                                "PAYS=\"FR\"\r\n"
                                "GATEWAY_PIN=\"1234-5678-9012\"\r\n"
                                "LED_MODE=\"1\"\r\n"
                                "BOUTON_1=\"\"\r\n"
                                "BOUTON_2=\"\"\r\n"
                                "BOUTON_3=\"\"\r\n"
                                "ELEMENT_COUNT=\"3\"\r\n"
                                "\r\n"
                                "# --- Element 1 ---\r\n"
                                "ELEMENT_1_LABEL=\"Box\"\r\n"
                                "ELEMENT_1_URL=\"internal://1234-5678-9012/pod/0\"\r\n"
                                "ELEMENT_1_PROTOCOL=\"internal\"\r\n"
                                "ELEMENT_1_WIDGET=\"Pod\"\r\n"
                                "ELEMENT_1_COMMANDS=\"getName,refreshPodMode\"\r\n"
                                "# --- Element 2 ---\r\n"
                                "ELEMENT_2_LABEL=\"Cuisine  ELEMENT_COUNT=\"99\"\"\r\n"
                                "ELEMENT_2_URL=\"rts://8417-9250-3682/16711739\"\r\n"
                                "ELEMENT_2_PROTOCOL=\"rts\"\r\n"
                                "ELEMENT_2_WIDGET=\"UpDownRollerShutter\"\r\n"
                                "ELEMENT_2_COMMANDS=\"close,open,my\"\r\n"
                                "# --- Element 3 ---\r\n"
                                "ELEMENT_3_LABEL=\"Salon\"\r\n"
                                "ELEMENT_3_URL=\"io://1234-5678-9012/5555\"\r\n"
                                "ELEMENT_3_PROTOCOL=\"io\"\r\n"
                                "ELEMENT_3_WIDGET=\"PositionableRollerShutter\"\r\n"
                                "ELEMENT_3_COMMANDS=\"close,setClosure\"\r\n";
    QCOMPARE(m_root->read(kInfo), expected);
    // Read back the way other code reads parameters: the count must be the real 3 and not the 99
    // carried by the label.
    QCOMPARE(getParam(QStringLiteral("ELEMENT_COUNT"), kInfo), QStringLiteral("3"));
    QCOMPARE(module.devices().size(), 3);
    QVERIFY(LogCapture::contains(QStringLiteral("[Tahoma] Decouverte OK : 3 elements")));
}

void tst_classTahoma::badDiscoveryAnswersKeepTheOldFile_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QString>("error"); // what signalError carries, or its start
    QTest::addColumn<QString>("logged");

    const QString unexpected = QStringLiteral("[Tahoma] /setup/devices : reponse inattendue");
    const QString networkError = QStringLiteral("[Tahoma] /setup/devices error:");
    // Without an earlier file, a bad answer must not create one either.
    QTest::newRow("JSON object, no file yet") << FakeMakerServer::text("{\"devices\":[]}") << false
                                              << QStringLiteral("Reponse JSON inattendue") << unexpected;
    QTest::newRow("JSON object") << FakeMakerServer::text("{\"devices\":[]}") << true
                                 << QStringLiteral("Reponse JSON inattendue") << unexpected;
    // The first 120 bytes of a good answer begin like a device list but cannot be parsed.
    QTest::newRow("truncated JSON") << FakeMakerServer::text(threeDevices().left(120)) << true
                                    << QStringLiteral("Reponse JSON inattendue") << unexpected;
    // The size is explicit because the data begins with a NUL: NUL, 0xFF, 6 characters and CRLF
    // make 10 bytes.
    QTest::newRow("garbage") << FakeMakerServer::text(QByteArray("\x00\xff<html>\r\n", 10)) << true
                             << QStringLiteral("Reponse JSON inattendue") << unexpected;
    FakeMakerServer::Reply closed = FakeMakerServer::text(threeDevices());
    closed.closeAfter = 50;
    // The wording of a transport error is not fixed here. The expected start is empty, which fits
    // any text, and the log line makes the distinction.
    QTest::newRow("closed mid-body") << closed << true << QString() << networkError;
    QTest::newRow("refused token") << FakeMakerServer::text("{}", 401) << true << QString() << networkError;
    // 256 KiB against the bound of 64 KiB that the test sets. The message is the module's own, yet
    // the log line is that of a network error.
    QTest::newRow("answer past the size bound") << FakeMakerServer::generated(256 * 1024) << true
                                                << QStringLiteral("Reponse trop volumineuse") << networkError;
}

void tst_classTahoma::badDiscoveryAnswersKeepTheOldFile()
{
    QFETCH(FakeMakerServer::Reply, reply);
    QFETCH(bool, oldFile);
    QFETCH(QString, error);
    QFETCH(QString, logged);
    DeviceSettings::Gateway settings;
    settings.maxAnswerBytes = 64 * 1024;
    // Set before the module is built, so that the bound is in force for its first request.
    DeviceSettings::setGateway(settings);
    // Takes the place of the good device list that init() registered for the same path.
    m_gateway->setReply("GET", kApi + "/setup/devices", reply);
    const QByteArray old = "NOM=\"ancienne\"\r\nELEMENT_COUNT=\"0\"\r\n";
    if (oldFile)
        QVERIFY(m_root->write(kInfo, old));
    writeConfig();

    // The expected text contains square brackets, which a regular expression would read as a set
    // of characters, hence the escaping.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    classTahoma module;
    QSignalSpy errors(&module, &classTahoma::signalError);
    QSignalSpy updated(&module, &classTahoma::signalDevicesUpdated);
    QVERIFY(errors.wait(15000));
    QVERIFY2(errors.at(0).at(0).toString().startsWith(error), qPrintable(errors.at(0).at(0).toString()));
    // One failure gives one line about this request, with no second report of the same error.
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("/setup/devices")).size(), 1);
    QVERIFY(LogCapture::contains(logged));
    QCOMPARE(updated.count(), 0);
    // The old content must survive unchanged, so the module may not truncate the file before it
    // holds a valid answer.
    if (oldFile)
        QCOMPARE(m_root->read(kInfo), old);
    else
        QVERIFY(!m_root->exists(kInfo));
}

void tst_classTahoma::trustAnchor_data()
{
    QTest::addColumn<QString>("certificate"); // what the gateway presents
    QTest::addColumn<QByteArray>("anchor"); // the configuration's lines
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("logged");

    // As an override it hides the base CERTIFICAT_CA line, which leaves the fingerprint, if there
    // is one, as the only anchor.
    const QByteArray noAuthority = "CERTIFICAT_CA=\"\"\r\n";
    const QByteArray selfPin = pinOf(QStringLiteral("selfsigned")).toLatin1();
    // Changes the last hex digit alone, to 1 if it was 0 and to 0 otherwise. The result is sure to
    // differ and is still a well-formed fingerprint, so it tests the comparison and not the
    // parsing.
    QByteArray wrongPin = selfPin;
    wrongPin[wrongPin.size() - 1] = wrongPin.endsWith('0') ? '1' : '0';
    const QString tlsFailure = QStringLiteral("[Tahoma] /setup/devices error:");

    QTest::newRow("right authority") << QStringLiteral("gateway") << QByteArray() << true << QString();
    // trustAnchor() copies this file into place, so the anchor loads and it is the chain that
    // fails.
    QTest::newRow("wrong authority") << QStringLiteral("gateway")
                                     << QByteArray("CERTIFICAT_CA=\"DATA/other.pem\"\r\n") << false
                                     << tlsFailure;
    // Same server, same authority: only the host name check can refuse this one.
    QTest::newRow("right authority, but reached by a name the certificate does not hold")
        << QStringLiteral("gateway") << QByteArray("IP=\"localhost\"\r\n") << false << tlsFailure;
    QTest::newRow("right fingerprint forgives a self-signed certificate")
        << QStringLiteral("selfsigned") << noAuthority + "CERTIFICAT_SHA256=\"" + selfPin + "\"\r\n"
        << true << QString();
    // Case and colons do not count when fingerprints are compared.
    QTest::newRow("right fingerprint, lower case, no colons")
        << QStringLiteral("selfsigned")
        << noAuthority + "CERTIFICAT_SHA256=\"" + selfPin.toLower().replace(':', "") + "\"\r\n"
        << true << QString();
    QTest::newRow("wrong fingerprint")
        << QStringLiteral("selfsigned") << noAuthority + "CERTIFICAT_SHA256=\"" + wrongPin + "\"\r\n"
        << false << tlsFailure;
    // The base authority line stays in force here, so both anchors are set. A valid chain does not
    // make up for a fingerprint that differs.
    QTest::newRow("trusted chain, but not the pinned certificate")
        << QStringLiteral("gateway") << "CERTIFICAT_SHA256=\"" + selfPin + "\"\r\n"
        << false << QStringLiteral("Certificat different de CERTIFICAT_SHA256");
    QTest::newRow("no anchor") << QStringLiteral("gateway") << noAuthority << false
                               << QStringLiteral(
                                      "[Tahoma] Aucune ancre de confiance configuree -- requete refusee");
    // An authority file that cannot be found counts as no anchor. The module refuses to send and
    // does not fall back to the system's authorities.
    QTest::newRow("authority file missing")
        << QStringLiteral("gateway") << QByteArray("CERTIFICAT_CA=\"DATA/absent.pem\"\r\n") << false
        << QStringLiteral("[Tahoma] Aucune ancre de confiance configuree");
    // A malformed fingerprint must lead to a refusal and must not be treated as if none had been
    // given.
    QTest::newRow("fingerprint not one")
        << QStringLiteral("selfsigned") << noAuthority + "CERTIFICAT_SHA256=\"AB:CD\"\r\n"
        << false << QStringLiteral("[Tahoma] CERTIFICAT_SHA256 invalide");
}

void tst_classTahoma::trustAnchor()
{
    QFETCH(QString, certificate);
    QFETCH(QByteArray, anchor);
    QFETCH(bool, passes);
    QFETCH(QString, logged);
    QFile::copy(
        fixture(QStringLiteral("other-authority.pem")), m_root->path(QStringLiteral("DATA/other.pem")));
    // Replaces the server from init() before the configuration is written, so that the file names
    // the port of this one.
    startGateway(certificate);
    writeConfig(anchor);
    classTahoma module;
    QSignalSpy connected(&module, &classTahoma::signalConnected);
    // The signal is expected on failure too, with false as its argument, so the wait ends in both
    // cases.
    QVERIFY(connected.wait(15000));
    QCOMPARE(connected.at(0).at(0).toBool(), passes);
    // The header of a request carries the token. A count of 0 shows that the refusal came before
    // any request, and with it the token, was sent.
    QCOMPARE(m_gateway->requestCount(), passes ? 1 : 0);
    if (!logged.isEmpty())
        QVERIFY2(LogCapture::contains(logged), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
}

void tst_classTahoma::tokenStaysOutOfLogsAndReadableFileIsOnlyWarned()
{
    writeConfig("DELAI_OUVERTURE_SECONDES=\"1\"\r\n" + kTwoPilots);
    // writeConfig() has just closed the file to others, so it is opened up again afterwards,
    // giving 0644.
    QFile::setPermissions(
        m_root->path(kConfig), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = m_root->read(kConfig);
    // The refusal repeats the token in its body, so a module that logged the answer as received
    // would give it away.
    m_gateway->setReply("POST", kApi + "/exec/apply", FakeMakerServer::text("refus " + kToken, 500));

    // The warning comes while the module is being built, so it is announced to QtTest before
    // makeDiscovered().
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("lisible par d'autres utilisateurs")));
    auto module = makeDiscovered();
    QSignalSpy errors(module.get(), &classTahoma::signalError);
    module->slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    module->slotPlaylistEvent(0, QString(), false);
    // Two refused commands: the close at once and the opening a second later. The wait covers
    // both, so that the log searched below holds both failures.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, 20000);

    const QStringList warnings = LogCapture::warnings(QStringLiteral("lisible par d'autres utilisateurs"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains(m_root->path(kConfig)));
    // Warning is all the module may do: neither the content nor the mode of the user's file
    // changes.
    QCOMPARE(m_root->read(kConfig), before);
    QCOMPARE(modeOf(m_root->path(kConfig)), 0644);
    QVERIFY(LogCapture::count(QStringLiteral("[Tahoma] /exec/apply error:")) == 2);
    // Searches the captured lines for the token, after a discovery, two commands and two errors
    // have had their chance to log it.
    QVERIFY2(LogCapture::lineContaining(QString::fromLatin1(kToken)).isEmpty(),
        qPrintable(LogCapture::lineContaining(QString::fromLatin1(kToken))));
}

// Runs the tests under a QCoreApplication: timers, sockets and signals need its event loop, but no
// display.
QTEST_GUILESS_MAIN(tst_classTahoma)
#include "tst_classTahoma.moc"
