// The weather model of a weather zone: for one postcode it asks the weather service for the
// current weather and then the forecast, every 30 minutes, and keeps them as WeatherData
// records for QML (one current record for its whole life, the forecast records of the latest
// answer only).
#pragma once

#include "WeatherData.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class AppModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY readyChanged)
    Q_PROPERTY(bool hasValidCity READ hasValidCity NOTIFY cityChanged)
    Q_PROPERTY(bool hasValidWeather READ hasValidWeather NOTIFY weatherChanged)
    Q_PROPERTY(bool useGps READ useGps WRITE setUseGps NOTIFY useGpsChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(int timeRefresh READ timeRefresh WRITE setTimeRefresh NOTIFY timeRefreshChanged)
    Q_PROPERTY(WeatherData *weather READ weather NOTIFY weatherChanged)
    Q_PROPERTY(QQmlListProperty<WeatherData> forecast READ forecast NOTIFY weatherChanged)

public:
    explicit AppModel(QObject *parent = nullptr);
    ~AppModel() override;

    bool ready() const { return m_ready; }
    bool hasSource() const { return false; }
    bool hasValidCity() const { return m_city.size() >= 2; }
    bool hasValidWeather() const { return hasValidCity() && m_weather.weatherIcon().size() >= 2; }
    bool useGps() const { return m_useGps; }
    QString city() const { return m_city; }
    QString zip() const { return m_zip; }
    int timeRefresh() const { return m_timeRefresh; }
    WeatherData *weather() { return &m_weather; }
    QQmlListProperty<WeatherData> forecast();
    QList<WeatherData *> forecastRecords() const { return m_forecast; }
    // The refresh timer, for the zone's tests.
    const QTimer &refreshTimer() const { return m_refreshTimer; }

    void setUseGps(bool value);
    void setCity(const QString &value);
    void setZip(const QString &value);
    void setTimeRefresh(int value);

    // A Kelvin temperature as whole degrees Celsius, halves away from zero.
    static QString celsius(double kelvin);

signals:
    void readyChanged();
    void useGpsChanged();
    void cityChanged();
    void zipChanged();
    void timeRefreshChanged();
    void weatherChanged();

public slots:
    void refreshWeather();
    void setCityData(const QString &valueZip, const QString &valueCity);

private:
    void sendRequest(const QString &path, const QList<QPair<QString, QString>> &items,
        void (AppModel::*handler)(QNetworkReply *));
    void handleWeatherNetworkData(QNetworkReply *reply);
    void handleForecastNetworkData(QNetworkReply *reply);
    void sendForecastRequest();
    void dropForecast();

    bool m_ready = false;
    bool m_useGps = false;
    QString m_city;
    QString m_zip;
    int m_timeRefresh = 1800000;
    QNetworkAccessManager *m_manager;
    WeatherData m_weather;
    QList<WeatherData *> m_forecast;
    QTimer m_refreshTimer;
};
