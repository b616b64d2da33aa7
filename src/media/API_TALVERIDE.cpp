/*
 * Turns ticket files dropped in a folder into the texts of a receipt. Setting a folder starts a
 * poll whose ticks run GuideStart, a small state machine on m_step: list the folder, read the last
 * name, delete the listed files. readTicket parses the JSON and hands its Entity object to
 * fillFrom, which publishes nearly everything through the notifying setters. The ticket mode has
 * to be set before a ticket is read, because fillFrom uses it for the ready flag and for one
 * title.
 */
#include "API_TALVERIDE.h"

#include "MediaLog.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ReceiptFormat.h"
#include "StartupValues.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString ticketModeTalveride = QStringLiteral("34130_TALVERIDE");
// A ticket with this customer id counts as a club ticket even without a card number, and gets its
// own savings title in fillFrom.
const QString clubCustomer = QStringLiteral("FR001000000000001");

// Logo paths become file URLs with three slashes on Windows (drive letters), two elsewhere.
QString fileUrlPrefix(const QString &platform)
{
    return PlatformTable::forName(platform).has(PlatformFact::WindowsToolsAndPaths)
        ? QStringLiteral("file:///")
        : QStringLiteral("file://");
}

// Accepts a decimal comma or point: "12,50" gives 12.5. Empty or non-numeric text gives 0.0, which
// callers treat like a real zero and show as nothing.
double amountValue(const QString &text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = dotted.toDouble(&ok);
    return ok ? value : 0.0;
}
} // namespace

API_TALVERIDE::API_TALVERIDE(QObject *parent, int pollMs, int retryMs)
    : QObject(parent)
    , m_retryMs(retryMs)
{
    // Only the interval is set here; the timer stays idle until setJsonpath receives a folder.
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &API_TALVERIDE::GuideStart);
}

API_TALVERIDE::~API_TALVERIDE()
{
    // After loadLanguage the application holds a pointer to this member, so it is taken out before
    // the member is destroyed. Removing a translator that was never installed does nothing.
    QCoreApplication::removeTranslator(&m_translator);
}

void API_TALVERIDE::setCutomerId(const QString &value)
{
    m_cutomerId = value;
    emit customerIdChanged();
}

void API_TALVERIDE::setCardType(const QString &value)
{
    m_cardType = value;
    emit cardTypeChanged();
}

void API_TALVERIDE::setCardNumber(const QString &value)
{
    m_cardNumber = value;
    emit cardNumberChanged();
}

void API_TALVERIDE::setEndDate(const QString &value)
{
    m_endDate = value;
    emit endDateChanged();
}

void API_TALVERIDE::setArticles(const QString &value)
{
    m_articles = value;
    emit articlesChanged();
}

void API_TALVERIDE::setTitreTotal(const QString &value)
{
    m_titreTotal = value;
    emit titreTotalChanged();
}

void API_TALVERIDE::setTotal(const QString &value)
{
    m_total = value;
    emit totalChanged();
}

void API_TALVERIDE::setTitreEconomics(const QString &value)
{
    m_titreEconomics = value;
    emit titreEconomicsChanged();
}

void API_TALVERIDE::setEconomics(const QString &value)
{
    m_economics = value;
    emit economicsChanged();
}

void API_TALVERIDE::setTitreTotalClub(const QString &value)
{
    m_titreTotalClub = value;
    emit titreTotalClubChanged();
}

void API_TALVERIDE::setTotalClub(const QString &value)
{
    m_totalClub = value;
    emit totalClubChanged();
}

void API_TALVERIDE::setJsonpath(const QString &value)
{
    m_jsonpath = value;
    // An empty text or the word NULL does not start the poll, nor does it stop one already
    // running; with an empty path GuideStart just returns on each tick.
    if (!value.isEmpty() && value != QLatin1String("NULL"))
        m_poll.start();
    emit jsonPathChanged();
}

void API_TALVERIDE::setTicketMode(const QString &value)
{
    m_ticketMode = value;
    qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->m_ticketMode: ") << value;
    emit ticketModeChanged();
}

void API_TALVERIDE::setPathLogo(const QString &value)
{
    m_pathLogo = value;
    qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->setPathLogo: ") << value;
    emit pathLogoChanged();
}

void API_TALVERIDE::setPathQrCode(const QString &value)
{
    m_pathQrCode = value;
    qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->setPathQrCode: ") << value;
    emit pathQrCodeChanged();
}

QString API_TALVERIDE::formatAmount(const QString &amount, const QString &currency) const
{
    // The leading :: selects the free function. Without it the method would call itself without
    // end.
    return ::formatAmount(amount, currency);
}

void API_TALVERIDE::guideFinish()
{
    // Lowers the flag only: the texts of the last ticket stay until the next one is read.
    m_ready = false;
    emit readyChanged();
}

// Does one step per call, so with a 300 ms poll a readable ticket is listed on one tick, read on
// the next and deleted on the third, 600 ms after the listing.
void API_TALVERIDE::GuideStart()
{
    if (m_jsonpath.isEmpty())
        return;
    switch (m_step) {
    case 0:
        // The sort compares characters, not numbers: of t10.json and t9.json, t9.json comes last
        // and is the one read.
        m_names = QDir(m_jsonpath)
                      .entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (!m_names.isEmpty())
            m_step = 1;
        break;
    case 1: {
        // The folder text carries its own trailing separator.
        const QString path = m_jsonpath + m_names.last();
        qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->Interprétation du fichier json: ")
                                   << path;
        if (!QFileInfo::exists(path)) {
            m_step = 0; // taken away meanwhile: list the folder again
            break;
        }
        // On false m_step stays at 1, so the next tick reads the same path again. On success the
        // failing path is forgotten, so a later failure gets a full retry period of its own.
        if (readTicket(path)) {
            m_failingPath.clear();
            m_step = 100;
        }
        break;
    }
    case 100:
        // Removes all the listed files, not just the one read, so earlier names are dropped
        // without being shown. A name that appeared after the listing is not in m_names and waits
        // for the next one.
        for (const QString &name : std::as_const(m_names))
            QFile::remove(m_jsonpath + name);
        m_step = 0;
        break;
    default:
        m_step = 0;
        break;
    }
}

// The first failure of a path starts the clock; later failures of the same path only compare it
// with m_retryMs. With 2000 ms and a 300 ms poll, failures at 0 to 1800 ms return false and the
// eighth, at 2100 ms, returns true. A different path starts the clock again.
bool API_TALVERIDE::giveUp(const QString &path)
{
    if (m_failingPath != path) {
        m_failingPath = path;
        m_failingSince.start();
    }
    return m_failingSince.elapsed() >= m_retryMs;
}

bool API_TALVERIDE::readTicket(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->qERROR: ") + path
                + QStringLiteral(" read\n");
        // Giving up on a file that cannot be opened leaves the displayed texts untouched, unlike
        // giving up on one that does not parse, which goes on to fillFrom.
        return giveUp(path);
    }
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    qCDebug(lcMedia).noquote() << QStringLiteral("Recept Post Json:") << text;
    // Has to happen before parsing: a path written with single backslashes, such as
    // C:\logos\a.png, holds invalid JSON escapes and would make the whole ticket fail.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // The till may still be writing it: a ticket that does not parse yet is read again.
    if (error.error != QJsonParseError::NoError && !giveUp(path))
        return false;
    // A missing level yields an empty object rather than an error. A ticket given up as unparsable
    // therefore arrives here empty, which lowers ready and blanks the articles and amounts.
    fillFrom(
        document.object().value(QLatin1String("Body")).toObject().value(QLatin1String("Entity")).toObject());
    return true;
}

void API_TALVERIDE::loadLanguage(const QString &language)
{
    // Only a bare name may choose a file of the program's DATA folder.
    if (!isSafeRelativeName(language) || language.contains(QLatin1Char('/'))) {
        qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->Language ignorée:") << language;
        return;
    }
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/DATA/") + language
        + QStringLiteral(".qm");
    qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->Language:") << file;
    // Loading discards what the translator held before, so after a missing file the texts no
    // longer come from the previous language.
    if (!m_translator.load(file))
        qCDebug(lcMedia).noquote() << QStringLiteral("API_TALVERIDE->Language absente:") << file;
    QCoreApplication::installTranslator(&m_translator);
}

void API_TALVERIDE::fillFrom(const QJsonObject &entity)
{
    const QJsonObject header = entity.value(QLatin1String("Header")).toObject();
    const QJsonObject totals = entity.value(QLatin1String("Total")).toObject();
    const auto text = [](const QJsonObject &object, const char *key) {
        // A value that is not a JSON string reads as empty, so amounts and quantities have to be
        // quoted in the ticket: "12.50" is seen, a bare 12.50 is not.
        return object.value(QLatin1String(key)).toString();
    };
    const QString customerId = text(header, "CustomerId");
    const QString logoPath = text(header, "LogoPath");
    const QString cardNumber = text(header, "CardNumber");
    const QString currency = text(header, "Devise");

    const QString language = text(header, "Language");
    // Comes before the titles below, since tr() translates at the moment it is called.
    if (!language.isEmpty())
        loadLanguage(language);

    setCutomerId(customerId);
    qCDebug(lcMedia).noquote() << QStringLiteral("CustomerLogo:") << logoPath;
    qCDebug(lcMedia).noquote() << QStringLiteral("CustomerId:") << customerId;

    // Needs the matching mode plus a customer id or a logo; a ticket with neither lowers the flag
    // again.
    m_ready = m_ticketMode == ticketModeTalveride && (!customerId.isEmpty() || !logoPath.isEmpty());
    emit readyChanged();

    if (!logoPath.isEmpty())
        setPathLogo(fileUrlPrefix(StartupValues::platformName()) + logoPath);
    setCardNumber(cardNumber);
    setCardType(text(header, "CardType"));

    const bool club = customerId == clubCustomer || !cardNumber.isEmpty();
    if (customerId == clubCustomer)
        setTitreEconomics(tr("Grâce au Club, j’aurais pu économiser"));
    else if (!cardNumber.isEmpty())
        setTitreEconomics(tr("Mes économies grâce au Club"));

    setEndDate(text(header, "EndDate"));

    QString articles;
    const QJsonArray lines = entity.value(QLatin1String("Lines")).toArray();
    for (const QJsonValue &line : lines) {
        const QJsonObject item = line.toObject();
        articles
            += text(item, "ItemQty") + QStringLiteral(" x ") + text(item, "ItemLabel") + QLatin1Char('\n');
    }
    setArticles(articles);
    qCDebug(lcMedia).noquote() << QStringLiteral("compoArticles:") << articles;

    const QString economicsText = text(totals, "Economics");
    const double savings = amountValue(economicsText);
    // The savings line needs both a non-zero amount and a club ticket. Otherwise the dashes
    // replace the title chosen above, even for a card holder who saved nothing.
    if (savings != 0.0 && club) {
        setEconomics(::formatAmount(economicsText, currency));
    } else {
        setTitreEconomics(QString(40, QLatin1Char('-')));
        setEconomics(QString());
    }

    setTitreTotal(tr("Total Prix Public"));

    // A total of zero, like a null one, shows nothing rather than the previous customer's.
    const bool totalIsNull = totals.value(QLatin1String("TotalTTCDev")).isNull();
    const QString paidText = text(totals, "TotalTTCDev");
    const double paid = amountValue(paidText);
    // The public price is what was paid plus what was saved: "45,50" and "4,50" give 50.00.
    if (totalIsNull || paid + savings == 0.0)
        setTotal(QString());
    else
        setTotal(::formatAmount(QString::number(paid + savings, 'f', 2), currency));

    if (club)
        setTitreTotalClub(tr("Total Prix Club"));
    else if (m_ticketMode == ticketModeTalveride)
        setTitreTotalClub(tr("Total Prix Public"));
    else
        setTitreTotalClub(tr("Total à payer"));

    // Tests the paid amount alone and formats the ticket's own text, so no rounding through a
    // number takes place.
    if (totalIsNull || paid == 0.0)
        setTotalClub(QString());
    else
        setTotalClub(::formatAmount(paidText, currency));
}
