// Rules shared by the tag-file readers and writers: how raw file bytes become a tag text,
// how a whole key is found in it and what its value is, and the atomic file write.
// Internal to the store; callers use classParam and the functions of TagFileStore.h.
#pragma once

#include "Rc4.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace TagText {

inline constexpr char footprintMarker[] = "EMPREINTE=";

// Skips a byte-order mark (a UTF-16 mark switches to UTF-16); each line is strict UTF-8, and
// only a line that is not falls back to Latin-1.
QString decode(const QByteArray &bytes);

// One line of a plain file: its text, and its bytes as stored (without the line end), which a
// writer puts back unchanged when it leaves the line alone.
struct PlainLine
{
    QString text;
    QByteArray raw;
};
// The lines of a plain file, each without its LF or CR LF; a final line end opens no line.
QList<PlainLine> plainLines(const QByteArray &bytes);

// The part of the raw bytes that the enciphered-text test looks at: without a UTF-8 byte-order
// mark and without trailing NUL, ^Z and white space, which editors and copies add.
QByteArray encipheredCandidate(const QByteArray &raw);
// Enciphered files hold hexadecimal digits and nothing else but white space.
bool isEnciphered(const QByteArray &raw);

enum class Form { Empty, Plain, Enciphered };
// The whole text of a tag file: plain text with its CR characters dropped, or the deciphered
// text of an enciphered one. False when the file does not open.
bool readText(const QString &fullPath, const Rc4::State &keyed, QString *text, Form *form = nullptr);
// A plain text that a writer may rewrite: each of its lines that is not blank holds "=".
bool isEntryText(const QString &text);

// Start of the first entry of the key: at the start of the text or of a line, followed by
// "=" and a double quote. -1 when there is none.
qsizetype findEntry(const QString &text, const QString &key);
// From the third character after the key to the end of its line, CR removed, without its
// last character (the closing quote).
QString valueAt(const QString &text, qsizetype entry, const QString &key);
// The value of the key's first entry; a bare "KEY=" line (the plain footprint) reads empty.
bool lookup(const QString &text, const QString &key, QString *value);

bool hasLineBreak(const QString &s);
// Writers refuse (and log) a key holding "=", a double quote, CR, LF or NUL, a value holding
// CR or LF and, where asked, the footprint key.
bool acceptEntry(const char *writer, const QString &key, const QString &value, bool refuseFootprintKey);
QByteArray encipher(const Rc4::State &keyed, const QString &text);
// Temporary file in the same folder, then rename: a reader or a power cut sees the old or the
// new content, never a partial one.
bool writeAtomically(const QString &fullPath, const QByteArray &bytes);

// One entry of a tag text changed or added, and a fresh footprint after the entries.
QString withEntry(QString text, const QString &key, const QString &value, bool objectWriter);
// Several entries changed or added in one rewrite, as that many single-key writes would leave
// the file; createMissing makes a missing file from nothing instead of failing. A plain text
// that holds lines without "=" is refused: it is neither a tag text nor an enciphered one.
// startEmpty writes the entries as into an emptied file, whatever the file holds (or lacks).
bool writeEntriesEnciphered(const QString &relativePath, const QList<QPair<QString, QString>> &entries,
    const Rc4::State &keyed, bool objectWriter, bool createMissing, bool startEmpty = false);
// The plain writer of setParam for several entries in one rewrite: each line whose text before
// its first "=" is one of the keys gets that entry, the others keep their bytes, missing keys
// are added before the footprint. A missing file is written whole through the atomic path
// (logged when logCreation is set); one missing folder level is created.
bool writeEntriesPlain(
    const QString &relativePath, const QList<QPair<QString, QString>> &entries, bool logCreation);
// The single-key enciphered write shared by classParam::setParamCrypt and setParamCryptFile.
// objectWriter selects the former's log line and its LF before a missing footprint.
bool writeOneKeyEnciphered(const QString &relativePath, const QString &key, const QString &value,
    const Rc4::State &keyed, bool objectWriter);

} // namespace TagText
