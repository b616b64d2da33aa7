#include "UpdateRules.h"

#include "OutsideText.h"
#include "SyncLog.h"
#include "SyncRules.h"

#include <QDebug>
#include <QStringList>

namespace UpdateRules {

namespace {
bool asNumber(const QString &text, qlonglong *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}
} // namespace

bool serialListed(const QString &list, const QString &serial)
{
    qlonglong number = 0;
    // A box without a numeric serial matches no number (an empty item would read 0 otherwise).
    if (!asNumber(serial, &number))
        return false;
    bool listed = false;
    for (const QString &item : list.split(QLatin1Char(';'))) {
        const int dash = item.indexOf(QLatin1Char('-'));
        qlonglong low = 0;
        qlonglong high = 0;
        if (dash < 0) {
            if (asNumber(item, &low) && low == number)
                listed = true;
        } else if (asNumber(item.left(dash), &low) && asNumber(item.mid(dash + 1), &high) && low <= number
            && number <= high) {
            listed = true;
        }
    }
    return listed;
}

int selectEntry(const Descriptor &descriptor, const QString &serial)
{
    bool ok = false;
    int count = descriptor(QStringLiteral("MINDEX")).toInt(&ok);
    if (!ok)
        count = 0;
    int index = 0;
    if (count > kMaxEntries)
        return index;
    for (int i = 1; i <= count; ++i) {
        const QString list = descriptor(QStringLiteral("MSERIAL") + QString::number(i));
        qCDebug(lcSync).noquote() << "CheckUpdateSyst: CurrentSerialNumber=" + serial
                + " DownloadSerialNumber=" + OutsideText::forLog(list);
        if (list == QLatin1String("ALL")) {
            if (index == 0)
                index = i;
            continue;
        }
        if (serialListed(list, serial))
            index = i;
        if (index == 0)
            index = -1;
    }
    return index;
}

bool isUsableSum(const QString &sum)
{
    if (sum.isEmpty() || sum == QLatin1String("NULL"))
        return false;
    for (const QChar c : sum) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        if (!hex)
            return false;
    }
    return true;
}

Verdict checkEntry(const QString &boxVersion, const QString &packageVersion, const QString &brand,
    const QString &entryBrand, const QString &sum)
{
    if (SyncRules::numeroVersion(boxVersion, 3) >= SyncRules::numeroVersion(packageVersion, 3))
        return Verdict::AlreadyInstalled;
    if (!brand.contains(entryBrand))
        return Verdict::OtherBrand;
    if (!isUsableSum(sum))
        return Verdict::BadChecksum;
    return Verdict::Install;
}

bool installerSumMatches(const QString &computed, const QString &expected)
{
    return isUsableSum(expected) && computed.contains(expected);
}

bool archiveSumMatches(const QString &computed, const QString &expected)
{
    return isUsableSum(expected) && computed == expected;
}

QString descriptorUrl(const QString &base, const char *folder)
{
    if (!folder)
        return {};
    return base + QLatin1String(folder) + QStringLiteral("update.lu");
}

} // namespace UpdateRules
