import QtQuick
import QtQuick.Controls
import AffluenceInfo 1.0

// The crowd level of one group: a bar filled to the occupancy and the number of people.
Rectangle {
    id: affluence
    width: 1080
    height: 1920
    color: "transparent"

    property string affluence_idgroup: ""

    API_AFFLUENCE {
        id: model
        idGroup: affluence.affluence_idgroup
        onPourcentAffluenceChanged: bar.value = Number(model.pourcentAffluence)
        onReadyChanged: console.log("Affluence Change ready")
    }

    ProgressBar {
        id: bar
        objectName: "affluenceBar"
        anchors.fill: parent
        from: 0
        to: 1
        value: 0
    }

    Rectangle {
        width: 500
        height: 300
        color: "black"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 90

        Text {
            objectName: "affluenceText"
            anchors.centerIn: parent
            text: model.textAffluence
            color: "white"
            font.pointSize: 100
        }
    }
}
