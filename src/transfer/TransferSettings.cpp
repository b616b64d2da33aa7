#include "TransferSettings.h"

#include "BuildSettings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Values
{
    QString accessKey;
    QString queueTicketBase;
    QString priceServiceBase;
    QString scriptServiceBase;
    QString ticketProductionBase;
    QString ticketDevelopmentBase;
    QString developmentHostName;
    QString scentServiceHost;
    int scentServicePort = 0;
    QString scentServiceToken;
    int transferWatchdogMs = 0;
    int requestTimeoutMs = 0;
    qint64 answerLimitBytes = 0;
    int requestDeadlineMs = 0;
    qint64 freeSpaceReserveBytes = 0;
};

Values defaults()
{
    const QString host = QString::fromUtf8(BuildSettings::makerHost);
    Values v;
    // The key and the token are handed to each box with its edition; none is built in.
    v.queueTicketBase = QStringLiteral("https://queue.") + host + QLatin1Char('/');
    v.priceServiceBase = QStringLiteral("https://dev.") + host + QLatin1Char('/');
    v.scriptServiceBase = QStringLiteral("https://") + host + QLatin1Char('/');
    v.ticketProductionBase = QStringLiteral("https://tickets.") + host;
    v.ticketDevelopmentBase = QStringLiteral("https://tickets-dev.") + host;
    v.developmentHostName = QStringLiteral("dev.") + host;
    v.scentServiceHost = QStringLiteral("127.0.0.1");
    v.scentServicePort = 5345;
    v.transferWatchdogMs = 30000;
    v.requestTimeoutMs = 60000;
    v.answerLimitBytes = qint64(8) * 1024 * 1024;
    v.requestDeadlineMs = 120000;
    v.freeSpaceReserveBytes = qint64(256) * 1024 * 1024;
    return v;
}

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

Values &values()
{
    static Values v = defaults();
    return v;
}

template <typename T> T get(T Values::*member)
{
    QMutexLocker locker(&lock());
    return values().*member;
}

template <typename T> void set(T Values::*member, const T &value)
{
    QMutexLocker locker(&lock());
    values().*member = value;
}

} // namespace

QString TransferSettings::accessKey()
{
    return get(&Values::accessKey);
}
void TransferSettings::setAccessKey(const QString &value)
{
    set(&Values::accessKey, value);
}
QString TransferSettings::queueTicketBase()
{
    return get(&Values::queueTicketBase);
}
void TransferSettings::setQueueTicketBase(const QString &value)
{
    set(&Values::queueTicketBase, value);
}
QString TransferSettings::priceServiceBase()
{
    return get(&Values::priceServiceBase);
}
void TransferSettings::setPriceServiceBase(const QString &value)
{
    set(&Values::priceServiceBase, value);
}
QString TransferSettings::scriptServiceBase()
{
    return get(&Values::scriptServiceBase);
}
void TransferSettings::setScriptServiceBase(const QString &value)
{
    set(&Values::scriptServiceBase, value);
}
QString TransferSettings::ticketProductionBase()
{
    return get(&Values::ticketProductionBase);
}
void TransferSettings::setTicketProductionBase(const QString &value)
{
    set(&Values::ticketProductionBase, value);
}
QString TransferSettings::ticketDevelopmentBase()
{
    return get(&Values::ticketDevelopmentBase);
}
void TransferSettings::setTicketDevelopmentBase(const QString &value)
{
    set(&Values::ticketDevelopmentBase, value);
}
QString TransferSettings::developmentHostName()
{
    return get(&Values::developmentHostName);
}
void TransferSettings::setDevelopmentHostName(const QString &value)
{
    set(&Values::developmentHostName, value);
}
QString TransferSettings::scentServiceHost()
{
    return get(&Values::scentServiceHost);
}
void TransferSettings::setScentServiceHost(const QString &value)
{
    set(&Values::scentServiceHost, value);
}
int TransferSettings::scentServicePort()
{
    return get(&Values::scentServicePort);
}
void TransferSettings::setScentServicePort(int value)
{
    set(&Values::scentServicePort, value);
}
QString TransferSettings::scentServiceToken()
{
    return get(&Values::scentServiceToken);
}
void TransferSettings::setScentServiceToken(const QString &value)
{
    set(&Values::scentServiceToken, value);
}
int TransferSettings::transferWatchdogMs()
{
    return get(&Values::transferWatchdogMs);
}
void TransferSettings::setTransferWatchdogMs(int value)
{
    set(&Values::transferWatchdogMs, value);
}
int TransferSettings::requestTimeoutMs()
{
    return get(&Values::requestTimeoutMs);
}
void TransferSettings::setRequestTimeoutMs(int value)
{
    set(&Values::requestTimeoutMs, value);
}

void TransferSettings::resetToDefaults()
{
    QMutexLocker locker(&lock());
    values() = defaults();
}

qint64 TransferSettings::answerLimitBytes()
{
    return get(&Values::answerLimitBytes);
}

void TransferSettings::setAnswerLimitBytes(qint64 value)
{
    set(&Values::answerLimitBytes, value);
}

int TransferSettings::requestDeadlineMs()
{
    return get(&Values::requestDeadlineMs);
}

void TransferSettings::setRequestDeadlineMs(int value)
{
    set(&Values::requestDeadlineMs, value);
}

qint64 TransferSettings::freeSpaceReserveBytes()
{
    return get(&Values::freeSpaceReserveBytes);
}

void TransferSettings::setFreeSpaceReserveBytes(qint64 value)
{
    set(&Values::freeSpaceReserveBytes, value);
}
