import QtQuick

// Test fake of the slide timer: a QML Timer behind the same interface (an interval of 0 or less
// keeps the previous one); tests may also fire triggered() themselves.
Rectangle {
    id: etimer

    property int interval: 1
    property int elapseSlideTime: 0

    signal triggered()

    color: "transparent"
    width: 192
    height: 128

    onIntervalChanged: {
        if (interval > 0)
            shot.interval = interval
    }

    function start() {
        console.log("@@@@@@@@@@@@@@@@@-->startTimer")
        shot.restart()
    }

    function stop() {
        console.log("@@@@@@@@@@@@@@@@@-->stopTimer")
        shot.stop()
    }

    Timer {
        id: shot
        interval: 1
        repeat: false
        onTriggered: {
            console.log("@@@@@@@@@@@@@@@@@-->triggered")
            etimer.triggered()
        }
    }
}
