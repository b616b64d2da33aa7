import QtQuick

// Test fake of KoCamControl: the interface the screens use, recording what they set, doing nothing.
Item {
    property var genderList: []
    property var ageList: []
    property string portKocam: ""
    property bool ready: false
    width: 960
    height: 540
}
