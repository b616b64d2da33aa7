import QtQuick
import QtQuick.Controls

// A square button of the synchronisation page's footer: a picture over a label, framed while
// the keyboard has it.
Button {
    id: tile

    property real side: 80
    property string source: ""
    property string label: ""
    property bool framed: false

    width: side
    height: side
    flat: true

    contentItem: Column {
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tile.side * 0.6
            height: tile.side * 0.6
            source: tile.source
            fillMode: Image.PreserveAspectFit
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.label
            color: "white"
            font.pixelSize: Math.max(1, tile.side * 0.15)
        }
    }
    background: Rectangle {
        radius: 5
        color: tile.pressed ? "#AA555555" : (tile.hovered ? "#AA444444" : "transparent")
        border.width: tile.framed ? 2 : 0
        border.color: "white"
    }
}
