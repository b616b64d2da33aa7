/*
 * Tests a camera client at two levels: the functions that build, check and extract frames, on
 * plain byte arrays, and the client's sequencer, over a local TCP connection. A frame is byte 02,
 * a body and byte 03; the body is a letter, two hexadecimal digits for the data length, the data
 * and two checksum digits. FakeCamera uses the same frame functions to answer G and S requests,
 * and the tests push A frames through it as detections. The client takes the camera's address from
 * the file that init() writes, starts on setPort() and has to reach step 13 before a detection is
 * pushed.
 */
#include "API_KOCAM.h"
#include "KoCamFrames.h"

#include "LogCapture.h"
#include "TempDataRoot.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
QByteArray frame(char letter, const QByteArray &data)
{
    return KoCam::buildFrame(letter, data);
}

// 106 characters: version, brand, model, serial, date, board mode, board address, board port.
QByteArray informationRecord()
{
    // The fields have fixed widths and no separators: 20 + 20 + 20 + 10 + 10 + 6 + 15 + 5 = 106.
    // leftJustified() pads but does not cut, so a sample text longer than its field would shift
    // all the fields after it.
    QByteArray record = QByteArray("V1.2").leftJustified(20, ' ') + QByteArray("Brand").leftJustified(20, ' ')
        + QByteArray("Model").leftJustified(20, ' ') + "SN00000001" + "2024-01-01" + "MODE01"
        + QByteArray("192.168.1.50").leftJustified(15, ' ') + "01234";
    return record;
}

// A camera on 127.0.0.1 speaking the framed protocol, with knobs for its faults.
class FakeCamera : public QObject
{
public:
    bool answerG = true;
    bool answerS = true;
    bool holdFirstG = false; // the first G answer goes out together with the second
    QList<QByteArray> received; // bodies, in order

    FakeCamera()
    {
        // No port is given, so the system picks a free one; tests must read it from port().
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // The socket is a child of the server, which deletes it; nothing here has to.
            m_socket = m_server.nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void push(const QByteArray &bytes)
    {
        // There is a socket only after a client has connected, so tests wait for the client's step
        // before they push.
        QVERIFY(m_socket);
        m_socket->write(bytes);
        m_socket->flush();
    }
    int count(char letter) const
    {
        return int(std::count_if(received.begin(), received.end(),
            [letter](const QByteArray &b) { return b.startsWith(letter); }));
    }

private:
    void onData()
    {
        // TCP keeps no frame borders, so a frame cut in two stays in m_buffer until the next
        // readyRead brings its rest.
        m_buffer += m_socket->readAll();
        for (const QByteArray &body : KoCam::extractBodies(m_buffer)) {
            received << body;
            if (body.startsWith('G') && answerG) {
                // The body was added to received just above, so a count of 1 means that this is
                // the first G.
                if (holdFirstG && count('G') == 1)
                    continue;
                // With holdFirstG, the client's second request gets two answers in one write: the
                // one it waits for and a surplus one that it meets later in its sequence.
                push(holdFirstG ? frame('G', informationRecord()) + frame('G', informationRecord())
                                : frame('G', informationRecord()));
            } else if (body.startsWith('S') && answerS) {
                push(frame('S', "OK"));
            }
        }
    }

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
};
} // namespace

// The camera client: frames, extraction, the sequencer against a fake camera.
class tst_API_KOCAM : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_root.reset(); }
    void framesAreBuiltWithTheirChecksum_data();
    void framesAreBuiltWithTheirChecksum();
    void bodiesAreChecked_data();
    void bodiesAreChecked();
    void extractionSurvivesSplitsJoinsAndStrayBytes();
    void bufferIsCapped();
    void detectionRecordsBecomeLists_data();
    void detectionRecordsBecomeLists();
    void sequenceReachesSamplingAndPublishesDetections();
    void unusableAddressStopsAtStepZero_data();
    void unusableAddressStopsAtStepZero();
    void silentCameraIsAbandonedAfterThreeSends();
    void lateAnswerDoesNotStallTheSequence();
    void unusablePortStartsNothing_data();
    void unusablePortStartsNothing();

private:
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_API_KOCAM::init()
{
    m_root = std::make_unique<TempDataRoot>();
    // This usable address is the default for every test; those about a bad address must replace
    // the file first.
    QVERIFY(m_root->write("DATA/KOCAM.txt", "IpCamera=\"127.0.0.1\"\r\n"));
}

void tst_API_KOCAM::framesAreBuiltWithTheirChecksum_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");
    // The checksum brings the sum of byte 02, the letter, the length digits and the data to 0
    // modulo 256. Here, in hexadecimal, 02 + 47 + 30 + 30 = A9, and A9 + 57 = 100.
    QTest::newRow("G") << 'G' << QByteArray() << QByteArray("\x02G0057\x03");
    QTest::newRow("S") << 'S' << QByteArray() << QByteArray("\x02S004B\x03");
    // The literal is split because a \x escape takes in every hexadecimal digit after it, and the
    // A0 that follows would become part of it.
    QTest::newRow("data") << 'A' << QByteArray("AB")
                          << QByteArray("\x02"
                                        "A02ABD8\x03");
    // 255 is the largest length that two hexadecimal digits can state. The empty expected value is
    // not used for this row, as the test checks size and length digits instead.
    QTest::newRow("255 bytes") << 'A' << QByteArray(255, 'x') << QByteArray();
    // 256 no longer fits into two digits, so buildFrame() returns an empty array, and here the
    // empty expected value is really compared.
    QTest::newRow("256 bytes: ERR007") << 'A' << QByteArray(256, 'x') << QByteArray();
}

void tst_API_KOCAM::framesAreBuiltWithTheirChecksum()
{
    QFETCH(char, letter);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);
    const QByteArray built = KoCam::buildFrame(letter, data);
    if (data.size() == 255) {
        // The seven extra bytes are the two frame marks, the letter, two length digits and two
        // checksum digits.
        QCOMPARE(built.size(), 255 + 7);
        QCOMPARE(built.mid(2, 2), QByteArray("FF"));
    } else {
        QCOMPARE(built, expected);
    }
}

void tst_API_KOCAM::bodiesAreChecked_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("check");
    // checkBody() takes the body alone, so the marks 02 and 03 are cut off both ends. The seven
    // data characters give the length digits 07.
    const QByteArray good = frame('A', "0000F25").mid(1).chopped(1);
    QTest::newRow("good") << good << int(KoCam::BodyCheck::Good);
    // The leading NAK byte decides the result before length and checksum are looked at; neither
    // would fit here.
    QTest::newRow("ERR009 NAK") << QByteArray("\x15G0000") << int(KoCam::BodyCheck::Rejected);
    QByteArray badLength = good;
    // The length now says 8 with 7 characters present. The checksum no longer fits either, so the
    // expected result also shows that the length is checked first.
    badLength[2] = '8';
    QTest::newRow("ERR010 length") << badLength << int(KoCam::BodyCheck::BadLength);
    // A body needs at least five characters: the letter, two length digits and two checksum
    // digits.
    QTest::newRow("ERR010 too short") << QByteArray("A0") << int(KoCam::BodyCheck::BadLength);
    QByteArray badSum = good;
    // Picks a digit that surely differs from the present one, so that only the checksum is wrong.
    badSum[badSum.size() - 1] = badSum.endsWith('0') ? '1' : '0';
    QTest::newRow("ERR011 checksum") << badSum << int(KoCam::BodyCheck::BadChecksum);
    QTest::newRow("lower-case hex") << QByteArray("A02ab") + frame('A', "ab").mid(6, 2).toLower()
                                    << int(KoCam::BodyCheck::Good);
}

void tst_API_KOCAM::bodiesAreChecked()
{
    QFETCH(QByteArray, body);
    QTEST(int(KoCam::checkBody(body)), "check");
}

void tst_API_KOCAM::extractionSurvivesSplitsJoinsAndStrayBytes()
{
    const QByteArray g = frame('G', "x");
    const QByteArray s = frame('S', "");
    // extractBodies() works on the caller's buffer: it removes the frames it returns and leaves an
    // unfinished one for the next call.
    QByteArray buffer = g.left(3);
    QVERIFY(KoCam::extractBodies(buffer).isEmpty());
    buffer += g.mid(3) + s; // the rest of one frame joined to a whole one
    QCOMPARE(KoCam::extractBodies(buffer), (QList<QByteArray> { g.mid(1).chopped(1), s.mid(1).chopped(1) }));
    QVERIFY(buffer.isEmpty());

    // An end mark without a start before it closes nothing; all the bytes up to the next 02 are
    // dropped.
    buffer = QByteArray("junk\x03more") + g; // a stray frame end before the frame
    QCOMPARE(KoCam::extractBodies(buffer), QList<QByteArray> { g.mid(1).chopped(1) });
    QVERIFY(buffer.isEmpty());

    buffer = QByteArray("noise") + s.left(2);
    QVERIFY(KoCam::extractBodies(buffer).isEmpty());
    QCOMPARE(buffer, s.left(2)); // the frame start is kept for the next bytes
}

void tst_API_KOCAM::bufferIsCapped()
{
    // An open frame one byte longer than the cap: the whole buffer is emptied, even the frame
    // start that is otherwise kept.
    QByteArray buffer = QByteArray(1, KoCam::stx) + QByteArray(KoCam::maxBufferBytes, 'x');
    KoCam::extractBodies(buffer);
    QVERIFY(buffer.isEmpty());
}

void tst_API_KOCAM::detectionRecordsBecomeLists_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("gender");
    QTest::addColumn<QStringList>("age");
    // A record is four leading characters, then groups of a gender letter and two age digits. Six
    // characters leave no complete group, so nothing is published.
    QTest::newRow("6 characters") << QByteArray("0000F2") << QStringList() << QStringList();
    QTest::newRow("7 characters") << QByteArray("0000F25") << QStringList { "F" } << QStringList { "25" };
    QTest::newRow("10 characters") << QByteArray("0000F25H40") << QStringList { "F", "H" }
                                   << QStringList { "25", "40" };
    // 4 + 3 + 3 = 10, so the eleventh character opens a group that never completes and is dropped.
    QTest::newRow("11 characters") << QByteArray("0000F25H40F") << QStringList { "F", "H" }
                                   << QStringList { "25", "40" };
}

void tst_API_KOCAM::detectionRecordsBecomeLists()
{
    QFETCH(QByteArray, record);
    FakeCamera camera;
    API_KOCAM client(nullptr, 5, 2000);
    client.setPort(QString::number(camera.port()));
    QTRY_COMPARE_WITH_TIMEOUT(client.step(), 13, 10000);
    QFETCH(QStringList, gender);
    QFETCH(QStringList, age);
    QList<QStringList> genders, ages;
    // The client holds only its latest lists, so each one is copied when it is notified.
    connect(&client, &API_KOCAM::genderChanged, this, [&] { genders << client.gender(); });
    connect(&client, &API_KOCAM::ageChanged, this, [&] { ages << client.age(); });
    camera.push(frame('A', record));
    camera.push(frame('A', "0000H33")); // marks the end of what the first one did
    // A record without a group gives no signal to wait for. The second frame follows on the same
    // connection, so once its list shows, the first has been handled. No row expects the list H
    // alone, so the wait cannot end early.
    QTRY_COMPARE_WITH_TIMEOUT(client.gender(), QStringList { "H" }, 10000);
    // The closing frame notifies once by itself; a record with groups adds one more.
    QCOMPARE(genders.size(), gender.isEmpty() ? 1 : 2);
    QCOMPARE(ages.size(), genders.size());
    if (!gender.isEmpty()) {
        QCOMPARE(genders.first(), gender);
        QCOMPARE(ages.first(), age);
    }
}

void tst_API_KOCAM::sequenceReachesSamplingAndPublishesDetections()
{
    FakeCamera camera;
    API_KOCAM client(nullptr, 5, 2000);
    QSignalSpy ready(&client, &API_KOCAM::readyChanged);
    QSignalSpy ip(&client, &API_KOCAM::ipChanged);
    client.setPort(QString::number(camera.port()));
    QTRY_COMPARE_WITH_TIMEOUT(client.step(), 13, 10000);
    // Waited for separately, since the sequencer may still be running at the moment step 13 is
    // reached.
    QTRY_VERIFY_WITH_TIMEOUT(!client.isSequencing(), 5000);
    QVERIFY(client.ready());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ip.count(), 1);
    QCOMPARE(client.ip(), QStringLiteral("127.0.0.1"));
    // One request of each kind: a camera that answers in time is not asked again.
    QCOMPARE(camera.count('G'), 1);
    QCOMPARE(camera.count('S'), 1);

    QSignalSpy gender(&client, &API_KOCAM::genderChanged);
    QSignalSpy age(&client, &API_KOCAM::ageChanged);
    camera.push(frame('A', "0000F25H40"));
    QVERIFY(gender.wait(5000));
    QCOMPARE(client.gender(), (QStringList { "F", "H" }));
    QCOMPARE(client.age(), (QStringList { "25", "40" }));
    camera.push(frame('A', "0000F25H40")); // the same record again still notifies
    QTRY_COMPARE_WITH_TIMEOUT(gender.count(), 2, 5000);
    QCOMPARE(age.count(), 2);

    // A bad frame loses the frames extracted after it in the same pass.
    QByteArray bad = frame('A', "0000H11");
    // The last byte is the end mark, so the one before it is the second checksum digit. Changing
    // it leaves the length right and gives ERR011.
    bad[bad.size() - 2] = bad.at(bad.size() - 2) == '0' ? '1' : '0';
    {
        // The capture starts before the push so that the line cannot be missed, and the end of the
        // block puts the earlier message handler back.
        LogCapture log;
        camera.push(bad + frame('A', "0000H22"));
        QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("ERR011")), 5000);
    }
    // The error line has been seen by now, so this frame falls into a later pass and shows that
    // the client still works after a bad frame.
    camera.push(frame('A', "0000F33"));
    QTRY_COMPARE_WITH_TIMEOUT(client.gender(), QStringList { "F" }, 5000);
    // Two good records before and one after make 3; the H22 frame behind the bad one was not
    // published.
    QCOMPARE(gender.count(), 3);
}

void tst_API_KOCAM::unusableAddressStopsAtStepZero_data()
{
    QTest::addColumn<QByteArray>("file");
    // Empty bytes mean that no file is written at all, unlike the row whose file holds an empty
    // address.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("NULL") << QByteArray("IpCamera=\"NULL\"\r\n");
    QTest::newRow("empty") << QByteArray("IpCamera=\"\"\r\n");
    QTest::newRow("absent") << QByteArray("Other=\"1\"\r\n");
}

void tst_API_KOCAM::unusableAddressStopsAtStepZero()
{
    QFETCH(QByteArray, file);
    QFile::remove(m_root->path("DATA/KOCAM.txt"));
    if (!file.isEmpty())
        QVERIFY(m_root->write("DATA/KOCAM.txt", file));
    API_KOCAM client(nullptr, 5, 100);
    // The port is usable, so only the address can stop the sequence.
    client.setPort(QStringLiteral("1234"));
    QTRY_VERIFY_WITH_TIMEOUT(!client.isSequencing(), 5000);
    QCOMPARE(client.step(), 0);
    QVERIFY(!client.ready());
    QVERIFY(client.ip().isEmpty());
}

void tst_API_KOCAM::silentCameraIsAbandonedAfterThreeSends()
{
    FakeCamera camera;
    camera.answerG = false;
    API_KOCAM client(nullptr, 5, 150);
    client.setPort(QString::number(camera.port()));
    // ready() becomes true although no G is answered, so it does not prove that the camera has
    // replied.
    QTRY_VERIFY_WITH_TIMEOUT(client.ready(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!client.isSequencing(), 10000);
    QCOMPARE(client.step(), 0);
    // The client may give up before the camera has read the last request, so this count is waited
    // for too.
    QTRY_COMPARE_WITH_TIMEOUT(camera.count('G'), 3, 5000);
    client.setPort(QString::number(camera.port())); // an abandoned client never steps again
    QTest::qWait(100);
    QCOMPARE(client.step(), 0);
    QCOMPARE(camera.count('G'), 3);
}

void tst_API_KOCAM::lateAnswerDoesNotStallTheSequence()
{
    FakeCamera camera;
    camera.holdFirstG = true;
    API_KOCAM client(nullptr, 5, 500);
    client.setPort(QString::number(camera.port()));
    QTRY_COMPARE_WITH_TIMEOUT(client.step(), 13, 10000);
    // The first G stayed unanswered, so the client sent it once more.
    QCOMPARE(camera.count('G'), 2);
    // The surplus G answer may arrive while the answer to S is awaited, so the number of S
    // requests is not fixed.
    QVERIFY(camera.count('S') >= 1);
}

void tst_API_KOCAM::unusablePortStartsNothing_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("empty") << "";
    QTest::newRow("NULL") << "NULL";
}

void tst_API_KOCAM::unusablePortStartsNothing()
{
    QFETCH(QString, port);
    API_KOCAM client(nullptr, 5, 100);
    QSignalSpy changed(&client, &API_KOCAM::portChanged);
    client.setPort(port);
    // The text is stored even though it starts nothing, and portChanged stays silent.
    QCOMPARE(client.port(), port);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!client.isSequencing());
}

QTEST_GUILESS_MAIN(tst_API_KOCAM)
#include "tst_API_KOCAM.moc"
