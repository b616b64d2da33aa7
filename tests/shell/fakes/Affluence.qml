import QtQuick

// Test fake of Affluence: the interface the screens use, recording what they set, doing nothing.
Item {
    property string affluence_idgroup: ""
    width: 960
    height: 540
}
