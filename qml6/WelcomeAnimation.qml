import QtQuick

// The start-up animation of the synchronisation page: rings, a centre glow and particles,
// played once when the item is created.
Item {
    id: welcome
    width: 800
    height: 600

    Repeater {
        model: 3
        Rectangle {
            id: wave
            required property int index
            anchors.centerIn: parent
            width: 0
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 3
            border.color: "white"
            opacity: 0

            SequentialAnimation on width {
                running: true
                PauseAnimation { duration: wave.index * 400 }
                NumberAnimation { from: 0; to: 600; duration: 2000; easing.type: Easing.OutQuad }
            }
            SequentialAnimation on opacity {
                running: true
                PauseAnimation { duration: wave.index * 400 }
                NumberAnimation { from: 0; to: 0.8; duration: 500; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.8; to: 0; duration: 1500; easing.type: Easing.InQuad }
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 120
        height: 120
        radius: 60
        color: "#e7267a"
        opacity: 0
        scale: 0

        SequentialAnimation on opacity {
            running: true
            NumberAnimation { from: 0; to: 1; duration: 800; easing.type: Easing.OutQuad }
            PauseAnimation { duration: 1400 }
            NumberAnimation { from: 1; to: 0; duration: 800; easing.type: Easing.InQuad }
        }
        SequentialAnimation on scale {
            running: true
            NumberAnimation { from: 0; to: 1.2; duration: 800; easing.type: Easing.OutBack }
            NumberAnimation { from: 1.2; to: 1.0; duration: 200 }
            PauseAnimation { duration: 1200 }
            NumberAnimation { from: 1.0; to: 0; duration: 800; easing.type: Easing.InQuad }
        }
    }

    Repeater {
        model: 12
        Rectangle {
            id: particle
            required property int index
            property real distance: 0
            readonly property real angle: index * 30 * Math.PI / 180
            x: welcome.width / 2 + Math.cos(angle) * distance - width / 2
            y: welcome.height / 2 + Math.sin(angle) * distance - height / 2
            width: 8
            height: 8
            radius: 4
            color: Qt.hsla(index * 30 / 360, 0.7, 0.6, 1)
            opacity: 0

            SequentialAnimation on distance {
                running: true
                PauseAnimation { duration: 500 }
                NumberAnimation { from: 0; to: 200; duration: 1500; easing.type: Easing.OutQuad }
            }
            SequentialAnimation on opacity {
                running: true
                PauseAnimation { duration: 500 }
                NumberAnimation { from: 0; to: 1; duration: 300 }
                PauseAnimation { duration: 900 }
                NumberAnimation { from: 1; to: 0; duration: 300 }
            }
        }
    }

    Timer {
        interval: 3000
        running: true
        onTriggered: console.log("Animation de bienvenue terminée")
    }
}
