/*
 * Turns the web application setting of the main file into signals, one kind of application per
 * call. Markers inside the address choose the branch, and an address without a marker is shown as
 * a plain site. Where a kiosk browser is available, sites are handed to it through a single-shot
 * timer. The flag m_browserLaunched links the calls: it is set at a hand-over, and a later call
 * without a usable address uses it to close the browser.
 */
#include "WebApplication.h"

#include "ChildObjects.h"
#include "PlayerFile.h"
#include "PlayerLog.h"
#include "PlayerText.h"
#include "classVersion.h"

#include <QStringList>
#include <QTimer>

WebApplication::WebApplication(QObject *parent)
    : QObject(parent)
{
    m_timerHandOver = ChildObjects::makeTimer(this, 2000, ChildObjects::Shot::Single, "timerWebAppHandOver");
    connect(m_timerHandOver, &QTimer::timeout, this, &WebApplication::browserRequested);
}

void WebApplication::setHandOverDelay(int milliseconds)
{
    m_timerHandOver->setInterval(milliseconds);
}

QString WebApplication::siteAddress(const PlayerFile &mainFile)
{
    const QString url = mainFile.value(QStringLiteral("WEBAPPURL"));
    return !PlayerText::isUnset(url) && url.startsWith(QLatin1String("http")) ? url : QString();
}

// The kiosk browser takes the whole screen: the page's own web view stays empty, and the
// browser is asked for once the page has settled.
void WebApplication::handToBrowser()
{
    qCDebug(lcPlayer) << "  Chromium prend la main : WebView Qt non chargee";
    emit siteRequested(QString(), QString());
    m_timerHandOver->start();
    m_browserLaunched = true;
}

void WebApplication::apply(const PlayerFile &mainFile)
{
    QString url = mainFile.value(QStringLiteral("WEBAPPURL"));
    QString timeout = mainFile.value(QStringLiteral("WEBAPPTIMEOUT"));
    // Only the #SITEWEBAPP# branch sets this again; after the other branches it stays false.
    m_active = false;

    if (PlayerText::isUnset(url) || !url.contains(QLatin1String("http"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#VIDE#";
        emit siteRequested(QString(), QString());
        if (m_browserLaunched) {
            m_browserLaunched = false;
            // A hand-over may still be waiting for its delay; left running, the timer would ask
            // for the browser after it was closed.
            m_timerHandOver->stop();
            qCDebug(lcPlayer) << "Fin de la web-app : fermeture de Chromium";
            emit browserClosed();
        }
        return;
    }

    if (url.contains(QLatin1Char('|'))) {
        const QStringList urls = url.split(QLatin1Char('|'));
        const QStringList timeouts = timeout.split(QLatin1Char('|'));
        for (int i = 0; i < urls.size(); ++i) {
            if (!urls.at(i).contains(QLatin1String("http")))
                continue;
            url = urls.at(i);
            if (i < timeouts.size())
                timeout = timeouts.at(i);
            break;
        }
    }

    const bool browser = classVersion::checkBrowser();
    if (url.contains(QLatin1String("#SITEWEBAPP#"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#SITEWEBAPP#";
        url.remove(QStringLiteral("#SITEWEBAPP#"));
        timeout = QStringLiteral("OFF");
        if (browser)
            handToBrowser();
        else
            emit siteRequested(url, timeout);
        m_active = true;
        return;
    }
    if (url.contains(QLatin1String("#ATTENTE#"))) {
        qCDebug(lcPlayer) << "SiteWebTactile->#ATTENTE#";
        url.remove(QStringLiteral("#ATTENTE#"));
        emit musicRequested(QStringLiteral("qrc:/images/Short.mp3"));
        emit siteRequested(url, timeout);
        const QLatin1String agency("idAgency=");
        const int at = url.indexOf(agency);
        // Everything after the marker is taken, up to the end of the address: "?idAgency=12" gives
        // "12", and an address without it gives "1".
        const QString agencyId = at >= 0 ? url.mid(at + agency.size()) : QStringLiteral("1");
        qCDebug(lcPlayer).noquote() << "Déclenchement de Ko-ATTENTE avec l'ID=" + agencyId;
        emit waitingQueueStarted(agencyId);
        return;
    }
    if (url.contains(QLatin1String("#RADIO#"))) {
        url.remove(QStringLiteral("#RADIO#")).remove(QLatin1Char('|'));
        emit radioAddressGiven(url);
        qCDebug(lcPlayer).noquote() << "Déclenchement de la RADIO à l'adresse " + url;
        qCDebug(lcPlayer) << "--setActiveRadio--";
        return;
    }
    qCDebug(lcPlayer) << "SiteWebTactile->#ELSE#";
    emit musicRequested(QString());
    if (browser)
        handToBrowser();
    else
        emit siteRequested(url, timeout);
}
