import QtQuick
import MpvQmlPlayer 1.0

// The libmpv video of a zone: fades in once a picture of the file exists, so no black frame shows.
// A zone that hands over from one video to the next itself keeps a file's last picture at its end
// (keepsLastPicture), until the next one is on screen.
Item {
    id: root

    property alias source: mpv.source
    property alias playing: mpv.playing
    property alias paused: mpv.paused
    property alias position: mpv.position
    property alias duration: mpv.duration
    property alias volume: mpv.volume
    property alias muted: mpv.mute
    property alias loop: mpv.loop
    property alias hwdec: mpv.hwdecActive
    property alias videoReady: mpv.videoReady
    property alias instanceName: mpv.instanceName
    property alias hasFrame: mpv.hasFrame
    property bool keepsLastPicture: false

    signal finished()

    function togglePlayPause() {
        if (mpv.paused || !mpv.playing)
            mpv.play()
        else
            mpv.pause()
    }
    function play() { mpv.play() }
    function stop() { mpv.stop() }
    function seek(pos) { mpv.seek(pos) }
    function seekRelative(seconds) { mpv.seekRelative(seconds) }
    function setPlaylist(files, loop) { mpv.setPlaylist(files, loop) }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
    }

    MpvObject {
        id: mpv
        objectName: "mpv"
        anchors.fill: parent
        opacity: 1

        Behavior on opacity {
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }

        onVideoReadyChanged: {
            if (videoReady || !root.keepsLastPicture)
                opacity = videoReady ? 1 : 0
        }
        onFinished: root.finished()
        onError: function (msg) { errorText.text = "Erreur : " + msg }
    }

    Rectangle {
        id: errorOverlay
        objectName: "mpvErrorOverlay"
        anchors.fill: parent
        color: "#CC000000"
        visible: false

        Column {
            anchors.centerIn: parent
            spacing: 12

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "⚠"
                color: "white"
                font.pixelSize: 48
            }
            Text {
                id: errorText
                objectName: "mpvErrorText"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Cliquer pour fermer"
                color: "#CCCCCC"
            }
        }
    }
}
