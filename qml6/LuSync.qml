import QtQuick
import QtQuick.Controls

// The synchronisation page: what the box shows while it starts, pairs and synchronises. It
// shows its engine's properties and calls three of its slots. The engine's page and status
// codes reach the shell directly, never through the page: one code, one action.
Item {
    id: page

    property var syncBackend: null
    signal signalButton(int button)
    signal signalStatus(int status)

    readonly property bool hasBackend: syncBackend !== null && syncBackend !== undefined
    readonly property real baseSide: parent ? (width > height ? parent.height : parent.width) : 0
    readonly property real fontSize: Math.max(baseSide / 10, 15)
    readonly property real iconSize: Math.max(baseSide / 5, 15)

    // Keyboard and remote-control navigation over the shown buttons.
    property var navButtons: []
    property int navIndex: 0
    property Item framedButton: null

    function text(name) { return hasBackend && syncBackend[name] !== undefined ? syncBackend[name] : "" }
    function flag(name) { return hasBackend ? syncBackend[name] === true : false }

    function rebuildNavigation() {
        const list = []
        for (const button of [usineButton, settingsButton, quitButton]) {
            if (button.visible)
                list.push(button)
        }
        navButtons = list
        if (navIndex >= list.length)
            navIndex = 0
    }
    function fallbackButtons() {
        return [settingsButton, quitButton, usineButton].filter(b => b.visible)
    }
    function nextButton() {
        if (navButtons.length === 0) {
            const shown = fallbackButtons()
            framedButton = shown.length > 0 ? shown[0] : null
            return
        }
        navIndex = (navIndex + 1) % navButtons.length
        framedButton = navButtons[navIndex]
    }
    function previousButton() {
        if (navButtons.length === 0) {
            const shown = fallbackButtons()
            framedButton = shown.length > 0 ? shown[shown.length - 1] : null
            return
        }
        navIndex = (navIndex - 1 + navButtons.length) % navButtons.length
        framedButton = navButtons[navIndex]
    }
    function activateButton() {
        if (navButtons.length === 0) {
            const shown = fallbackButtons()
            if (shown.length > 0)
                shown[0].clicked()
            return
        }
        navButtons[navIndex].clicked()
    }
    function openQuitConfirmation() {
        confirmation.openConfirmation(qsTr("Attention"), qsTr("Voulez-vous quitter?"))
    }

    Connections {
        target: page.hasBackend ? page.syncBackend : null
        ignoreUnknownSignals: true
        function onWindowFocusChanged() { keyReceiver.forceActiveFocus() }
        function onConfigButtonVisibleChanged() { page.rebuildNavigation() }
        function onQuitButtonVisibleChanged() { page.rebuildNavigation() }
    }

    Image {
        anchors.fill: parent
        source: page.text("backgroundImage")
        fillMode: Image.PreserveAspectCrop
    }

    // A press outside the buttons gives the keys back to the page.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            keyReceiver.forceActiveFocus()
            mouse.accepted = false
        }
    }

    Item {
        id: keyReceiver
        objectName: "keyReceiver"
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Right: case Qt.Key_D: case Qt.Key_Down: case Qt.Key_S:
                page.nextButton(); break
            case Qt.Key_Left: case Qt.Key_A: case Qt.Key_Up: case Qt.Key_W:
                page.previousButton(); break
            case Qt.Key_Return: case Qt.Key_Enter: case Qt.Key_Space:
                page.activateButton(); break
            case Qt.Key_Back: case Qt.Key_Escape:
                page.openQuitConfirmation(); break
            case Qt.Key_2:
                if (settingsButton.visible)
                    settingsButton.clicked()
                break
            case Qt.Key_3:
                if (quitButton.visible)
                    quitButton.clicked()
                break
            default:
                event.accepted = false
                return
            }
            event.accepted = true
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 0

        Item {
            id: header
            width: parent.width
            height: parent.height * 0.2

            Image {
                id: headerLogo
                anchors.fill: parent
                source: page.text("logoImage")
                fillMode: Image.PreserveAspectFit
                visible: false
                opacity: 0
                onVisibleChanged: if (visible) headerFade.start()
                NumberAnimation on opacity { id: headerFade; running: false; from: 0; to: 1; duration: 1000 }
            }
            Button {
                id: usineButton
                objectName: "usineButton"
                anchors.top: parent.top
                anchors.right: parent.right
                width: page.iconSize
                height: page.iconSize
                flat: true
                icon.source: "qrc:/images/cadena.png"
                icon.width: width / 2
                icon.height: height / 2
                icon.color: "transparent"
                onClicked: if (page.hasBackend) page.syncBackend.slotUsineButton()
                onVisibleChanged: page.rebuildNavigation()
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    radius: 5
                    border.width: 2
                    border.color: "white"
                    visible: page.framedButton === usineButton
                }
            }
        }

        Item {
            width: parent.width
            height: parent.height * 0.1
            Text {
                id: dateLine
                objectName: "dateLine"
                anchors.centerIn: parent
                text: page.text("dateTime")
                color: "white"
                font.pixelSize: page.fontSize / 3
                visible: false
                opacity: 0
                onVisibleChanged: if (visible) dateFade.start()
                NumberAnimation on opacity { id: dateFade; running: false; from: 0; to: 1; duration: 2000 }
            }
        }

        Item {
            id: centre
            width: parent.width
            height: parent.height * 0.5

            ScrollView {
                anchors.fill: parent
                visible: page.flag("messageVisible")
                TextArea {
                    readOnly: true
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.Wrap
                    color: "white"
                    text: page.text("debugMessage")
                    font.pixelSize: Math.max(1, centre.height * 0.013)
                    background: null
                }
            }

            WelcomeAnimation {
                anchors.fill: parent
            }

            Image {
                id: centreLogo
                anchors.centerIn: parent
                width: Math.max(centre.width, centre.height) * 0.3
                height: width
                source: page.text("logoImage")
                fillMode: Image.PreserveAspectFit
                opacity: 0
                SequentialAnimation on opacity {
                    running: true
                    NumberAnimation { from: 0; to: 1; duration: 500 }
                    NumberAnimation { from: 1; to: 0; duration: 3500 }
                }
            }

            Rectangle {
                id: diagnostic
                objectName: "diagnosticPanel"
                anchors.fill: parent
                color: "#55000000"
                radius: 20
                visible: !page.hasBackend || page.flag("diagnosticVisible")
                onVisibleChanged: if (visible) diagnosticFade.start()
                NumberAnimation on opacity { id: diagnosticFade; from: 0; to: 1; duration: 2000 }

                Column {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 5

                    Item {
                        width: parent.width
                        height: diagnostic.height * 0.2
                        Text {
                            anchors.centerIn: parent
                            text: "Ko-Box n°" + page.text("serialNumber")
                            font.bold: true
                            color: "white"
                            font.pixelSize: page.fontSize * 0.7
                        }
                    }

                    Grid {
                        id: tiles
                        columns: 5
                        spacing: 5
                        readonly property real tileWidth: (parent.width - 4 * spacing) / 5
                        readonly property real tileHeight: (diagnostic.height * 0.8 - 30) / 2

                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/account-light.svg"; buttonText: page.text("accountButtonText") }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/size-light.svg"; buttonText: page.text("resolutionButtonText") }
                        Item {
                            width: tiles.tileWidth
                            height: tiles.tileHeight
                            DonutProgress {
                                objectName: "progressRing"
                                anchors.top: parent.top
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: page.iconSize
                                height: page.iconSize
                                progress: page.hasBackend ? page.syncBackend.loadingProgress : 0
                                progressColor: "#FFFFFF"
                                backgroundColor: "#7777775E"
                                lineWidth: 20
                            }
                        }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/earth.svg"; buttonText: page.text("webButtonText") }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/speed.svg"; buttonText: page.text("speedButtonText"); animateSize: page.flag("animSpeedText") }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/power-light.svg"; buttonText: page.text("powerButtonText") }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/lan.svg"; buttonText: page.text("ipButtonText") }
                        Item { width: tiles.tileWidth; height: tiles.tileHeight }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/webcam.svg"; buttonText: page.text("cameraButtonText") }
                        ButtonSynch { width: tiles.tileWidth; height: tiles.tileHeight; iconSource: "qrc:/images/cec.png"; buttonText: page.text("cecButtonText") }
                    }
                }
            }
        }

        Row {
            width: parent.width
            height: parent.height * 0.2

            Item {
                width: parent.width / 3
                height: parent.height
                Text {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    text: page.text("footerNotice")
                    color: "white"
                    font.pixelSize: page.fontSize / 5
                }
            }
            Item {
                width: parent.width / 3
                height: parent.height
                Row {
                    anchors.centerIn: parent
                    spacing: 20
                    PageTile {
                        id: settingsButton
                        objectName: "settingsButton"
                        visible: page.flag("configButtonVisible")
                        side: page.height * 0.1
                        source: "qrc:/img/Settings.png"
                        label: qsTr("Réglages")
                        framed: page.framedButton === settingsButton
                        onClicked: if (page.hasBackend) page.syncBackend.slotConfigurationButton()
                        onVisibleChanged: page.rebuildNavigation()
                    }
                    PageTile {
                        id: quitButton
                        objectName: "quitButton"
                        visible: page.flag("quitButtonVisible")
                        side: page.height * 0.1
                        source: "qrc:/images/Quit2.png"
                        label: qsTr("Quitter")
                        framed: page.framedButton === quitButton
                        onClicked: page.openQuitConfirmation()
                        onVisibleChanged: page.rebuildNavigation()
                    }
                }
            }
            Item {
                width: parent.width / 3
                height: parent.height
                Text {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    text: page.text("version")
                    color: "white"
                    font.pixelSize: page.fontSize / 3
                }
            }
        }
    }

    ShortCode {
        objectName: "shortCodeView"
        anchors.fill: parent
        color: "transparent"
        visible: page.flag("shortCodeViewVisible")
        code: page.text("shortCode")
        serial: page.text("serialNumber")
        informations: page.text("ipAddress")
        webManagerAddress: page.text("webManagerAddress")
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: page.flag("ecranNoirVisible")
    }

    KeyboardDialog {
        id: confirmation
        objectName: "quitConfirmation"
        onConfirmationResult: accepted => {
            if (accepted && page.hasBackend)
                page.syncBackend.slotQuitButton()
            keyReceiver.forceActiveFocus()
        }
    }

    Timer {
        interval: 3000
        running: true
        onTriggered: {
            centreLogo.visible = false
            headerLogo.visible = true
            dateLine.visible = true
            page.rebuildNavigation()
        }
    }
}
