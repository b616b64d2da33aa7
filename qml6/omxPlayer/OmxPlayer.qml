import QtQuick
import OmxPlayerInfo 1.0

// One zone's external video player: the zone screen writes the zone's geometry, lists and
// commands here; the players themselves draw straight onto the display over this area.
Rectangle {
    id: omxRoot

    property string omx_source
    property int omx_position
    property int omx_duration
    property string omx_x
    property string omx_y
    property string omx_largeur
    property string omx_hauteur
    property string omx_largeurEcran
    property string omx_hauteurEcran
    property string omx_orientation
    property int omx_screen
    property int omx_command_manuel: 1
    property var omx_playlist: []
    property var omx_playlistText: []
    property int omx_seek
    property bool activeLoop: false
    property bool omx_activeRadio
    property int omx_indice

    signal stopVideo()
    signal pauseVideo()

    color: "transparent"

    API_OMXPLAYER {
        id: myOmxPlayer
        window: [omxRoot.omx_x, omxRoot.omx_y, omxRoot.omx_largeur, omxRoot.omx_hauteur,
            omxRoot.omx_orientation, omxRoot.omx_largeurEcran, omxRoot.omx_hauteurEcran].join(",")
        screen: omxRoot.omx_screen
        seek: omxRoot.omx_seek
        commandPlayeur: omxRoot.omx_command_manuel
        playlist: omxRoot.omx_playlist
        playlistText: omxRoot.omx_playlistText
        activeRadio: omxRoot.omx_activeRadio

        onPositionChanged: omxRoot.omx_position = position
        onDurationChanged: omxRoot.omx_duration = Number(duration)
        onStopped: omxRoot.stopVideo()
        onPaused: omxRoot.pauseVideo()
        onReadyChanged: console.log("OmxPlayer Change...")
    }

    function play() {
        console.log("[", omx_screen, "]", "myOmxPlayer.play()")
        myOmxPlayer.play(activeLoop)
    }
    function pause() { myOmxPlayer.pause() }
    function stop() { myOmxPlayer.stop() }
    function init() { myOmxPlayer.init() }
    function setIndice(id) { myOmxPlayer.indice = id }
    function setTempsAffiche(id) { myOmxPlayer.tempsAffiche = id }
    function setSource(source) { myOmxPlayer.source = source }
}
