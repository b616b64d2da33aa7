import QtQuick
import QtQuick.Controls

// A diagnostic tile of the synchronisation page: an icon over a short text.
Button {
    id: tile

    property string iconSource: ""
    property string buttonText: ""
    property bool animateSize: false
    readonly property real side: Math.min(width, height)

    flat: true
    enabled: false

    contentItem: Column {
        spacing: 5

        Image {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            source: tile.iconSource
            width: tile.side * 0.5
            height: tile.side * 0.5
            fillMode: Image.PreserveAspectFit

            SequentialAnimation on width {
                running: tile.animateSize
                loops: Animation.Infinite
                NumberAnimation { from: tile.side * 0.5; to: tile.side * 0.4; duration: 1000; easing.type: Easing.InOutQuad }
                NumberAnimation { from: tile.side * 0.4; to: tile.side * 0.5; duration: 1000; easing.type: Easing.InOutQuad }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tile.width * 0.9
            text: tile.buttonText
            color: "white"
            font.pixelSize: Math.max(tile.side * 0.1, 1)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        color: "transparent"
        radius: 5
        border.width: tile.enabled ? 1 : 0
        border.color: "#555555"
    }
}
