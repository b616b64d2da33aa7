#include "classParam.h"

#include "BuildSettings.h"
#include "FoundationLog.h"
#include "PathResolver.h"
#include "Rc4.h"
#include "TagText.h"

#include <QDebug>

namespace {
QString &dataFileKeySetting()
{
    static QString key = QString::fromLatin1(BuildSettings::dataFileKey);
    return key;
}

QString hexOfCipher(const Rc4::State &keyed, const QString &hexText)
{
    return QString::fromLatin1(Rc4::toHex(Rc4::apply(keyed, Rc4::fromHexDigits(hexText.toLatin1()))));
}
} // namespace

classParam::classParam()
{
    m_table = { m_emptyRow, m_emptyRow };
    m_rc4State = Rc4::keySchedule(Rc4::keyBytesFromHex(dataFileKey()));
}

QString classParam::dataFileKey()
{
    return dataFileKeySetting();
}

void classParam::setDataFileKey(const QString &hexKey)
{
    dataFileKeySetting() = hexKey;
}

void classParam::setKey(QString hexKey)
{
    m_table = { m_emptyRow, m_emptyRow };
    m_rc4State = Rc4::keySchedule(Rc4::keyBytesFromHex(hexKey));
}

QString classParam::crypt(QString text) const
{
    return QString::fromLatin1(TagText::encipher(m_rc4State, text));
}

QString classParam::decrypt(QString hexText) const
{
    return hexOfCipher(m_rc4State, hexText);
}

QString classParam::cryptKey(QString hexKey, QString text)
{
    return QString::fromLatin1(TagText::encipher(Rc4::keySchedule(Rc4::keyBytesFromHex(hexKey)), text));
}

QString classParam::decryptKey(QString hexKey, QString hexText)
{
    return hexOfCipher(Rc4::keySchedule(Rc4::keyBytesFromHex(hexKey)), hexText);
}

QString classParam::getValue(QString key) const
{
    const qsizetype index = m_table.value(0).indexOf(key);
    if (index < 0 || index >= m_table.value(1).size())
        return QStringLiteral("NULL");
    return m_table.at(1).at(index);
}

bool classParam::loadParams(QString relativePath, QStringList keys, int footprintCheck)
{
    Q_UNUSED(footprintCheck) // no caller asks for a footprint check
    return loadFromFile(resolvePath(relativePath), keys);
}

bool classParam::loadParamsNoCheck(QString fullPath, QStringList keys)
{
    return loadFromFile(fullPath, keys);
}

QList<QStringList> classParam::readParams(QString relativePath, QStringList keys, int footprintCheck)
{
    loadParams(relativePath, keys, footprintCheck);
    return m_table;
}

bool classParam::setParamCrypt(QString relativePath, QString key, QString value)
{
    if (!TagText::writeOneKeyEnciphered(relativePath, key, value, m_rc4State, true))
        return false;
    const qsizetype index = m_table.value(0).indexOf(key);
    if (index >= 0 && index < m_table.value(1).size())
        m_table[1][index] = value;
    return true;
}

bool classParam::loadFromFile(const QString &fullPath, const QStringList &keys)
{
    QString text;
    if (!TagText::readText(fullPath, m_rc4State, &text)) {
        qCDebug(lcFoundation).noquote() << QStringLiteral("qERROR: ") + fullPath + QStringLiteral(" read\n");
        return false;
    }
    QStringList names;
    QStringList values;
    if (!keys.isEmpty() && keys.first() == QLatin1String("ALL")) {
        // Line by line: only a line holding '="' is an entry; comments and blanks are skipped.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const qsizetype separator = line.indexOf(QLatin1String("=\""));
            if (separator < 0)
                continue;
            QString value = line.mid(separator + 2);
            value.remove(QLatin1Char('\r'));
            value.chop(1);
            names.append(QString(line.left(separator)).remove(QLatin1Char('\r')));
            values.append(value);
        }
    } else {
        for (const QString &key : keys) {
            QString value;
            if (TagText::lookup(text, key, &value)) {
                names.append(key);
                values.append(value);
            }
        }
    }
    m_table = { names, values };
    return true;
}
