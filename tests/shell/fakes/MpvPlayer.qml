import QtQuick

// Test fake of MpvPlayer: the interface the screens use, recording what they set, doing nothing;
// a loaded source has its first picture at once unless the test holds it (framesHeld).
Item {
    id: mpv

    property string source: ""
    property bool playing: false
    property bool paused: false
    property int position: 0
    property int duration: 0
    property int volume: 100
    property bool muted: false
    property bool loop: false
    property bool hwdec: false
    property bool videoReady: false
    property string instanceName: ""
    property bool hasFrame: false
    property bool keepsLastPicture: false
    property bool framesHeld: false

    onSourceChanged: {
        hasFrame = source !== "" && !framesHeld
    }

    signal finished()

    function togglePlayPause() {}
    function play() { playing = true }
    function stop() {
        playing = false
        hasFrame = false
    }
    function seek(pos) {}
    function seekRelative(seconds) {}
    function setPlaylist(files, loop) {}
}
