import QtQuick

// One weather code as one of our own pictures; a code we have no picture for shows nothing.
Item {
    id: container
    property string weatherIcon: ""

    readonly property var knownCodes: ["01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n",
        "09d", "09n", "10d", "10n", "11d", "11n", "13d", "13n", "50d", "50n"]

    Image {
        id: img
        objectName: "weatherPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: container.knownCodes.indexOf(container.weatherIcon) >= 0
            ? Qt.resolvedUrl("../icons/" + container.weatherIcon + ".png") : ""
    }
}
