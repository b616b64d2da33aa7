import QtQuick

// The player page: the slides of the current player fill the screen.
Rectangle {
    id: page

    property QtObject playerBackend: null

    color: "black"

    Text {
        anchors.centerIn: parent
        visible: page.playerBackend === null
        text: qsTr("Aucun lecteur chargé")
        color: "#666666"
        font.pixelSize: 28
    }
}
