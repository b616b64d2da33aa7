import QtQuick

// The factory settings page, over the other pages.
Rectangle {
    id: page

    property QtObject usineBackend: null

    color: "#cc000000"

    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.85
        height: parent.height * 0.85
        radius: 12
        color: "#1b1b1b"

        Column {
            anchors.centerIn: parent
            spacing: 32

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Réglages usine")
                color: "white"
                font.pixelSize: 40
            }
            PageButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Annuler")
                onClicked: page.usineBackend.onCancelButtonClicked()
            }
        }
    }
}
