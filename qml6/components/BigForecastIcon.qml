import QtQuick

// The current-weather panel: temperature, picture, description and the day's figures.
Item {
    id: current

    property string topText: "20*"
    property string bottomText: "Mostly cloudy"
    property string weatherIcon: "01d"
    property string sunriseText: ""
    property string sunsetText: ""
    property string humidityText: ""
    property string pressureText: ""
    property string windText: ""
    readonly property real smallSide: Math.min(width, height)

    Text {
        id: dayText
        text: current.topText
        color: "white"
        font.pixelSize: Math.max(1, current.smallSide / 4)
        anchors { top: parent.top; left: parent.left; topMargin: 5; leftMargin: 5 }
    }

    WeatherIcon {
        id: icon
        weatherIcon: current.weatherIcon
        width: current.smallSide
        height: current.smallSide
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -22
    }

    Text {
        text: current.bottomText
        color: "white"
        font.pixelSize: Math.max(1, current.smallSide / 8)
        wrapMode: Text.WordWrap
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        anchors.bottom: parent.bottom
    }

    Column {
        spacing: 8
        anchors { top: parent.top; right: parent.right; topMargin: 5 }
        Repeater {
            model: [current.sunriseText, current.sunsetText, current.pressureText,
                current.windText, current.humidityText]
            Text {
                text: modelData
                color: "white"
                font.pixelSize: Math.max(1, current.smallSide / 20)
                anchors.right: parent.right
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
