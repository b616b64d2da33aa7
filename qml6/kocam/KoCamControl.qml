import QtQuick
import KoCamInfo 1.0

// Holds the people-counting camera client and mirrors its detections; draws nothing.
Item {
    id: control
    width: 960
    height: 540

    property var genderList: []
    property var ageList: []
    property string portKocam: ""
    property bool ready: false

    API_KOCAM {
        id: client
        port: control.portKocam
        onGenderChanged: {
            console.log("genderList Change ready")
            control.genderList = client.gender
        }
        onAgeChanged: {
            console.log("ageList Change ready")
            control.ageList = client.age
        }
        onReadyChanged: control.ready = client.ready
    }
}
