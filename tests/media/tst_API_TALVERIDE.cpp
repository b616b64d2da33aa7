/*
 * Drives the receipt reader through its folder: a test writes JSON tickets into a temporary
 * directory, hands the path to setJsonpath() and waits for the reader's signals. Ticket supplies a
 * complete default receipt in which a test changes just the fields its case is about, and
 * readOne() does the write, start and wait for the tests that need a single ticket. Deleting
 * handled tickets is part of the expected behaviour, so several tests check the folder as well as
 * the properties. Signal spies and log captures are set up before the path is given, since polling
 * can begin at that point.
 */
#include "API_TALVERIDE.h"
#include "ReceiptFormat.h"

#include "LogCapture.h"
#include "TempDataRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The defaults describe a purchase of 10,00 EUR with no card and no savings. Fields left unset are
// written to the JSON as empty strings, not left out.
struct Ticket
{
    QString customerId = QStringLiteral("C42");
    QString logoPath;
    QString cardNumber;
    QString language;
    QString currency = QStringLiteral("EUR");
    // The two amounts are JSON values, not strings, so that a case can also write null.
    QJsonValue economics = QStringLiteral("0");
    QJsonValue total = QStringLiteral("10,00");
    QJsonArray lines = { QJsonObject { { "ItemQty", "2" }, { "ItemLabel", "Pain" } } };

    // The nesting (Body, Entity, then Header, Lines and Total) and the key spellings are the input
    // format the reader is tested against; a change here changes it for every test that uses
    // Ticket.
    QByteArray json() const
    {
        const QJsonObject header { { "CustomerId", customerId }, { "LogoPath", logoPath },
            { "CardNumber", cardNumber }, { "CardType", "Gold" }, { "EndDate", "2027-01-01" },
            { "Devise", currency }, { "Language", language } };
        const QJsonObject entity { { "Header", header }, { "Lines", lines },
            { "Total", QJsonObject { { "Economics", economics }, { "TotalTTCDev", total } } } };
        return QJsonDocument(QJsonObject { { "Body", QJsonObject { { "Entity", entity } } } }).toJson();
    }
};
} // namespace

// The receipt reader on ticket folders in a temporary directory.
class tst_API_TALVERIDE : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formatAmountComposesEscapedHtml_data();
    void formatAmountComposesEscapedHtml();
    void unusableFolderNeverPolls_data();
    void unusableFolderNeverPolls();
    void lastTicketIsReadAndAllAreDeleted();
    void folderWithoutTrailingSeparatorFindsNothing();
    void clubRules_data();
    void clubRules();
    void totals_data();
    void totals();
    void quantityWrittenAsANumberIsEmpty();
    void ticketCompletedDuringTheRetryIsRead();
    void unparsableTicketIsGivenUpAndDeleted();
    void languageMustBeABareName_data();
    void languageMustBeABareName();

private:
    void writeTicket(const QString &name, const QByteArray &bytes);
    // Reads one ticket through a reader and returns it once the ticket was handled.
    void readOne(API_TALVERIDE &reader, const Ticket &ticket);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Each data row gets its own empty folder, so a ticket left behind by one row cannot be read in
// the next.
void tst_API_TALVERIDE::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_API_TALVERIDE::cleanup()
{
    m_folder.reset();
    m_root.reset();
}

// Opening for writing truncates, so a second call with the same name replaces the ticket. The file
// is flushed and closed when the function returns. A failed QVERIFY leaves this helper only; the
// calling test goes on.
void tst_API_TALVERIDE::writeTicket(const QString &name, const QByteArray &bytes)
{
    QFile file(m_folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The spy has to exist before the path is set. wait() returns after the reader's handler has gone
// back to the event loop, so the values it set in that same pass can be compared straight away.
void tst_API_TALVERIDE::readOne(API_TALVERIDE &reader, const Ticket &ticket)
{
    writeTicket(QStringLiteral("t.json"), ticket.json());
    QSignalSpy done(&reader, &API_TALVERIDE::totalClubChanged);
    // The separator is needed: without it the reader does not find the ticket, as
    // folderWithoutTrailingSeparatorFindsNothing() shows.
    reader.setJsonpath(m_folder->path() + QLatin1Char('/'));
    QVERIFY(done.wait(10000));
}

void tst_API_TALVERIDE::formatAmountComposesEscapedHtml_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("integerPart");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("sign");
    // The comma splits the amount into 12 and 50, and EUR is shown as its sign.
    QTest::newRow("12,50 EUR") << "12,50"
                               << "EUR"
                               << "12"
                               << "50"
                               << "€";
    // A dot separates as well as a comma does, and a missing currency falls back to the euro sign.
    QTest::newRow("3.20 no currency") << "3.20"
                                      << ""
                                      << "3"
                                      << "20"
                                      << "€";
    // Two separators make three pieces, which is no valid amount: both number parts stay empty and
    // only the sign is shown.
    QTest::newRow("1,2,3") << "1,2,3"
                           << "EUR"
                           << ""
                           << ""
                           << "€";
    // A whole number gets "00" as its decimals, and a currency other than EUR is printed as it was
    // given.
    QTest::newRow("no separator") << "7"
                                  << "CHF"
                                  << "7"
                                  << "00"
                                  << "CHF";
    // The integer part, the decimals and the currency all come from the ticket and end up inside
    // HTML, so each of the three must be escaped.
    QTest::newRow("markup") << "<img src=x>,<b>9</b>"
                            << "<i>$</i>"
                            << "&lt;img src=x&gt;"
                            << "&lt;b&gt;9&lt;/b&gt;"
                            << "&lt;i&gt;$&lt;/i&gt;";
}

void tst_API_TALVERIDE::formatAmountComposesEscapedHtml()
{
    QFETCH(QString, amount);
    QFETCH(QString, currency);
    QFETCH(QString, integerPart);
    QFETCH(QString, decimals);
    QFETCH(QString, sign);
    // The whole string is compared, styles included, so any change to the markup in formatAmount()
    // has to be repeated here.
    QCOMPARE(formatAmount(amount, currency),
        QStringLiteral("<html><div style='font-size: 25px;'>") + integerPart
            + QStringLiteral("</div><span style='font-size: 15px;'>,") + decimals + QStringLiteral(" ") + sign
            + QStringLiteral("</div></html>"));
}

void tst_API_TALVERIDE::unusableFolderNeverPolls_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << "";
    QTest::newRow("NULL") << "NULL";
}

// The path is accepted and announced once even though it starts no polling; the two effects are
// checked separately.
void tst_API_TALVERIDE::unusableFolderNeverPolls()
{
    QFETCH(QString, folder);
    API_TALVERIDE reader;
    QSignalSpy changed(&reader, &API_TALVERIDE::jsonPathChanged);
    reader.setJsonpath(folder);
    QVERIFY(!reader.isPolling());
    QCOMPARE(changed.count(), 1);
}

// Three tickets wait at once. The single customer change, to C, shows that the two earlier ones
// were never displayed although they are deleted too. d.txt must survive, as the reader may remove
// only the .json files.
void tst_API_TALVERIDE::lastTicketIsReadAndAllAreDeleted()
{
    Ticket a, b, c;
    a.customerId = QStringLiteral("A");
    b.customerId = QStringLiteral("B");
    c.customerId = QStringLiteral("C");
    writeTicket(QStringLiteral("a.json"), a.json());
    writeTicket(QStringLiteral("B.json"), b.json());
    writeTicket(QStringLiteral("c.json"), c.json());
    writeTicket(QStringLiteral("d.txt"), "not a ticket");
    API_TALVERIDE reader(nullptr, 10);
    QSignalSpy customer(&reader, &API_TALVERIDE::customerIdChanged);
    reader.setJsonpath(m_folder->path() + QLatin1Char('/'));
    // An emptied folder is the sign that the pass is over; checking the count earlier could miss a
    // further customer change.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(m_folder->path()).entryList(QDir::Files), QStringList { "d.txt" }, 10000);
    QCOMPARE(customer.count(), 1);
    QCOMPARE(reader.cutomerId(), QStringLiteral("C"));
}

// The reader must neither become ready nor touch the ticket when the path lacks its final
// separator.
void tst_API_TALVERIDE::folderWithoutTrailingSeparatorFindsNothing()
{
    writeTicket(QStringLiteral("a.json"), Ticket().json());
    LogCapture capture;
    API_TALVERIDE reader(nullptr, 10);
    QSignalSpy ready(&reader, &API_TALVERIDE::readyChanged);
    reader.setJsonpath(m_folder->path());
    // Three of these log lines show that the reader did run repeatedly, so the ticket was left
    // alone and not simply checked too early.
    QTRY_VERIFY_WITH_TIMEOUT(
        LogCapture::lines().filter(QStringLiteral("Interprétation du fichier json")).size() >= 3, 10000);
    QCOMPARE(ready.count(), 0);
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("a.json"))));
}

// The rows combine customer id, card number, savings and ticket mode. In these rows ready is true
// where a mode, a customer id and savings are all present; each of the other rows lacks at least
// one of them.
void tst_API_TALVERIDE::clubRules_data()
{
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("cardNumber");
    QTest::addColumn<QString>("economics");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("titreEconomics");
    QTest::addColumn<bool>("savingsShown");
    QTest::addColumn<QString>("titreTotalClub");
    QTest::addColumn<bool>("ready");
    const QString hyphens(40, QLatin1Char('-'));
    // This customer id counts as club membership without a card: the savings are shown, but worded
    // as what the customer could have saved.
    QTest::newRow("club customer") << "FR001000000000001"
                                   << ""
                                   << "3,20"
                                   << "34130_TALVERIDE"
                                   << "Grâce au Club, j’aurais pu économiser" << true << "Total Prix Club"
                                   << true;
    // A card number makes the customer a member whatever the id, and the savings are worded as
    // really made.
    QTest::newRow("card holder") << "C1"
                                 << "123"
                                 << "1,00"
                                 << "34130_TALVERIDE"
                                 << "Mes économies grâce au Club" << true << "Total Prix Club" << true;
    // The ticket does carry savings of 1,00, but without membership they are hidden behind the row
    // of hyphens and the total keeps its public title.
    QTest::newRow("no club, savings") << "C1"
                                      << ""
                                      << "1,00"
                                      << "34130_TALVERIDE" << hyphens << false << "Total Prix Public" << true;
    // Membership alone decides the club title: it stays with zero savings and with no ticket mode.
    QTest::newRow("card holder, no savings") << "C1"
                                             << "123"
                                             << "0"
                                             << "" << hyphens << false << "Total Prix Club" << false;
    // Without a card, an empty mode gives the neutral title "Total à payer", where a set mode
    // would give the public one.
    QTest::newRow("no ticket mode") << "C1"
                                    << ""
                                    << "0"
                                    << "" << hyphens << false << "Total à payer" << false;
    QTest::newRow("no identifiers") << ""
                                    << ""
                                    << "0"
                                    << "34130_TALVERIDE" << hyphens << false << "Total Prix Public" << false;
}

void tst_API_TALVERIDE::clubRules()
{
    QFETCH(QString, mode);
    QFETCH(bool, savingsShown);
    Ticket ticket;
    QFETCH(QString, customerId);
    QFETCH(QString, cardNumber);
    QFETCH(QString, economics);
    ticket.customerId = customerId;
    ticket.cardNumber = cardNumber;
    ticket.economics = economics;
    API_TALVERIDE reader(nullptr, 10);
    // The mode has to be set before the ticket is read, because the titles and the ready state
    // that follow from the ticket depend on it.
    reader.setTicketMode(mode);
    readOne(reader, ticket);
    QTEST(reader.titreEconomics(), "titreEconomics");
    QCOMPARE(!reader.economics().isEmpty(), savingsShown);
    // The expected text comes from formatAmount() itself; its exact output is pinned by its own
    // test.
    if (savingsShown)
        QCOMPARE(reader.economics(), formatAmount(economics, QStringLiteral("EUR")));
    QTEST(reader.titreTotalClub(), "titreTotalClub");
    QTEST(reader.ready(), "ready");
    QCOMPARE(reader.titreTotal(), QStringLiteral("Total Prix Public"));
}

void tst_API_TALVERIDE::totals_data()
{
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QJsonValue>("economics");
    QTest::addColumn<QString>("publicTotal");
    QTest::addColumn<QString>("clubTotal");
    // The public total is what was paid plus the savings: 10,00 + 2,50 = 12.50. The club total is
    // the paid amount as the ticket wrote it.
    QTest::newRow("10,00 and 2,50") << QJsonValue("10,00") << QJsonValue("2,50")
                                    << formatAmount("12.50", "EUR") << formatAmount("10,00", "EUR");
    // With no total on the ticket both texts are cleared, even though savings are present.
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QJsonValue("2,50") << ""
                          << "";
    QTest::newRow("zero") << QJsonValue("0") << QJsonValue("0") << ""
                          << "";
    // The public total is still 0 + 1.50, while a paid amount of zero leaves the club total empty.
    QTest::newRow("paid zero, savings")
        << QJsonValue("0,00") << QJsonValue("1,50") << formatAmount("1.50", "EUR") << "";
}

void tst_API_TALVERIDE::totals()
{
    QFETCH(QJsonValue, total);
    QFETCH(QJsonValue, economics);
    API_TALVERIDE reader(nullptr, 10);
    // A previous customer's totals must never stay on screen.
    reader.setTotal(QStringLiteral("previous"));
    // Starting from a non-empty text makes an expected empty result meaningful, and clearing it is
    // a change that readOne() can wait for. This call comes before readOne() creates its spy, so
    // it cannot end the wait itself.
    reader.setTotalClub(QStringLiteral("previous"));
    Ticket ticket;
    ticket.cardNumber = QStringLiteral("9");
    ticket.total = total;
    ticket.economics = economics;
    readOne(reader, ticket);
    QTEST(reader.total(), "publicTotal");
    QTEST(reader.totalClub(), "clubTotal");
}

// Each article becomes one line of quantity, " x " and label. A quantity written as the number 3
// is dropped, giving " x Lait", whereas the string "1" is kept.
void tst_API_TALVERIDE::quantityWrittenAsANumberIsEmpty()
{
    Ticket ticket;
    ticket.lines = QJsonArray { QJsonObject { { "ItemQty", 3 }, { "ItemLabel", "Lait" } },
        QJsonObject { { "ItemQty", "1" }, { "ItemLabel", "<img src=http://x/y.png>" } } };
    API_TALVERIDE reader(nullptr, 10);
    readOne(reader, ticket);
    QCOMPARE(reader.articles(), QStringLiteral(" x Lait\n1 x <img src=http://x/y.png>\n"));
}

// Covers a ticket that is still being written when the reader finds it: half of the JSON is there
// first, the rest follows. The 60000 ms limit is far longer than the test needs, so the reader
// cannot give up in between.
void tst_API_TALVERIDE::ticketCompletedDuringTheRetryIsRead()
{
    const QByteArray whole = Ticket().json();
    writeTicket(QStringLiteral("t.json"), whole.left(whole.size() / 2));
    LogCapture capture;
    API_TALVERIDE reader(nullptr, 10, 60000);
    QSignalSpy customer(&reader, &API_TALVERIDE::customerIdChanged);
    reader.setJsonpath(m_folder->path() + QLatin1Char('/'));
    // Two of these log lines mean the half ticket was tried at least twice. Only then does it say
    // something that no customer was shown and that the file is still there.
    QTRY_VERIFY_WITH_TIMEOUT(
        LogCapture::lines().filter(QStringLiteral("Recept Post Json:")).size() >= 2, 10000);
    QCOMPARE(customer.count(), 0);
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("t.json"))));
    writeTicket(QStringLiteral("t.json"), whole);
    QVERIFY(customer.wait(10000));
    QCOMPARE(reader.cutomerId(), QStringLiteral("C42"));
    // The deletion may come after the customer signal, so it is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(m_folder->filePath(QStringLiteral("t.json"))), 10000);
}

// The text never becomes valid JSON, and the short limit of 200 ms makes the reader give up within
// the test. It then signals readyChanged with ready false and deletes the file, so the same ticket
// is not picked up again.
void tst_API_TALVERIDE::unparsableTicketIsGivenUpAndDeleted()
{
    writeTicket(QStringLiteral("t.json"), "{ \"Body\": ");
    API_TALVERIDE reader(nullptr, 10, 200);
    // A mode is set so that a missing one cannot be the reason why ready is false.
    reader.setTicketMode(QStringLiteral("34130_TALVERIDE"));
    QSignalSpy ready(&reader, &API_TALVERIDE::readyChanged);
    reader.setJsonpath(m_folder->path() + QLatin1Char('/'));
    QVERIFY(ready.wait(10000));
    QVERIFY(!reader.ready());
    QVERIFY(reader.articles().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(m_folder->filePath(QStringLiteral("t.json"))), 10000);
}

// The language becomes part of a file name, so a value containing a path separator has to be
// refused: it would lead out of the DATA folder.
void tst_API_TALVERIDE::languageMustBeABareName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("bare name") << "en" << true;
    QTest::newRow("parent folder") << "../x" << false;
    QTest::newRow("sub-folder") << "a/b" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
}

void tst_API_TALVERIDE::languageMustBeABareName()
{
    QFETCH(QString, language);
    QFETCH(bool, loaded);
    Ticket ticket;
    ticket.language = language;
    LogCapture capture;
    API_TALVERIDE reader(nullptr, 10);
    readOne(reader, ticket);
    // The colon directly after "Language" keeps the "Language ignorée:" lines out of this filter,
    // so accepted and refused names are counted apart.
    const QStringList tried = LogCapture::lines().filter(QStringLiteral("API_TALVERIDE->Language:"));
    QCOMPARE(tried.size(), loaded ? 1 : 0);
    // The path that was tried is checked, not a successful load; the test itself puts no en.qm
    // there.
    if (loaded)
        QVERIFY(
            tried.first().endsWith(QCoreApplication::applicationDirPath() + QStringLiteral("/DATA/en.qm")));
    else
        QCOMPARE(LogCapture::lines().filter(QStringLiteral("API_TALVERIDE->Language ignorée:")).size(), 1);
    QCOMPARE(reader.cutomerId(), QStringLiteral("C42")); // the rest of the ticket still shows
}

QTEST_GUILESS_MAIN(tst_API_TALVERIDE)
#include "tst_API_TALVERIDE.moc"
