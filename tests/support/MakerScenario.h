// One box's publication on a FakeMakerServer: the playlist list, the player files (plain or
// enciphered tag files naming their media and the media's sums), the media under the account's
// folders, and the json_Cmd.php answers (GET_MD5 of what is served, its check digit checked;
// DELETE_FILE recorded). Knobs give the faults a check cycle must survive.
#pragma once

#include "FakeMakerServer.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class MakerScenario
{
public:
    MakerScenario(
        FakeMakerServer &server, const QString &account, const QString &serial, const QString &checkDigit);

    void setPlaylists(const QStringList &names);
    // A player (the serial or a playlist name) and the media it names, "IMAGE/a.jpg" and so on.
    void setPlayer(const QString &name, const QStringList &media);
    void removePlayer(const QString &name);
    void setMedium(const QString &name, const QByteArray &bytes);
    void setEnciphered(bool enciphered) { m_enciphered = enciphered; }
    // Serves everything as it now stands.
    void publish();

    // Faults.
    void setWrongSum(const QString &medium, bool wrong);
    void setCutAfter(const QString &medium, qint64 bytes); // the connection drops
    void setShortBody(const QString &medium, qint64 bytes); // a short body, its length matching
    void refuseFrom(int k); // from the k-th request to the publication on (1-based), 500; 0: none
    void setMd5Stall(bool stall); // md5 requests are never answered
    void clearFaults();

    // What the box's LUPLAYER/ should hold once the publication is in place, by relative path
    // (media and player sub-folders; not the main player file, which the box writes itself).
    QMap<QString, QByteArray> expectedTree() const;
    QString mediumPath(const QString &name) const;
    QByteArray playerBytes(const QString &name) const;
    QStringList players() const;

private:
    QByteArray playerFile(const QString &name) const;
    FakeMakerServer::Reply serve(const QByteArray &bytes, const QString &medium) const;
    bool refused() const;

    FakeMakerServer &m_server;
    QString m_account;
    QString m_serial;
    QString m_checkDigit;
    QStringList m_playlists;
    QMap<QString, QStringList> m_players;
    QMap<QString, QByteArray> m_media;
    QSet<QByteArray> m_routes;
    QSet<QString> m_wrongSums;
    QMap<QString, qint64> m_cutAfter;
    QMap<QString, qint64> m_shortBody;
    int m_refuseFrom = 0;
    mutable int m_served = 0; // requests answered by the publication since the knob was set
    bool m_md5Stall = false;
    bool m_enciphered = false;
};
