import QtQuick
import TimerInfo 1.1

// The zone's slide-duration timer: triggered fires once, interval milliseconds after start().
Rectangle {
    id: etimer
    width: 192
    height: 128
    color: "transparent"

    property int interval: 1
    property int elapseSlideTime: 0
    signal triggered()

    readonly property string marks: "@@@@@@@@@@@@@@@@@"

    API_TIMER {
        id: model
        timeInterval: etimer.interval
        onTimerFinishChanged: {
            etimer.triggered()
            console.log(etimer.marks + "-->triggered")
        }
    }

    function start() {
        console.log(marks + "-->startTimer")
        model.start()
    }

    function stop() {
        console.log(marks + "-->stopTimer")
        model.stop()
    }
}
