import QtQuick

// The analog clock of a clock slide: a dial with spring-driven hands over a background picture,
// the digital time and the date under it. It ticks only while it is seen: each tick moves the
// hands, and moving hands redraw the whole window.
Item {
    id: clock

    property real imageBackgroundOpacity: 1
    property string city: ""
    property int shift: 0
    property int hours: 0
    property int minutes: 0
    property int seconds: 0
    property bool night: false
    readonly property real tailleHorloge: parent && parent.width < parent.height ? parent.width / 1.6
                                                                                 : (parent ? parent.height / 1.8 : 0)
    readonly property real h: tailleHorloge / 2
    property string timeText: ""
    property string dateText: ""
    readonly property bool seen: visible && opacity > 0

    function timeChanged() {
        var now = new Date()
        hours = now.getHours()
        minutes = now.getMinutes()
        seconds = now.getSeconds()
        night = hours < 7 || hours >= 20
        timeText = Qt.formatTime(now, "hh:mm:ss")
        dateText = Qt.locale().toString(now, "dddd dd MMMM yyyy")
    }

    Component.onCompleted: timeChanged()
    onSeenChanged: if (seen) timeChanged()

    Timer {
        interval: 100
        running: clock.seen
        repeat: true
        onTriggered: clock.timeChanged()
    }

    Image {
        anchors.fill: parent
        // A full-screen picture: decoded only while the clock is seen.
        source: clock.seen ? "qrc:/qml/horloge/backgroundClock.jpg" : ""
        fillMode: Image.PreserveAspectCrop
        opacity: clock.imageBackgroundOpacity
    }

    Item {
        id: dial
        width: clock.tailleHorloge
        height: clock.tailleHorloge
        anchors.centerIn: parent

        Image { anchors.fill: parent; source: "qrc:/qml6/horloge/clock.png"; smooth: true }
        Image {
            x: 0.925 * clock.h
            y: 0.27 * clock.h
            width: 0.15 * clock.h
            height: 0.73 * clock.h
            source: "qrc:/qml6/horloge/hour.png"
            smooth: true
            transform: Rotation {
                origin.x: 0.075 * clock.h
                origin.y: 0.73 * clock.h
                angle: clock.hours * 30 + clock.minutes * 0.5
                Behavior on angle {
                    enabled: clock.seen
                    SpringAnimation { spring: 2; damping: 0.2; modulus: 360 }
                }
            }
        }
        Image {
            x: 0.935 * clock.h
            y: 0.17 * clock.h
            width: 0.13 * clock.h
            height: 0.83 * clock.h
            source: "qrc:/qml6/horloge/minute.png"
            smooth: true
            transform: Rotation {
                origin.x: 0.065 * clock.h
                origin.y: 0.83 * clock.h
                angle: clock.minutes * 6
                Behavior on angle {
                    enabled: clock.seen
                    SpringAnimation { spring: 2; damping: 0.2; modulus: 360 }
                }
            }
        }
        Image {
            x: 0.975 * clock.h
            y: 0.22 * clock.h
            width: 0.05 * clock.h
            height: 0.80 * clock.h
            source: "qrc:/qml6/horloge/second.png"
            smooth: true
            transform: Rotation {
                origin.x: 0.025 * clock.h
                origin.y: 0.80 * clock.h
                angle: clock.seconds * 6
                Behavior on angle {
                    enabled: clock.seen
                    SpringAnimation { spring: 2; damping: 0.2; modulus: 360 }
                }
            }
        }
        Image {
            anchors.centerIn: parent
            width: 0.2 * clock.h
            height: 0.2 * clock.h
            source: "qrc:/qml6/horloge/center.png"
        }
    }

    Column {
        anchors.top: dial.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: clock.city
            opacity: 0
            color: "white"
            style: Text.Raised
            font.family: "Helvetica"
            font.bold: true
            font.pixelSize: Math.max(1, 0.16 * clock.h)
        }
        Text {
            id: digital
            anchors.horizontalCenter: parent.horizontalCenter
            text: clock.timeText
            color: "white"
            style: Text.Raised
            font.family: "Helvetica"
            font.bold: true
            font.pixelSize: Math.max(1, 0.30 * clock.h)
        }
    }
    Text {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: clock.dateText
        color: "white"
        style: Text.Raised
        font.family: "Helvetica"
        font.bold: true
        font.pixelSize: Math.max(1, 0.16 * clock.h)
    }
}
