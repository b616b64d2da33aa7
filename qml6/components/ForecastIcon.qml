import QtQuick

// One forecast panel: the day and hour, the picture, the lowest and highest temperatures.
Item {
    id: top

    property string topText: "Mon"
    property string weatherIcon: "01d"
    property string bottomText: "22*/23*"
    readonly property real textSize: Math.max(1, Math.min(width, height) / 6)

    Text {
        id: dayText
        text: top.topText
        color: "white"
        font.pixelSize: top.textSize
        horizontalAlignment: Text.AlignHCenter
        width: parent.width
        anchors.bottom: parent.top
        anchors.bottomMargin: -top.height / 5
    }

    WeatherIcon {
        weatherIcon: top.weatherIcon
        width: Math.min(top.width, top.height * 3 / 5)
        height: width
        anchors.centerIn: parent
    }

    Text {
        text: top.bottomText
        color: "white"
        font.pixelSize: top.textSize
        horizontalAlignment: Text.AlignHCenter
        width: parent.width
        anchors.top: parent.top
        anchors.topMargin: top.height * 4 / 5
    }
}
