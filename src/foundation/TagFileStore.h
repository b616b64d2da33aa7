// Single-key readers and writers of tag files, and two small helpers used with them.
// Paths are relative to the data root (see resolvePath).
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Plain files only: the value, or an empty text when the key is absent or the file does not open.
QString getParam(QString key, QString relativePath, int footprintCheck = 0);
// Every key of a plain file in one read, by getParam's rule (a key's first line wins). False
// when the file does not open, logged as getParam logs it.
bool getParams(QString relativePath, QHash<QString, QString> *values);
// Either form: the value, "NULL" when the key is absent, "PB_OPEN" when the file does not open.
QString getParamCrypt(QString key, QString relativePath, int footprintCheck = 0);

// Plain writer (key first); creates a missing file and one missing folder level.
bool setParam(QString key, QString value, QString relativePath);
// Enciphered writer with the data-file key (path first); never creates a file.
bool setParamCryptFile(QString relativePath, QString key, QString value);
// The enciphered file replaced, in one atomic write, by the bytes that emptying it and then one
// classParam::setParamCrypt per entry would leave: a power cut leaves the old file or the new.
bool replaceParamsCrypt(QString relativePath, QList<QPair<QString, QString>> entries);
// Writes a whole table as a new enciphered file, without footprint.
bool writeParamsCrypt(QList<QStringList> table, QString relativePath);

// SHA-1 of the Latin-1 bytes, as 40 upper-case hexadecimal digits.
QString sha1Hex(QString text);
// Base name without extension of a path or "file://" URL (up to the first dot).
QString fileBaseName(QString path);
