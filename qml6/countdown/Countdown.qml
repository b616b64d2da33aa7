import QtQuick
import CountDownInfo 1.0

// The WIDGETCOUNT slide: the time left until the end of the slide's window.
Rectangle {
    id: countdown
    width: 960
    height: 540
    color: "transparent"

    property string countdown_dateDebut: ""
    property string countdown_heureDebut: ""
    property string countdown_dateFin: ""
    property string countdown_heureFin: ""
    property int imageBackgroundOpacity: 1
    readonly property bool seen: visible && opacity > 0

    API_COUNTDOWN {
        id: model
        dateDebut: countdown.countdown_dateDebut
        heureDebut: countdown.countdown_heureDebut
        dateFin: countdown.countdown_dateFin
        heureFin: countdown.countdown_heureFin
    }

    function start() {
        model.start()
    }

    Image {
        anchors.fill: parent
        // A full-screen picture: decoded only while the countdown is seen.
        source: countdown.seen ? "qrc:/qml/horloge/backgroundClock.jpg" : ""
        fillMode: Image.PreserveAspectCrop
        opacity: countdown.imageBackgroundOpacity
    }

    Text {
        objectName: "countDownText"
        anchors.fill: parent
        anchors.leftMargin: 50
        anchors.rightMargin: 50
        text: model.countDown
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPointSize: 100
        font.pointSize: Math.max(100, countdown.width)
    }
}
