#include "RemoteFileEncoder.h"

#include "RemoteCodec.h"
#include "RemoteMessage.h"
#include "SyncLog.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

QByteArray debugFrame(int typeFile, const QString &message, const QByteArray &key, const QByteArray &iv)
{
    RemoteMessage envelope { QStringLiteral("DEBUG"),
        { { QStringLiteral("DEBUG"), typeFile }, { QStringLiteral("MESSAGE"), message } } };
    return RemoteCodec::encode(envelope.toJson(), key, iv);
}

} // namespace

QString RemoteFileEncoder::fileMessage(const QString &pathFile)
{
    QFile source(pathFile);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << "ERROR sendFile: " + pathFile + " read\n";
        return QStringLiteral("ERROR READ FILE: ") + pathFile;
    }
    source.close();
    // The log is read through a copy, so that the writer of the day's log goes on undisturbed;
    // a copy left by an earlier cut send would make the copy fail.
    const QString copyPath = pathFile + QStringLiteral(".tmp");
    QFile::remove(copyPath);
    if (!QFile::copy(pathFile, copyPath)) {
        qCDebug(lcSync).noquote() << "sendFile: Échec de la copie du fichier.";
        return QStringLiteral("ERROR READ TMP FILE: ") + pathFile;
    }
    qCDebug(lcSync).noquote() << "sendFile: Copie réussie.";
    QString message;
    QFile copy(copyPath);
    if (copy.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = RemoteCodec::escapeLineFeeds(QString::fromUtf8(copy.readAll()), true);
        copy.close();
    } else {
        qCDebug(lcSync).noquote() << "ERROR TMP sendFile: " + pathFile + " read\n";
        message = QStringLiteral("ERROR READ TMP FILE: ") + pathFile;
    }
    if (QFile::remove(copyPath))
        qCDebug(lcSync).noquote() << "sendFile: Suppression du fichier source réussie.";
    else
        qCDebug(lcSync).noquote() << "sendFile: Échec de la suppression du fichier source.";
    return message;
}

QByteArray RemoteFileEncoder::imageMessage(const QString &pathFile)
{
    QImageReader reader(pathFile);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    const auto yesNo = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    qCDebug(lcSync).noquote() << QStringLiteral("[sendImageFile] path=") + pathFile
            + QStringLiteral(" exists=") + yesNo(QFileInfo::exists(pathFile))
            + QStringLiteral(" QImage.isNull=") + yesNo(image.isNull())
            + QStringLiteral(" size=%1x%2").arg(image.width()).arg(image.height());
    QByteArray bytes;
    if (!image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    } else {
        QFile file(pathFile);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            qCDebug(lcSync).noquote()
                << "[sendImageFile] QImage null -> lecture brute :" << bytes.size() << "octets";
        } else {
            qCDebug(lcSync).noquote() << "[sendImageFile] ECHEC ouverture fichier :" << file.errorString();
        }
    }
    return bytes.toBase64();
}

void RemoteFileEncoder::encodeFile(
    int typeFile, const QString &pathFile, const QByteArray &key, const QByteArray &iv)
{
    const QString message = fileMessage(pathFile);
    emit encoded(debugFrame(typeFile, message, key, iv), message.size(), false);
}

void RemoteFileEncoder::encodeImage(
    int typeFile, const QString &pathFile, const QByteArray &key, const QByteArray &iv)
{
    const QByteArray message = imageMessage(pathFile);
    emit encoded(debugFrame(typeFile, QString::fromLatin1(message), key, iv), message.size(), true);
}
