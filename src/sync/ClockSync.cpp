#include "ClockSync.h"

#include "Clock.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "RequestSetup.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {
const QString kDateFileFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
// The answer is a quoted date and time; anything much longer is no answer of the clock server.
const qint64 kMostAnswer = 64 * 1024;
const qint64 kMostDateFile = 1024;
const int kToleranceSecs = 300;
} // namespace

ClockSync::ClockSync(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_networkManager(new QNetworkAccessManager(this))
{ }

QString ClockSync::dateFilePath()
{
    return PlatformTable::current().has(PlatformFact::FilesBesideProgram)
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/DateTime.txt")
        : resolvePath(QStringLiteral("DateTime.txt"));
}

void ClockSync::getDateTimeJson()
{
    m_ctx.m_clockState = 0;
    m_ctx.m_rebootDeadline = QDateTime(Clock::today().addDays(1), QTime(3, 0));
    m_requestUrl = QUrl(classVersion::NomDeDomaineDateTime() + QStringLiteral("lubox/getDateTimeJson.php"));
    qCDebug(lcSync).noquote() << "urlCMD" << m_requestUrl.toString();

    QNetworkRequest request(m_requestUrl);
    RequestSetup::Options options;
    options.log = lcSync;
    RequestSetup::apply(request, *m_networkManager, options);
    // A server that never answers leaves the clock to the deadline, not a reply open for ever.
    request.setTransferTimeout(SyncSettings::clockAnswerWaitMs());
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = m_networkManager->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMostAnswer)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &ClockSync::requestDateTime);
}

void ClockSync::requestDateTime()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        reply = m_reply;
    if (!reply || !reply->isFinished())
        return;
    qCDebug(lcSync).noquote() << "requestDateTime";
    m_ctx.m_FLAG_FichierOK = true;
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcSync).noquote() << "ERROR: requestDateTime" << OutsideText::forLog(reply->errorString());
    } else {
        m_ctx.m_clockState = 2;
        m_ctx.m_currentTime = Clock::now().time();
        takeAnswer(reply->read(kMostAnswer));
    }
    if (reply == m_reply)
        m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
}

void ClockSync::takeAnswer(const QByteArray &body)
{
    const QString text = QString::fromUtf8(body);
    qCDebug(lcSync).noquote() << "Recept Date Time Json:" << OutsideText::forLog(text);
    const QDate serverDate = QDate::fromString(text.mid(1, 10), QStringLiteral("yyyy-MM-dd"));
    const QTime serverTime = QTime::fromString(text.mid(12, 8), QStringLiteral("hh:mm:ss"));
    const QDateTime now = Clock::now();
    // Times of day: near midnight the bounds wrap and a right time may be set again, harmlessly.
    const QTime after = now.time().addSecs(kToleranceSecs);
    const QTime before = now.time().addSecs(-kToleranceSecs);
    qCDebug(lcSync).noquote() << "timeNextFive:" << after.toString(QStringLiteral("hh:mm:ss"));
    qCDebug(lcSync).noquote() << "timebeforeFive:" << before.toString(QStringLiteral("hh:mm:ss"));
    if (!serverDate.isValid() || !serverTime.isValid()) {
        qCWarning(lcSync).noquote() << "ERROR: requestDateTime: date ou heure illisible:"
                                    << OutsideText::forLog(text, 64);
        return;
    }
    if (serverTime >= before && serverTime <= after && serverDate == now.date())
        return;
    qCDebug(lcSync).noquote() << "MAJ DATE & HOUR:";
    setSystemClock(serverDate, serverTime);
}

void ClockSync::setSystemClock(const QDate &date, const QTime &time)
{
    if (!PlatformTable::current().has(SyncService::SetsSystemClock))
        return;
    m_engine.SendSystemCommand(QStringLiteral("sudo date -s ") + date.toString(QStringLiteral("yyyy/MM/dd"))
        + QStringLiteral(";sudo date -s ") + time.toString(QStringLiteral("hh:mm:ss")));
}

void ClockSync::saveDateTime()
{
    const QString path = dateFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
        return;
    }
    file.write(Clock::now().toString(kDateFileFormat).toLatin1());
    if (!file.commit())
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
}

void ClockSync::restoreDateTime()
{
    const QString path = dateFilePath();
    if (!QFileInfo::exists(path))
        return;
    qCDebug(lcSync).noquote() << "pathDateTime=" << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" read\n");
        return;
    }
    const QString text = QString::fromLatin1(file.read(kMostDateFile));
    qCDebug(lcSync).noquote() << "lecture pathDateTime=" << OutsideText::forLog(text);
    const QDateTime saved = QDateTime::fromString(text.trimmed(), kDateFileFormat);
    if (!saved.isValid()) {
        if (!text.isEmpty())
            qCWarning(lcSync).noquote() << "DateTime.txt illisible, horloge laissée telle quelle";
        return;
    }
    setSystemClock(saved.date(), saved.time());
}
