#include "API_COUNTDOWN.h"

#include "Clock.h"
#include "MediaLog.h"

#include <QDebug>
#include <QTime>

namespace {
const QString instantFormat = QStringLiteral("yyyy,MM,dd,hh:mm:ss");
const QString logFormat = QStringLiteral("'le' dd/MM/yyyy 'à' hh:mm:ss");

QString timeOfDay(const QString &value, const QString &whenNull)
{
    if (value == QLatin1String("NULL"))
        return whenNull;
    QString time = value;
    time.replace(QLatin1Char(','), QLatin1Char(':'));
    return time + QStringLiteral(":00");
}

QString hms(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}
} // namespace

API_COUNTDOWN::API_COUNTDOWN(QObject *parent, int tickMs)
    : QObject(parent)
{
    m_tick.setInterval(tickMs);
    connect(&m_tick, &QTimer::timeout, this, &API_COUNTDOWN::GuideStart);
}

API_COUNTDOWN::~API_COUNTDOWN() = default;

void API_COUNTDOWN::setHeureDebut(const QString &value)
{
    m_heureDebut = timeOfDay(value, QStringLiteral("00:00:00"));
    emit heureDebutChanged();
}

void API_COUNTDOWN::setDateDebut(const QString &value)
{
    m_dateDebut = value;
    emit dateDebutChanged();
}

void API_COUNTDOWN::setHeureFin(const QString &value)
{
    m_heureFin = timeOfDay(value, QStringLiteral("23:59:59"));
    emit heureFinChanged();
}

void API_COUNTDOWN::setDateFin(const QString &value)
{
    m_dateFin = value;
    emit dateFinChanged();
}

void API_COUNTDOWN::setCountDown(const QString &value)
{
    m_countDown = value;
    emit countDownChanged();
}

QDateTime API_COUNTDOWN::endInstant() const
{
    return QDateTime::fromString(m_dateFin + QLatin1Char(',') + m_heureFin, instantFormat);
}

void API_COUNTDOWN::start()
{
    const QString today = Clock::today().toString(QStringLiteral("yyyy,MM,dd"));
    if (m_dateDebut == QLatin1String("NULL"))
        m_dateDebut = today;
    if (m_dateFin == QLatin1String("NULL"))
        m_dateFin = today;

    const QDateTime begin
        = QDateTime::fromString(m_dateDebut + QLatin1Char(',') + m_heureDebut, instantFormat);
    const QDateTime end = endInstant();
    const QDateTime now = Clock::now();
    qCDebug(lcMedia).noquote() << QStringLiteral("now:") << now.toString(logFormat);
    qCDebug(lcMedia).noquote() << QStringLiteral("Debut:") << begin.toString(logFormat);
    qCDebug(lcMedia).noquote() << QStringLiteral("Fin") << end.toString(logFormat);

    // An instant that cannot be read counts as earlier than every valid one.
    const bool begun = !begin.isValid() || begin <= now;
    const bool notEnded = end.isValid() && now <= end;
    if (begun && notEnded) {
        qCDebug(lcMedia) << "API_COUNTDOWN->start";
        m_tick.start();
    }
}

void API_COUNTDOWN::GuideStart()
{
    const QDateTime now = Clock::now();
    const QDateTime end = endInstant();
    // Past the end instant nothing is counted any more, also once midnight has gone by.
    if (!end.isValid() || now > end) {
        m_tick.stop();
        return;
    }
    const qint64 days = now.date().daysTo(end.date());
    const QTime endTime = QTime::fromString(m_heureFin, QStringLiteral("hh:mm:ss"));
    const int seconds = (endTime.isValid() ? endTime.msecsSinceStartOfDay() / 1000 : 0)
        - now.time().msecsSinceStartOfDay() / 1000;
    if (seconds >= 0) {
        setCountDown((days > 0 ? QString::number(days) + QStringLiteral(" J ") : QString()) + hms(seconds));
    } else if (days >= 1) {
        setCountDown(QString::number(days - 1) + QStringLiteral(" J ") + hms(86400 + seconds));
    } else {
        m_tick.stop();
    }
}
