// The parameter store: a key/value table loaded from one tag file, with the RC4 state of its
// key. Tag files are "KEY="value"" lines closed by an "EMPREINTE=" footprint line, stored plain
// or as upper-case hexadecimal RC4 ciphertext.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class classParam
{
public:
    classParam();

    // The data-file key of every enciphered tag file (10 hexadecimal digits); a setting.
    static QString dataFileKey();
    static void setDataFileKey(const QString &hexKey);

    void setKey(QString hexKey);
    QString crypt(QString text) const;
    QString decrypt(QString hexText) const;
    static QString cryptKey(QString hexKey, QString text);
    static QString decryptKey(QString hexKey, QString hexText);

    // First entry whose key equals the argument exactly; "NULL" when there is none.
    QString getValue(QString key) const;
    bool loadParams(QString relativePath, QStringList keys, int footprintCheck = 0);
    bool loadParamsNoCheck(QString fullPath, QStringList keys);
    QList<QStringList> readParams(QString relativePath, QStringList keys, int footprintCheck = 0);

    // Writes one key into an enciphered tag file; the table follows only after a good write.
    bool setParamCrypt(QString relativePath, QString key, QString value);

    // Row 0 the keys, row 1 the values; both rows always have the same length.
    QList<QStringList> m_table;

private:
    bool loadFromFile(const QString &fullPath, const QStringList &keys);

    QStringList m_emptyRow;
    std::array<std::uint8_t, 256> m_rc4State {};
};
