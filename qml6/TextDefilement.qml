import QtQuick

// One line of text running from the right edge to past the left one in 25 s, without end, while
// it is seen (a running animation redraws the whole window at every frame).
Rectangle {
    id: defilement

    property string textDefilement: "BIENVENUE CHEZ NORVA"
    property color textColor: "#FFFFFF"
    property color textBackgroundColor: "#000000"
    readonly property int textPixelSize: label.font.pixelSize
    property alias scroll: scroll
    readonly property bool seen: visible && opacity > 0

    width: 500
    height: 250
    clip: true
    color: textBackgroundColor

    function restartScroll() {
        label.font.pixelSize = Math.max(1, width > 2 * height ? Math.floor(height / 2) : Math.floor(height / 4))
        scroll.stop()
        scroll.from = width
        scroll.to = -label.width
        if (seen)
            scroll.start()
    }

    onTextDefilementChanged: restartScroll()
    onSeenChanged: restartScroll()
    Component.onCompleted: restartScroll()

    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        topPadding: 5
        bottomPadding: 5
        text: defilement.textDefilement
        color: defilement.textColor
        style: Text.Sunken
        styleColor: "white"
        font.family: "Arial"
        font.bold: true
        font.weight: Font.DemiBold
    }
    NumberAnimation {
        id: scroll
        target: label
        property: "x"
        duration: 25000
        loops: Animation.Infinite
    }
}
