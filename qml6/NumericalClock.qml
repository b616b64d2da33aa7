import QtQuick

// The digital clock of the special layout whose fourth zone is the bottom-left fifth: time and
// French date, refreshed every second while it is seen, the names through the loaded translation.
Rectangle {
    id: numerical

    property string city: ""
    property int hours: 0
    property int minutes: 0
    property int seconds: 0
    property bool night: false
    property color colorBackground: "black"
    readonly property real tailleHorloge: parent && parent.width < parent.height ? parent.width / 1.2
                                                                                 : (parent ? parent.height / 1.8 : 0)
    readonly property real h: tailleHorloge / 2
    property string timeText: ""
    property string dateText: ""
    readonly property bool seen: visible && opacity > 0

    readonly property var dayNames: [qsTr("Dimanche"), qsTr("Lundi"), qsTr("Mardi"), qsTr("Mercredi"),
        qsTr("Jeudi"), qsTr("Vendredi"), qsTr("Samedi")]
    readonly property var monthNames: [qsTr("Janvier"), qsTr("Février"), qsTr("Mars"), qsTr("Avril"),
        qsTr("Mai"), qsTr("Juin"), qsTr("Juillet"), qsTr("Août"), qsTr("Septembre"), qsTr("Octobre"),
        qsTr("Novembre"), qsTr("Décembre")]

    function timeChanged() {
        var now = new Date()
        hours = now.getHours()
        minutes = now.getMinutes()
        seconds = now.getSeconds()
        night = hours < 7 || hours >= 20
        timeText = Qt.formatTime(now, "hh:mm:ss")
        var day = now.getDate()
        dateText = dayNames[now.getDay()] + " " + (day < 10 ? "0" : "") + day + " " + monthNames[now.getMonth()]
            + " " + now.getFullYear()
    }

    color: colorBackground
    clip: true
    Component.onCompleted: timeChanged()
    onSeenChanged: if (seen) timeChanged()

    Timer {
        interval: 1000
        running: numerical.seen
        repeat: true
        onTriggered: numerical.timeChanged()
    }

    Text {
        id: time
        anchors.centerIn: parent
        text: numerical.timeText
        color: "white"
        style: Text.Raised
        font.family: "Arial"
        font.bold: true
        font.pixelSize: Math.max(1, 0.28 * numerical.h)
    }
    Text {
        anchors.top: time.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: numerical.dateText
        color: "white"
        style: Text.Raised
        font.family: "Arial"
        font.bold: true
        font.pixelSize: Math.max(1, 0.08 * numerical.h)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        text: numerical.city
        opacity: 0
        color: "white"
    }
}
