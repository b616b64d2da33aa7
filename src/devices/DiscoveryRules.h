// The box discovery's rules, kept apart so that tests feed them tables: which addresses a
// discovery scans, how the other boxes' "G" and "D" replies are read, and what a status poll
// decides. A reply is kept as text without its checksum: the letter at 0, LEN at 1 and 2, the
// data from 3, so each field of the records lies 3 characters further than in the data.
#pragma once

#include "NetworkInterfaceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace DiscoveryRules {

// Every address from .1 to .255 of the /24 of each IPv4 address of the interfaces that are
// running, up and not loopback and hold an IPv4 address, each address once, in the interfaces'
// order. onlyNames, when not empty, keeps the interfaces of those names alone; names holding
// "ipsec" or "pdp_ip0" (as written) are skipped. Logs what it takes and skips.
QStringList addressList(const QList<NetworkInterfaceInfo> &interfaces, const QStringList &onlyNames);

struct BoxInformation
{
    QString serial;
    QString account;
    QString brand;
    QString model;
    QString version;
    QString domain;
    QString playerName;
    QString level;
};
// The fields of a kept "G" reply, each whitespace-simplified; a field past the text's end is empty.
BoxInformation readInformation(const QString &kept);
// Levels "4" and "5" (group members) and "7" (an NFC slave) join the group.
bool isCompatible(const QString &level);
// The name list's entry: the player name (the model when it is empty), serial, version, address.
QString nameEntry(const BoxInformation &box, const QString &address);

struct BoxStatus
{
    int playlist = 0;
    int slide = 0;
    int elapsedMs = 0;
    QString elapsedText;
};
// The fields of a kept "D" reply; a field that is absent or not a number reads as 0.
BoxStatus readStatus(const QString &kept);

// The master's polling steps.
enum Step { NextPoll = 7, RestartPlaylists = 12, MoveVideos = 13 };

struct Decision
{
    int playlistSpread = 0;
    int slideSpread = 0;
    int elapsedSpread = 0;
    int count = 0; // the boxes that answered
    int badPolls = 0; // the counter after this poll
    Step next = NextPoll;
};
// A poll is in step when every box plays the same playlist and slide within 1000 ms of each
// other, and so is a poll that no box answered. The third poll in a row out of step restarts the
// playlists when they or the slides differ, else moves the videos to the master's time.
Decision decide(
    const QList<int> &playlists, const QList<int> &slides, const QList<int> &elapsed, int badPolls);

} // namespace DiscoveryRules
