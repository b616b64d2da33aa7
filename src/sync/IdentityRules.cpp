#include "IdentityRules.h"

#include "OutsideText.h"
#include "PathResolver.h"
#include "SyncLog.h"

#include <QDebug>

#include <limits>

namespace IdentityRules {

QString agencyCodeFromDnName(const QString &dnName)
{
    const qsizetype marker = dnName.indexOf(QLatin1String("CN="));
    return dnName.mid(marker < 0 ? 2 : marker + 3, 6);
}

QString agencyCodeFromEnrollments(const QList<EnrollmentValue> &values)
{
    QString code;
    for (const EnrollmentValue &entry : values) {
        if (!entry.path.contains(QLatin1String("UPN"))) {
            qCDebug(lcSync).noquote() << "Valeur non trouvée (i)=" << OutsideText::forLog(entry.path);
            continue;
        }
        qCDebug(lcSync).noquote() << "Valeur trouvée (i)=" << OutsideText::forLog(entry.path);
        const qsizetype at = entry.value.indexOf(QLatin1Char('@'));
        if (at >= 0)
            code = entry.value.left(at);
        code = code.left(3);
    }
    qCDebug(lcSync).noquote() << "code=" << OutsideText::forLog(code);
    return code;
}

QString deviceName(const QString &account, const QString &agencyCode, const QString &serial, bool tablet,
    const QString &current)
{
    if (account == kRentaviaAccount)
        return (tablet ? QStringLiteral("Tablette-") : QStringLiteral("Ecran-")) + agencyCode;
    if (account == kTalverideAccount)
        return QStringLiteral("Ecran-") + serial;
    return current;
}

QString pairingLogName(const QString &agencyCode, const QString &deviceName)
{
    const QString name = agencyCode + QLatin1Char('-') + deviceName;
    if (name.contains(QLatin1Char('/')) || !isSafeRelativeName(name))
        return QString();
    return name;
}

bool isAcceptableAccount(const QString &account)
{
    if (account.isEmpty() || account.size() > 64 || !isSafeRelativeName(account))
        return false;
    for (const QChar c : account) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('/')
            || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('&')
            || c == QLatin1Char('%'))
            return false;
    }
    return true;
}

bool isAcceptableSerial(const QString &serial)
{
    if (serial.isEmpty() || serial.size() > 32)
        return false;
    for (const QChar c : serial) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
            || c == QLatin1Char('-');
        if (!plain)
            return false;
    }
    return true;
}

namespace {
QString fiveDigits(qlonglong value)
{
    return QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
}
} // namespace

QString counterSerial(const QString &counter)
{
    bool ok = false;
    const qlonglong value = counter.trimmed().toLongLong(&ok);
    // A counter without a next value could not move on for the next box.
    if (!ok || value < 1 || value == std::numeric_limits<qlonglong>::max())
        return QString();
    return fiveDigits(value);
}

QString nextCounterSerial(const QString &serial)
{
    bool ok = false;
    const qlonglong value = serial.toLongLong(&ok);
    if (!ok || value < 1 || value == std::numeric_limits<qlonglong>::max())
        return QString();
    return fiveDigits(value + 1);
}

QByteArray serialLogLine(const QString &serial)
{
    return "export NUMERODESERIE=\"" + serial.toLatin1() + "\"\r\n";
}

QByteArray hostnameText(const QString &serial)
{
    return "Ko-Box_" + serial.toLatin1() + "\r\n";
}

QByteArray defaultPlayer(const QString &footprint)
{
    return "SLIDETYPE=\"Image\"\r\nSLIDEDELAY=\"10\"\r\nSLIDEENABLE=\"ON\"\r\nEMPREINTE=\""
        + footprint.toLatin1() + "\"\r\n\r\n";
}

} // namespace IdentityRules
