import QtQuick
import WeatherInfo 1.0

// The current weather of one postcode as eight texts, for screens that place them themselves.
Item {
    id: control

    property string codePostaleMeteo: ""
    property string temperatureMeteo: "NULL"
    property string iconMeteo: "NULL"
    property string descriptionMeteo: "NULL"
    property string leverSoleilMeteo: "NULL"
    property string coucherSoleilMeteo: "NULL"
    property string humiditeMeteo: "NULL"
    property string pressionMeteo: "NULL"
    property string ventMeteo: "NULL"
    property int dataReady: 0

    AppModel {
        id: model
        zip: control.codePostaleMeteo
        onReadyChanged: control.updateMeteoControl()
        onWeatherChanged: control.updateMeteoControl()
    }

    function updateMeteoControl() {
        console.log("§§§§§§§§§§§§§§§§§§-->updateMeteoControl")
        temperatureMeteo = model.weather.temperature
        iconMeteo = model.weather.weatherIcon
        descriptionMeteo = model.weather.weatherDescription
        leverSoleilMeteo = model.weather.sunrise
        coucherSoleilMeteo = model.weather.sunset
        humiditeMeteo = model.weather.humidite
        pressionMeteo = model.weather.pression
        ventMeteo = model.weather.vent
        console.log("--->temperatureMeteo=" + temperatureMeteo)
        console.log("---------->iconMeteo=" + iconMeteo)
        console.log("--->descriptionMeteo=" + descriptionMeteo)
        console.log("--->leverSoleilMeteo=" + leverSoleilMeteo)
        console.log("->coucherSoleilMeteo=" + coucherSoleilMeteo)
        console.log("------>humiditeMeteo=" + humiditeMeteo)
        console.log("------>pressionMeteo=" + pressionMeteo)
        console.log("----------->ventMeteo=" + ventMeteo)
        dataReady = dataReady + 1
    }
}
