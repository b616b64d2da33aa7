// Text that comes from outside the program (a peer's frame, a page's address, a child
// process's output) on its way into a log line. The message handler reacts to a few
// phrases and every line break starts a new log line, so such text is made inert first:
// control characters escaped, trigger phrases broken, and the length bounded.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>

class OutsideText : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Past this many characters a text is cut and the cut is said.
    static constexpr qsizetype defaultMaxLength = 4096;

    // Control characters (CR, LF, tab and the rest of C0 and C1, DEL) become \r, \n, \t or
    // \xHH, a backslash becomes "\\", and the first space of every trigger phrase of
    // MessageHandler becomes "_".
    static QString forLog(QStringView text, qsizetype maxLength = defaultMaxLength);
    // Bytes read as UTF-8; a byte that is not part of a valid sequence becomes \xHH.
    static QString forLog(const QByteArray &bytes, qsizetype maxLength = defaultMaxLength);

    // For QML, which logs web addresses.
    Q_INVOKABLE QString escape(const QString &text) const { return forLog(text); }
};
