#include "TcpFrame.h"
#include "TcpReceiveBuffer.h"

#include <QtTest>

// The control frame's codec and the receive buffer that cuts a connection's bytes into frames.
class tst_TcpFrame : public QObject
{
    Q_OBJECT
private slots:
    void buildsTheWireBytes_data();
    void buildsTheWireBytes();
    void refusesDataOverTheLengthField();
    void checkNamesTheFault_data();
    void checkNamesTheFault();
    void splitPairsEachStxWithTheNextEtx_data();
    void splitPairsEachStxWithTheNextEtx();
    void bufferGivesTheSameEventsHoweverSplit_data();
    void bufferGivesTheSameEventsHoweverSplit();
    void bufferAnswersIdentityOnItsOwn_data();
    void bufferAnswersIdentityOnItsOwn();
    void bufferPurgesAnEndlessFrame();
    void bufferDropsAnUnfinishedFrameOnClear();
};

namespace {

// Readable wire bytes: "{" stands for STX, "}" for ETX, "~" for NAK.
QByteArray wire(QByteArray text)
{
    return text.replace('{', TcpFrame::Stx).replace('}', TcpFrame::Etx).replace('~', TcpFrame::Nak);
}

QByteArray frame(char letter, const QByteArray &data)
{
    return TcpFrame::build(letter, data);
}

// Inner bytes (between STX and ETX) with the right checksum for whatever LEN they claim.
QByteArray innerWithChecksum(const QByteArray &letterLenData)
{
    return letterLenData + TcpFrame::checksum(QByteArray(1, TcpFrame::Stx) + letterLenData);
}

// One word per event: "F:<payload>", "E:<error number>", "I", "P".
QStringList summary(const QList<TcpReceiveBuffer::Event> &events)
{
    QStringList out;
    for (const TcpReceiveBuffer::Event &e : events) {
        switch (e.kind) {
        case TcpReceiveBuffer::Event::Kind::Frame:
            out << QStringLiteral("F:") + QString::fromLatin1(e.payload);
            break;
        case TcpReceiveBuffer::Event::Kind::FrameError:
            out << QStringLiteral("E:") + TcpFrame::errorText(e.check.error).left(9);
            break;
        case TcpReceiveBuffer::Event::Kind::Identity:
            out << QStringLiteral("I");
            break;
        case TcpReceiveBuffer::Event::Kind::Purged:
            out << QStringLiteral("P");
            break;
        }
    }
    return out;
}

QStringList feedInPieces(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    TcpReceiveBuffer buffer;
    QList<TcpReceiveBuffer::Event> events;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        events += buffer.append(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    events += buffer.append(QByteArrayView(bytes).sliced(from));
    return summary(events);
}

} // namespace

void tst_TcpFrame::buildsTheWireBytes_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("G, no data") << 'G' << QByteArray() << QByteArray("\x02G0057\x03");
    QTest::newRow("K -1 and two spaces") << 'K' << QByteArray("-1  ") << QByteArray("\x02K04-1  B1\x03");
    QTest::newRow("D") << 'D' << QByteArray() << QByteArray::fromHex("02443030354103");
    QTest::newRow("Y 10000") << 'Y' << QByteArray("10000")
                             << QByteArray::fromHex("0259303531303030303446"
                                                    "03");
    QTest::newRow("K 500 and a space") << 'K' << QByteArray("500 ")
                                       << QByteArray::fromHex("024B30343530302039"
                                                              "4103");
    QTest::newRow("M sums to 00") << 'M' << QByteArray("!.") << QByteArray("\x02M02!.00\x03");
    QTest::newRow("255 bytes: LEN FF")
        << 'P' << QByteArray(255, 'a') << QByteArray("\x02PFF") + QByteArray(255, 'a') + "83\x03";
}

void tst_TcpFrame::buildsTheWireBytes()
{
    QFETCH(char, letter);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    QCOMPARE(frame(letter, data), wire);
    // What was built checks back to the same letter and data.
    const TcpFrame::Check back = TcpFrame::check(QByteArrayView(wire).sliced(1, wire.size() - 2));
    QCOMPARE(back.error, TcpFrame::Error::None);
    QCOMPARE(back.payload, letter + data);
}

void tst_TcpFrame::refusesDataOverTheLengthField()
{
    QVERIFY(frame('G', QByteArray(256, 'x')).isEmpty());
    QVERIFY(TcpFrame::oversizeMessage().contains(QStringLiteral("ERREUR007")));
}

void tst_TcpFrame::checkNamesTheFault_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<TcpFrame::Error>("error");
    QTest::addColumn<qsizetype>("received");
    QTest::addColumn<QByteArray>("declared");
    using E = TcpFrame::Error;
    QTest::newRow("lower-case checksum") << QByteArray("D005a") << E::None << qsizetype(0) << QByteArray();
    QTest::newRow("empty frame") << QByteArray() << E::BadLength << qsizetype(-5) << QByteArray();
    QTest::newRow("letter only") << QByteArray("D") << E::BadLength << qsizetype(-4) << QByteArray();
    QTest::newRow("half a LEN") << QByteArray("D0") << E::BadLength << qsizetype(-3) << QByteArray("0");
    QTest::newRow("no checksum") << QByteArray("D00") << E::BadLength << qsizetype(-2) << QByteArray("00");
    QTest::newRow("NAK") << QByteArray("\x15"
                                       "005A")
                         << E::InvalidCommand << qsizetype(0) << QByteArray();
    QTest::newRow("LEN 05 over 4 bytes")
        << innerWithChecksum("S05abcd") << E::BadLength << qsizetype(4) << QByteArray("05");
    QTest::newRow("LEN FF over 10 bytes")
        << innerWithChecksum("SFF0123456789") << E::BadLength << qsizetype(10) << QByteArray("FF");
    QTest::newRow("ZZ is no length 0")
        << QByteArray("DZZ5A") << E::BadLength << qsizetype(0) << QByteArray("ZZ");
    QTest::newRow("signed LEN") << innerWithChecksum("D+0") << E::BadLength << qsizetype(0)
                                << QByteArray("+0");
    QTest::newRow("wrong checksum") << QByteArray("D005B") << E::BadChecksum << qsizetype(0) << QByteArray();
    QTest::newRow("checksum not hex")
        << QByteArray("D00Z5") << E::BadChecksum << qsizetype(0) << QByteArray();
}

void tst_TcpFrame::checkNamesTheFault()
{
    QFETCH(QByteArray, inner);
    QFETCH(TcpFrame::Error, error);
    const TcpFrame::Check check = TcpFrame::check(inner);
    QCOMPARE(check.error, error);
    if (error == TcpFrame::Error::BadLength) {
        QTEST(check.receivedLength, "received");
        QTEST(check.declaredLength, "declared");
    }
    if (error == TcpFrame::Error::None)
        QCOMPARE(check.payload, QByteArray("D"));
}

void tst_TcpFrame::splitPairsEachStxWithTheNextEtx_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<qsizetype>("incompleteStart");
    QTest::newRow("two frames, bytes between ignored")
        << wire("x{a} y {b}z") << QList<QByteArray> { "a", "b" } << qsizetype(-1);
    QTest::newRow("a stray ETX is dropped and splitting goes on")
        << wire("}{a}") << QList<QByteArray> { "a" } << qsizetype(-1);
    QTest::newRow("the first STX opens the frame")
        << wire("{a{b}") << QList<QByteArray> { wire("a{b") } << qsizetype(-1);
    QTest::newRow("unfinished frame") << wire("{a} {b") << QList<QByteArray> { "a" } << qsizetype(4);
    QTest::newRow("no STX") << QByteArray("BOX") << QList<QByteArray>() << qsizetype(-1);
}

void tst_TcpFrame::splitPairsEachStxWithTheNextEtx()
{
    QFETCH(QByteArray, bytes);
    const TcpFrame::Split split = TcpFrame::split(bytes);
    QTEST(split.frames, "frames");
    QTEST(split.incompleteStart, "incompleteStart");
}

void tst_TcpFrame::bufferGivesTheSameEventsHoweverSplit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("events");
    const QByteArray d = frame('D', {});
    const QByteArray g = frame('G', {});
    const QByteArray badSum = wire("{D005B}");
    QTest::newRow("one line") << d + "\n" << QStringList { "F:D" };
    QTest::newRow("two frames on one line, in order") << d + g + "\r\n" << QStringList { "F:D", "F:G" };
    QTest::newRow("bad second checksum: the third is never looked at") << d + badSum + g
            + "\n" << QStringList { "F:D", "E:ERREUR011" };
    QTest::newRow("an error ends its line only") << wire("{}") + d + "\n" + g + "\n"
                                                 << QStringList { "E:ERREUR010", "F:G" };
    QTest::newRow("a stray ETX before a frame") << wire("ab}") + d + "\n" << QStringList { "F:D" };
    QTest::newRow("no line feed at all") << d << QStringList { "F:D" };
    QTest::newRow("a line feed in a frame's data is data") << frame('S', "a\r\nb") + "\n" + d + "\n"
                                                           << QStringList { "F:Sa\r\nb", "F:D" };
    QTest::newRow("a truncated frame's line ends at its line feed") << wire("{D0\n{Sxx\n{S0") + "\n" + d
            + "\n" << QStringList { "F:D" };
    QTest::newRow("a LEN past the ETX: the frame ends at the ETX") << wire("{SFF0123456789AB}\n") + d + "\n"
                                                                   << QStringList { "E:ERREUR010", "F:D" };
    QTest::newRow("NAK") << wire("{~00EB}\n") + d << QStringList { "E:ERREUR009", "F:D" };
}

void tst_TcpFrame::bufferGivesTheSameEventsHoweverSplit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, events);
    QCOMPARE(feedInPieces(bytes, {}), events);
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        QCOMPARE(feedInPieces(bytes, { cut }), events);
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        everyByte << cut;
    QCOMPARE(feedInPieces(bytes, everyByte), events);
}

void tst_TcpFrame::bufferAnswersIdentityOnItsOwn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<qsizetype>>("cuts");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("a line") << QByteArray(" BOX \r\n") << QList<qsizetype>() << QStringList { "I" };
    QTest::newRow("in hand, then its line feed")
        << QByteArray("BOX\n") << QList<qsizetype> { 3 } << QStringList { "I" };
    QTest::newRow("lower case") << QByteArray("box\n") << QList<qsizetype>() << QStringList();
    QTest::newRow("with a frame on its line") << QByteArray("BOX") + frame('D', {}) + "\n"
                                              << QList<qsizetype>() << QStringList { "F:D" };
}

void tst_TcpFrame::bufferAnswersIdentityOnItsOwn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qsizetype>, cuts);
    QTEST(feedInPieces(bytes, cuts), "events");
}

void tst_TcpFrame::bufferPurgesAnEndlessFrame()
{
    TcpReceiveBuffer buffer;
    const QByteArray endless = QByteArray(1, TcpFrame::Stx) + QByteArray(1024, 'x');
    QList<TcpReceiveBuffer::Event> events;
    for (int i = 0; i < 5; ++i) {
        events += buffer.append(i == 0 ? endless : QByteArray(1024, 'x'));
        QVERIFY(buffer.kept() <= TcpReceiveBuffer::MaxKept);
    }
    QCOMPARE(summary(events), QStringList { "P" });
    // The rest of that frame and its line go, then the next line is read.
    QCOMPARE(summary(buffer.append(wire("yyy\n}zz\n") + frame('D', {}) + "\n")), QStringList { "F:D" });
}

void tst_TcpFrame::bufferDropsAnUnfinishedFrameOnClear()
{
    TcpReceiveBuffer buffer;
    QCOMPARE(buffer.append(frame('D', {}) + wire("\n{D0")).size(), 1);
    QCOMPARE(buffer.kept(), qsizetype(3));
    QCOMPARE(buffer.clear(), qsizetype(3));
    QCOMPARE(summary(buffer.append(wire("05A}\n"))), QStringList());
}

QTEST_APPLESS_MAIN(tst_TcpFrame)
#include "tst_TcpFrame.moc"
