#include "TagFileStore.h"

#include "FoundationLog.h"
#include "PathResolver.h"
#include "Rc4.h"
#include "TagText.h"
#include "classParam.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
Rc4::State dataFileState()
{
    return Rc4::keySchedule(Rc4::keyBytesFromHex(classParam::dataFileKey()));
}

QString readError(const QString &path)
{
    return QStringLiteral("qERROR: ") + path + QStringLiteral(" read\n");
}

QString writeError(const QString &path)
{
    return QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
}

// One enclosing pair of double quotes goes; quotes inside the value stay.
QString unquoted(QString value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

// The lines of a plain text, each without its LF or CR LF; a final line end opens no line.
QStringList plainLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString keyOfLine(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.left(equals);
}

// The value of a line whose key matched: the text after its first "=", unquoted.
QString valueOfLine(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QString();
    QString value = line.mid(equals + 1);
    value.remove(QLatin1Char('\r'));
    return unquoted(value);
}

bool readPlainLines(const QString &relativePath, QStringList *lines)
{
    const QString fullPath = resolvePath(relativePath);
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!relativePath.contains(QLatin1String("COMMAND.txt")))
            qCDebug(lcFoundation).noquote() << readError(fullPath);
        return false;
    }
    *lines = plainLines(TagText::decode(file.readAll()));
    return true;
}
} // namespace

QString getParam(QString key, QString relativePath, int footprintCheck)
{
    Q_UNUSED(footprintCheck) // no caller asks for a footprint check
    QStringList lines;
    if (!readPlainLines(relativePath, &lines))
        return QString();
    for (const QString &line : lines) {
        if (keyOfLine(line) == key)
            return valueOfLine(line);
    }
    return QString();
}

bool getParams(QString relativePath, QHash<QString, QString> *values)
{
    values->clear();
    QStringList lines;
    if (!readPlainLines(relativePath, &lines))
        return false;
    for (const QString &line : lines) {
        const QString key = keyOfLine(line);
        if (!values->contains(key))
            values->insert(key, valueOfLine(line));
    }
    return true;
}

QString getParamCrypt(QString key, QString relativePath, int footprintCheck)
{
    Q_UNUSED(footprintCheck) // no caller asks for a footprint check
    const QString fullPath = resolvePath(relativePath);
    QString text;
    if (!TagText::readText(fullPath, dataFileState(), &text)) {
        qCDebug(lcFoundation).noquote() << readError(fullPath);
        return QStringLiteral("PB_OPEN");
    }
    QString value;
    if (!TagText::lookup(text, key, &value))
        return QStringLiteral("NULL");
    return value;
}

bool setParam(QString key, QString value, QString relativePath)
{
    return TagText::writeEntriesPlain(relativePath, { { key, value } }, true);
}

bool setParamCryptFile(QString relativePath, QString key, QString value)
{
    return TagText::writeOneKeyEnciphered(relativePath, key, value, dataFileState(), false);
}

bool replaceParamsCrypt(QString relativePath, QList<QPair<QString, QString>> entries)
{
    return TagText::writeEntriesEnciphered(relativePath, entries, dataFileState(), true, true, true);
}

bool writeParamsCrypt(QList<QStringList> table, QString relativePath)
{
    const QStringList keys = table.value(0);
    const QStringList values = table.value(1);
    const QString fullPath = resolvePath(relativePath);
    if (keys.size() != values.size()) {
        qCDebug(lcFoundation).noquote()
            << QStringLiteral("writeParamsCrypt: table refusée, %1 balises pour %2 textes")
                   .arg(keys.size())
                   .arg(values.size());
        return false;
    }
    QString text;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!TagText::acceptEntry("writeParamsCrypt", keys.at(i), values.at(i), false))
            return false;
        text += keys.at(i) + QStringLiteral("=\"") + values.at(i) + QStringLiteral("\"\r\n");
    }
    if (!TagText::writeAtomically(fullPath, TagText::encipher(dataFileState(), text))) {
        qCDebug(lcFoundation).noquote() << writeError(fullPath);
        return false;
    }
    return true;
}

QString sha1Hex(QString text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex().toUpper());
}

QString fileBaseName(QString path)
{
    if (path.isEmpty())
        return QString();
    QString local = path;
    if (path.startsWith(QLatin1String("file://"))) {
        const QUrl url(path);
        local = url.isValid() ? url.toLocalFile() : path.mid(7);
    }
    const qsizetype slash = qMax(local.lastIndexOf(QLatin1Char('/')), local.lastIndexOf(QLatin1Char('\\')));
    const QString name = local.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
