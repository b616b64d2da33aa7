import QtQuick

// A plain touch button shared by the pages, usable with a remote control's Enter key.
Rectangle {
    id: button

    property alias text: label.text
    signal clicked()

    implicitWidth: Math.max(label.implicitWidth + 48, 180)
    implicitHeight: 56
    radius: 8
    color: mouse.pressed ? "#2f6fb0" : "#1f4f80"
    border.color: activeFocus ? "#00FF00" : "#6fa8dc"
    border.width: 2

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 22
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
}
