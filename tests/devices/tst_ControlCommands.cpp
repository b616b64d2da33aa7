/*
 * Drives a real control server through one TCP peer and checks each effect where it shows: the
 * reply bytes, the signals, the files under the box's root, the log and the recorded calls of
 * sudo. A fresh box and peer are made for every test function and every data row, so list cursors,
 * flags and files do not carry over. Requests and records consist of fields padded with spaces to
 * fixed widths, which is why many expectations are byte offsets and lengths. Waiting for a reply
 * spins the event loop in which the server also works.
 */
#include "ControlFixture.h"
#include "TagFileStore.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ControlFixture;

// The letters A to Z as a remote control sends them over a real connection: the listed answers
// and their cursors, the records, the signals, the settings written and the level gate.
class tst_ControlCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsAnswerEntryByEntry_data();
    void listsAnswerEntryByEntry();
    void statusRecordAndItsUpdateFlag();
    void informationRecordReadsTheIdentityAfresh();
    void addressAndSettingsRecords();
    void scentStatusAsksThePlayerAndAnswersTheLastTexts();
    void drivingLettersEmitTheirSignals_data();
    void drivingLettersEmitTheirSignals();
    void levelGate_data();
    void levelGate();
    void settingsWrites_data();
    void settingsWrites();
    void identityWriteCreatesAMissingIdentityFile();
    void resetAndDebugDeleteThenReboot_data();
    void resetAndDebugDeleteThenReboot();
    void wifiKeyNeverReachesTheLog();
    void serviceMessageFromThisBoxIsLogged();

private:
    // Valid between init() and cleanup(); outside them m_peer is null.
    ControlPeer &peer() { return *m_peer; }
    std::unique_ptr<Box> m_box;
    std::unique_ptr<ControlPeer> m_peer;
};

namespace {

// Pads on the right with spaces. A value longer than the width is not cut, and would shift every
// field after it.
QByteArray field(const QByteArray &value, int width)
{
    return value.leftJustified(width, ' ');
}

// The payload data of "S": mode, address, mask, gateway, DNS.
QByteArray networkRequest()
{
    // 10 + 4 x 20 = 90 bytes of data, 91 with the letter. The row that sends left(89) is therefore
    // one byte short of the full request.
    return field("STATIC", 10) + field("192.0.2.20", 20) + field("255.255.255.0", 20) + field("192.0.2.1", 20)
        + field("192.0.2.53", 20);
}

QByteArray wifiRequest()
{
    // 5 + 50 + 100 + 5 + 10 + 10 = 180 bytes of data, 181 with the letter. The first three fields
    // end up in the network file and the last three in the screen file.
    return field("1", 5) + field("Boutique Centre", 50) + field("s3cr3t-k3y", 100) + field("90", 5)
        + field("1920", 10) + field("1080", 10);
}

QByteArray systemRequest()
{
    // 10 + 20 + 40 + 20 + 40 = 130 bytes of data, 131 with the letter: serial, account, domain,
    // camera address and WebSocket address.
    return field("NV00099999", 10) + field("13001_MARSEILLE", 20) + field("https://other.example.net/", 40)
        + field("192.0.2.77", 20) + field("wss://ws.other.example.net", 40);
}

} // namespace

// Runs before each data row too. If the peer is null, the check fails here and the test function
// is not run.
void tst_ControlCommands::init()
{
    m_box = std::make_unique<Box>();
    m_peer = m_box->peer();
    QVERIFY(m_peer);
}

void tst_ControlCommands::cleanup()
{
    // The peer goes first, so its connection ends while the server still exists.
    m_peer.reset();
    m_box.reset();
}

void tst_ControlCommands::listsAnswerEntryByEntry_data()
{
    QTest::addColumn<bool>("emptyLists");
    QTest::addColumn<QList<QByteArray>>("requests"); // letter and data
    QTest::addColumn<QList<QByteArray>>("replies");
    const QByteArray p1 = field("Accueil", 50) + field("1", 10);
    const QByteArray p2 = field("Promotions", 50) + field("5", 10);
    // "Soir" has no priority in the lists given to the server, so its 50-byte name and blank
    // 10-byte priority make 60 padded bytes.
    const QByteArray p3 = field("Soir", 60);
    // "END" is sent once after the last entry and puts the cursor back, so the fourth request gets
    // the first entry again.
    QTest::newRow("A: two entries, END, then again")
        << false << QList<QByteArray> { "A", "A", "A", "A" }
        << QList<QByteArray> { "test 1", "test 2", "END", "test 1" };
    QTest::newRow("A: an empty list")
        << true << QList<QByteArray> { "A", "A" } << QList<QByteArray> { "END", "END" };
    QTest::newRow("B: three names, two priorities") << false << QList<QByteArray> { "B", "B", "B", "B", "B" }
                                                    << QList<QByteArray> { p1, p2, p3, "END", p1 };
    QTest::newRow("B: no names") << true << QList<QByteArray> { "B" } << QList<QByteArray> { "END" };
    QTest::newRow("C: a playlist's slides") << false << QList<QByteArray> { "C00", "C00", "C00", "C00" }
                                            << QList<QByteArray> { "a.jpg", "b.mp4", "END", "a.jpg" };
    // The lists hold playlists 0 and 1, so 2 is the first index past the end. A negative index
    // must also give "END".
    QTest::newRow("C: outside the playlists")
        << false << QList<QByteArray> { "C99", "C-1", "C02" } << QList<QByteArray> { "END", "END", "END" };
    // The index is two characters wide, and " 1" must read as 1.
    QTest::newRow("C: index with a space")
        << false << QList<QByteArray> { "C 1" } << QList<QByteArray> { "c.png" };
    // Without the restart by "B", the second "C00" would go on to "b.mp4".
    QTest::newRow("B starts the slides again")
        << false << QList<QByteArray> { "C00", "B", "C00" } << QList<QByteArray> { "a.jpg", p1, "a.jpg" };
    // Without the restart by "C", the second "B" would answer p2.
    QTest::newRow("C starts the names again")
        << false << QList<QByteArray> { "B", "C01", "B" } << QList<QByteArray> { p1, "c.png", p1 };
    QTest::newRow("E: the Wi-Fi networks") << false << QList<QByteArray> { "E", "E", "E" }
                                           << QList<QByteArray> { "Boutique", "END", "Boutique" };
}

void tst_ControlCommands::listsAnswerEntryByEntry()
{
    QFETCH(bool, emptyLists);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QList<QByteArray>, replies);
    classTcpServer &server = *m_box->server;
    if (!emptyLists) {
        server.slotMessageBluetooth({ QStringLiteral("test 1"), QStringLiteral("test 2") });
        // The lists differ in length on purpose: three names, two priorities and slides for two
        // playlists. The server must cope with the missing ones.
        server.slotPlaylistName(
            { QStringLiteral("Accueil"), QStringLiteral("Promotions"), QStringLiteral("Soir") },
            { QStringLiteral("1"), QStringLiteral("5") },
            { { QStringLiteral("a.jpg"), QStringLiteral("b.mp4") }, { QStringLiteral("c.png") } });
        server.slotListSsid({ QStringLiteral("Boutique") });
    }
    QList<QByteArray> got;
    // The cursors live in the server, so the requests go one at a time and in the order of the
    // row; each waits for its reply before the next is sent.
    for (const QByteArray &request : std::as_const(requests)) {
        const ControlPeer::Reply reply = peer().request(request.at(0), request.mid(1));
        // A reply that never came or was malformed has letter 0 or fails the comparison of data,
        // so validity needs no check of its own.
        QCOMPARE(reply.letter, request.at(0));
        got << reply.data;
    }
    QCOMPARE(got, replies);
}

void tst_ControlCommands::statusRecordAndItsUpdateFlag()
{
    classTcpServer &server = *m_box->server;
    QSignalSpy musicVolume(&server, &classTcpServer::signalActionsMusicVolume);
    server.slotStatus(false, 2, 5, 1500, 3, 1, 1, 100, 0, 100);
    server.slotStatusMusic(0, 0, 0, 1);
    // The record starts with 0 for the flag, 02, 05, the eight digits 00001500, then 3, 1, 1 and
    // the three-digit values 100, 000, 100. The music values follow.
    QCOMPARE(peer().request('D').data, QByteArray("00205000015003111000001000000000000001"));
    QCOMPARE(musicVolume.size(), 0);

    // The flag is set by the first call and must survive the second, which passes false but brings
    // the new position 40. The reply thus starts 1, 01, 12, 00000040.
    server.slotStatus(true, 1, 12, 0, 1, 0, 0, 80, 10, 90);
    server.slotStatus(false, 1, 12, 40, 1, 0, 0, 80, 10, 90); // only "D" clears the flag
    QCOMPARE(peer().request('D').data.left(13), QByteArray("1011200000040"));
    // The signal comes with the "D" that reports the flag, once. The next "D" reads 0 and leaves
    // the count at one.
    QCOMPARE(musicVolume.size(), 1);
    QCOMPARE(musicVolume.first().first().toInt(), 100);
    QVERIFY(LogCapture::contains(QStringLiteral("Demande d'une mise à jour au clients connectés!!!")));
    QCOMPARE(peer().request('D').data.left(1), QByteArray("0"));
    QCOMPARE(musicVolume.size(), 1);
}

void tst_ControlCommands::informationRecordReadsTheIdentityAfresh()
{
    // The name field is 40 characters wide. A name of exactly 40 is already shortened, to 37
    // characters and three dots.
    classVersion::setNomPlayer(QString(40, QLatin1Char('n')));
    classVersion::setNomCompteAssociation(QStringLiteral("34000_CLIENT"));
    classVersion::setTelecommande(QStringLiteral("4"));
    QVERIFY(m_box->root.write(QStringLiteral("DATA/BOX.lupub"),
        enciphered(
            tagFile({ { "NUMEROSERIE", "NV00012345" }, { "MARQUE", "NORVA" }, { "VERSION", "V8.30" } }))));
    // Keys absent from the identity file read as "NULL". The account, level and name come from
    // classVersion instead. The name starts at byte 180, and the level is the single last
    // character.
    const QByteArray expected = QByteArray("NV00012345") + field("NULL", 20) + field("NORVA", 20)
        + field("NULL", 20) + field("V8.30", 10) + field("NULL", 10) + field("NULL", 10)
        + field("34000_CLIENT", 40) + field("https://maker.example.net/", 40) + QByteArray(37, 'n') + "..."
        + "4";
    QCOMPARE(peer().request('G').data, expected);
    QVERIFY(LogCapture::contains(QStringLiteral("classTcpServer-->GetInformation:NV00012345")));

    // Read afresh on each request.
    QVERIFY(
        m_box->root.write(QStringLiteral("DATA/BOX.lupub"), tagFile({ { "NUMEROSERIE", "NV00054321" } })));
    // The second file is written without enciphering, so this also shows that plain text is
    // accepted. The old serial must not come back, and the field after it has become "NULL".
    QVERIFY(peer().request('G').data.startsWith("NV00054321NULL"));
}

void tst_ControlCommands::addressAndSettingsRecords()
{
    QVERIFY(m_box->root.write(QStringLiteral("DATA/KOCAM.txt"), tagFile({ { "IpCamera", "192.0.2.30" } })));
    // Five fields of 20 and two of 40 make 180 bytes. Of these, the camera address is the one
    // taken from the file written just above.
    const QByteArray h = field("raspberry4", 20) + field("192.0.2.10", 20) + field("B8:27:EB:00:00:01", 20)
        + field("255.255.255.0", 20) + field("192.0.2.30", 20) + field("https://prod.example.net/", 40)
        + field("wss://ws.example.net", 40);
    QCOMPARE(peer().request('H').data, h);
    QVERIFY(LogCapture::contains(QStringLiteral("Localhost name: ")));
    QVERIFY(LogCapture::contains(QStringLiteral("MAC = B8:27:EB:00:00:01")));

    QVERIFY(m_box->root.write(QStringLiteral("DATA/NETWORK.txt"),
        tagFile({ { "IP_MODE", "DHCP" }, { "ADRESS_DNS", "192.0.2.53" }, { "#011#", "Boutique" },
            { "SSIDCACHE", "1" } })));
    // Address, mask and gateway are missing from the file, so their three fields of 20 come back
    // as 60 spaces between the mode and the DNS.
    QCOMPARE(peer().request('I').data, field("DHCP", 10) + QByteArray(60, ' ') + field("192.0.2.53", 20));
    QVERIFY(m_box->root.write(
        QStringLiteral("DATA/SCREEN.txt"), tagFile({ { "#300#", "90" }, { "#HAUTEUR#", "1080" } })));
    // The Wi-Fi key and the screen width are missing from the files, which gives the runs of 100
    // and 10 spaces. The other fields must stay at their offsets.
    QCOMPARE(peer().request('J').data,
        field("1", 5) + field("Boutique", 50) + QByteArray(100, ' ') + field("90", 5) + QByteArray(10, ' ')
            + field("1080", 10));
    // Missing files read as empty values.
    QVERIFY(QFile::remove(m_box->root.path(QStringLiteral("DATA/SCREEN.txt"))));
    // The first 155 bytes (5 + 50 + 100) come from the network file, which still exists. The last
    // 25 (5 + 10 + 10) belong to the removed screen file.
    QCOMPARE(peer().request('J').data.mid(155), QByteArray(25, ' '));
}

void tst_ControlCommands::scentStatusAsksThePlayerAndAnswersTheLastTexts()
{
    classTcpServer &server = *m_box->server;
    QSignalSpy asked(&server, &classTcpServer::signalStatusOlfactif);
    // The texts are handed over before the request, because "L" answers with what the server
    // already holds; the signal counted below asks for newer ones. The first text, "erreur", does
    // not appear in the reply.
    server.slotInfoStatusOlfactif(QStringLiteral("erreur"), QStringLiteral("CAP-1"), QStringLiteral("F-9"),
        QStringLiteral("Vanille"), QStringLiteral("42"), QStringLiteral("100"));
    QCOMPARE(
        peer().request('L').data, field("CAP-1", 20) + field("F-9", 20) + field("Vanille", 40) + "42  100 ");
    QCOMPARE(asked.size(), 1);
}

void tst_ControlCommands::drivingLettersEmitTheirSignals_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("signal"); // empty: none
    QTest::addColumn<QVariantList>("arguments");
    // The two spaces matter: the row below that sends "K-1" without them gets its reply but raises
    // no signal.
    QTest::newRow("K -1: visual synchronisation") << QByteArray("K-1  ") << "signalSynchro" << QVariantList();
    QTest::newRow("K 1500") << QByteArray("K1500") << "signalVideoSynchro" << QVariantList { 1500 };
    QTest::newRow("K of five digits stays whole")
        << QByteArray("K12345") << "signalVideoSynchro" << QVariantList { 12345 };
    QTest::newRow("K 500 and a space") << QByteArray("K500 ") << "signalVideoSynchro" << QVariantList { 500 };
    QTest::newRow("K of 3 bytes: reply only") << QByteArray("K-1") << QString() << QVariantList();
    QTest::newRow("O") << QByteArray("O 75") << "signalActionsMusicVolume" << QVariantList { 75 };
    // 3000000000 is above 2147483647, the largest 32-bit int, so the row fails if the position
    // passes through an int on its way.
    QTest::newRow("P") << QByteArray("P3000000000") << "signalActionsMusicPosition"
                       << QVariantList { QVariant::fromValue(3000000000L) };
    // Text that is no number still raises the signal, with 0.
    QTest::newRow("P not a number") << QByteArray("Pabc") << "signalActionsMusicPosition"
                                    << QVariantList { QVariant::fromValue(0L) };
    // Both the inner spaces and the padding go, leaving "04A1B2". The 2000 is not in the request;
    // the server adds it.
    QTest::newRow("Q spaces removed, 2000") << QByteArray("Q") + field("04 A1 B2", 20) << "signalNfcCode"
                                            << QVariantList { QStringLiteral("04A1B2"), 2000 };
    // The data splits into widths 1, 2 and 2: "1", "-1" and "02", hence 1, -1 raised to 0, and 2.
    QTest::newRow("R negatives become 0")
        << QByteArray("R1-102") << "signalPlaylistSlideMusic" << QVariantList { 1, 0, 2 };
    // The same widths give "2", "03" and "11". The next row sends a lone "-", whose missing parts
    // also become 0.
    QTest::newRow("Y") << QByteArray("Y20311") << "signalPlaylistSlide" << QVariantList { 2, 3, 11 };
    QTest::newRow("Y clamped") << QByteArray("Y-") << "signalPlaylistSlide" << QVariantList { 0, 0, 0 };
    QTest::newRow("Y of the master: restart")
        << QByteArray("Y10000") << "signalPlaylistSlide" << QVariantList { 1, 0, 0 };
    // Two single digits, then three values of three digits: 0, 1, 080, 050, 090.
    QTest::newRow("Z") << QByteArray("Z01080050090") << "signalActions" << QVariantList { 0, 1, 80, 50, 90 };
}

void tst_ControlCommands::drivingLettersEmitTheirSignals()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);
    classTcpServer &server = *m_box->server;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = server.metaObject();
    // Spies on every signal the class itself declares, so an unexpected one fails the test as
    // surely as a missing one. Starting at methodOffset() leaves out the inherited signals.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&server, method));
    }
    const ControlPeer::Reply reply = peer().request(request.at(0), request.mid(1));
    QCOMPARE(reply.letter, request.at(0));
    QCOMPARE(reply.data, QByteArray());
    for (const auto &spy : spies) {
        // The spy gives the full signature, for example "name(int,int)", so it is cut at the
        // bracket to compare with the row. An empty name in the row matches none, and every spy
        // must then have stayed at zero.
        const QString name = QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0);
        QCOMPARE(spy->size(), name == signal ? 1 : 0);
        if (name == signal)
            QCOMPARE(spy->first(), arguments);
    }
    // "Z" must also update the status record. The block starts at offset 14, after the flag, two
    // fields of two digits, one of eight and one of one: 1 + 2 + 2 + 8 + 1.
    if (request.at(0) == 'Z')
        QCOMPARE(peer().request('D').data.mid(14, 11), QByteArray("01080050090"));
}

void tst_ControlCommands::levelGate_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("obeyed");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("1") << QStringLiteral("1") << false;
    // "10" is refused although "2" is obeyed, so comparing the whole level as a number would fail
    // this row.
    QTest::newRow("10") << QStringLiteral("10") << false;
    QTest::newRow("2") << QStringLiteral("2") << true;
    QTest::newRow("20") << QStringLiteral("20") << true;
    QTest::newRow("9") << QStringLiteral("9") << true;
}

void tst_ControlCommands::levelGate()
{
    QFETCH(QString, level);
    QFETCH(bool, obeyed);
    // Set when the peer is already connected, so the server has to look at the level per request
    // and not when the connection opens.
    classVersion::setTelecommande(level);
    QSignalSpy synchro(m_box->server.get(), &classTcpServer::signalSynchro);
    peer().send('K', "-1  ");
    // "D" answers at every level; the gated "K" before it answers only when obeyed.
    peer().send('D');
    QVERIFY(peer().waitForReply('D').valid);
    // The replies come back in the order of the requests, so once "D" has arrived, a reply to "K"
    // would already be first in the list.
    QCOMPARE(peer().replies().size(), obeyed ? 2 : 1);
    QCOMPARE(peer().replies().first().letter, obeyed ? 'K' : 'D');
    QCOMPARE(synchro.size(), obeyed ? 1 : 0);
}

// An empty "before" means the file is not written in advance. Both outcomes need a reply with
// empty data, even when the request is too short to write anything.
void tst_ControlCommands::settingsWrites_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("saves"); // emits signalSaveNetworkConfig; otherwise reboots
    const QByteArray network = tagFile({ { "IP_MODE", "DHCP" }, { "#011#", "Ancien" } });
    // A key already in the file keeps its place and gets the new value, a key the request does not
    // know stays untouched, and missing keys are added after them.
    QTest::newRow("S full") << QByteArray("S") + networkRequest() << "DATA/NETWORK.txt" << network
                            << QByteArray(
                                   "IP_MODE=\"STATIC\"\r\n#011#=\"Ancien\"\r\nADRESS_IP=\"192.0.2.20\"\r\n"
                                   "ADRESS_MASK=\"255.255.255.0\"\r\nADRESS_GATEWAY=\"192.0.2.1\"\r\n"
                                   "ADRESS_DNS=\"192.0.2.53\"\r\nEMPREINTE=")
                            << true;
    // A short request leaves the file as it was but still raises the save signal.
    QTest::newRow("S of 90 bytes writes nothing")
        << QByteArray("S") + networkRequest().left(89) << "DATA/NETWORK.txt" << network << network << true;
    // The field is built at its full width of 10 first, so the later fields keep their offsets. A
    // line end written as it came would split the entry, as each key has its own line.
    QTest::newRow("S with CR LF in a field: one space")
        << QByteArray("S") + field("ST\r\nATIC", 10) + networkRequest().mid(10) << "DATA/NETWORK.txt"
        << network
        << QByteArray("IP_MODE=\"ST ATIC\"\r\n#011#=\"Ancien\"\r\nADRESS_IP=\"192.0.2.20\"\r\n"
                      "ADRESS_MASK=\"255.255.255.0\"\r\nADRESS_GATEWAY=\"192.0.2.1\"\r\n"
                      "ADRESS_DNS=\"192.0.2.53\"\r\nEMPREINTE=")
        << true;
    // 41 bytes are too few to write any key, yet the missing file must exist afterwards, empty.
    QTest::newRow("S creates the missing file") << QByteArray("S") + networkRequest().left(40)
                                                << "DATA/NETWORK.txt" << QByteArray() << QByteArray() << true;
    // One "T" writes two files. This row and the next send the same request, and each checks one
    // of the files.
    QTest::newRow("T full, network half")
        << QByteArray("T") + wifiRequest() << "DATA/NETWORK.txt" << network
        << QByteArray("IP_MODE=\"DHCP\"\r\n#011#=\"Boutique Centre\"\r\n"
                      "SSIDCACHE=\"1\"\r\n#012#=\"s3cr3t-k3y\"\r\nEMPREINTE=")
        << true;
    QTest::newRow("T full, screen half")
        << QByteArray("T") + wifiRequest() << "DATA/SCREEN.txt" << tagFile({ { "#300#", "0" } })
        << QByteArray("#300#=\"90\"\r\n#LARGEUR#=\"1920\"\r\n"
                      "#HAUTEUR#=\"1080\"\r\nEMPREINTE=")
        << true;
    QTest::newRow("T of 180 bytes writes nothing")
        << QByteArray("T") + wifiRequest().left(179) << "DATA/NETWORK.txt" << network << network << true;
    QTest::newRow("U full: the camera")
        << QByteArray("U") + systemRequest() << "DATA/KOCAM.txt" << QByteArray()
        << QByteArray("IpCamera=\"192.0.2.77\"\r\nEMPREINTE=") << false;
    // As with the full "U", the reboot follows even though nothing was written.
    QTest::newRow("U of 130 bytes writes nothing")
        << QByteArray("U") + systemRequest().left(129) << "DATA/KOCAM.txt" << QByteArray() << QByteArray()
        << false;
}

void tst_ControlCommands::settingsWrites()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, saves);
    if (!before.isEmpty())
        QVERIFY(m_box->root.write(file, before));
    QSignalSpy saved(m_box->server.get(), &classTcpServer::signalSaveNetworkConfig);
    const ControlPeer::Reply reply = peer().request(request.at(0), request.mid(1));
    QCOMPARE(reply.letter, request.at(0));
    QCOMPARE(reply.data, QByteArray());
    QCOMPARE(m_box->root.read(file), after);
    if (request.at(0) == 'S')
        QVERIFY(m_box->root.exists(file)); // created empty when it was missing
    QCOMPARE(saved.size(), saves ? 1 : 0);
    // The call of sudo may show up after the reply, so it is polled. Comparing the whole list also
    // rules out a second reboot.
    if (!saves)
        QTRY_COMPARE(
            m_box->stubs.calls(QStringLiteral("sudo")), QList<QStringList> { { QStringLiteral("reboot") } });
}

void tst_ControlCommands::identityWriteCreatesAMissingIdentityFile()
{
    QVERIFY(!m_box->root.exists(QStringLiteral("DATA/BOX.lupub")));
    QCOMPARE(peer().request('U', systemRequest()).letter, 'U');
    QCOMPARE(getParamCrypt(QStringLiteral("NUMEROSERIE"), QStringLiteral("DATA/BOX.lupub")),
        QStringLiteral("NV00099999"));
    QCOMPARE(getParamCrypt(QStringLiteral("ACCOUNT"), QStringLiteral("DATA/BOX.lupub")),
        QStringLiteral("13001_MARSEILLE"));
    // The single domain field of the request is written under three keys.
    for (const char *key : { "NOMDEDOMAINE", "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION" })
        QCOMPARE(getParamCrypt(QLatin1String(key), QStringLiteral("MAKER.lupub")),
            QStringLiteral("https://other.example.net/"));
    QCOMPARE(getParamCrypt(QStringLiteral("WEBSOCKET"), QStringLiteral("MAKER.lupub")),
        QStringLiteral("wss://ws.other.example.net"));
    // The presets the file had keep their place.
    QCOMPARE(
        getParamCrypt(QStringLiteral("TELECOMMANDE"), QStringLiteral("MAKER.lupub")), QStringLiteral("2"));
    QVERIFY(LogCapture::contains(QStringLiteral("Create Success!")));
    QVERIFY(LogCapture::contains(QStringLiteral("SetSystem=U")));
    QTRY_COMPARE(m_box->stubs.calls(QStringLiteral("sudo")).size(), 1);

    // A write that fails is said, and the reboot still follows.
    QVERIFY(QFile::remove(m_box->root.path(QStringLiteral("MAKER.lupub"))));
    // The first request could create DATA/BOX.lupub, but a missing MAKER.lupub is an error. The
    // calls of sudo add up within one test, so the second reboot brings the count to 2.
    QCOMPARE(peer().request('U', systemRequest()).letter, 'U');
    QVERIFY(LogCapture::contains(
        QStringLiteral("classTcpServer-->SetSystem: écriture de WEBSOCKET dans MAKER.lupub échouée")));
    QTRY_COMPARE(m_box->stubs.calls(QStringLiteral("sudo")).size(), 2);
}

void tst_ControlCommands::resetAndDebugDeleteThenReboot_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("V") << 'V' << "DATA/BOX.lupub"
                       << "classTcpServer-->ResetSystem";
    QTest::newRow("W") << 'W' << "DebugActif.txt"
                       << "classTcpServer-->ActiveDebug";
}

void tst_ControlCommands::resetAndDebugDeleteThenReboot()
{
    QFETCH(char, letter);
    QFETCH(QString, file);
    QVERIFY(m_box->root.write(file, "x"));
    // A bystander: the reset must delete the file named in the row and leave the other settings in
    // place.
    QVERIFY(m_box->root.write(QStringLiteral("DATA/NETWORK.txt"), tagFile({ { "IP_MODE", "DHCP" } })));
    QCOMPARE(peer().request(letter).letter, letter);
    QVERIFY(!m_box->root.exists(file));
    QVERIFY(m_box->root.exists(QStringLiteral("DATA/NETWORK.txt")));
    QTRY_COMPARE(
        m_box->stubs.calls(QStringLiteral("sudo")), QList<QStringList> { { QStringLiteral("reboot") } });
    QFETCH(QString, logLine);
    QVERIFY(LogCapture::contains(logLine));
}

void tst_ControlCommands::wifiKeyNeverReachesTheLog()
{
    QCOMPARE(peer().request('T', wifiRequest()).letter, 'T');
    QCOMPARE(
        getParam(QStringLiteral("#012#"), QStringLiteral("DATA/NETWORK.txt")), QStringLiteral("s3cr3t-k3y"));
    // The reply of "J" is what the settings hold.
    QVERIFY(peer().request('J').data.contains("s3cr3t-k3y"));
    QVERIFY(LogCapture::contains(QStringLiteral("classTcpServer-->SetParameters2:T1")));
    QVERIFY(LogCapture::contains(QStringLiteral("SetParameters=T1")));
    QVERIFY(LogCapture::contains(QStringLiteral("classTcpServer-->GetParameters2:1    Boutique Centre")));
    // The whole field of 100 is masked, padding included, so the log does not give away the length
    // of the key either.
    QVERIFY(LogCapture::contains(QString(100, QLatin1Char('*'))));
    // Searches for the first part of the key, which also catches a key that was cut short, and
    // prints the offending line on failure.
    QVERIFY2(LogCapture::lineContaining(QStringLiteral("s3cr3t")).isEmpty(),
        qPrintable(LogCapture::lineContaining(QStringLiteral("s3cr3t"))));
}

void tst_ControlCommands::serviceMessageFromThisBoxIsLogged()
{
    QCOMPARE(peer().request('M', "REBOOT OK.").data, QByteArray());
    QVERIFY(LogCapture::contains(QStringLiteral("🔧KO-SERVICE🔧-->REBOOT OK")));
    // The last character of the message is dropped in the log. The check above would pass with the
    // full stop too, since it looks for a part of a line, so its absence is checked here.
    QVERIFY(!LogCapture::contains(QStringLiteral("REBOOT OK.")));
}

// Sockets and timers need an event loop but no display, so a core application is enough. The moc
// file is included because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_ControlCommands)
#include "tst_ControlCommands.moc"
