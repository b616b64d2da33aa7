import QtQuick
import QtQuick.Window
import QtQml.XmlListModel
import "content"

// The news ticker of a zone: the items of one stored feed, one page each, moving forward to the
// last and back to the first at the slide's delay, then reading the file again.
Rectangle {
    id: root

    property string playSourceRss: ""
    property int playDelayRss: 0
    property bool runningTime: true
    property bool playOrientationHorizontal: false
    property int imageBackgroundOpacity: 1
    property int increnement: 0
    property bool monter: false
    property var tailleModel
    property bool loading: feedModel.status === XmlListModel.Loading
    property bool isPortrait: Screen.primaryOrientation === Qt.PortraitOrientation
    readonly property bool seen: visible && opacity > 0
    // After a load error the file is read again after this pause, not at once.
    property int reloadDelayOnError: 5000

    readonly property alias feedModel: feedModel
    readonly property alias list: list

    width: 400
    height: 400
    color: "transparent"

    onPlaySourceRssChanged: {
        console.log("RSS->onPlaySourceRssChanged: " + playSourceRss);
        feedModel.source = playSourceRss;
        channelModel.source = playSourceRss;
    }

    // On every status change: a missing file goes to the error status without passing through
    // the loading one.
    function statusChanged() {
        scrollTimer.stop();
        console.log("RSS->Erreur du Modele=" + feedModel.errorString());
        if (feedModel.status === XmlListModel.Ready) {
            list.currentIndex = 0;
            monter = false;
            increnement = 0;
            if (runningTime && seen)
                scrollTimer.start();
            tailleModel = feedModel.count;
            list.orientation = playOrientationHorizontal ? ListView.Horizontal : ListView.Vertical;
            // A file that cannot be read loads as an empty list: read it again after the pause,
            // so that the feed shows once the reader has written it.
            if (feedModel.count === 0 && playSourceRss !== "")
                retryTimer.start();
        } else if (feedModel.status === XmlListModel.Error) {
            console.log("RSS->Erreur on Loading FAILED!!!!!!!!!!!!!!!!!!!!" + feedModel.errorString());
            console.log("RSS->On refait un reload!!!!!!!!!!!!!!!!!!!!");
            retryTimer.start();
        } else {
            console.log("RSS->LOADING IN PROGRESS: " + feedModel.progress + " query" + feedModel.query);
        }
    }

    XmlListModel {
        id: feedModel
        query: "/rss/channel/item"
        onStatusChanged: root.statusChanged()
        XmlListModelRole { name: "title"; elementName: "title" }
        XmlListModelRole { name: "description"; elementName: "description" }
        XmlListModelRole { name: "image"; elementName: "enclosure"; attributeName: "url" }
        XmlListModelRole { name: "pubDate"; elementName: "pubDate" }
    }

    XmlListModel {
        id: channelModel
        query: "/rss/channel"
        XmlListModelRole { name: "image"; elementName: "image/url" }
    }

    Timer {
        id: retryTimer
        objectName: "retryTimer"
        interval: root.reloadDelayOnError
        onTriggered: feedModel.reload()
    }

    Timer {
        id: scrollTimer
        interval: root.playDelayRss
        repeat: true
        // Each step moves the list, which redraws the window: only while the ticker is seen.
        running: root.runningTime && root.seen
        onTriggered: {
            if (list.count < 1)
                return;
            console.log("increnement=" + root.increnement + "list.currentIndex.toString(): "
                        + list.currentIndex.toString());
            if (root.increnement < root.tailleModel - 1 && !root.monter) {
                list.currentIndex = root.increnement;
                root.increnement += 1;
                list.incrementCurrentIndex();
                console.log("RSS->playDelayRss=11111");
            } else if (root.increnement === 0 && root.monter) {
                console.log("RSS->ifeedModel reload!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
                feedModel.reload();
            } else {
                root.monter = true;
                list.currentIndex = root.increnement;
                if (root.increnement > 0)
                    root.increnement -= 1;
                list.decrementCurrentIndex();
                console.log("RSS->playDelayRss=222222222");
            }
        }
    }

    Image {
        anchors.fill: parent
        source: "content/images/BackgroundRSS.jpg"
        opacity: root.imageBackgroundOpacity
    }

    ListView {
        id: list
        anchors.fill: parent
        model: feedModel
        focus: false
        keyNavigationEnabled: false
        delegate: NewsDelegate {}
        highlight: Rectangle {
            color: "black"
            opacity: 0.7
            radius: 1
            border.color: "black"
            border.width: 1
        }
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1.0; duration: 1000 }
            NumberAnimation { property: "scale"; from: 0; to: 1.0; duration: 1000 }
        }
        displaced: Transition {
            NumberAnimation { properties: "x,y"; duration: 5000; easing.type: Easing.OutBounce }
        }
        footer: Text {
            text: "Chargement en cours..."
            font.pixelSize: 14
            color: "#ffffff"
        }
    }

    ListView {
        id: channelList
        x: 0
        y: 0
        width: 0
        height: 0
        clip: root.isPortrait
        model: channelModel
        delegate: Column {
            required property string image
            height: 200
            Image {
                width: 100
                height: 100
                fillMode: Image.PreserveAspectFit
                source: parent.image
            }
        }
    }

    ScrollBar {
        scrollArea: list
        width: 8
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
