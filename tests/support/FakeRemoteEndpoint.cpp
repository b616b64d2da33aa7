#include "FakeRemoteEndpoint.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <openssl/evp.h>

#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray runCipher(
    bool encrypting, bool padding, const QByteArray &in, const QByteArray &key, const QByteArray &iv)
{
    if (key.size() != 32 || iv.size() != 16)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypting ? 1 : 0) != 1)
        return QByteArray();
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    QByteArray out(in.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(
            ctx.get(), o, &written, reinterpret_cast<const unsigned char *>(in.constData()), int(in.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        return QByteArray();
    out.resize(written + last);
    return out;
}

} // namespace

FakeRemoteEndpoint::FakeRemoteEndpoint(
    const QByteArray &key, const QByteArray &iv, Certificate certificate, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_iv(iv)
{
    m_server = new QWebSocketServer(QStringLiteral("remote endpoint"), QWebSocketServer::SecureMode, this);
    const QString name = certificate == Certificate::OtherAuthority ? QStringLiteral("otherca-server")
        : certificate == Certificate::OtherHost                     ? QStringLiteral("otherhost")
                                                                    : QStringLiteral("server");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readFile(certificateFolder() + name + QStringLiteral(".pem"))));
    tls.setPrivateKey(QSslKey(readFile(certificateFolder() + name + QStringLiteral(".key")), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(tls);
    connect(m_server, &QWebSocketServer::newConnection, this, &FakeRemoteEndpoint::accept);
}

FakeRemoteEndpoint::~FakeRemoteEndpoint()
{
    if (m_socket)
        m_socket->abort();
    m_server->close();
}

QString FakeRemoteEndpoint::certificateFolder()
{
    return QStringLiteral(LUBOX_TEST_CERTIFICATES "/");
}

void FakeRemoteEndpoint::trustTestAuthority()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(certificateFolder() + QStringLiteral("ca.pem")));
    QSslConfiguration::setDefaultConfiguration(tls);
}

bool FakeRemoteEndpoint::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString FakeRemoteEndpoint::url() const
{
    return QStringLiteral("wss://127.0.0.1:%1").arg(m_server->serverPort());
}

void FakeRemoteEndpoint::accept()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_connections += 1;
        // The token: the query's value, percent-decoded, Base64, deciphered, JSON.
        const QByteArray query = socket->requestUrl().query(QUrl::FullyEncoded).toLatin1();
        const QByteArray prefix = "token=";
        const QByteArray token = query.startsWith(prefix) ? query.mid(prefix.size()) : QByteArray();
        m_tokenTexts.append(decrypt(QByteArray::fromBase64(QByteArray::fromPercentEncoding(token))));
        m_tokens.append(QJsonDocument::fromJson(m_tokenTexts.last()).object());
        if (m_closeOnAccept) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        if (m_socket)
            m_socket->deleteLater();
        m_socket = socket;
        connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &bytes) { record(true, bytes); });
        connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { record(false, text.toUtf8()); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (m_socket == socket)
                m_socket = nullptr;
            socket->deleteLater();
            emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void FakeRemoteEndpoint::record(bool binary, const QByteArray &bytes)
{
    m_frames.append({ binary, bytes, decodeWire(bytes) });
    emit frameReceived();
}

QJsonObject FakeRemoteEndpoint::decodeWire(const QByteArray &wire) const
{
    const QByteArray plain = decrypt(QByteArray::fromBase64(QByteArray::fromPercentEncoding(wire)));
    return QJsonDocument::fromJson(plain).object();
}

QList<FakeRemoteEndpoint::Frame> FakeRemoteEndpoint::frames(const QString &command) const
{
    QList<Frame> found;
    for (const Frame &frame : m_frames)
        if (frame.command() == command)
            found.append(frame);
    return found;
}

bool FakeRemoteEndpoint::sendMessage(const QJsonObject &message)
{
    return sendText(
        QString::fromLatin1(encrypt(QJsonDocument(message).toJson(QJsonDocument::Compact)).toBase64()));
}

bool FakeRemoteEndpoint::sendCommand(const QString &command, const QJsonObject &data)
{
    return sendMessage({ { QStringLiteral("command"), command }, { QStringLiteral("data"), data } });
}

bool FakeRemoteEndpoint::sendText(const QString &text)
{
    if (!m_socket)
        return false;
    m_socket->sendTextMessage(text);
    return true;
}

bool FakeRemoteEndpoint::sendBinary(const QByteArray &bytes)
{
    if (!m_socket)
        return false;
    m_socket->sendBinaryMessage(bytes);
    return true;
}

void FakeRemoteEndpoint::closeConnection()
{
    if (m_socket)
        m_socket->close();
}

QByteArray FakeRemoteEndpoint::encrypt(const QByteArray &plain) const
{
    return runCipher(true, true, plain, m_key, m_iv);
}

QByteArray FakeRemoteEndpoint::decrypt(const QByteArray &cipher) const
{
    return runCipher(false, true, cipher, m_key, m_iv);
}

QByteArray FakeRemoteEndpoint::encryptRaw(const QByteArray &blocks) const
{
    return runCipher(true, false, blocks, m_key, m_iv);
}

QByteArray FakeRemoteEndpoint::wireForm(const QByteArray &plain) const
{
    return encrypt(plain).toBase64().toPercentEncoding();
}
