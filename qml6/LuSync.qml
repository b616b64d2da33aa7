import QtQuick

// The synchronisation page: what the box shows while it starts and pairs. It relays its
// engine's page and status codes to the shell.
Rectangle {
    id: page

    property QtObject syncBackend: null
    signal signalButton(int button)
    signal signalStatus(int status)

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#10243a" }
        GradientStop { position: 1.0; color: "#03070c" }
    }

    Connections {
        target: page.syncBackend
        function onSignalButton(button) { page.signalButton(button) }
        function onSignalStatus(status) { page.signalStatus(status) }
    }

    Column {
        anchors.centerIn: parent
        spacing: 24

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LuBox"
            color: "white"
            font.pixelSize: 72
            font.bold: true
        }
        Text {
            objectName: "synchMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Synchronisation en cours...")
            color: "#cfe2f3"
            font.pixelSize: 32
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.syncBackend !== null && page.syncBackend.resolution !== ""
            text: qsTr("Résolution:") + " " + (page.syncBackend ? page.syncBackend.resolution : "")
            color: "#9fc5e8"
            font.pixelSize: 22
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Version:") + " " + (page.syncBackend ? page.syncBackend.version : "")
            color: "#9fc5e8"
            font.pixelSize: 22
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24

            PageButton {
                text: qsTr("Configuration")
                visible: page.syncBackend !== null && page.syncBackend.configButtonVisible
                onClicked: page.syncBackend.slotConfigurationButton()
            }
            PageButton {
                text: qsTr("Usine")
                onClicked: page.syncBackend.slotUsineButton()
            }
            PageButton {
                text: qsTr("Quitter")
                visible: page.syncBackend !== null && page.syncBackend.quitButtonVisible
                onClicked: page.syncBackend.slotQuitButton()
            }
        }
    }
}
