import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The network and screen settings page, over every other page: the Wi-Fi network (from the scan
// or typed), the addressing, the rotation, a fixed resolution, the sound output and the touch
// device. Every value is the back-end's; fields are typed on the on-screen keyboard, and the
// back-end's messages show in a box over the panel. The Wi-Fi password is never logged.
Item {
    id: page
    objectName: "networkPage"

    property var networkBackend: null
    readonly property bool hasBackend: networkBackend !== null && networkBackend !== undefined

    readonly property real side: parent && parent.width > parent.height ? parent.height
                                                                        : (parent ? parent.width : height)
    readonly property int textSize: Math.max(side / 40, 10)
    readonly property int controlHeight: Math.max(side / 15, 12)

    // The field the keyboard is typing for.
    property string editingField: ""
    readonly property var fields: ({
        ssid: { title: qsTr("Nom du réseau wifi (SSID)"), mode: VirtualKeyboardDialog.Alphanumeric,
            source: "ssidName", slot: "updateSsidName" },
        password: { title: qsTr("Mot de passe WiFi"), mode: VirtualKeyboardDialog.Password,
            source: "wifiPasswordReal", slot: "updateWifiPassword" },
        ip: { title: qsTr("Adresse IP"), mode: VirtualKeyboardDialog.Numeric,
            source: "ipAddress", slot: "updateIpAddress" },
        mask: { title: qsTr("Entrer le masque de sous-réseau"), mode: VirtualKeyboardDialog.Numeric,
            source: "maskAddress", slot: "updateMaskAddress" },
        gateway: { title: qsTr("Entrez la passerelle"), mode: VirtualKeyboardDialog.Numeric,
            source: "gatewayAddress", slot: "updateGatewayAddress" },
        dns: { title: qsTr("Entrez le DNS"), mode: VirtualKeyboardDialog.Numeric,
            source: "dnsAddress", slot: "updateDnsAddress" },
        width: { title: qsTr("Entrez la largeur"), mode: VirtualKeyboardDialog.Numeric,
            source: "widthResolution", slot: "updateWidthResolution" },
        height: { title: qsTr("Entrez la hauteur"), mode: VirtualKeyboardDialog.Numeric,
            source: "heightResolution", slot: "updateHeightResolution" }
    })

    readonly property var pictures: ({
        error: "qrc:/img/error.png",
        success: "qrc:/img/valider.png",
        warning: "qrc:/img/warning.png",
        info: "qrc:/img/information.png",
        network: "qrc:/images/earth.svg"
    })

    function value(name) {
        return hasBackend ? networkBackend[name] : ""
    }

    function edit(name) {
        if (!hasBackend)
            return
        const field = fields[name]
        editingField = name
        keyboard.dialogTitle = field.title
        keyboard.keyboardMode = field.mode
        keyboard.useQwertyLayout = true
        keyboard.inputText = networkBackend[field.source]
        keyboard.open()
    }

    function showMessage(message, type) {
        console.log("onShowMessage: " + message)
        if (message.length === 0) {
            messageLayer.visible = false
            return
        }
        const kind = type.length === 0 ? "info" : type
        messageIcon.source = pictures[kind] !== undefined ? pictures[kind] : "qrc:/img/Update.png"
        messageText.text = message
        messageLayer.visible = true
    }

    Connections {
        target: page.hasBackend ? page.networkBackend : null
        function onShowMessage(message, type) { page.showMessage(message, type) }
        function onCloseRequested() { page.visible = false }
    }

    // Nothing reaches the pages below, which show only dimmed.
    MouseArea { anchors.fill: parent }
    Rectangle {
        anchors.fill: parent
        color: "#cc000000"
    }

    component RowLabel: Text {
        color: "white"
        font.pixelSize: page.textSize
        font.bold: true
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
    }

    component Look: Rectangle {
        property bool down: false
        property bool hovered: false
        color: down ? Qt.rgba(0.2, 0.5, 0.9, 0.45) : hovered ? Qt.rgba(0.3, 0.6, 1, 0.25) : Qt.rgba(1, 1, 1, 0.15)
        border.width: 1
        border.color: "#8ecbff"
        radius: 8
    }

    // A value that opens the keyboard.
    component ValueButton: Look {
        id: valueButton
        property string field
        property string shownText
        objectName: field + "Button"
        down: valueMouse.pressed
        hovered: valueMouse.containsMouse
        Layout.fillWidth: true
        Layout.preferredHeight: page.controlHeight
        Text {
            anchors { fill: parent; leftMargin: page.textSize * 0.6; rightMargin: page.textSize * 0.6 }
            verticalAlignment: Text.AlignVCenter
            text: valueButton.shownText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: page.textSize
            font.bold: true
            elide: Text.ElideRight
        }
        MouseArea {
            id: valueMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: page.edit(valueButton.field)
        }
    }

    component Choice: ComboBox {
        id: choice
        Layout.fillWidth: true
        Layout.preferredHeight: page.controlHeight
        font.pixelSize: page.textSize
        font.bold: true
        background: Look { down: choice.pressed; hovered: choice.hovered }
        indicator: Text {
            x: choice.width - width - page.textSize * 0.6
            anchors.verticalCenter: parent.verticalCenter
            text: "▾"
            color: "white"
            font.pixelSize: page.textSize * 1.2
        }
        contentItem: Text {
            leftPadding: page.textSize * 0.6
            verticalAlignment: Text.AlignVCenter
            text: choice.displayText
            textFormat: Text.PlainText
            color: "white"
            font: choice.font
            elide: Text.ElideRight
        }
        delegate: ItemDelegate {
            id: entry
            required property int index
            required property string modelData
            width: choice.width
            height: page.controlHeight
            highlighted: choice.highlightedIndex === index
            background: Rectangle { color: entry.highlighted ? "#2f6fb0" : "#1c2833" }
            contentItem: Text {
                text: entry.modelData
                textFormat: Text.PlainText
                color: "white"
                font: choice.font
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }

    component Tick: CheckBox {
        id: tick
        font.pixelSize: page.textSize
        font.bold: true
        Layout.columnSpan: 3
        indicator: Look {
            implicitWidth: page.controlHeight * 0.7
            implicitHeight: page.controlHeight * 0.7
            x: tick.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            down: tick.pressed
            Text {
                anchors.centerIn: parent
                visible: tick.checked
                text: "✓"
                color: "white"
                font.pixelSize: parent.height * 0.8
                font.bold: true
            }
        }
        contentItem: Text {
            leftPadding: tick.indicator.width + tick.spacing
            verticalAlignment: Text.AlignVCenter
            text: tick.text
            color: "white"
            font: tick.font
        }
    }

    component PictureButton: Look {
        id: pictureButton
        property string text
        property url picture
        signal clicked()
        down: pictureMouse.pressed
        hovered: pictureMouse.containsMouse
        height: page.controlHeight * 1.2
        width: Math.max(height * 3.2, caption.implicitWidth + height * 1.4)
        Row {
            anchors.centerIn: parent
            spacing: page.textSize * 0.5
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: pictureButton.height * 0.75
                width: height
                source: pictureButton.picture
                fillMode: Image.PreserveAspectFit
            }
            Text {
                id: caption
                anchors.verticalCenter: parent.verticalCenter
                text: pictureButton.text
                color: "white"
                font.pixelSize: page.textSize
                font.bold: true
            }
        }
        MouseArea {
            id: pictureMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: pictureButton.clicked()
        }
    }

    component IconButton: Look {
        id: iconButton
        property url picture
        signal clicked()
        down: iconMouse.pressed
        hovered: iconMouse.containsMouse
        Layout.preferredWidth: page.controlHeight
        Layout.preferredHeight: page.controlHeight
        Image {
            anchors { fill: parent; margins: parent.height * 0.15 }
            source: iconButton.picture
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(width, height)
        }
        MouseArea {
            id: iconMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: iconButton.clicked()
        }
    }

    Rectangle {
        anchors.fill: panel
        radius: panel.radius
        color: "#EE000000"
    }

    Rectangle {
        id: panel
        objectName: "networkPanel"
        anchors.centerIn: parent
        width: parent.width * 0.85
        height: parent.height * 0.85
        radius: 30
        color: Qt.rgba(1, 1, 1, 0.05)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.2)

        ColumnLayout {
            anchors { fill: parent; margins: page.textSize * 1.5 }
            spacing: page.textSize * 0.6

            Flickable {
                id: flick
                objectName: "networkScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: grid.childrenRect.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { }

                GridLayout {
                    id: grid
                    width: flick.width
                    columns: 4
                    columnSpacing: page.textSize
                    rowSpacing: page.textSize * 0.4

                    RowLabel { text: qsTr("Réseau:") }
                    Choice {
                        objectName: "networkList"
                        Layout.columnSpan: 2
                        model: page.hasBackend ? page.networkBackend.availableNetworks : []
                        currentIndex: page.hasBackend ? page.networkBackend.networkIndex : -1
                        onActivated: index => { if (page.hasBackend) page.networkBackend.updateNetworkIndex(index) }
                    }
                    IconButton {
                        objectName: "refreshButton"
                        picture: "qrc:/img/Update.png"
                        onClicked: if (page.hasBackend) page.networkBackend.refreshNetworks()
                    }

                    Item { Layout.preferredWidth: 1 }
                    Tick {
                        objectName: "hiddenBox"
                        text: qsTr("Le réseau est caché")
                        checked: page.hasBackend ? page.networkBackend.ssidHidden : false
                        onToggled: if (page.hasBackend) page.networkBackend.updateSsidHidden(checked)
                    }

                    RowLabel { text: qsTr("Réseau Wi-Fi:") }
                    ValueButton { field: "ssid"; shownText: page.value("ssidName"); Layout.columnSpan: 3 }

                    RowLabel { text: qsTr("Mot de passe:") }
                    ValueButton { field: "password"; shownText: page.value("wifiPassword"); Layout.columnSpan: 3 }

                    RowLabel { text: qsTr("Rotation:") }
                    Choice {
                        objectName: "rotationList"
                        Layout.columnSpan: 2
                        model: page.hasBackend ? page.networkBackend.rotationList : []
                        currentIndex: page.hasBackend ? page.networkBackend.rotationIndex : -1
                        onActivated: index => { if (page.hasBackend) page.networkBackend.updateRotationIndex(index) }
                    }
                    IconButton {
                        objectName: "displayToolButton"
                        picture: "qrc:/images/size-light.svg"
                        onClicked: if (page.hasBackend) page.networkBackend.callRaindrop()
                    }

                    Item { Layout.preferredWidth: 1 }
                    Tick {
                        id: ipAutoBox
                        objectName: "ipAutoBox"
                        text: qsTr("IP Automatique")
                        checked: page.hasBackend ? page.networkBackend.ipAuto : true
                        onToggled: if (page.hasBackend) page.networkBackend.updateIpAuto(checked)
                    }

                    RowLabel { text: qsTr("Adresse IP:"); visible: !ipAutoBox.checked }
                    ValueButton {
                        field: "ip"; shownText: page.value("ipAddress"); Layout.columnSpan: 3
                        visible: !ipAutoBox.checked
                    }
                    RowLabel { text: qsTr("Masque:"); visible: !ipAutoBox.checked }
                    ValueButton {
                        field: "mask"; shownText: page.value("maskAddress"); Layout.columnSpan: 3
                        visible: !ipAutoBox.checked
                    }
                    RowLabel { text: qsTr("Passerelle:"); visible: !ipAutoBox.checked }
                    ValueButton {
                        field: "gateway"; shownText: page.value("gatewayAddress"); Layout.columnSpan: 3
                        visible: !ipAutoBox.checked
                    }
                    RowLabel { text: qsTr("Dns:"); visible: !ipAutoBox.checked }
                    ValueButton {
                        field: "dns"; shownText: page.value("dnsAddress"); Layout.columnSpan: 3
                        visible: !ipAutoBox.checked
                    }

                    RowLabel { text: qsTr("Résolution(px):") }
                    RowLayout {
                        Layout.columnSpan: 3
                        Layout.fillWidth: true
                        spacing: page.textSize * 0.5
                        ValueButton { field: "width"; shownText: page.value("widthResolution") }
                        Text {
                            text: qsTr("(Largeur)")
                            color: "white"
                            font.pixelSize: page.textSize / 1.8
                        }
                        ValueButton { field: "height"; shownText: page.value("heightResolution") }
                        Text {
                            text: qsTr("(Hauteur)")
                            color: "white"
                            font.pixelSize: page.textSize / 1.8
                        }
                    }

                    RowLabel { text: qsTr("Sortie son:") }
                    Choice {
                        objectName: "soundList"
                        Layout.columnSpan: 3
                        model: page.hasBackend ? page.networkBackend.soundOutputList : []
                        currentIndex: page.hasBackend ? page.networkBackend.soundIndex : -1
                        onActivated: index => { if (page.hasBackend) page.networkBackend.updateSoundIndex(index) }
                    }

                    RowLabel { text: qsTr("Tactile:") }
                    Choice {
                        objectName: "touchList"
                        Layout.columnSpan: 3
                        model: page.hasBackend ? page.networkBackend.touchInputList : []
                        currentIndex: page.hasBackend ? page.networkBackend.touchIndex : -1
                        onActivated: index => { if (page.hasBackend) page.networkBackend.updateTouchIndex(index) }
                    }
                }
            }

            Rectangle {
                objectName: "rebootButton"
                Layout.fillWidth: true
                Layout.preferredHeight: page.controlHeight
                radius: 8
                color: rebootMouse.pressed ? "#a93226" : "#c0392b"
                border.width: 1
                border.color: "#8ecbff"
                Text {
                    anchors.centerIn: parent
                    text: qsTr("Redémarrer")
                    color: "white"
                    font.pixelSize: page.textSize
                    font.bold: true
                }
                MouseArea {
                    id: rebootMouse
                    anchors.fill: parent
                    onClicked: if (page.hasBackend) page.networkBackend.rebootSystem()
                }
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: page.textSize * 2
                PictureButton {
                    objectName: "cancelButton"
                    text: qsTr("Annuler")
                    picture: "qrc:/img/annuler.png"
                    onClicked: if (page.hasBackend) page.networkBackend.cancel()
                }
                PictureButton {
                    objectName: "validateButton"
                    text: qsTr("Valider")
                    picture: "qrc:/img/valider.png"
                    onClicked: if (page.hasBackend) page.networkBackend.saveConfiguration()
                }
            }
        }

        // The back-end's messages, over everything on the panel; clicks go through to it.
        Rectangle {
            id: messageLayer
            objectName: "messageLayer"
            anchors.fill: parent
            radius: panel.radius
            color: Qt.rgba(0, 0, 0, 0.75)
            visible: false
            z: 10

            Rectangle {
                objectName: "messageBox"
                anchors.centerIn: parent
                width: Math.min(panel.width * 0.8, 1000)
                height: Math.min(panel.height * 0.4, 300)
                radius: 20
                color: "#1c2833"
                border.width: 2
                border.color: "#8ecbff"

                Image {
                    id: messageIcon
                    objectName: "messageIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 30
                    width: 60
                    height: 60
                    sourceSize: Qt.size(60, 60)
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    id: messageText
                    objectName: "messageText"
                    anchors { top: messageIcon.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                    anchors.margins: page.textSize
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    font.pixelSize: page.textSize * 1.2
                    font.bold: true
                }
            }
        }
    }

    VirtualKeyboardDialog {
        id: keyboard
        objectName: "networkKeyboard"
        onAccepted: text => {
            const field = page.fields[page.editingField]
            if (page.hasBackend && field)
                page.networkBackend[field.slot](text)
        }
        onRejected: console.log("Saisie annulée")
    }
}
