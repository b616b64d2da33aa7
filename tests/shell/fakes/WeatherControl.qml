import QtQuick

// Test fake of WeatherControl: the interface the screens use, recording what they set, doing nothing.
Item {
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
}
