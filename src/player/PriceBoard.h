// The price board's rules as plain functions: the zone geometry of a price slide, its size in
// pixels, the burn list that player files give (names checked, so every path stays under the
// player folder), the burn's ffmpeg command line, the record of burned videos that lets each
// burn start from the kept original, and a move that never loses the old file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PlayerLists;

namespace PriceBoard {

struct Settings
{
    QString providerReference; // no built-in value
    QString providerSerial; // no built-in value
    int answerTicks = 1000; // ticks of 10 ms given to an answer or a download
    int ffmpegStallMs = 300000; // no ffmpeg output this long ends the burn
};

struct BurnEntry
{
    QString video; // relative to LUPLAYER/
    QString image;
    bool operator==(const BurnEntry &other) const { return video == other.video && image == other.image; }
};

// The platforms whose players burn the text images into the videos.
bool burnsVideos(const QString &platform);
// "x-y-w-h" of the slide's zone; the whole screen for a zone 0 or less, not a number or beyond.
QString zoneGeometry(const QStringList &configEcran, const QString &numeroEcran);
// The size in pixels as text: "Largeur" or "Hauteur"; empty for a short geometry or other key.
QString zoneSize(const QString &geometry, const QString &key, int screenWidth, int screenHeight);
// Every slide with a text image and a video entry, in order; unsafe or empty names skipped.
QList<BurnEntry> burnList(const PlayerLists &lists, QStringList *skipped = nullptr);
// The burn output's file name: the video name without "VIDEO/".
QString outputName(const QString &video);
QStringList ffmpegArguments(const QString &input, const QString &image, const QString &output);

// A file's identity for the burn record: size and modification time.
QString fileStamp(const QString &path);

// Moves source into folder under its file name. The destination is replaced only once the new
// file is whole (a rename on one file system, else a copy beside it and a rename); a failure
// leaves it as it was.
bool moveFileTo(const QString &source, const QString &folder);
// Copies source to destination the same safe way (the destination's folder is created).
bool copyFileOver(const QString &source, const QString &destination);

} // namespace PriceBoard
