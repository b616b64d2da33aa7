import QtQuick
import QtMultimedia

// A zone's Qt Multimedia video, on the platforms without libmpv or an external player. The player
// exists from the first video the zone plays on: Qt 6.4's GStreamer back end can crash destroying
// a player, so a zone that never plays one never makes one (set active to make it).
Loader {
    id: video

    // The zone's video stage: 0 none (an ended video stops), 2 playing, replayed at its end while
    // its slide has more than a second left.
    property int stage: 0
    property int slideInterval: 0
    readonly property var player: item ? item.player : null
    readonly property var output: item ? item.output : null

    signal positionReported(int position)
    signal lengthKnown(int length)

    function stop() {
        if (player)
            player.stop()
    }
    function hideOutput() {
        if (output)
            output.visible = false
    }
    function fadeIn(duration) {
        fade.duration = duration
        fade.start()
    }

    active: false
    sourceComponent: Component {
        Item {
            property alias player: mediaPlayer
            property alias output: videoOutput
            MediaPlayer {
                id: mediaPlayer
                videoOutput: videoOutput
                audioOutput: AudioOutput {}
                onPositionChanged: video.positionReported(position)
                onDurationChanged: video.lengthKnown(duration)
                onMediaStatusChanged: {
                    if (mediaStatus !== MediaPlayer.EndOfMedia)
                        return
                    if (video.stage === 0) {
                        console.log(">>Video Stop sans consequence ")
                        mediaPlayer.stop()
                    } else if (video.stage === 2 && !replayGuard.running
                               && video.slideInterval > mediaPlayer.position + 1000) {
                        console.log("****PlayVideoLOOP2-->Go****")
                        replayGuard.start()
                        var again = mediaPlayer.source
                        mediaPlayer.source = ""
                        mediaPlayer.source = again
                        replay.start()
                    }
                }
                onErrorOccurred: (error, errorString) => {
                    console.log("****PlayVideo ERROR: " + errorString)
                    mediaPlayer.stop()
                }
            }
            VideoOutput {
                id: videoOutput
                z: 2
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectFit
                visible: false
            }
        }
    }

    Timer { id: replay; interval: 500; repeat: false; onTriggered: if (video.player) video.player.play() }
    // One replay per two seconds.
    Timer { id: replayGuard; interval: 2000; repeat: false }
    NumberAnimation { id: fade; target: video.output; property: "opacity"; from: 0; to: 1 }
}
