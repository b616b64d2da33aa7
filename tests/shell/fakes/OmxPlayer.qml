import QtQuick

// Test fake of OmxPlayer: the interface the screens use, recording what they set, doing nothing.
Rectangle {
    id: omx

    property string omx_source: ""
    property int omx_position: 0
    property int omx_duration: 0
    property string omx_x: "0"
    property string omx_y: "0"
    property string omx_largeur: "0"
    property string omx_hauteur: "0"
    property string omx_largeurEcran: "0"
    property string omx_hauteurEcran: "0"
    property string omx_orientation: "0"
    property int omx_screen: 0
    property int omx_command_manuel: 1
    property var omx_playlist: []
    property var omx_playlistText: []
    property int omx_seek: 0
    property bool activeLoop: false
    property bool omx_activeRadio: false
    property int omx_indice: 0
    property int omx_tempsAffiche: 0
    readonly property string window: [omx_x, omx_y, omx_largeur, omx_hauteur, omx_orientation,
        omx_largeurEcran, omx_hauteurEcran].join(",")

    signal stopVideo()
    signal pauseVideo()

    color: "transparent"

    function play() {}
    function pause() {}
    function stop() {}
    function init() {}
    function setIndice(id) { omx_indice = id }
    function setTempsAffiche(id) { omx_tempsAffiche = id }
    function setSource(source) { omx_source = source }
}
