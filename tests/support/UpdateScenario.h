// A system-update publication on a FakeMakerServer: the descriptor update.lu of one platform
// folder ("lubox/UPDATE_SYST_RPI4/") with its entries (serial lists, versions, brands, sums)
// and the information files and packages they name, served beside it. A sum is the MD5 of the
// served package unless an entry gives its own text.
#pragma once

#include "FakeMakerServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class UpdateScenario
{
public:
    struct Entry
    {
        QString serials = QStringLiteral("ALL");
        QString version = QStringLiteral("V9.00");
        std::optional<QString> brand = QString(); // nullopt: no MBRAND key
        std::optional<QString> sum; // nullopt: the MD5 of the package
        QString packageName = QStringLiteral("update.tar");
        QByteArray package;
        bool packageServed = true; // false: the package's address answers 404
        QByteArray info; // empty: no information file
        QByteArray infoText;
    };

    UpdateScenario(FakeMakerServer &server, const QString &folder);

    void addEntry(const Entry &entry) { m_entries << entry; }
    // MINDEX; by default the number of entries.
    void setIndexCount(int count) { m_indexCount = count; }
    void setEnciphered(bool enciphered) { m_enciphered = enciphered; }
    void publish();

    // The path on the server of a file beside the descriptor, and its address.
    QByteArray path(const QString &name) const;
    QString url(const QString &name) const;
    static QString md5Of(const QByteArray &bytes);

private:
    FakeMakerServer &m_server;
    QString m_folder;
    QList<Entry> m_entries;
    int m_indexCount = -1;
    bool m_enciphered = false;
};
