#include "AppModel.h"

AppModel::AppModel(QObject *parent)
    : QObject(parent)
{ }

AppModel::~AppModel()
{
    qDeleteAll(m_forecast);
}

QQmlListProperty<WeatherData> AppModel::forecast()
{
    return QQmlListProperty<WeatherData>(this, &m_forecast);
}

void AppModel::setUseGps(bool value)
{
    m_useGps = value;
    if (value) {
        m_city.clear();
        emit cityChanged();
        emit weatherChanged();
    }
    emit useGpsChanged();
}

void AppModel::setCity(const QString &value)
{
    m_city = value;
    emit cityChanged();
}

void AppModel::setZip(const QString &value)
{
    m_zip = value;
    emit zipChanged();
}

void AppModel::setTimeRefresh(int value)
{
    m_timeRefresh = value;
    emit timeRefreshChanged();
}

void AppModel::refreshWeather() { }

void AppModel::setCityData(const QString &valueZip, const QString &valueCity)
{
    m_zip = valueZip;
    m_city = valueCity;
    emit cityChanged();
}
