// The check cycle's rules that need no engine: the command table of DATA/COMMAND.txt, the
// checks on names given by the server, the playlist difference, the merge of several players
// into one main player file, the comparison of the named media with the local ones and the
// server's answers (md5sum output, folder listing). Kept apart so tests can feed them tables.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace CheckRules {

// One row of the command table; the first row that matches the command text wins.
struct IdleCommand
{
    enum Action {
        ResearchSystem, // system-update check, unless the sibling service owns it
        Backup, // state 70
        Research, // state 10
        Upload, // a pending upload of code uploadCode
        Reset, // forget the pairing, reboot
        ResetAccount, // reboot
        Update, // state 42
        StopDisplay,
        Reboot, // state 535
        CheckPlaylist, // the next cycle fetches the playlist list; the word stays
        StartVpn,
        StartScreenshot,
    };
    const char *word;
    bool whole; // the whole text must equal the word; else it must contain it
    Action action;
    int uploadCode;
};

// The table in the order its rows are tested.
const QList<IdleCommand> &idleCommandTable();
// The first row matching the text; nullptr when none (an empty text matches none).
const IdleCommand *matchIdleCommand(const QString &text);

// A playlist name the server may give: not empty, no "/", "\", "..", NUL or control character.
bool isSafePlaylistName(const QString &name);
// A media name: "IMAGE/", "VIDEO/", "TEXT/" or "DATA/" followed by one safe file name.
bool isSafeMediaName(const QString &name);

// The scenario text of a comparison: REMOVE, ADD and UPDATE lines.
QString playlistDifference(const QStringList &currentNames, const QStringList &downloadNames,
    const QStringList &serverSums, const QStringList &localSums);

// Appends a playlist's values to the own player's table (row 0 keys, row 1 values): each key
// goes to the own key of the same name, else to the first own key containing it; a key with
// no match is dropped. A list of names never lands in a list of sums.
void mergePlaylistTable(QList<QStringList> &own, const QList<QStringList> &playlist);

struct MediaPlan
{
    QStringList download; // names, in list order, each once
    QStringList downloadSums; // the sum expected for each
    QStringList remove; // local names to delete
    QStringList scripts; // base names of the scripts to fetch
    QString text; // "Media to download:" / "Media to delete:" lines
};

// The named media (names and sums, index-aligned; a name without a sum counts as "00")
// against the local files and their sums. A local medium stays when its sum is the one named
// for it; a "00" medium is fetched again and kept while named.
MediaPlan compareMedia(const QStringList &names, const QStringList &sums, const QStringList &localNames,
    const QStringList &localSums, bool vanto);

// The 32 hexadecimal digits that start an md5sum output line (one leading "\" dropped), upper
// case; empty when the text holds none.
QString md5sumDigits(const QString &output);

// A folder listing answer as the scan slot keeps it: '"', '}' and ']' removed, split at ','
// (empty parts kept), the first two entries dropped.
QStringList parseFileList(const QByteArray &data);

} // namespace CheckRules
