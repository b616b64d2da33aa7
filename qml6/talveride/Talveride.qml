import QtQuick
import QtQuick.Layouts
import TalverideInfo 1.0

// The receipt panel: the customer's articles, the public and club totals and the savings,
// under the shop's logo. Receipt texts are shown as plain text; only the amounts, which the
// reader composes and escapes, are rich text.
Rectangle {
    id: panel
    width: 317
    height: 600
    color: "white"
    border.color: "white"

    property string jsonPath: ""
    property string ticketTypeMode: ""
    property bool ready: false
    property int readyJson: 0
    property alias gridTotal: gridTotal
    property alias model: modelTalveride

    readonly property string fontName: Qt.fontFamilies().indexOf("TradeGothic LT") >= 0
        ? "TradeGothic LT" : Qt.application.font.family
    readonly property string clubImage: "qrc:/images/Distributeur/Club_100x50.png"
    readonly property real containerHeight: parent ? parent.height : height

    function init() {
        modelTalveride.guideFinish()
    }

    API_TALVERIDE {
        id: modelTalveride
        jsonpath: panel.jsonPath
        ticketMode: panel.ticketTypeMode

        onArticlesChanged: {
            myFlick.contentY = 0
            myFlickFull.contentY = 0
            scrollTimer.restart()
        }
        onReadyChanged: {
            console.log("------>onReadyChanged-modelTalveride:" + modelTalveride.ready)
            panel.ready = modelTalveride.ready
            panel.readyJson = panel.readyJson + 1
        }
        onTitreEconomicsChanged: {
            var n = modelTalveride.titreEconomics.length
            economicsTitle.font.pointSize = n > 50 ? 11 : (n >= 46 ? 12 : 13)
        }
        onEconomicsChanged: panel.selectLayout()
        onPathLogoChanged: logoBand.height = modelTalveride.pathLogo !== "" ? panel.containerHeight / 8 : 0
        onPathQrCodeChanged: {
            var shown = modelTalveride.pathQrCode !== ""
            qrPanel.visible = shown
            if (shown) {
                myFlick.visible = false
                myFlickFull.visible = false
            } else {
                qrPanel.height = 0
            }
        }
    }

    // full: the article list with the three-row block; short and club: the full-height list
    // with a 50 px band.
    property string layoutName: ""
    function selectLayout() {
        var noSavings = modelTalveride.economics === ""
        var noCard = modelTalveride.cardNumber === ""
        layoutName = noSavings && noCard ? "short" : (noSavings ? "club" : "full")
        myFlick.visible = layoutName === "full"
        fullBlock.visible = layoutName === "full"
        myFlickFull.visible = layoutName !== "full"
        shortBand.visible = layoutName === "short"
        clubBand.visible = layoutName === "club"
    }

    Timer {
        id: scrollTimer
        interval: 500
        onTriggered: {
            if (articlesText.height > myFlick.height) {
                myFlick.contentY = articlesText.height - myFlick.height
                console.log("myFlick.contentY=" + myFlick.contentY)
            }
            if (articlesTextFull.height > myFlickFull.height) {
                myFlickFull.contentY = articlesTextFull.height - myFlickFull.height
                console.log("myFlickFull.contentY=" + myFlickFull.contentY)
            }
        }
    }

    Item {
        id: logoBand
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: 0
        Image {
            anchors.fill: parent
            source: modelTalveride.pathLogo
            fillMode: Image.PreserveAspectFit
        }
    }

    Rectangle {
        id: titleBand
        anchors { top: logoBand.bottom; left: parent.left; right: parent.right }
        height: 40
        color: "#010101"
        Text {
            anchors.centerIn: parent
            text: qsTr("MES ACHATS")
            textFormat: Text.PlainText
            color: "white"
            font.pointSize: 20
            font.family: panel.fontName
        }
    }

    Rectangle {
        id: qrPanel
        visible: false
        color: "white"
        anchors { top: titleBand.bottom; left: parent.left; right: parent.right; bottom: fullBlock.top }
        Text {
            id: thanks
            anchors { top: parent.top; topMargin: 50; horizontalCenter: parent.horizontalCenter }
            height: parent.height / 8
            text: qsTr("MERCI ET A BIENTOT")
            textFormat: Text.PlainText
            color: "black"
            font.pointSize: 20
            font.family: panel.fontName
        }
        Image {
            anchors { top: thanks.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            source: modelTalveride.pathQrCode
            fillMode: Image.PreserveAspectFit
        }
    }

    Flickable {
        id: myFlick
        objectName: "articleList"
        anchors { top: titleBand.bottom; left: parent.left; right: parent.right; bottom: fullBlock.top; margins: 5 }
        clip: true
        contentHeight: articlesText.height
        boundsBehavior: Flickable.StopAtBounds
        Text {
            id: articlesText
            objectName: "articlesText"
            text: modelTalveride.articles
            textFormat: Text.PlainText
            color: "black"
            font.pointSize: 12
            font.family: panel.fontName
            lineHeight: 1.2
            wrapMode: Text.NoWrap
        }
    }

    Flickable {
        id: myFlickFull
        objectName: "articleListFull"
        anchors { top: titleBand.bottom; left: parent.left; right: parent.right; bottom: shortBand.top; margins: 5 }
        clip: true
        contentHeight: articlesTextFull.height
        boundsBehavior: Flickable.StopAtBounds
        Text {
            id: articlesTextFull
            text: modelTalveride.articles
            textFormat: Text.PlainText
            color: "black"
            font.pointSize: 12
            font.family: panel.fontName
            lineHeight: 1.2
            wrapMode: Text.NoWrap
        }
    }

    Rectangle {
        id: fullBlock
        objectName: "fullBlock"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 150
        color: "white"

        GridLayout {
            id: gridTotal
            anchors.fill: parent
            rows: 3
            columns: 3
            rowSpacing: 0
            columnSpacing: 0

            Rectangle {
                Layout.row: 0; Layout.column: 0; Layout.columnSpan: 2
                Layout.fillWidth: true; Layout.fillHeight: true
                color: "#010101"
                Text {
                    anchors.fill: parent; anchors.margins: 5
                    text: modelTalveride.titreTotal
                    textFormat: Text.PlainText
                    color: "white"; font.pointSize: 15; font.family: panel.fontName
                    fontSizeMode: Text.HorizontalFit
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Rectangle {
                Layout.row: 0; Layout.column: 2
                Layout.fillWidth: true; Layout.fillHeight: true
                color: "#010101"
                Text {
                    objectName: "totalText"
                    anchors.fill: parent
                    text: modelTalveride.total
                    textFormat: Text.RichText
                    color: "white"; font.bold: true; font.pointSize: 18; font.family: panel.fontName
                    maximumLineCount: 1
                    fontSizeMode: Text.VerticalFit
                    style: Text.Sunken
                }
            }
            Text {
                id: economicsTitle
                Layout.row: 1; Layout.column: 0; Layout.columnSpan: 2
                Layout.fillHeight: true
                Layout.maximumWidth: fullBlock.width / 1.8
                text: modelTalveride.titreEconomics
                textFormat: Text.PlainText
                color: "#d13b40"; font.pointSize: 15; font.family: panel.fontName
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.row: 1; Layout.column: 2
                Layout.fillWidth: true; Layout.fillHeight: true
                text: modelTalveride.economics
                textFormat: Text.RichText
                color: "#d13b40"; font.bold: true; font.pointSize: 18; font.family: panel.fontName
            }
            Rectangle {
                Layout.row: 2; Layout.column: 0; Layout.columnSpan: 3
                Layout.fillWidth: true; Layout.fillHeight: true
                color: "#d13b40"
                ClubTotalRow { anchors.fill: parent }
            }
        }
    }

    Rectangle {
        id: shortBand
        objectName: "shortBand"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 50
        color: "#d13b40"
        ClubTotalRow { anchors.fill: parent; showClubImage: false }
    }

    Rectangle {
        id: clubBand
        objectName: "clubBand"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 50
        color: "#d13b40"
        ClubTotalRow { anchors.fill: parent }
    }

    component ClubTotalRow: Row {
        property bool showClubImage: true
        spacing: 10
        Row {
            width: Math.min(fullBlock.width / 1.2, parent.width - totalClubText.width - 10)
            height: parent.height
            layoutDirection: Qt.RightToLeft
            Image {
                visible: showClubImage
                width: Math.min(implicitWidth, parent.width / 3)
                height: parent.height
                source: panel.clubImage
                fillMode: Image.PreserveAspectFit
            }
            Text {
                height: parent.height
                text: modelTalveride.titreTotalClub
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: "white"; font.pointSize: 15; font.family: panel.fontName
            }
        }
        Text {
            id: totalClubText
            width: Math.max(implicitWidth, fullBlock.width / 2.7)
            height: parent.height
            text: modelTalveride.totalClub
            textFormat: Text.RichText
            verticalAlignment: Text.AlignVCenter
            color: "white"; font.bold: true; font.pointSize: 18; font.family: panel.fontName
        }
    }
}
