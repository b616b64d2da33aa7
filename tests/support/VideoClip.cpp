/*
 * Makes test clips by running ffmpeg and waiting for it, and cuts incomplete ones from them byte
 * by byte. make() needs no input file: both pictures come from ffmpeg's own generators, a flat
 * colour and a test pattern laid over it at 0:0.
 */
#include "VideoClip.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

namespace VideoClip {

bool make(const QString &path, double seconds, const QString &colour, int width, int height, int fps)
{
    const QString duration = QString::number(seconds);
    const QString background = QStringLiteral("color=c=%1:s=%2x%3:r=%4:d=%5")
                                   .arg(colour)
                                   .arg(width)
                                   .arg(height)
                                   .arg(fps)
                                   .arg(duration);
    // A quarter of each side in whole pixels: 320x240 gives an 80x60 pattern.
    const QString pattern
        = QStringLiteral("testsrc=s=%1x%2:r=%3:d=%4").arg(width / 4).arg(height / 4).arg(fps).arg(duration);
    QProcess ffmpeg;
    // ffmpeg reports errors on standard error; merging the channels lets readAll() put them in the
    // warning.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -g counts frames, so passing fps puts key frames at most one second apart.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
            QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            background, QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), pattern,
            QStringLiteral("-filter_complex"), QStringLiteral("[0][1]overlay=0:0"), QStringLiteral("-an"),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-g"), QString::number(fps), path });
    // The wait also fails when ffmpeg cannot be started. After two minutes it gives up, and the
    // QProcess destructor then kills the process.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg could not make" << path << ffmpeg.readAll();
        return false;
    }
    return true;
}

bool truncate(const QString &source, const QString &target, qint64 bytes)
{
    QFile in(source);
    QFile out(target);
    // The source is opened first, so a missing one leaves the target untouched.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // A source shorter than the limit is copied whole: 2000 bytes with a limit of 3000 expect 2000
    // written.
    return out.write(in.read(bytes)) == qMin(bytes, in.size());
}

} // namespace VideoClip
