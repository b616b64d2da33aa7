import QtQuick
import "NewsTime.js" as NewsTime

// One page of the ticker: picture, title, age and description, laid out by the page's shape.
Column {
    id: delegate

    required property string title
    required property string description
    required property string image
    required property string pubDate
    property var view: ListView.view

    width: view ? view.width : 400
    height: view ? view.height : 400
    spacing: 5

    property int titleSize: 26
    property int descriptionSize: 16
    property int dateSize: 14
    property real pictureWidth: width / 2
    property real pictureHeight: pictureWidth
    property bool banner: false
    property string dateText: ""
    readonly property string cleanDescription: NewsTime.removeLinks(description)

    function refreshDate() {
        var shape = NewsTime.layout(width, height);
        banner = shape.banner;
        titleSize = shape.title;
        descriptionSize = shape.description;
        dateSize = shape.date;
        pictureWidth = shape.pictureWidth;
        pictureHeight = shape.pictureHeight;
        dateText = NewsTime.relativeDate(pubDate, new Date());
        console.log("RSS->view width=" + (view ? view.width : 0) + " delegate=" + width + "x" + height
                    + " titleSize=" + titleSize);
    }

    Component.onCompleted: refreshDate()
    onWidthChanged: refreshDate()
    onHeightChanged: refreshDate()
    onPubDateChanged: refreshDate()

    // Wide banner: picture on the left, texts on the right.
    Row {
        visible: delegate.banner
        width: delegate.width
        height: visible ? delegate.height : 0

        Image {
            objectName: "bannerPicture"
            anchors.verticalCenter: parent.verticalCenter
            width: delegate.pictureWidth
            height: delegate.pictureHeight
            fillMode: Image.PreserveAspectCrop
            clip: true
            source: delegate.banner ? delegate.image : ""
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: delegate.width / 2
            Text {
                width: delegate.width / 2 - 20
                text: delegate.title
                font.pixelSize: delegate.titleSize
                font.bold: true
                color: "#0080ff"
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1
            }
            Text {
                width: delegate.width / 2
                text: delegate.dateText
                font.pixelSize: delegate.dateSize
                font.italic: true
                color: "#888888"
                textFormat: Text.RichText
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                width: delegate.width / 2 - 20
                text: delegate.cleanDescription
                font.pixelSize: delegate.descriptionSize
                color: "#ffffff"
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // Landscape and portrait: picture on top, then title, date and description at full width.
    Item {
        visible: !delegate.banner
        width: delegate.width
        height: visible ? delegate.titleSize / 4 : 0
    }
    Image {
        objectName: "picture"
        visible: !delegate.banner
        anchors.horizontalCenter: parent.horizontalCenter
        width: delegate.pictureWidth
        height: visible ? delegate.pictureHeight : 0
        fillMode: Image.PreserveAspectCrop
        clip: true
        source: delegate.banner ? "" : delegate.image
    }
    Text {
        objectName: "title"
        visible: !delegate.banner
        width: delegate.width
        text: delegate.title
        font.pixelSize: delegate.titleSize
        font.bold: true
        color: "#0080ff"
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1
    }
    Text {
        objectName: "date"
        visible: !delegate.banner
        width: delegate.width
        text: delegate.dateText
        font.pixelSize: delegate.dateSize
        font.italic: true
        color: "#888888"
        textFormat: Text.RichText
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        objectName: "description"
        visible: !delegate.banner
        width: delegate.width
        text: delegate.cleanDescription
        font.pixelSize: delegate.descriptionSize
        color: "#ffffff"
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        horizontalAlignment: Text.AlignHCenter
    }
}
