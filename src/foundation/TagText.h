// Rules shared by the tag-file readers and writers: how raw file bytes become a tag text,
// how a whole key is found in it and what its value is, and the atomic file write.
// Internal to the store; callers use classParam and the functions of TagFileStore.h.
#pragma once

#include "Rc4.h"

#include <QByteArray>
#include <QString>

namespace TagText {

inline constexpr char footprintMarker[] = "EMPREINTE=";

// Skips a byte-order mark (a UTF-16 mark switches to UTF-16); strict UTF-8, else Latin-1.
QString decode(const QByteArray &bytes);
// Enciphered files hold hexadecimal digits and nothing else but white space.
bool isEnciphered(const QByteArray &raw);
// The whole text of a tag file: plain text with its CR characters dropped, or the deciphered
// text of an enciphered one. False when the file does not open.
bool readText(const QString &fullPath, const Rc4::State &keyed, QString *text);

// Start of the first entry of the key: at the start of the text or of a line, followed by
// "=" and a double quote. -1 when there is none.
qsizetype findEntry(const QString &text, const QString &key);
// From the third character after the key to the end of its line, CR removed, without its
// last character (the closing quote).
QString valueAt(const QString &text, qsizetype entry, const QString &key);
// The value of the key's first entry; a bare "KEY=" line (the plain footprint) reads empty.
bool lookup(const QString &text, const QString &key, QString *value);

bool hasLineBreak(const QString &s);
// Writers refuse (and log) a key or value holding CR or LF and, where asked, the footprint key.
bool acceptEntry(const char *writer, const QString &key, const QString &value, bool refuseFootprintKey);
QByteArray encipher(const Rc4::State &keyed, const QString &text);
// Temporary file in the same folder, then rename: a reader or a power cut sees the old or the
// new content, never a partial one.
bool writeAtomically(const QString &fullPath, const QByteArray &bytes);

// The single-key enciphered write shared by classParam::setParamCrypt and setParamCryptFile.
// objectWriter selects the former's log line and its LF before a missing footprint.
bool writeOneKeyEnciphered(const QString &relativePath, const QString &key, const QString &value,
    const Rc4::State &keyed, bool objectWriter);

} // namespace TagText
