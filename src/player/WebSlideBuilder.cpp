#include "WebSlideBuilder.h"

#include "BuildSettings.h"
#include "PathResolver.h"
#include "PlayerLog.h"
#include "PlayerText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QLatin1String kAgendaPage("/WebManager/?page=afficherAgendaVDR");
const QLatin1String kDockPage("/dock");
constexpr int kCompanionStartLimitMs = 1000;

// A text as a JS string literal, quotes included; the page gets exactly this text back.
QString jsString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A query value, strictly percent-encoded (also "+", "&", "=" and "#").
QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

WebSlideBuilder::Hosts WebSlideBuilder::Hosts::defaults()
{
    return { QString::fromUtf8(BuildSettings::mediaServer), QString::fromUtf8(BuildSettings::agendaHost1),
        QString::fromUtf8(BuildSettings::agendaHost2), QString::fromUtf8(BuildSettings::dockHost) };
}

WebSlideBuilder::WebSlideBuilder(QObject *owner, Hosts hosts)
    : m_owner(owner)
    , m_hosts(std::move(hosts))
{ }

QString WebSlideBuilder::siteUrlToFileName(const QString &url)
{
    QString name = url;
    name.remove(QStringLiteral("http://")).remove(QStringLiteral("https://")).remove(QStringLiteral("www."));
    const int query = name.indexOf(QLatin1Char('?'));
    if (query >= 0)
        name.truncate(query);
    name.remove(QLatin1Char('.'));
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    name.remove(QLatin1Char('&')).remove(QLatin1Char('?')).remove(QLatin1Char('='));
    return name;
}

QString WebSlideBuilder::buildJsScript(
    const QString &url, const QString &background1, const QString &background2)
{
    const QString name = siteUrlToFileName(url);
    QString image = background1;
    QString text = background2;
    image.remove(QStringLiteral("LUPLAYER/"));
    text.remove(QStringLiteral("LUPLAYER/"));
    if (name.isEmpty())
        return QString();
    // The name comes from a server's address and names files of the program folder.
    if (!isSafeRelativeName(name)) {
        qCWarning(lcPlayer).noquote() << "buildJsScript: nom de script refusé-->" + name;
        return QString();
    }

    const QString scripts = m_programFolder + QStringLiteral("/Scripts/");
    const QString scriptPath = scripts + name + QStringLiteral(".txt");
    const QString exePath = scripts + name + QStringLiteral(".exe");
    qCDebug(lcPlayer).noquote() << "pathFileScriptJs:" << scriptPath;
    qCDebug(lcPlayer).noquote() << "pathFileScriptExe:" << exePath;

    if (QFile::exists(scriptPath)) {
        qCDebug(lcPlayer).noquote() << "pathFileScriptJs=" << scriptPath;
        QFile file(scriptPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCDebug(lcPlayer).noquote() << "qERROR: " + scriptPath + " read\n";
            return QString();
        }
        const QString script = QString::fromUtf8(file.readAll());
        qCDebug(lcPlayer).noquote() << "lecture=" << script;
        return script;
    }

    if (QFile::exists(exePath)) {
        if (!m_companionStarted) {
            qCDebug(lcPlayer).noquote() << "pathFileScriptExe=" << exePath;
            startCompanion(exePath);
        }
        return QString();
    }

    if (image.isEmpty() && text.isEmpty())
        return QString();
    // A name that could close the script's string gives no script rather than a broken one.
    for (const QString &background : { image, text }) {
        if (background.contains(QLatin1Char('"')) || background.contains(QLatin1Char('\r'))
            || background.contains(QLatin1Char('\n'))) {
            qCWarning(lcPlayer).noquote() << "buildJsScript: nom de fond refusé-->" + background;
            return QString();
        }
    }
    const QString folder = m_hosts.mediaServer + QStringLiteral("/lubox/lu_") + m_account + QLatin1Char('/');
    return QStringLiteral("setBackgroundHtml(") + jsString(folder + image)
        + QStringLiteral(") \n setBackgroundBody(") + jsString(folder + text) + QLatin1Char(')');
}

// Started without a shell and without arguments; its start is followed through signals with a
// time limit, so the screens are never held up. It is never started twice in a run, even when
// the first start failed.
void WebSlideBuilder::startCompanion(const QString &path)
{
    m_companionStarted = true;
    auto *process = new QProcess(m_owner);
    process->setObjectName(QStringLiteral("processCompanion"));
    m_companion = process;
    // Its output is not read: it must not pile up in memory.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::started, process,
        [path] { qCDebug(lcPlayer).noquote() << "Programme compagnon démarré-->" + path; });
    QObject::connect(process, &QProcess::errorOccurred, process, [path](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qCWarning(lcPlayer).noquote() << "Programme compagnon non démarré-->" + path;
    });
    QTimer::singleShot(kCompanionStartLimitMs, process, [process, path] {
        if (process->state() == QProcess::Starting)
            qCWarning(lcPlayer).noquote() << "Programme compagnon non démarré après 1000 ms-->" + path;
    });
    process->start(path, QStringList());
}

QString WebSlideBuilder::agendaAddress(const QString &address, const QString &agency) const
{
    if (PlayerText::isUnset(agency))
        return address;
    if (!address.contains(m_hosts.agendaHost1 + kAgendaPage)
        && !address.contains(m_hosts.agendaHost2 + kAgendaPage))
        return address;
    return m_hosts.agendaHost1 + kAgendaPage + QStringLiteral("&idCentre=") + queryValue(agency);
}

QString WebSlideBuilder::dockAddress(const QString &address, const DockValues &values) const
{
    if (!address.contains(m_hosts.dockHost + kDockPage))
        return address;
    if (PlayerText::isUnset(values.account) || PlayerText::isUnset(values.group)
        || PlayerText::isUnset(values.code) || PlayerText::isUnset(values.player) || values.serial.isEmpty())
        return address;

    const QStringList parts = values.player.split(QLatin1Char('-'));
    QString dock = values.player;
    QString place = QStringLiteral("default");
    if (parts.size() >= 2) {
        dock = parts.at(0);
        const QString side = parts.at(1);
        if (side.contains(QLatin1Char('l'), Qt::CaseInsensitive))
            place = QStringLiteral("left");
        else if (side.contains(QLatin1Char('r'), Qt::CaseInsensitive))
            place = QStringLiteral("right");
    }
    // Values already encoded: the query keeps them as they are.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("compte"), queryValue(values.account));
    query.addQueryItem(QStringLiteral("numero"), queryValue(values.serial));
    query.addQueryItem(QStringLiteral("dock"), queryValue(values.group + QLatin1Char('_') + dock));
    query.addQueryItem(QStringLiteral("code"), queryValue(values.code));
    query.addQueryItem(QStringLiteral("place"), place);
    return m_hosts.dockHost + kDockPage + QLatin1Char('?') + query.query(QUrl::FullyEncoded);
}
