// What a web-page slide needs beyond its address: the script its zone runs in the page, from a
// script file of the program's Scripts folder named after the address, or the page's two
// background pictures on the maker's media server; a companion program of that folder is
// started instead, once per run. Also the edition pages (agenda, dock) that slide addresses
// are rewritten to.
#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QProcess;

class WebSlideBuilder
{
public:
    // The maker's hosts, each as scheme and host ("https://host"); build settings.
    struct Hosts
    {
        QString mediaServer;
        QString agendaHost1;
        QString agendaHost2;
        QString dockHost;

        static Hosts defaults();
    };

    // owner: the parent of the companion program's process.
    WebSlideBuilder(QObject *owner, Hosts hosts);

    // The program folder holding Scripts/, and the box account of the media-server folder.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    void setAccount(const QString &account) { m_account = account; }
    const Hosts &hosts() const { return m_hosts; }
    void setHosts(const Hosts &hosts) { m_hosts = hosts; }

    // The script base name of an address: no scheme, no "www.", no query, no dots; "/" and ":"
    // become "-", and "&", "?", "=" are dropped.
    static QString siteUrlToFileName(const QString &url);

    // The slide's script text, empty when there is none.
    QString buildJsScript(const QString &url, const QString &background1, const QString &background2);

    // The companion program started in this run, or null.
    QProcess *companion() const { return m_companion; }
    bool companionStarted() const { return m_companionStarted; }

    // The agenda page on the first web host for an agency; the address is unchanged when it
    // shows no agenda page or the agency is unset.
    QString agendaAddress(const QString &address, const QString &agency) const;

    struct DockValues
    {
        QString account, serial, group, code, player;
    };
    // The dock page for this box; the address is unchanged when it shows no dock page or a
    // value is missing.
    QString dockAddress(const QString &address, const DockValues &values) const;

private:
    void startCompanion(const QString &path);

    QObject *m_owner = nullptr;
    Hosts m_hosts;
    QString m_programFolder;
    QString m_account;
    QProcess *m_companion = nullptr;
    bool m_companionStarted = false;
};
