/*
 * Runs the switcher module as a TCP server on the loopback address and plays its clients with
 * FakeSwitcher. The module takes its switch, port and commands from a text file while it is
 * constructed, so a test writes the file first, or leaves it out to get the template. A command
 * goes to the connected clients and is remembered for those that connect later. Results are read
 * from the module's state and signals, from the bytes the clients receive and from the captured
 * log, where the settings can be seen even while the module is off.
 */
#include "DeviceSettings.h"
#include "FakeSwitcher.h"
#include "LogCapture.h"
#include "TempDataRoot.h"
#include "classExtron.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
const QString kConfig = QStringLiteral("DATA/EXTRON_CONFIG.txt");

// Listens without naming a port so that the system picks one, and gives it up when the probe goes
// out of scope. Nothing holds the port afterwards, so it is meant to be bound soon.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

enum class Sending { Whole, ByteAtATime, CloseMidLine };
} // namespace
// Lets the test table carry the enum in a QVariant. The macro has to stand outside the namespace
// that holds the type.
Q_DECLARE_METATYPE(Sending)

class tst_classExtron : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFileWritesTemplateAndListensNowhere();
    void activeSwitch_data();
    void activeSwitch();
    void portRule_data();
    void portRule();
    void clientInputIsAnsweredOrLoggedWithinBounds_data();
    void clientInputIsAnsweredOrLoggedWithinBounds();
    void eventCommandsReachEveryClientAndLateOnesGetTheLast();
    void manyClientsEachGetTheLastCommandAndLeaveNoTrace();
    void busyPortIsRetriedUntilFree();

private:
    void writeConfig(const QByteArray &active, const QByteArray &port, const QByteArray &extra = {});
    std::unique_ptr<classExtron> makeListening(const QByteArray &extra = {});

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LogCapture> m_log;
};

void tst_classExtron::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.devices") });
    DeviceSettings::Switcher settings;
    settings.listenAddress = QHostAddress(QHostAddress::LocalHost);
    // The retry test expects this delay in its log line, where 50 ms reads 0.05 s.
    settings.retryMs = 50;
    DeviceSettings::setSwitcher(settings);
}

void tst_classExtron::cleanup()
{
    m_log.reset();
    m_root.reset();
    DeviceSettings::resetToDefaults();
}

// The extra lines follow as they are and need their own line ends. A failed write marks the test
// as failed but returns from this helper alone, so the caller goes on.
void tst_classExtron::writeConfig(const QByteArray &active, const QByteArray &port, const QByteArray &extra)
{
    QVERIFY(
        m_root->write(kConfig, "# essai\r\nACTIF=\"" + active + "\"\r\nPORT=\"" + port + "\"\r\n" + extra));
}

// QVERIFY returns without a value and cannot be used here, so a failure is only logged and callers
// check isListening() themselves.
std::unique_ptr<classExtron> tst_classExtron::makeListening(const QByteArray &extra)
{
    writeConfig("1", QByteArray::number(freePort()), extra);
    auto module = std::make_unique<classExtron>();
    if (!module->isListening())
        qWarning("the switcher server does not listen");
    return module;
}

void tst_classExtron::missingFileWritesTemplateAndListensNowhere()
{
    // The data root is new and holds no file, so construction has to write the template; with
    // ACTIF at 0 in it, nothing listens.
    classExtron module;
    const QByteArray expected = "# -----------------------------------------------------------\r\n"
                                "# Configuration du module Extron pour lubox (mode SERVEUR TCP)\r\n"
                                "# Format : BALISE=\"valeur\" (une par ligne)\r\n"
                                "# lubox ECOUTE sur le PORT ci-dessous et attend qu'un client\r\n"
                                "# Extron vienne s'y connecter.\r\n"
                                "# -----------------------------------------------------------\r\n"
                                "# Activation du module : \"1\" = actif, \"0\" = inactif (defaut).\r\n"
                                "# Tant que ACTIF n'est pas \"1\", lubox n'ouvre AUCUN serveur Extron.\r\n"
                                "ACTIF=\"0\"\r\n"
                                "# Port d'ecoute (>= 1024 sur Android ; les ports < 1024 sont interdits).\r\n"
                                "PORT=\"4000\"\r\n"
                                "# Commandes envoyees lors d'une playlist evenement\r\n"
                                "COMMANDE_ON=\"VIDEO_ON\"\r\n"
                                "COMMANDE_OFF=\"VIDEO_OFF\"\r\n";
    // Compared byte for byte, CR LF included, so a change to the template has to be made here too.
    QCOMPARE(m_root->read(kConfig), expected);
    QVERIFY(!module.isListening());
    QVERIFY(LogCapture::contains(QStringLiteral("[Extron] Module desactive (ACTIF!=1) -- aucune ecoute.")));
    // Commands are still remembered while off.
    QSignalSpy sent(&module, &classExtron::signalCommandSent);
    module.slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    QCOMPARE(sent.count(), 0);
    QVERIFY(LogCapture::contains(QStringLiteral("commande VIDEO_ON memorisee")));
}

void tst_classExtron::activeSwitch_data()
{
    QTest::addColumn<QByteArray>("active");
    QTest::addColumn<bool>("listens");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("oui") << QByteArray("oui") << true;
    // A value that is not recognised leaves the module off, so yes, 2 and an empty value open no
    // port.
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("2") << QByteArray("2") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void tst_classExtron::activeSwitch()
{
    QFETCH(QByteArray, active);
    QFETCH(bool, listens);
    const quint16 port = freePort();
    writeConfig(active, QByteArray::number(port));
    classExtron module;
    QCOMPARE(module.isListening(), listens);
    if (listens) {
        QCOMPARE(module.serverPort(), port);
        QVERIFY(LogCapture::contains(
            QStringLiteral("[Extron] Serveur TCP en ecoute sur le port %1 -- en attente d'un client Extron")
                .arg(port)));
    }
}

void tst_classExtron::portRule_data()
{
    QTest::addColumn<QByteArray>("active");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warns");
    // Zero, a number past 65535, letters and an empty value fall back to 4000. The module stays
    // off in these rows, so the fixed port is never bound and the log alone shows the result.
    QTest::newRow("0") << QByteArray("0") << QByteArray("0") << 4000 << false;
    QTest::newRow("70000") << QByteArray("0") << QByteArray("70000") << 4000 << false;
    QTest::newRow("abc") << QByteArray("0") << QByteArray("abc") << 4000 << false;
    QTest::newRow("empty") << QByteArray("0") << QByteArray("") << 4000 << false;
    QTest::newRow("80 while off: no warning") << QByteArray("0") << QByteArray("80") << 80 << false;
    // 1023 is the last port that counts as privileged. Whether it can be bound depends on the
    // rights of the process, so the test does not ask isListening().
    QTest::newRow("1023 while on: warning") << QByteArray("1") << QByteArray("1023") << 1023 << true;
}

void tst_classExtron::portRule()
{
    QFETCH(QByteArray, active);
    QFETCH(QByteArray, port);
    QFETCH(int, expected);
    QFETCH(bool, warns);
    writeConfig(active, port);
    if (warns)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("ATTENTION : port 1023 < 1024")));
    classExtron module;
    // The space after the number keeps 80 from matching a longer port such as 8000.
    QVERIFY(LogCapture::contains(QStringLiteral("PORT=%1 ").arg(expected)));
    QCOMPARE(LogCapture::contains(QStringLiteral("(privilegie)")), warns);
}

void tst_classExtron::clientInputIsAnsweredOrLoggedWithinBounds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Sending>("sending");
    QTest::addColumn<QString>("takenWhen"); // the box has read the input (empty: at once)
    QTest::addColumn<QByteArray>("then");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("notLogged");
    QTest::addColumn<QByteArray>("answered");

    const QString ok = QStringLiteral("[Extron] Reponse STATUS -> OK");
    // CR and LF each end a line, so this input holds the command and an empty line. The answer
    // ends in CR alone, while commands end in CR LF.
    QTest::newRow("status CR LF: one answer, the empty line ignored")
        << QByteArray("status\r\n") << Sending::Whole << QString() << QByteArray() << QStringList { ok }
        << QString() << QByteArray("OK\r");
    QTest::newRow("padded STATUS LF")
        << QByteArray(" STATUS \n") << Sending::Whole << QString() << QByteArray() << QStringList { ok }
        << QString() << QByteArray("OK\r");
    QTest::newRow("slow STATUS, a byte at a time")
        << QByteArray("STATUS\r\n") << Sending::ByteAtATime << QString() << QByteArray() << QStringList { ok }
        << QString() << QByteArray("OK\r");
    QTest::newRow("other line only logged")
        << QByteArray("VOLUME 3\r\n") << Sending::Whole << QString() << QByteArray()
        << QStringList { QStringLiteral("[Extron] Recu : VOLUME 3") } << QStringLiteral("Reponse STATUS")
        << QByteArray();
    // The expected text shows the first 10 of the 40 bytes in escaped form; the rest of the line
    // may follow it.
    QTest::newRow("binary and invalid UTF-8 logged escaped")
        << FakeSwitcher::garbage(40) + "\n"
        << Sending::Whole << QString() << QByteArray()
        << QStringList { QStringLiteral("[Extron] Recu : \\x00\\x01\\x1b\\x7f\\xc3\\xff\\xfeS\\t\\x00") }
        << QStringLiteral("Reponse STATUS") << QByteArray();
    // 1024 bytes are the most that wait without a line end. They are kept, and the CR LF sent
    // later makes them one logged line ahead of STATUS.
    QTest::newRow("1024 bytes wait for their line end")
        << QByteArray(1024, 'x') << Sending::Whole << QString() << QByteArray("\r\nSTATUS\r\n")
        << QStringList { QStringLiteral("[Extron] Recu : ") + QString(1024, QLatin1Char('x')), ok }
        << QStringLiteral("purge") << QByteArray("OK\r");
    // One byte more empties the buffer. STATUS is held back until the purge is logged, as it could
    // otherwise join the 1025 bytes and give them a line end.
    QTest::newRow("1025 bytes are purged")
        << QByteArray(1025, 'x') << Sending::Whole
        << QStringLiteral("[Extron] Buffer reception purge (1025 octets sans delimiteur)")
        << QByteArray("STATUS\r\n") << QStringList { ok } << QStringLiteral("Recu : x") << QByteArray("OK\r");
    // An unfinished line is dropped when the client leaves: it is neither logged nor answered.
    QTest::newRow("closed mid-line") << QByteArray("STAT") << Sending::CloseMidLine << QString()
                                     << QByteArray()
                                     << QStringList { QStringLiteral("[Extron] Client deconnecte :") }
                                     << QStringLiteral("Recu") << QByteArray();
}

void tst_classExtron::clientInputIsAnsweredOrLoggedWithinBounds()
{
    QFETCH(QByteArray, input);
    QFETCH(Sending, sending);
    QFETCH(QString, takenWhen);
    QFETCH(QByteArray, then);
    QFETCH(QStringList, logged);
    QFETCH(QString, notLogged);
    QFETCH(QByteArray, answered);

    auto module = makeListening();
    QVERIFY(module->isListening());
    FakeSwitcher client;
    QVERIFY(client.connectTo(module->serverPort()));
    QTRY_COMPARE(module->clientCount(), 1);
    if (sending == Sending::Whole)
        client.send(input);
    else if (sending == Sending::ByteAtATime)
        client.sendByteAtATime(input);
    else
        client.closeMidLine(input);
    if (!takenWhen.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(takenWhen), 10000);
    if (!then.isEmpty())
        client.send(then);
    for (const QString &line : logged)
        QTRY_VERIFY2_WITH_TIMEOUT(LogCapture::contains(line), qPrintable(line), 10000);
    // Looked for only after the expected lines have come, since a missing line proves nothing
    // while the input is still on its way.
    if (!notLogged.isEmpty())
        QVERIFY2(LogCapture::lineContaining(notLogged).isEmpty(),
            qPrintable(LogCapture::lineContaining(notLogged)));
    const QStringList received = LogCapture::lines().filter(QStringLiteral("[Extron] Recu :"));
    for (const QString &line : received)
        QVERIFY2(!line.contains(QLatin1Char('\0')) && !line.contains(QLatin1Char('\n')), qPrintable(line));

    // Whatever the first client did, the next one is served, and the first saw exactly its answer.
    FakeSwitcher next;
    QVERIFY(next.connectTo(module->serverPort()));
    // A client that closed is no longer counted, which leaves the new one alone.
    QTRY_COMPARE(module->clientCount(), sending == Sending::CloseMidLine ? 1 : 2);
    module->sendVideoOn();
    QVERIFY(next.waitForReceived("VIDEO_ON\r\n"));
    if (sending != Sending::CloseMidLine) {
        QVERIFY(client.waitForReceived("VIDEO_ON\r\n"));
        // Compares all the bytes, so a second OK or an echo would show. No command was given
        // before these clients connected, so none was sent to them on arrival.
        QCOMPARE(client.received(), answered + "VIDEO_ON\r\n");
    }
}

void tst_classExtron::eventCommandsReachEveryClientAndLateOnesGetTheLast()
{
    // A command of its own for "on"; an empty "off" keeps the default.
    auto module = makeListening("COMMANDE_ON=\"1*2!\"\r\nCOMMANDE_OFF=\"\"\r\n");
    QVERIFY(module->isListening());
    QVERIFY(LogCapture::contains(QStringLiteral("ON=1*2! OFF=VIDEO_OFF")));
    QSignalSpy sent(module.get(), &classExtron::signalCommandSent);
    QSignalSpy connected(module.get(), &classExtron::signalClientConnected);

    // Nobody is connected, so the command is remembered without being sent, and the signal stays
    // silent until the first client receives it.
    module->slotPlaylistEvent(1, QStringLiteral("SOLDES"), true);
    QCOMPARE(sent.count(), 0);

    FakeSwitcher first;
    QVERIFY(first.connectTo(module->serverPort()));
    QVERIFY(first.waitForReceived("1*2!\r\n"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(connected.count(), 1);
    FakeSwitcher second;
    QVERIFY(second.connectTo(module->serverPort()));
    QVERIFY(second.waitForReceived("1*2!\r\n"));

    // Active 2 is not an event start: "off".
    module->slotPlaylistEvent(2, QString(), false);
    module->slotPlaylistEvent(1, QString(), true);
    QVERIFY(LogCapture::contains(QStringLiteral("[Extron] Commande VIDEO_OFF envoyee a 2 client(s)")));
    for (FakeSwitcher *client : { &first, &second }) {
        // Each client already holds one 1*2! from its connection, so the wait is for both new
        // commands in a row.
        QVERIFY(client->waitForReceived("VIDEO_OFF\r\n1*2!\r\n"));
        QCOMPARE(client->received(), QByteArray("1*2!\r\nVIDEO_OFF\r\n1*2!\r\n"));
    }

    FakeSwitcher late;
    QVERIFY(late.connectTo(module->serverPort()));
    // The late client gets the last command alone, not the VIDEO_OFF before it.
    QVERIFY(late.waitForReceived("1*2!\r\n"));
    late.send("STATUS\r");
    QVERIFY(late.waitForReceived("OK\r"));
    QCOMPARE(late.received(), QByteArray("1*2!\r\nOK\r"));

    // The module's end ends its clients' connections.
    module.reset();
    for (FakeSwitcher *client : { &first, &second, &late })
        QVERIFY(client->waitForDisconnected());
}

void tst_classExtron::manyClientsEachGetTheLastCommandAndLeaveNoTrace()
{
    auto module = makeListening();
    QVERIFY(module->isListening());
    QSignalSpy connected(module.get(), &classExtron::signalClientConnected);
    // Given before any client exists, so each one can get it only as the remembered command.
    module->sendVideoOff();
    std::vector<std::unique_ptr<FakeSwitcher>> clients;
    for (int i = 0; i < 200; ++i) {
        clients.push_back(std::make_unique<FakeSwitcher>());
        QVERIFY(clients.back()->connectTo(module->serverPort()));
    }
    for (const auto &client : clients)
        QVERIFY(client->waitForReceived("VIDEO_OFF\r\n"));
    QCOMPARE(module->clientCount(), 200);
    for (const auto &client : clients)
        client->close();
    QTRY_COMPARE_WITH_TIMEOUT(module->clientCount(), 0, 20000);
    // One signal for each of the 200 arrivals and one for each departure; the last carries false
    // because its client left.
    QCOMPARE(connected.count(), 400);
    QCOMPARE(connected.at(399).at(0).toBool(), false);
}

void tst_classExtron::busyPortIsRetriedUntilFree()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost));
    const quint16 port = holder.serverPort();
    writeConfig("1", QByteArray::number(port));
    // Announced before construction, since the module makes its first attempt to listen in the
    // constructor.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("Echec mise en ecoute sur le port")));
    classExtron module;
    QVERIFY(!module.isListening());
    QVERIFY(LogCapture::contains(
        QStringLiteral("[Extron] Mise en ecoute impossible -- nouvelle tentative dans 0.05 s")));
    // The timer is found by its object name, so renaming it makes this lookup return null and the
    // test fail.
    auto *retry = module.findChild<QTimer *>(QStringLiteral("extronRetryTimer"));
    QVERIFY(retry && retry->isActive());

    // Each attempt while the port stays busy fails the same way.
    QSignalSpy errors(&module, &classExtron::signalError);
    QVERIFY(errors.wait(10000));
    holder.close();
    QTRY_VERIFY_WITH_TIMEOUT(module.isListening(), 10000);
    QVERIFY(!retry->isActive());
    QVERIFY(LogCapture::contains(QStringLiteral("[Extron] Serveur TCP en ecoute sur le port %1").arg(port)));
    FakeSwitcher client;
    QVERIFY(client.connectTo(port));
    QTRY_COMPARE(module.clientCount(), 1);
}

QTEST_GUILESS_MAIN(tst_classExtron)
#include "tst_classExtron.moc"
