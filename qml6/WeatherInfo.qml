import QtQuick
import WeatherInfo 1.0
import "components"

// A weather zone: the current weather and four forecasts for the zone's postcode.
Item {
    id: window
    width: 960
    height: 540

    property string villeMeteo: ""
    property string codePostaleMeteo: ""
    property int intervalTimeRefresh: 1800000
    property int imageBackgroundOpacity: 1
    property alias weatherModel: weatherModel

    AppModel {
        id: weatherModel
        city: window.villeMeteo
        zip: window.codePostaleMeteo
        timeRefresh: window.intervalTimeRefresh
        onReadyChanged: window.state = weatherModel.ready ? "ready" : "loading"
    }

    state: "loading"
    states: [
        State {
            name: "loading"
            PropertyChanges { target: main; opacity: 0 }
            PropertyChanges { target: wait; opacity: 1 }
        },
        State {
            name: "ready"
            PropertyChanges { target: main; opacity: 1 }
            PropertyChanges { target: wait; opacity: 0 }
        }
    ]

    Image {
        anchors.fill: parent
        source: "icons/BackgroundWeather.jpg"
        fillMode: Image.PreserveAspectCrop
        opacity: window.imageBackgroundOpacity
    }

    Item {
        id: wait
        anchors.fill: parent
        Text {
            text: "Loading weather data..."
            anchors.centerIn: parent
            font.pointSize: 18
            color: "white"
        }
    }

    Item {
        id: main
        objectName: "weatherData"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom; bottomMargin: 90 }
        clip: true

        Column {
            spacing: 6
            anchors { fill: parent; margins: 6 }

            BigForecastIcon {
                id: current
                objectName: "currentPanel"
                width: main.width - 12
                height: 2 * (main.height - 25 - 12) / 3
                weatherIcon: weatherModel.hasValidWeather ? weatherModel.weather.weatherIcon : "01d"
                topText: weatherModel.hasValidWeather ? weatherModel.weather.temperature : "??"
                bottomText: weatherModel.hasValidWeather ? weatherModel.weather.weatherDescription : "No weather data"
                sunriseText: weatherModel.hasValidWeather ? weatherModel.weather.sunrise : "No data"
                sunsetText: weatherModel.hasValidWeather ? weatherModel.weather.sunset : "No data"
                humidityText: weatherModel.hasValidWeather ? weatherModel.weather.humidite : "-- %"
                pressureText: weatherModel.hasValidWeather ? weatherModel.weather.pression : "---- hPa"
                windText: weatherModel.hasValidWeather ? weatherModel.weather.vent : "-.- m/s"
            }

            Row {
                id: iconRow
                spacing: 6
                width: main.width - 12
                height: (main.height - 25 - 24) / 3
                property real iconWidth: iconRow.width / 4 - 10
                property real iconHeight: iconRow.height

                Repeater {
                    model: 4
                    ForecastIcon {
                        objectName: "forecastPanel" + index
                        readonly property var record: weatherModel.hasValidWeather && index < weatherModel.forecast.length
                            ? weatherModel.forecast[index] : null
                        width: iconRow.iconWidth
                        height: iconRow.iconHeight
                        topText: record ? record.dayOfWeek : "??"
                        bottomText: record ? record.temperature : "??/??"
                        weatherIcon: record ? record.weatherIcon : "01d"
                    }
                }
            }
        }
    }

    Text {
        objectName: "cityText"
        text: weatherModel.hasValidCity ? weatherModel.city : "Unknown location"
        color: "white"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 90
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.pixelSize: Math.max(1, Math.min(window.width, window.height) / 15)
    }
}
