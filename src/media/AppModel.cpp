/*
 * Fetches the current weather and then a short forecast for one place, and exposes both to QML.
 * refreshWeather sends the first request; its handler fills m_weather and sends the second, whose
 * handler rebuilds m_forecast and emits weatherChanged. Setting a place starts this chain, and a
 * timer repeats it. The model owns the forecast records, while each reply is released by the
 * handler that receives it.
 */
#include "AppModel.h"

#include "MediaLog.h"
#include "ReplyLimits.h"
#include "RequestSetup.h"
#include "WidgetSettings.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QUrlQuery>

#include <cmath>

Q_LOGGING_CATEGORY(weatherRequests, "wapp.requests")

namespace {
// Half an hour between refreshes, and three minutes after a missing reply.
constexpr int refreshIntervalMs = 1800000;
constexpr int retryAfterOddAnswerMs = 180000;

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

QString localTime(const QJsonValue &unixSeconds, const QString &format)
{
    // The number is taken as seconds since 1970 and shown in the machine's time zone. A missing
    // value counts as 0 and so shows the time of the epoch itself.
    return QDateTime::fromSecsSinceEpoch(qint64(unixSeconds.toDouble())).toLocalTime().toString(format);
}

// The list view: QML counts and reads the records; it appends nothing and clearing does not
// delete what the model owns.
qsizetype forecastCount(QQmlListProperty<WeatherData> *list)
{
    // The data pointer is the address of m_forecast given in forecast(). It travels as void*, so
    // the cast here must name exactly that list type; the compiler cannot check it.
    return static_cast<QList<WeatherData *> *>(list->data)->size();
}

WeatherData *forecastAt(QQmlListProperty<WeatherData> *list, qsizetype index)
{
    return static_cast<QList<WeatherData *> *>(list->data)->at(index);
}

void forecastAppend(QQmlListProperty<WeatherData> *, WeatherData *) { }

void forecastClear(QQmlListProperty<WeatherData> *list)
{
    static_cast<QList<WeatherData *> *>(list->data)->clear();
}
} // namespace

AppModel::AppModel(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_refreshTimer.setInterval(refreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AppModel::refreshWeather);
}

AppModel::~AppModel()
{
    // Deletes at once the records still in the list. Those passed to deleteLater by dropForecast
    // have already left it, so none is deleted twice.
    qDeleteAll(m_forecast);
}

QQmlListProperty<WeatherData> AppModel::forecast()
{
    return QQmlListProperty<WeatherData>(
        this, &m_forecast, &forecastAppend, &forecastCount, &forecastAt, &forecastClear);
}

void AppModel::setUseGps(bool value)
{
    m_useGps = value;
    if (value) {
        // Only the city text is cleared; m_zip keeps its value, and requests go on using it.
        m_city.clear();
        emit cityChanged();
        emit weatherChanged();
    }
    emit useGpsChanged();
}

void AppModel::setCity(const QString &value)
{
    // Changes the displayed name only; requests are built from m_zip.
    m_city = value;
    emit cityChanged();
}

void AppModel::setZip(const QString &value)
{
    m_zip = value;
    emit zipChanged();
    // Each non-empty write sends a request, even when the value is the same as before.
    if (!value.isEmpty()) {
        qCDebug(lcMedia).noquote() << QStringLiteral("setZip=") << value;
        refreshWeather();
    }
}

void AppModel::setTimeRefresh(int value)
{
    m_timeRefresh = value;
    m_refreshTimer.setInterval(value);
    emit timeRefreshChanged();
}

void AppModel::setCityData(const QString &valueZip, const QString &valueCity)
{
    // Both values are stored before the single refresh, so the name and the requested place change
    // together.
    m_zip = valueZip;
    m_city = valueCity;
    emit cityChanged();
    if (!valueZip.isEmpty()) {
        qCDebug(lcMedia).noquote() << QStringLiteral("setCityData=") + valueZip + QStringLiteral(" ")
                + valueCity;
        refreshWeather();
    }
}

QString AppModel::celsius(double kelvin)
{
    // Kelvin texts such as 273.65 are not exact in binary: settle the difference to a
    // millionth of a degree before rounding, so that halves round as written.
    const double degrees = std::round((kelvin - 273.15) * 1e6) / 1e6;
    // 273.65 settles to 0.5 and gives 1°, and 272.65 gives -1°, as halves round away from zero.
    // The integer cast also removes a negative zero: 272.85 gives 0°, not -0°.
    return QString::number(qint64(std::round(degrees))) + QStringLiteral("°");
}

void AppModel::refreshWeather()
{
    // The text NULL,NULL counts as no place. Returning here also means that the timer is not
    // started before a place is known.
    if (m_zip.isEmpty() || m_zip == QLatin1String("NULL,NULL"))
        return;
    // Ends a three-minute retry wait. The start() that follows restarts the countdown, so a
    // refresh caused by a new place puts off the next automatic one by a full interval.
    m_refreshTimer.setInterval(refreshIntervalMs);
    m_refreshTimer.start();
    qCDebug(lcMedia) << "refreshing weather";
    sendRequest(QStringLiteral("/data/2.5/weather"),
        { { QStringLiteral("zip"), m_zip }, { QStringLiteral("lang"), QStringLiteral("fr") },
            { QStringLiteral("mode"), QStringLiteral("json") } },
        &AppModel::handleWeatherNetworkData);
}

void AppModel::sendForecastRequest()
{
    sendRequest(QStringLiteral("/data/2.5/forecast"),
        { { QStringLiteral("zip"), m_zip }, { QStringLiteral("mode"), QStringLiteral("json") },
            { QStringLiteral("cnt"), QStringLiteral("5") } },
        &AppModel::handleForecastNetworkData);
}

void AppModel::sendRequest(const QString &path, const QList<QPair<QString, QString>> &items,
    void (AppModel::*handler)(QNetworkReply *))
{
    QUrl url(WidgetSettings::weatherBase());
    url.setPath(path);
    QUrlQuery query;
    query.setQueryItems(items);
    url.setQuery(query);
    // The logged address is the one sent without its access key.
    qCDebug(lcMedia).noquote() << QStringLiteral("request=") << url.toString();
    query.addQueryItem(QStringLiteral("APPID"), WidgetSettings::weatherKey());
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setTransferTimeout(WidgetSettings::requestTimeoutMs());
    RequestSetup::Options options;
    options.lookup = RequestSetup::ProxyLookup::ByHost;
    options.log = lcMedia;
    RequestSetup::apply(request, *m_manager, options);
    QNetworkReply *reply = m_manager->get(request);
    // The time-out above only ends a silence: a server that keeps sending meets these bounds.
    ReplyLimits::apply(reply, QStringLiteral("météo"));
    // With this as the context object, the connection ends with the model and the handler cannot
    // run on a destroyed one. finished comes after failures too, so each handler checks the error
    // and has to release the reply.
    connect(reply, &QNetworkReply::finished, this, [this, reply, handler] { (this->*handler)(reply); });
}

void AppModel::dropForecast()
{
    for (WeatherData *record : std::as_const(m_forecast))
        record->deleteLater();
    m_forecast.clear();
}

void AppModel::handleWeatherNetworkData(QNetworkReply *reply)
{
    qCDebug(lcMedia) << "got weather network data";
    if (!reply) {
        m_refreshTimer.setInterval(retryAfterOddAnswerMs);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A failed request keeps the previous weather and forecast in place.
        qCDebug(lcMedia).noquote() << QStringLiteral("-->Error fonction handleWeatherNetworkData:")
                                   << errorName(reply->error());
    } else {
        dropForecast();
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        if (document.isObject()) {
            const QJsonObject object = document.object();
            // Each section is tested separately, so one that is absent leaves its former values.
            // An empty weather array is no error: the first entry then reads as an empty object
            // and both texts become empty.
            if (object.contains(QLatin1String("weather"))) {
                const QJsonObject first = object.value(QLatin1String("weather")).toArray().at(0).toObject();
                m_weather.setWeatherDescription(first.value(QLatin1String("description")).toString());
                m_weather.setWeatherIcon(first.value(QLatin1String("icon")).toString());
            }
            if (object.contains(QLatin1String("main"))) {
                const QJsonObject main = object.value(QLatin1String("main")).toObject();
                m_weather.setTemperature(celsius(main.value(QLatin1String("temp")).toDouble()));
                // The cast cuts decimals off instead of rounding them: 81.7 shows as 81 %.
                m_weather.setHumidite(
                    QString::number(qint64(main.value(QLatin1String("humidity")).toDouble()))
                    + QStringLiteral(" %"));
                m_weather.setPression(
                    QString::number(qint64(main.value(QLatin1String("pressure")).toDouble()))
                    + QStringLiteral(" hPa"));
            }
            if (object.contains(QLatin1String("sys"))) {
                const QJsonObject sys = object.value(QLatin1String("sys")).toObject();
                m_weather.setSunrise(
                    localTime(sys.value(QLatin1String("sunrise")), QStringLiteral("hh:mm:ss")));
                m_weather.setSunset(
                    localTime(sys.value(QLatin1String("sunset")), QStringLiteral("hh:mm:ss")));
            }
            if (object.contains(QLatin1String("wind"))) {
                const double speed
                    = object.value(QLatin1String("wind")).toObject().value(QLatin1String("speed")).toDouble();
                m_weather.setVent(QString::number(speed, 'f', 1) + QStringLiteral(" m/s"));
            }
        }
    }
    reply->deleteLater();
    // Sent after a failure as well, because the ready flag and the weatherChanged of a refresh
    // come from the forecast handler alone.
    sendForecastRequest();
}

void AppModel::handleForecastNetworkData(QNetworkReply *reply)
{
    qCDebug(weatherRequests) << "got forecast";
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        reply->deleteLater();
        return;
    }
    const QJsonValue list = QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String("list"));
    if (!list.isArray())
        qCWarning(lcMedia) << "Invalid forecast object";
    const QJsonArray entries = list.toArray();
    // An unexpected count is only logged; whatever entries came are still used.
    if (entries.size() != 5)
        qCWarning(lcMedia) << "Invalid forecast object";

    dropForecast();
    // Skips entry 0, so the five requested entries give four records, and an empty or one-entry
    // list gives none.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        const QJsonObject main = entry.value(QLatin1String("main")).toObject();
        auto *record = new WeatherData;
        // Keeps the QML garbage collector from deleting a record that m_forecast still points to.
        QQmlEngine::setObjectOwnership(record, QQmlEngine::CppOwnership);
        // Minimum and maximum share one text: 285.15 and 290.15 give 12°/17°.
        record->setTemperature(celsius(main.value(QLatin1String("temp_min")).toDouble()) + QStringLiteral("/")
            + celsius(main.value(QLatin1String("temp_max")).toDouble()));
        // The C locale keeps the day names in English whatever the system language, as in
        // Mon(15:00).
        record->setDayOfWeek(QLocale::c().toString(
            QDateTime::fromSecsSinceEpoch(qint64(entry.value(QLatin1String("dt")).toDouble())).toLocalTime(),
            QStringLiteral("ddd(hh:mm)")));
        record->setWeatherIcon(entry.value(QLatin1String("weather"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QLatin1String("icon"))
                                   .toString());
        m_forecast.append(record);
    }
    // Raised once, by the first forecast reply without a network error, even if its list was
    // empty.
    if (!m_ready) {
        m_ready = true;
        emit readyChanged();
    }
    qCDebug(lcMedia) << "*****>weatherChanged<******";
    // Emitted after the list is complete, so a listener that reads forecast() here sees all the
    // new records.
    emit weatherChanged();
    reply->deleteLater();
}
