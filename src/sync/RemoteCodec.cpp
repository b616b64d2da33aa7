#include "RemoteCodec.h"

#include "QAESEncryption.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace RemoteCodec {

namespace {
const int kBlock = 16;

bool usable(const QByteArray &key, const QByteArray &iv)
{
    return key.size() == 32 && iv.size() == kBlock;
}
} // namespace

QByteArray encode(const QByteArray &json, const QByteArray &key, const QByteArray &iv)
{
    if (!usable(key, iv))
        return QByteArray();
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    const QByteArray cipher = aes.encode(json, key, iv);
    if (cipher.isEmpty())
        return QByteArray();
    // Unreserved characters stay: "+", "/" and "=" become %2B, %2F and %3D.
    return cipher.toBase64().toPercentEncoding();
}

Decoded decode(const QString &frame, const QByteArray &key, const QByteArray &iv, qsizetype maxLength)
{
    Decoded result;
    if (frame.size() > maxLength) {
        result.refusal = Refusal::TooLong;
        return result;
    }
    const QByteArray cipher = QByteArray::fromBase64(frame.toLocal8Bit());
    if (cipher.isEmpty() || cipher.size() % kBlock != 0 || !usable(key, iv)) {
        result.refusal = Refusal::NotBlocks;
        return result;
    }
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    const QByteArray padded = aes.decode(cipher, key, iv);
    const QByteArray plain = aes.removePadding(padded);
    // The removal takes nothing from a pad it does not accept.
    if (padded.isEmpty() || plain.size() == padded.size()) {
        result.refusal = Refusal::BadPadding;
        return result;
    }
    result.plain = plain;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(plain, &error);
    if (error.error != QJsonParseError::NoError) {
        result.refusal = Refusal::NotJson;
        return result;
    }
    if (!document.isObject()) {
        result.refusal = Refusal::NotObject;
        return result;
    }
    const QJsonObject object = document.object();
    const QJsonValue command = object.value(QStringLiteral("command"));
    if (!command.isString()) {
        result.refusal = Refusal::NoCommand;
        return result;
    }
    result.message.command = command.toString();
    if (result.message.command != QLatin1String("CMD") && result.message.command != QLatin1String("SAV")) {
        result.refusal = Refusal::UnknownCommand;
        return result;
    }
    result.message.data = object.value(QStringLiteral("data")).toObject();
    return result;
}

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::TooLong:
        return QStringLiteral("too long");
    case Refusal::NotBlocks:
        return QStringLiteral("not whole cipher blocks");
    case Refusal::BadPadding:
        return QStringLiteral("bad padding");
    case Refusal::NotJson:
        return QStringLiteral("not UTF-8 JSON");
    case Refusal::NotObject:
        return QStringLiteral("not a JSON object");
    case Refusal::NoCommand:
        return QStringLiteral("no command");
    case Refusal::UnknownCommand:
        return QStringLiteral("unknown command");
    }
    return QString();
}

QByteArray keyBytes(const QString &setting)
{
    return setting.toLocal8Bit();
}

QString escapeLineFeeds(const QString &text, bool dropQuotes)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (!(dropQuotes && c == QLatin1Char('"')))
            out += c;
    }
    return out;
}

} // namespace RemoteCodec
