// AES-128/192/256 over whole in-memory messages, in ECB, CBC, CFB (128-bit segments) or OFB mode,
// with zero, PKCS #7 or ISO/IEC 7816-4 padding. One object per message is the usual use (the
// remote-control channel enciphers its JSON with AES-256, CBC and PKCS #7); the object keeps no
// state between calls besides its settings. Every failure answers an empty byte array.
#pragma once

#include <QByteArray>
#include <QObject>

class QAESEncryption : public QObject
{
    Q_OBJECT
public:
    enum Aes { AES_128 = 0, AES_192 = 1, AES_256 = 2 };
    enum Mode { ECB = 0, CBC = 1, CFB = 2, OFB = 3 };
    enum Padding { ZERO = 0, PKCS7 = 1, ISO = 2 };

    // An unknown level means AES-128; an unknown padding pads with zeros and is never removed.
    QAESEncryption(int level, int mode, int padding, QObject *parent = nullptr);
    ~QAESEncryption() override;

    // Pads then enciphers. The key must have exactly the level's length; the IV must be 16 bytes
    // in every mode but ECB, which ignores it.
    QByteArray encode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv = QByteArray());
    // Deciphers a multiple of 16 bytes; the padding stays (see removePadding).
    QByteArray decode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv = QByteArray());
    // Strips this object's padding from deciphered data; data without a valid padding is returned as is.
    QByteArray removePadding(const QByteArray &rawText) const;

private:
    bool checkArguments(const QByteArray &key, const QByteArray &iv) const;
    QByteArray padded(const QByteArray &rawText) const;
    QByteArray runBlocks(
        bool encrypting, const QByteArray &data, const QByteArray &key, const QByteArray &iv) const;

    const int m_blockLen = 16;
    int m_level;
    int m_mode;
    int m_keyLen;
    int m_padding;
};
