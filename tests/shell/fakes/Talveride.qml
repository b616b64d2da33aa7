import QtQuick

// Test fake of Talveride: the interface the screens use, recording what they set, doing nothing.
Rectangle {
    property string jsonPath: ""
    property string ticketTypeMode: ""
    property bool ready: false
    property int readyJson: 0
    color: "white"
    border.color: "white"
    width: 317
    height: 600
}
