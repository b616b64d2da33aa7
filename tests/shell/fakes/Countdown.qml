import QtQuick

// Test fake of Countdown: the interface the screens use, recording what they set, doing nothing.
Item {
    property string countdown_dateDebut: ""
    property string countdown_heureDebut: ""
    property string countdown_dateFin: ""
    property string countdown_heureFin: ""
    property real imageBackgroundOpacity: 1
    function start() {}
}
