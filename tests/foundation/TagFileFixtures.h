// The golden tag files under data/tagfile and the enciphered form of a plain text, shared by
// the tag-file reader and writer tests.
#pragma once

#include "classParam.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/data/tagfile/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

inline QByteArray enciphered(const QByteArray &plainBytes)
{
    return classParam::cryptKey(classParam::dataFileKey(), QString::fromLatin1(plainBytes)).toLatin1();
}
