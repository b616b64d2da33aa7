// A plain, table-driven AES (FIPS-197) with the ECB, CBC, CFB-128 and OFB loops written out, the
// three paddings and their removal: the oracle that QAESEncryption's results are compared with.
// It answers what the program's class answered before its block work went to OpenSSL, byte for
// byte, failures included (an empty array), but logs nothing. Slow; tests and benchmarks only.
#pragma once

#include <QByteArray>

class AesReference
{
public:
    // Same numbers as QAESEncryption's enums; an unknown level is AES-128, an unknown padding
    // pads with zeros and is never removed.
    AesReference(int level, int mode, int padding);

    QByteArray encode(
        const QByteArray &rawText, const QByteArray &key, const QByteArray &iv = QByteArray()) const;
    QByteArray decode(
        const QByteArray &rawText, const QByteArray &key, const QByteArray &iv = QByteArray()) const;
    QByteArray removePadding(const QByteArray &rawText) const;

private:
    static constexpr int kBlockLen = 16;
    static constexpr int kMaxExpandedKey = 240;
    bool argumentsValid(const QByteArray &key, const QByteArray &iv) const;
    QByteArray padded(const QByteArray &rawText) const;
    void expandKey(const QByteArray &key, quint8 *roundKeys) const;
    void cipher(quint8 *state, const quint8 *roundKeys) const;
    void invCipher(quint8 *state, const quint8 *roundKeys) const;

    int m_mode;
    int m_padding;
    int m_nk;
    int m_nr;
    int m_keyLen;
};
