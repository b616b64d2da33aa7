/*
 * Runs TicketPrinter against a shell script named lp and checks what a request leaves behind: the
 * recorded lp arguments, the copied print files, the log lines and the requestEnded signals. Each
 * test gets a new data root, stub directory and printer object, while the ShellSettings values and
 * LP_DELAY are process-wide and are put back in cleanup(). Requests end asynchronously once lp is
 * involved, but a refused one can end inside the call itself, and the tests choose their way of
 * waiting accordingly.
 */
#include "LogCapture.h"
#include "ShellSettings.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "TicketPrinter.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Printing through an lp stub that records its arguments and keeps a copy of each print file.
class tst_TicketPrinter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ticketGoesToTheSanePrinter();
    void lpOutcomes_data();
    void lpOutcomes();
    void requestEndsBeforeLp_data();
    void requestEndsBeforeLp();
    void requestsPrintOneAtATimeInOrder();
    void waitingRequestsAreBounded();

private:
    QImage printedCopy(int index) const;

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<TicketPrinter> m_printer;
};

namespace {
// Logged when lp has accepted a job. The tests count it to tell real successes from requests that
// merely ended.
const QString sent = QStringLiteral("L'impression a été envoyé!!!!");

// lp as CUPS answers: the file is copied (the spooler has taken it) once lp is done.
const QByteArray kCopyingLp = "n=$(ls \"$STUB_DIR\"/printed-*.jpg 2>/dev/null | wc -l)\n"
                              "for last; do :; done\n"
                              "/bin/sleep \"${LP_DELAY:-0}\"\n"
                              "cp \"$last\" \"$STUB_DIR/printed-$n.jpg\"\n"
                              "exit 0";

// Builds an argument for printImage(): the encoded picture in base64, percent-encoded twice. A '+'
// of the base64 thus becomes %2B and then %252B.
QString imagePayload(const QSize &size, const char *format = "png")
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64().toPercentEncoding().toPercentEncoding());
}
} // namespace

void tst_TicketPrinter::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    // The script counts the copies already present to number the new one, so the first job gives
    // printed-0.jpg. Its empty loop over the arguments leaves the last one, the print file, in
    // $last. The copy is made after the delay, so it shows the file as it is when lp finishes.
    m_stubs->addScript(QStringLiteral("lp"), kCopyingLp);
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    // Only the second name contains "sanei", and in mixed case, so the right choice is neither the
    // first printer nor an exact match.
    ShellSettings::setPrinterNamesReader([] {
        return QStringList { QStringLiteral("Bureau"), QStringLiteral("Sanei-SK1-31") };
    });
    m_printer = std::make_unique<TicketPrinter>();
}

void tst_TicketPrinter::cleanup()
{
    // The printer goes first, while the stub directory and the data root it works with still
    // exist.
    m_printer.reset();
    m_log.reset();
    m_stubs.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    qunsetenv("LP_DELAY");
}

// Reads the copy made by job number index, counted from 0. If there is no such file the image is
// null and its size is 0 x 0, so the callers' size comparisons fail.
QImage tst_TicketPrinter::printedCopy(int index) const
{
    QImageReader reader(m_stubs->binDir() + QStringLiteral("/printed-%1.jpg").arg(index));
    return reader.read();
}

void tst_TicketPrinter::ticketGoesToTheSanePrinter()
{
    QSignalSpy ended(m_printer.get(), &TicketPrinter::requestEnded);
    m_printer->printTicket(QStringLiteral("12"), QStringLiteral("5"), QString());
    QVERIFY(ended.wait(30000));

    const QString file = m_root->path(QStringLiteral("TEMP/Num.jpg"));
    // The whole argument list is compared, in order. The file must come last, since the stub
    // copies its last argument.
    QCOMPARE(m_stubs->calls(QStringLiteral("lp")),
        QList<QStringList>({ { "-d", "Sanei-SK1-31", "-o", "media=w576h240", "-o", "fit-to-page", file } }));
    const QImage printed = printedCopy(0);
    QCOMPARE(printed.size(), QSize(240, 90));
    // 8031 dots per metre is about 204 per inch. JPEG stores the density as a whole number per
    // inch or centimetre, so the value read back may be off by one.
    QVERIFY(qAbs(printed.dotsPerMeterX() - 8031) <= 1);
    QVERIFY(LogCapture::contains(QStringLiteral("Image sauvegardée sous ") + file));
    QVERIFY(LogCapture::contains(QStringLiteral("✓ Impression réussie!")));
    QCOMPARE(LogCapture::count(sent), 1);
}

void tst_TicketPrinter::lpOutcomes_data()
{
    QTest::addColumn<QByteArray>("lp");
    QTest::addColumn<QString>("logged");
    QTest::newRow("refused") << QByteArray("echo 'lp: The printer or class does not exist.' >&2\nexit 1")
                             << "Erreur: lp: The printer or class does not exist.";
    // exec replaces the shell with sleep, so there is one process to stop and no child left
    // behind. Only the prefix of the error is checked for this row.
    QTest::newRow("hangs") << QByteArray("exec /bin/sleep 3600") << "Erreur:";
}

void tst_TicketPrinter::lpOutcomes()
{
    QFETCH(QByteArray, lp);
    QFETCH(QString, logged);
    m_stubs->addScript(QStringLiteral("lp"), lp);
    // Shortens the wait for lp, so that the row that sleeps for an hour still ends well within the
    // 30 s allowed below.
    ShellSettings::setPrintWait(1000);
    QSignalSpy ended(m_printer.get(), &TicketPrinter::requestEnded);
    m_printer->printTicket(QStringLiteral("12"), QString(), QString());
    QVERIFY(ended.wait(30000));
    QVERIFY(LogCapture::contains(logged));
    // Sent is said only of a job lp took.
    QVERIFY2(LogCapture::lineContaining(sent).isEmpty(), qPrintable(LogCapture::lineContaining(sent)));
    // The request has ended and none was waiting, so the printer must be idle again, after a
    // failure too.
    QVERIFY(!m_printer->busy());
}

void tst_TicketPrinter::requestEndsBeforeLp_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("payload"); // empty: a ticket
    QTest::addColumn<QString>("logged");
    // True for the ticket rows: the print file is written even if no printer is then found. The
    // two picture rows are refused before anything is written.
    QTest::addColumn<bool>("fileWritten");
    const QStringList sane { QStringLiteral("SANEI") };
    QTest::newRow("no ticket printer") << QStringList({ "Bureau" }) << ""
                                       << "Imprimante non trouvée" << true;
    QTest::newRow("no printer at all") << QStringList() << ""
                                       << "Imprimante non trouvée" << true;
    // A readable picture of a size that is accepted as PNG, so the format alone causes the
    // refusal.
    QTest::newRow("JPEG picture") << sane << imagePayload(QSize(576, 480), "jpg")
                                  << "Erreur lors du chargement bas64 de l'image" << false;
    // 9437184 times 'A', which is valid base64 and unchanged by percent-decoding. The length is
    // therefore the reason for the refusal, as the log line confirms.
    QTest::newRow("9 MB picture") << sane << QString(9 * 1024 * 1024, QLatin1Char('A'))
                                  << "Requête d'impression refusée, trop longue:" << false;
}

void tst_TicketPrinter::requestEndsBeforeLp()
{
    QFETCH(QStringList, printers);
    QFETCH(QString, payload);
    QFETCH(QString, logged);
    QFETCH(bool, fileWritten);
    // The list is captured by value because the reader stays installed until cleanup(), when this
    // function's variables are gone.
    ShellSettings::setPrinterNamesReader([printers] { return printers; });
    QSignalSpy ended(m_printer.get(), &TicketPrinter::requestEnded);
    if (payload.isEmpty())
        m_printer->printTicket(QStringLiteral("7"), QString(), QString());
    else
        m_printer->printImage(payload);
    // The request may already have ended inside the call above. QSignalSpy::wait() would then wait
    // for a further signal, whereas comparing the count works in both cases.
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(LogCapture::contains(logged));
    QCOMPARE(m_stubs->calls(QStringLiteral("lp")).size(), 0);
    // Without a printer the new print file stays in place.
    QCOMPARE(m_root->exists(QStringLiteral("TEMP/Num.jpg")), fileWritten);
}

// The two share the print file: the second is written only once lp has the first.
void tst_TicketPrinter::requestsPrintOneAtATimeInOrder()
{
    // Keeps the first lp running for half a second before it copies the file. If the second
    // request wrote the shared file in that time, copy 0 would measure 576 x 480 instead of 240 x
    // 90.
    qputenv("LP_DELAY", "0.5");
    QSignalSpy ended(m_printer.get(), &TicketPrinter::requestEnded);
    m_printer->printTicket(QStringLiteral("1"), QString(), QString());
    m_printer->printImage(imagePayload(QSize(576, 480)));
    QVERIFY(m_printer->busy());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 30000);

    const QList<QStringList> calls = m_stubs->calls(QStringLiteral("lp"));
    QCOMPARE(calls.size(), 2);
    // Index 3 is the value after the first "-o": the arguments begin with -d, the printer's name
    // and -o.
    QCOMPARE(calls.at(0).at(3), QStringLiteral("media=w576h240"));
    QCOMPARE(calls.at(1).at(3), QStringLiteral("media=w576h480"));
    QCOMPARE(printedCopy(0).size(), QSize(240, 90));
    QCOMPARE(printedCopy(1).size(), QSize(576, 480));
    QCOMPARE(LogCapture::count(sent), 2);
}

void tst_TicketPrinter::waitingRequestsAreBounded()
{
    m_stubs->addScript(QStringLiteral("lp"), "exec /bin/sleep 3600");
    ShellSettings::setMaxWaitingPrints(1);
    ShellSettings::setPrintWait(1000);
    QSignalSpy ended(m_printer.get(), &TicketPrinter::requestEnded);
    m_printer->printTicket(QStringLiteral("1"), QString(), QString()); // printing
    m_printer->printTicket(QStringLiteral("2"), QString(), QString()); // waits
    m_printer->printTicket(QStringLiteral("3"), QString(), QString()); // refused
    // Checked without running the event loop, so the one signal must come from the third call
    // itself: one request is printing, one fills the single waiting place, and the third is
    // refused at once.
    QCOMPARE(ended.count(), 1);
    QVERIFY(LogCapture::contains(QStringLiteral("Impression refusée: trop de requêtes en attente")));
    // The other two end by the shortened print wait, one after the other. A refused request also
    // counts as ended, which makes three signals for two lp calls.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 30000);
    QCOMPARE(m_stubs->calls(QStringLiteral("lp")).size(), 2);
}

QTEST_MAIN(tst_TicketPrinter)
#include "tst_TicketPrinter.moc"
