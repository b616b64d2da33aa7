import QtQuick

// The roll-up banner: the zone's pictures stacked in a column that runs forward to the last one
// and back to the first, overshooting by 70 % before each settle, each held for its delay.
Rectangle {
    id: bache

    property var playlistImage: ["qrc:/images/bache1.png", "qrc:/images/bache2.png", "qrc:/images/bache3.png",
        "qrc:/images/bache4.png"]
    property var playlistDelay: ["1", "2", "3", "4"]
    property int currentIndex: 0
    property int direction: 1
    property alias scrollTimer: timerBache
    readonly property real columnY: column.y
    readonly property bool seen: visible && opacity > 0

    color: "black"
    clip: true

    // Lists shorter than the index send it to their last picture, in view.
    onPlaylistImageChanged: {
        var count = playlistImage ? playlistImage.length : 0
        if (count > 0 && currentIndex > count - 1) {
            currentIndex = count - 1
            direction = -1
            column.y = -currentIndex * height
        }
    }

    // A banner no one sees stops rolling; the zone starts it again when it shows it.
    onSeenChanged: {
        if (!seen) {
            timerBache.stop()
            move.stop()
        }
    }

    function startTimer() {
        if (!timerBache.running) {
            timerBache.interval = 1000
            timerBache.start()
        }
    }

    function tick() {
        var count = playlistImage ? playlistImage.length : 0
        var delay = parseInt(playlistDelay[currentIndex], 10)
        timerBache.interval = (isNaN(delay) ? 0 : delay) * 1000 + 5000
        console.log("BacheImage->Current Index:" + currentIndex)
        console.log("BacheImage-> Calcul délai:" + timerBache.interval)
        console.log("BacheImage->playlistImage:" + playlistImage[currentIndex])
        // A single picture stays in view.
        if (count <= 1) {
            currentIndex = 0
            direction = 1
            column.y = 0
            return
        }
        overshoot.to = -(currentIndex + 0.7 * direction) * height
        settle.to = -(currentIndex + direction) * height
        move.start()
    }

    function settled() {
        var count = playlistImage.length
        currentIndex += direction
        if (currentIndex >= count - 1) {
            currentIndex = count - 1
            direction = -1
        } else if (currentIndex <= 0) {
            currentIndex = 0
            direction = 1
        }
    }

    Timer {
        id: timerBache
        interval: 1000
        repeat: true
        onTriggered: bache.tick()
    }
    SequentialAnimation {
        id: move
        NumberAnimation { id: overshoot; target: column; property: "y"; duration: 500 }
        NumberAnimation { id: settle; target: column; property: "y"; duration: 1000 }
        ScriptAction { script: bache.settled() }
    }

    Column {
        id: column
        width: bache.width
        Repeater {
            model: bache.playlistImage
            Image {
                width: bache.width
                height: bache.height
                source: modelData
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: 1920
            }
        }
    }
}
