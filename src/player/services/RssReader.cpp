#include "RssReader.h"

#include "BuildSettings.h"
#include "ChildObjects.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "PlayerText.h"
#include "ReplyLimits.h"
#include "RequestSetup.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {
// "hh:mm:ss" in milliseconds; 0 when the text does not read so.
int refreshMilliseconds(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return 0;
    return (match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt())
        * 1000;
}
} // namespace

RssReader::Settings RssReader::Settings::defaults()
{
    Settings settings;
    settings.hostPrefix = QString::fromUtf8(BuildSettings::rssHostPrefix);
    settings.hostReplacement = QString::fromUtf8(BuildSettings::rssHostReplacement);
    return settings;
}

RssReader::RssReader(QObject *parent)
    : QObject(parent)
    , m_settings(Settings::defaults())
{
    m_timerRssLocal = ChildObjects::makeTimer(this, 50, ChildObjects::Shot::Repeating, "timerRssLocal");
    connect(m_timerRssLocal, &QTimer::timeout, this, &RssReader::slotRssLocal);
    m_timerRefreshRss
        = ChildObjects::makeTimer(this, 14400000, ChildObjects::Shot::Single, "timerRefreshRss");
    connect(m_timerRefreshRss, &QTimer::timeout, this, &RssReader::slotRefreshRss);
    m_network = new QNetworkAccessManager(this);
    m_network->setObjectName(QStringLiteral("rssNetwork"));
    m_baseProxy = m_network->proxy();
}

RssReader::~RssReader()
{
    // A feed transfer still running must not call back into a reader being destroyed.
    abandonRssTransfer();
}

void RssReader::initRssFeeds(const QStringList &types, const QStringList &numeroEcran,
    const QStringList &addresses, const QStringList &delays, const QString &rssRefresh,
    const QString &rssMaxItem)
{
    m_types = types;
    m_screens = numeroEcran;
    m_addresses = addresses;
    m_delays = delays;
    if (!types.contains(QStringLiteral("WIDGETRSS")))
        return;
    m_maxItem = PlayerText::isUnset(rssMaxItem) ? 7 : rssMaxItem.toInt();
    // An unreadable or zero period would refresh without pause or never: the default holds.
    const int refresh = PlayerText::isUnset(rssRefresh) ? 0 : refreshMilliseconds(rssRefresh);
    m_refreshInterval = refresh > 0 ? refresh : 600000;
    QDir().mkpath(rssFolder());
    qCDebug(lcPlayer) << "List Of RssFeed:" << addresses;
    qCDebug(lcPlayer) << "List Of RssFeed:" << types;
    m_feedQueue.clear();
    m_allFeeds.clear();
    for (int i = 0; i < types.size() && i < addresses.size(); ++i) {
        if (types.at(i) != QLatin1String("WIDGETRSS"))
            continue;
        m_feedQueue.append(addresses.at(i));
        m_allFeeds.append(addresses.at(i));
    }
    if (!m_feedQueue.isEmpty())
        m_timerRssLocal->start();
}

void RssReader::clearRssFolder()
{
    QDir folder(rssFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

void RssReader::setRefreshTimerInterval(int milliseconds)
{
    m_timerRefreshRss->setInterval(milliseconds);
}

QString RssReader::rssFolder()
{
    return resolvePath(QStringLiteral("RSS/"));
}

RssRules::Items RssReader::parseRssFile(const QString &name)
{
    return RssRules::parseFile(rssFolder() + name + QStringLiteral(".tmp"), &m_channelImage);
}

RssRules::Items RssReader::fixRssImageUrls(const RssRules::Items &items)
{
    return RssRules::fixImageUrls(items, &m_channelImage, &m_imageQueue, rssFolder(), m_settings.hostPrefix,
        m_settings.hostReplacement);
}

void RssReader::writeRssXml(const QString &name, const RssRules::Items &items)
{
    RssRules::writeXml(rssFolder(), name, items, m_channelImage);
}

bool RssReader::openRssFile(const QString &path, const char *failure)
{
    auto *file = new QFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPlayer).noquote() << QLatin1String(failure) + path << file->errorString();
        delete file;
        return false;
    }
    delete m_currentFile;
    m_currentFile = file;
    return true;
}

void RssReader::startRssTransfer(const QString &address, bool feed)
{
    m_finished = false;
    m_failed = false;
    const QUrl url = QUrl::fromUserInput(address);
    QNetworkRequest request(url);
    RequestSetup::Options options;
    // The proxy is chosen again for each host, so one host's proxy never carries over.
    options.lookup = RequestSetup::ProxyLookup::ByHost;
    options.withoutProxy = m_baseProxy;
    // Feed hosts accept nothing older than TLS 1.2 on the platforms that need it said.
    options.platformTls = feed;
    options.log = lcPlayer;
    RequestSetup::apply(request, *m_network, options);
    QNetworkReply *reply = m_network->get(request);
    // The stall watchdog is re-armed by every progress: an endless answer meets these bounds.
    ReplyLimits::apply(reply, feed ? QStringLiteral("flux RSS") : QStringLiteral("image RSS"),
        m_settings.byteLimit, m_settings.deadlineMs);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &RssReader::httpFinished);
    connect(reply, &QIODevice::readyRead, this, &RssReader::httpReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &RssReader::updateDataTransferProgress);
    m_wait.start(m_settings.watchdogMs);
}

QNetworkReply *RssReader::currentRssReply() const
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    return reply && reply == m_reply ? reply : nullptr;
}

// A transfer the machine no longer waits for: it must not write into a later file or flag.
void RssReader::abandonRssTransfer()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_currentFile) {
        m_currentFile->close();
        m_currentFile->remove();
        delete m_currentFile;
        m_currentFile = nullptr;
    }
}

void RssReader::httpReadyRead()
{
    QNetworkReply *reply = currentRssReply();
    if (reply && m_currentFile)
        m_currentFile->write(reply->readAll());
}

void RssReader::updateDataTransferProgress(qlonglong readBytes, qlonglong totalBytes)
{
    if (!currentRssReply())
        return;
    m_wait.start(m_settings.watchdogMs);
    qCDebug(lcPlayer).noquote() << "Transfer=" + QString::number(readBytes) + QLatin1Char('/')
            + QString::number(totalBytes);
}

void RssReader::httpFinished()
{
    QNetworkReply *reply = currentRssReply();
    if (!reply)
        return;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (m_currentFile) {
        if (ok)
            m_currentFile->write(reply->readAll());
        m_currentFile->close();
        if (!ok)
            m_currentFile->remove();
        delete m_currentFile;
        m_currentFile = nullptr;
    }
    if (ok) {
        m_finished = true;
        qCDebug(lcPlayer) << "--Finish--";
    } else {
        qCWarning(lcPlayer).noquote() << "Http Erreur:" + reply->errorString();
        m_failed = true;
    }
}

void RssReader::slotRefreshRss()
{
    m_feedQueue = m_allFeeds;
    m_timerRssLocal->start();
    qCDebug(lcPlayer).noquote() << "----------->>>>>>Nombre passage Refresh RSS="
            + QString::number(m_refreshCount);
    ++m_refreshCount;
}

// One step per tick of the 50 ms timer.
void RssReader::slotRssLocal()
{
    qCDebug(lcPlayer) << "indice_RssLocal:" << indice_RssLocal;
    const QString folder = rssFolder();
    if (feedStep(folder) || pictureStep(folder))
        return;
    switch (indice_RssLocal) {
    case 0:
        indice_RssLocal = 10;
        return;
    case 40:
        indice_RssLocal = 100;
        return;
    case 100:
        endCycle(folder);
        return;
    default:
        // A stall (110) or an unknown step: the cycle ends without touching the zones.
        abandonCycle();
        return;
    }
}

bool RssReader::feedStep(const QString &folder)
{
    switch (indice_RssLocal) {
    case 10:
        indice_RssLocal = m_feedQueue.isEmpty() ? 40 : 11;
        return true;
    case 11:
        m_currentName.clear();
        indice_RssLocal = 12;
        return true;
    case 12: {
        const QString candidate = rssUrlToFileName(m_feedQueue.first());
        if (openRssFile(
                folder + candidate + QStringLiteral(".tmp"), "Impossible de sauvegarder le fichier :")) {
            m_currentName = candidate;
            indice_RssLocal = 13;
        }
        return true;
    }
    case 13:
        startRssTransfer(m_feedQueue.first(), true);
        indice_RssLocal = 14;
        return true;
    case 14:
        if (m_finished) {
            indice_RssLocal = 15;
        } else if (m_failed) {
            if (!m_feedQueue.isEmpty())
                m_feedQueue.removeFirst();
            indice_RssLocal = 10;
        } else if (m_wait.isFinished() == 1) {
            indice_RssLocal = 110;
        }
        return true;
    case 15: {
        const QStringList raw = QDir(folder).entryList({ QStringLiteral("*.tmp") }, QDir::Files);
        if (raw.isEmpty()) {
            m_timerRefreshRss->setInterval(900000);
            indice_RssLocal = 100;
        } else if (!m_feedQueue.isEmpty()) {
            m_timerRefreshRss->setInterval(m_refreshInterval);
            indice_RssLocal = 20;
        } else {
            // A queue emptied under the cycle has nothing left to wait for.
            indice_RssLocal = 100;
        }
        return true;
    }
    case 20:
        m_channelImage.clear();
        indice_RssLocal = m_currentName.isEmpty() ? 100 : 21;
        return true;
    case 21:
        m_items = fixRssImageUrls(sortRssItems(parseRssFile(m_currentName), m_maxItem));
        indice_RssLocal = 22;
        return true;
    case 22:
        indice_RssLocal = 30;
        return true;
    case 50:
        writeRssXml(m_currentName, m_items);
        if (!m_feedQueue.isEmpty())
            m_feedQueue.removeFirst();
        indice_RssLocal = 10;
        return true;
    default:
        return false;
    }
}

bool RssReader::pictureStep(const QString &folder)
{
    switch (indice_RssLocal) {
    case 30: {
        if (m_imageQueue.isEmpty()) {
            indice_RssLocal = 50;
            return true;
        }
        const QString path = folder + rssImageFileName(m_imageQueue.first());
        if (QFile::exists(path)) {
            qCDebug(lcPlayer).noquote() << "-->Ne pas telecharger fichier: " + path;
            indice_RssLocal = 34;
        } else {
            qCDebug(lcPlayer).noquote() << "+++Telecharger fichier: " + path;
            indice_RssLocal = 31;
        }
        return true;
    }
    case 31:
        indice_RssLocal = openRssFile(folder + rssImageFileName(m_imageQueue.first()),
                              "Impossible de sauvegarder le fichier:")
            ? 32
            : 34;
        return true;
    case 32:
        startRssTransfer(m_imageQueue.first(), false);
        indice_RssLocal = 33;
        return true;
    case 33:
        if (m_finished || m_failed)
            indice_RssLocal = 34;
        else if (m_wait.isFinished() == 1)
            indice_RssLocal = 110;
        return true;
    case 34:
        if (!m_imageQueue.isEmpty())
            m_imageQueue.removeFirst();
        indice_RssLocal = 30;
        return true;
    default:
        return false;
    }
}

void RssReader::endCycle(const QString &folder)
{
    QStringList addresses;
    for (int i = 0; i < m_types.size(); ++i) {
        const QString path = folder + rssUrlToFileName(m_addresses.value(i)) + QStringLiteral(".xml");
        addresses.append(m_types.at(i) == QLatin1String("WIDGETRSS") && QFile::exists(path)
                ? RssRules::localAddress(path)
                : QString());
    }
    m_zoneAddresses = addresses;
    emit feedsReady(m_types, m_screens, addresses, m_delays);
    m_timerRssLocal->stop();
    m_timerRefreshRss->start();
    indice_RssLocal = 0;
}

void RssReader::abandonCycle()
{
    abandonRssTransfer();
    m_imageQueue.clear();
    m_timerRssLocal->stop();
    m_timerRefreshRss->start();
    indice_RssLocal = 0;
}
