import QtQuick

// Stand-in for the news ticker: its interface, drawing nothing.
Rectangle {
    property string playSourceRss: ""
    property int playDelayRss: 0
    property bool playOrientationHorizontal: false
    property bool runningTime: false
    property real imageBackgroundOpacity: 1
    color: "transparent"
    width: 400
    height: 400
}
