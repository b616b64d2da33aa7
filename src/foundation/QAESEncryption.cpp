#include "QAESEncryption.h"

#include "FoundationLog.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using CipherGetter = const EVP_CIPHER *(*)();

// By level, then by mode (ECB, CBC, CFB with 128-bit segments, OFB).
const CipherGetter kCiphers[3][4] = {
    { EVP_aes_128_ecb, EVP_aes_128_cbc, EVP_aes_128_cfb128, EVP_aes_128_ofb },
    { EVP_aes_192_ecb, EVP_aes_192_cbc, EVP_aes_192_cfb128, EVP_aes_192_ofb },
    { EVP_aes_256_ecb, EVP_aes_256_cbc, EVP_aes_256_cfb128, EVP_aes_256_ofb },
};

// EVP counts bytes in int; a larger message goes through several updates of whole blocks.
constexpr qsizetype kMaxUpdate = INT_MAX & ~15;

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One warning naming the OpenSSL step, never its arguments. OpenSSL's error queue is per thread
// and would otherwise be left for whatever uses libcrypto next on this thread (Qt's TLS does).
QByteArray failedStep(const char *step)
{
    ERR_clear_error();
    qCWarning(lcFoundation, "AES : échec de %s", step);
    return QByteArray();
}

inline const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

} // namespace

QAESEncryption::QAESEncryption(int level, int mode, int padding, QObject *parent)
    : QObject(parent)
    , m_level(level)
    , m_mode(mode)
    , m_padding(padding)
{
    switch (level) {
    case AES_192:
        m_keyLen = 24;
        break;
    case AES_256:
        m_keyLen = 32;
        break;
    default:
        m_keyLen = 16;
        break;
    }
}

QAESEncryption::~QAESEncryption() = default;

bool QAESEncryption::checkArguments(const QByteArray &key, const QByteArray &iv) const
{
    if (m_mode < ECB || m_mode > OFB) {
        qCWarning(lcFoundation, "AES : mode de chiffrement inconnu (%d)", m_mode);
        return false;
    }
    if (m_mode != ECB && iv.size() != m_blockLen) {
        qCWarning(lcFoundation, "AES : vecteur d'initialisation de %d octets, %d attendus", int(iv.size()),
            m_blockLen);
        return false;
    }
    // Only the length is logged: the key itself never reaches a log.
    if (key.size() != m_keyLen) {
        qCWarning(lcFoundation, "AES : clé de %d octets, %d attendus", int(key.size()), m_keyLen);
        return false;
    }
    return true;
}

QByteArray QAESEncryption::padded(const QByteArray &rawText) const
{
    const int remainder = (m_blockLen - int(rawText.size() % m_blockLen)) % m_blockLen;
    QByteArray result = rawText;
    switch (m_padding) {
    case PKCS7: {
        const int count = remainder == 0 ? m_blockLen : remainder;
        result.append(count, char(count));
        break;
    }
    case ISO: {
        // Always padded, a whole block when aligned, so that removal can never eat message bytes.
        const int count = remainder == 0 ? m_blockLen : remainder;
        result.append(char(0x80));
        result.append(count - 1, '\0');
        break;
    }
    default:
        result.append(remainder, '\0');
        break;
    }
    return result;
}

// The padding is this class's own, added before and kept after: EVP's padding stays off so that
// it neither adds a block nor strips or judges a pad. Every mode gets whole blocks in and out.
QByteArray QAESEncryption::runBlocks(
    bool encrypting, const QByteArray &data, const QByteArray &key, const QByteArray &iv) const
{
    const int level = m_level >= AES_128 && m_level <= AES_256 ? m_level : AES_128;
    const EVP_CIPHER *cipher = kCiphers[level][m_mode]();
    const unsigned char *ivBytes = m_mode == ECB ? nullptr : bytes(iv);

    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return failedStep("EVP_CIPHER_CTX_new");
    const int initialised = encrypting ? EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, bytes(key), ivBytes)
                                       : EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, bytes(key), ivBytes);
    if (initialised != 1)
        return failedStep(encrypting ? "EVP_EncryptInit_ex" : "EVP_DecryptInit_ex");
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return failedStep("EVP_CIPHER_CTX_set_padding");

    // Room for one block more than the input, as EVP asks of its output buffer.
    QByteArray out(data.size() + m_blockLen, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    qsizetype done = 0;
    qsizetype written = 0;
    do {
        const int chunk = int(std::min(data.size() - done, kMaxUpdate));
        int length = 0;
        const int updated = encrypting
            ? EVP_EncryptUpdate(ctx.get(), outBytes + written, &length, bytes(data) + done, chunk)
            : EVP_DecryptUpdate(ctx.get(), outBytes + written, &length, bytes(data) + done, chunk);
        if (updated != 1)
            return failedStep(encrypting ? "EVP_EncryptUpdate" : "EVP_DecryptUpdate");
        done += chunk;
        written += length;
    } while (done < data.size());

    int length = 0;
    const int finished = encrypting ? EVP_EncryptFinal_ex(ctx.get(), outBytes + written, &length)
                                    : EVP_DecryptFinal_ex(ctx.get(), outBytes + written, &length);
    if (finished != 1)
        return failedStep(encrypting ? "EVP_EncryptFinal_ex" : "EVP_DecryptFinal_ex");
    out.resize(written + length);
    return out;
}

QByteArray QAESEncryption::encode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv)
{
    if (!checkArguments(key, iv))
        return QByteArray();
    return runBlocks(true, padded(rawText), key, iv);
}

QByteArray QAESEncryption::decode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv)
{
    if (!checkArguments(key, iv))
        return QByteArray();
    if (rawText.size() % m_blockLen != 0) {
        qCWarning(lcFoundation, "AES : %d octets à déchiffrer, pas un multiple de %d", int(rawText.size()),
            m_blockLen);
        return QByteArray();
    }
    return runBlocks(false, rawText, key, iv);
}

QByteArray QAESEncryption::removePadding(const QByteArray &rawText) const
{
    if (rawText.isEmpty())
        return rawText;

    switch (m_padding) {
    case ZERO: {
        qsizetype end = rawText.size();
        while (end > 0 && rawText.at(end - 1) == '\0')
            --end;
        return rawText.left(end);
    }
    case PKCS7: {
        // Only a well-formed pad goes; anything else is left for the caller to judge.
        const int count = quint8(rawText.back());
        if (count < 1 || count > m_blockLen || count > rawText.size())
            return rawText;
        for (qsizetype i = rawText.size() - count; i < rawText.size(); ++i) {
            if (quint8(rawText.at(i)) != count)
                return rawText;
        }
        return rawText.left(rawText.size() - count);
    }
    case ISO: {
        qsizetype last = rawText.size() - 1;
        while (last >= 0 && rawText.at(last) == '\0')
            --last;
        if (last < 0 || quint8(rawText.at(last)) != 0x80)
            return rawText;
        return rawText.left(last);
    }
    default:
        return rawText;
    }
}
