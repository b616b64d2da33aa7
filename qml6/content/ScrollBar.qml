import QtQuick
import "NewsTime.js" as NewsTime

// A thin scroll bar that shows only while its view moves, then fades out.
Item {
    id: scrollBar

    property Flickable scrollArea
    property int orientation: Qt.Vertical
    readonly property bool vertical: orientation === Qt.Vertical
    readonly property var handle: !scrollArea ? ({ position: 2, size: 0 })
        : vertical ? NewsTime.handle(scrollArea.visibleArea.yPosition, scrollArea.visibleArea.heightRatio, height)
                   : NewsTime.handle(scrollArea.visibleArea.xPosition, scrollArea.visibleArea.widthRatio, width)

    opacity: 0

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.3
    }

    BorderImage {
        objectName: "handle"
        source: "images/scrollbar.png"
        border { left: 1; right: 1; top: 1; bottom: 1 }
        x: scrollBar.vertical ? 2 : scrollBar.handle.position
        y: scrollBar.vertical ? scrollBar.handle.position : 2
        width: scrollBar.vertical ? scrollBar.width - 4 : scrollBar.handle.size
        height: scrollBar.vertical ? scrollBar.handle.size : scrollBar.height - 4
    }

    states: State {
        name: "visible"
        when: scrollBar.scrollArea && (scrollBar.vertical ? scrollBar.scrollArea.movingVertically
                                                          : scrollBar.scrollArea.movingHorizontally)
        PropertyChanges { target: scrollBar; opacity: 1.0 }
    }
    transitions: Transition {
        from: "visible"
        NumberAnimation { properties: "opacity"; duration: 600 }
    }
}
