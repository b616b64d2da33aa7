// The main player file's web application: a site for the page's touch view, a site handed to
// the kiosk browser once the page has settled (one timer, restarted by every hand-over, so the
// browser is asked once), the waiting-queue application or a radio address. A web application
// that goes away closes the browser it opened. The engine serves its requests.
#pragma once

#include <QObject>
#include <QString>

class PlayerFile;
class QTimer;

class WebApplication : public QObject
{
    Q_OBJECT
public:
    explicit WebApplication(QObject *parent = nullptr);

    // Applies the file's WEBAPPURL and WEBAPPTIMEOUT, as each rebuild of the screens does.
    void apply(const PlayerFile &mainFile);
    // The delay between handing a site to the kiosk browser and asking for it.
    void setHandOverDelay(int milliseconds);
    // The page's own site address: the file's web application when it is a web address.
    static QString siteAddress(const PlayerFile &mainFile);

    // Whether the last application took the screen, and whether the kiosk browser has it.
    bool active() const { return m_active; }
    bool browserLaunched() const { return m_browserLaunched; }

signals:
    void siteRequested(const QString &url, const QString &timeout);
    void musicRequested(const QString &file);
    void waitingQueueStarted(const QString &agencyId);
    void radioAddressGiven(const QString &url);
    // The hand-over's delay has passed: the kiosk browser is to be asked for.
    void browserRequested();
    void browserClosed();

private:
    void handToBrowser();

    QTimer *m_timerHandOver = nullptr;
    bool m_active = false;
    bool m_browserLaunched = false;
};
