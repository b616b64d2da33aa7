// The RSS reader: downloads every feed that the current player's slides name into RSS/, one
// step per tick, reduces each to the normalised feed file that the news ticker reads, and at the
// end of each cycle hands the zones their local addresses; the cycle repeats after its refresh
// interval. One transfer at a time, each watched for a stall.
#pragma once

#include "RssRules.h"
#include "TimerProcess.h"

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class RssReader : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString hostPrefix; // channel pictures: this prefix of a news host's address...
        QString hostReplacement; // ...is replaced by this one; empty prefix: no rewrite
        int watchdogMs = 15000; // a transfer without progress for this long ends the cycle
        qint64 byteLimit = qint64(4) * 1024 * 1024; // a longer feed or picture is abandoned
        int deadlineMs = 60000; // a transfer still running after this long is abandoned
        static Settings defaults();
    };

    explicit RssReader(QObject *parent = nullptr);
    ~RssReader() override;

    void setSettings(const Settings &settings) { m_settings = settings; }
    const Settings &settings() const { return m_settings; }

    // A player's slides and its SLIDERSSREFRESH and SLIDERSSMAXITEM texts; a player that names
    // a feed starts a cycle.
    void initRssFeeds(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays, const QString &rssRefresh, const QString &rssMaxItem);
    // Empties RSS/ (files only).
    static void clearRssFolder();
    // The power status's period of the refresh timer (restarts it when it runs).
    void setRefreshTimerInterval(int milliseconds);

    int step() const { return indice_RssLocal; }
    // The configured refresh interval and maximum items, from the last player naming a feed.
    int refreshInterval() const { return m_refreshInterval; }
    int maxItem() const { return m_maxItem; }
    // The zone addresses of the last completed cycle.
    QStringList zoneAddresses() const { return m_zoneAddresses; }

    // The reader's naming, clean-up and sorting rules.
    static QString rssUrlToFileName(const QString &url) { return RssRules::urlToFileName(url); }
    static QString rssImageFileName(const QString &url) { return RssRules::imageFileName(url); }
    static QString cleanRssText(const QString &text) { return RssRules::cleanText(text); }
    static RssRules::Items sortRssItems(const RssRules::Items &items, int maximum)
    {
        return RssRules::sortItems(items, maximum);
    }

signals:
    // End of a cycle: the slide lists as last given, with one feed address per slide (a local
    // address, or empty).
    void feedsReady(const QStringList &types, const QStringList &numeroEcran, const QStringList &addresses,
        const QStringList &delays);

public slots:
    void slotRssLocal();
    void slotRefreshRss();
    // The running reply's signals; a reply the reader no longer waits for is ignored.
    void httpFinished();
    void httpReadyRead();
    void updateDataTransferProgress(qlonglong readBytes, qlonglong totalBytes);

private:
    // Steps of one tick: the feed itself (10 to 22 and 50), its pictures (30 to 34), the end.
    bool feedStep(const QString &folder);
    bool pictureStep(const QString &folder);
    void endCycle(const QString &folder);
    void abandonCycle();

    RssRules::Items parseRssFile(const QString &name);
    RssRules::Items fixRssImageUrls(const RssRules::Items &items);
    void writeRssXml(const QString &name, const RssRules::Items &items);
    bool openRssFile(const QString &path, const char *failure);
    void startRssTransfer(const QString &address, bool feed);
    void abandonRssTransfer();
    QNetworkReply *currentRssReply() const;
    static QString rssFolder();

    Settings m_settings;
    int indice_RssLocal = 0;
    QTimer *m_timerRssLocal = nullptr;
    QTimer *m_timerRefreshRss = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkProxy m_baseProxy;
    QPointer<QNetworkReply> m_reply;
    // Its own wait: the other services' waits run meanwhile.
    TimerProcess m_wait;

    QStringList m_feedQueue, m_allFeeds;
    QStringList m_types, m_screens, m_addresses, m_delays;
    QString m_currentName;
    QFile *m_currentFile = nullptr;
    bool m_finished = false;
    bool m_failed = false;
    QString m_channelImage;
    RssRules::Items m_items;
    QStringList m_imageQueue;
    int m_refreshCount = 0;
    int m_refreshInterval = 600000;
    int m_maxItem = 7;
    QStringList m_zoneAddresses;
};
