import QtQuick

// Test fake of WeatherInfo: the interface the screens use, recording what they set, doing nothing.
Item {
    property string villeMeteo: ""
    property string codePostaleMeteo: ""
    property int intervalTimeRefresh: 1800000
    property real imageBackgroundOpacity: 1
    width: 960
    height: 540
}
