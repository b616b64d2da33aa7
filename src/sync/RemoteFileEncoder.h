// The remote-control channel's whole-file and image messages, read and encoded away from the
// main thread so that a multi-megabyte log never holds up the screens: it lives in the channel's
// own thread, takes one job at a time in the order given, and hands back each finished frame.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class RemoteFileEncoder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The DEBUG message of kind typeFile holding a log file's text (quotes removed, line feeds
    // written as backslash and "n"), or the error text that tells the server what failed.
    static QString fileMessage(const QString &pathFile);
    // The Base64 of the image as JPEG, of the file's raw bytes when it is no image, or empty.
    static QByteArray imageMessage(const QString &pathFile);

public slots:
    void encodeFile(int typeFile, const QString &pathFile, const QByteArray &key, const QByteArray &iv);
    void encodeImage(int typeFile, const QString &pathFile, const QByteArray &key, const QByteArray &iv);

signals:
    // frame: the wire form, empty when the key or IV is unusable; messageLength: MESSAGE's length.
    void encoded(const QByteArray &frame, qsizetype messageLength, bool image);
};
