/*
 * Checks the functions of TicketRequest directly, without running lp: decoding a payload, laying
 * out and drawing a ticket, turning it for the printer and picking the printer. Most tests are
 * table-driven, each row giving an input, the expected result and, for the decoders, a line that
 * must be in the log. A new LogCapture per row keeps one row's lines from satisfying the next.
 * ShellSettings is process-wide, so cleanup() restores its defaults after a row has changed the
 * allocation limit.
 */
#include "LogCapture.h"
#include "ShellSettings.h"
#include "TicketRequest.h"

#include <QBuffer>
#include <QtTest>

// Lets a list of ticket lines be stored in a QVariant, which a test data column and QFETCH need.
// It has to stand outside any class or function.
Q_DECLARE_METATYPE(QList<TicketRequest::TicketLine>)

// The print requests' decoding, the ticket's drawing, the printer's choice and lp's arguments.
class tst_TicketRequest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") }); }
    void cleanup()
    {
        m_log.reset();
        ShellSettings::resetToDefaults();
    }

    void ticketPayloads_data();
    void ticketPayloads();
    void imagePayloads_data();
    void imagePayloads();
    void ticketLinesPerEmptyField_data();
    void ticketLinesPerEmptyField();
    void ticketIsDrawnAndTurnedForThePrinter();
    void sanePrinterChosen_data();
    void sanePrinterChosen();

private:
    std::unique_ptr<LogCapture> m_log;
};

namespace {
// Percent-encodes the text the given number of times. Each pass also encodes the percent signs of
// the one before: a quote becomes %22, then %2522. The result is plain ASCII, so the Latin-1
// conversion loses nothing.
QString encoded(const QByteArray &text, int times)
{
    QByteArray bytes = text;
    for (int i = 0; i < times; ++i)
        bytes = bytes.toPercentEncoding();
    return QString::fromLatin1(bytes);
}

QByteArray pictureBytes(const QSize &size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}
} // namespace

void tst_TicketRequest::ticketPayloads_data()
{
    QTest::addColumn<QString>("payload");
    // The order is number, waiting, name. An empty list means the payload was rejected, while
    // three empty strings mean it was read but held no usable field.
    QTest::addColumn<QStringList>("fields"); // empty: nothing to print
    QTest::addColumn<QString>("logged");

    // The extra key "x" must be ignored.
    const QByteArray json = R"({"number":"12","waiting":"5","name":"Caisse 2","x":1})";
    const QStringList all { QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("Caisse 2") };
    QTest::newRow("encoded twice") << encoded(json, 2) << all << "Name: Caisse 2";
    // Decoding runs twice whatever the input. This JSON has no percent sign, so the second pass
    // leaves it unchanged.
    QTest::newRow("encoded once") << encoded(json, 1) << all << "Number: 12";
    // What follows the JSON is not cut off: "&x=1" stays in the decoded text and makes it invalid.
    QTest::newRow("then another parameter")
        << encoded(json, 2) + QStringLiteral("&x=1") << QStringList() << "Failed to parse JSON.";
    // An array is valid JSON, so this is no parse failure. It has no named fields, and the result
    // is three empty strings.
    QTest::newRow("an array") << encoded("[1,2]", 2) << QStringList({ "", "", "" })
                              << "Parsed JSON object: [1,2]";
    // Only strings are taken: the number 12 without quotes gives an empty field, and the name
    // beside it is still read.
    QTest::newRow("a numeric number")
        << encoded(R"({"number":12,"name":"A"})", 2) << QStringList({ "", "", "A" }) << "Waiting: ";
    QTest::newRow("bad JSON") << encoded("{\"number\":", 2) << QStringList() << "Failed to parse JSON.";
    // The returned field keeps its raw line break, as it is drawn and not logged. In the log the
    // break is written as the characters \r\n, and the space after "QImage:" becomes an
    // underscore, so the text can neither start a new line nor form the phrase "QImage: out of
    // memory".
    QTest::newRow("a line break in a field is not a log line")
        << encoded("{\"name\":\"a\\r\\nWarning: QImage: out of memory\"}", 2)
        << QStringList({ "", "", "a\r\nWarning: QImage: out of memory" })
        << "Name: a\\r\\nWarning: QImage:_out";
}

void tst_TicketRequest::ticketPayloads()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, fields);
    QFETCH(QString, logged);
    QCOMPARE(TicketRequest::decodeTicketUrl(payload), fields);
    QVERIFY2(LogCapture::contains(logged), qPrintable(LogCapture::lines().join('\n')));
    // Logged on every row, including those whose parsing fails.
    QVERIFY(LogCapture::contains(QStringLiteral("Second decoded string:")));
}

void tst_TicketRequest::imagePayloads_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("limitMb");
    QTest::addColumn<QSize>("size"); // empty: no picture
    QTest::addColumn<QString>("logged");

    const QString failure = QStringLiteral("Erreur lors du chargement bas64 de l'image");
    const QByteArray png = pictureBytes(QSize(576, 480), "png").toBase64();
    QTest::newRow("PNG encoded twice")
        << encoded(png, 2) << 64 << QSize(576, 480) << "Sauvegarde de l'image depuis base64";
    QTest::newRow("JPEG") << encoded(pictureBytes(QSize(576, 480), "jpg").toBase64(), 2) << 64 << QSize()
                          << failure;
    QTest::newRow("not base64 of a picture")
        << QStringLiteral("%%%not-base64***") << 64 << QSize() << failure;
    // 1024 x 1024 pixels at 4 bytes each need 4 MB once decoded, above the limit of 1 MB. The
    // single-colour PNG itself is small, so the payload's length is not what stops it.
    QTest::newRow("larger than the allocation limit")
        << encoded(pictureBytes(QSize(1024, 1024), "png").toBase64(), 2) << 1 << QSize() << failure;
    QTest::newRow("9 MB") << QString(9 * 1024 * 1024, QLatin1Char('A')) << 64 << QSize()
                          << "Requête d'impression refusée, trop longue:";
}

void tst_TicketRequest::imagePayloads()
{
    QFETCH(QString, payload);
    QFETCH(int, limitMb);
    QFETCH(QSize, size);
    QFETCH(QString, logged);
    ShellSettings::setPictureAllocationLimitMb(limitMb);
    const QImage picture = TicketRequest::decodeImagePayload(payload);
    // A default QSize is empty, so the rows without a size expect a null picture.
    QCOMPARE(picture.isNull(), size.isEmpty());
    if (!picture.isNull())
        QCOMPARE(picture.size(), size);
    QVERIFY2(LogCapture::contains(logged), qPrintable(LogCapture::lines().join('\n')));
}

void tst_TicketRequest::ticketLinesPerEmptyField_data()
{
    using Line = TicketRequest::TicketLine;
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<Line>>("lines");
    // Each line is its text, point size and rectangle, 240 being the full width of the ticket. The
    // positions are fixed: without a name the waiting line stays at y = 60 and does not move up.
    const Line number12 { QStringLiteral("N°12"), 30, QRect(0, 30, 240, 30) };
    const Line name { QStringLiteral("Mme Durand"), 10, QRect(0, 45, 240, 45) };
    const Line waiting { QStringLiteral("Attente: 5min"), 10, QRect(0, 60, 240, 45) };
    QTest::newRow("all") << "12"
                         << "5"
                         << "Mme Durand" << QList<Line> { number12, name, waiting };
    QTest::newRow("no name") << "12"
                             << "5"
                             << "" << QList<Line> { number12, waiting };
    QTest::newRow("no waiting") << "12"
                                << ""
                                << "Mme Durand" << QList<Line> { number12, name };
    // An empty number still gives its line, with the bare prefix. Only the waiting and name lines
    // are dropped when their field is empty.
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << QList<Line> { { QStringLiteral("N°"), 30, QRect(0, 30, 240, 30) } };
}

void tst_TicketRequest::ticketLinesPerEmptyField()
{
    QFETCH(QString, number);
    QFETCH(QString, waiting);
    QFETCH(QString, name);
    QFETCH(QList<TicketRequest::TicketLine>, lines);
    const QList<TicketRequest::TicketLine> drawn = TicketRequest::ticketLines(number, waiting, name);
    // Comes before the loop because a failed comparison leaves the function, which keeps at(i)
    // within the list.
    QCOMPARE(drawn.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(drawn.at(i).text, lines.at(i).text);
        QCOMPARE(drawn.at(i).pointSize, lines.at(i).pointSize);
        QCOMPARE(drawn.at(i).rect, lines.at(i).rect);
    }
}

void tst_TicketRequest::ticketIsDrawnAndTurnedForThePrinter()
{
    const QImage ticket = TicketRequest::ticketPicture(QStringLiteral("12"), QStringLiteral("5"), QString());
    QCOMPARE(ticket.size(), QSize(240, 90));
    QCOMPARE(ticket.format(), QImage::Format_RGB32);
    QCOMPARE(ticket.pixelColor(0, 0), QColor(Qt::white));
    // Black text around the middle: the number's line is drawn.
    bool dark = false;
    // Scans the row at half of the 90 pixel height and stops at the first dark pixel. A grey level
    // under 100 is far from the white background's 255, so smoothed edges do not matter.
    for (int x = 0; x < 240 && !dark; ++x)
        dark = qGray(ticket.pixel(x, 45)) < 100;
    QVERIFY(dark);
    // Each field's line shows: a name changes the picture.
    QVERIFY(ticket
        != TicketRequest::ticketPicture(QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("A")));

    const QImage printed = TicketRequest::printablePicture(ticket);
    QCOMPARE(printed.size(), QSize(240, 90));
    // Exact here, unlike for a file read back from JPEG, since the picture has not left memory.
    QCOMPARE(printed.dotsPerMeterX(), 8031);
    QCOMPARE(printed.dotsPerMeterY(), 8031);
    // A half turn moves (x, y) to (239 - x, 89 - y): the pixel at (17, 60) must be found at (222,
    // 29). The size stays the same, so the size check above could not tell a turned picture from
    // an unturned one.
    for (const QPoint &p : { QPoint(0, 0), QPoint(120, 45), QPoint(17, 60), QPoint(239, 89) })
        QCOMPARE(printed.pixel(239 - p.x(), 89 - p.y()), ticket.pixel(p));
}

void tst_TicketRequest::sanePrinterChosen_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("lower case") << QStringList({ "Bureau", "ticket-sanei-80" }) << "ticket-sanei-80";
    // The list's own order decides, not the alphabet: SANEI_B is listed before SANEI_A and wins.
    QTest::newRow("two: the first listed") << QStringList({ "SANEI_B", "Bureau", "SANEI_A" }) << "SANEI_B";
    QTest::newRow("none") << QStringList({ "Bureau", "PDF" }) << "";
    QTest::newRow("no printer at all") << QStringList() << "";
}

void tst_TicketRequest::sanePrinterChosen()
{
    // No match gives an empty string, so callers must test for it before naming a printer to lp.
    QFETCH(QStringList, printers);
    QFETCH(QString, chosen);
    QCOMPARE(TicketRequest::ticketPrinter(printers), chosen);
}

QTEST_MAIN(tst_TicketRequest)
#include "tst_TicketRequest.moc"
