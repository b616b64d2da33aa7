import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The factory settings page, over the other pages: the box identity and the server addresses
// behind their access codes (which only the back-end knows), the remote-control number, the
// language, a reset of the identity, and the read-only facts of the box. Driven by touch or by
// the arrows of a remote control over ten controls.
Rectangle {
    id: page
    objectName: "usinePage"

    property QtObject usineBackend: null
    readonly property bool hasBackend: usineBackend !== null

    readonly property real side: Math.min(width, height)
    readonly property int textSize: Math.max(10, Math.round(side / 40))
    readonly property int buttonHeight: Math.max(12, Math.round(side / 15))

    // The arrows walk these in this order, shown or not: the camera can only be reached so.
    readonly property var controlNames: ["account", "serial", "synch", "serveur", "webSocket", "camera",
        "reset", "language", "cancel", "validate"]
    property int navIndex: 0
    readonly property string selectedControl: controlNames[navIndex]
    // The field whose code or value the keyboards are asking for.
    property string editingField: ""

    // What the value keyboard asks for each coded field.
    readonly property var fields: ({
        account: { codeSlot: "onAccountButtonClicked", updateSlot: "updateAccountValue",
            property: "accountValue", title: qsTr("Entrer le nom du Compte"),
            mode: VirtualKeyboardDialog.Alphanumeric },
        serial: { codeSlot: "onSerialButtonClicked", updateSlot: "updateSerialValue",
            property: "serialValue", title: qsTr("Entrer le numéro de série"),
            mode: VirtualKeyboardDialog.Numeric },
        serveur: { codeSlot: "onServeurButtonClicked", updateSlot: "updateServeurValue",
            property: "serveurValue", title: qsTr("Entrez le chemin du serveur"),
            mode: VirtualKeyboardDialog.Alphanumeric },
        webSocket: { codeSlot: "onWebSocketButtonClicked", updateSlot: "updateWebSocketValue",
            property: "webSocketValue", title: qsTr("Entrez le chemin du WebSocket"),
            mode: VirtualKeyboardDialog.Alphanumeric },
        camera: { codeSlot: "onIpCameraButtonClicked", updateSlot: "updateIpCameraValue",
            property: "ipCameraValue", title: qsTr("Entrez l'adresse IP de la Caméra"),
            mode: VirtualKeyboardDialog.Numeric }
    })

    readonly property var languages: [
        { code: "de", name: "Deutsch" },
        { code: "el", name: "Ελληνικά" },
        { code: "es", name: "Español" },
        { code: "fr", name: "Français" },
        { code: "it", name: "Italiano" },
        { code: "nl", name: "Nederlands" },
        { code: "en", name: "English" }
    ]
    property int shownLanguage: 3

    color: "#f2000000"

    function value(name) {
        return hasBackend ? usineBackend[name] : ""
    }
    function flag(name) {
        return hasBackend ? usineBackend[name] : true
    }
    function showCurrentLanguage() {
        const code = hasBackend ? usineBackend.currentLanguage : "fr"
        const found = languages.findIndex(language => language.code === code)
        shownLanguage = found >= 0 ? found : 3
    }

    function activate(name) {
        if (!hasBackend)
            return
        switch (name) {
        case "synch":
            editingField = name
            codeKeyboard.dialogTitle = qsTr("Entrer le numéro de la télécommande")
            codeKeyboard.keyboardMode = VirtualKeyboardDialog.Numeric
            codeKeyboard.useQwertyLayout = false
            codeKeyboard.inputText = usineBackend.synchValue
            codeKeyboard.open()
            break
        case "language":
            languageList.openAt(shownLanguage)
            break
        case "cancel":
            usineBackend.onCancelButtonClicked()
            break
        case "validate":
            usineBackend.saveConfiguration()
            break
        default: // a coded field, or the reset
            editingField = name
            codeKeyboard.dialogTitle = qsTr("Entrer le mot de passe")
            codeKeyboard.keyboardMode = VirtualKeyboardDialog.Password
            codeKeyboard.useQwertyLayout = false
            codeKeyboard.inputText = ""
            codeKeyboard.open()
        }
    }
    function press(name) {
        navIndex = controlNames.indexOf(name)
        keyReceiver.forceActiveFocus()
        activate(name)
    }

    // The back-end says whether the code is right: the page never sees the codes.
    function codeTyped(text) {
        const name = editingField
        if (name === "synch") {
            if (text.length > 0)
                usineBackend.updateSynchValue(text)
            return
        }
        codeKeyboard.inputText = "" // a typed code does not linger in the keyboard
        if (name === "reset") {
            usineBackend.onResetButtonClicked(text)
            return
        }
        const field = fields[name]
        if (!field || !usineBackend[field.codeSlot](text))
            return
        valueKeyboard.dialogTitle = field.title
        valueKeyboard.keyboardMode = field.mode
        valueKeyboard.useQwertyLayout = false
        valueKeyboard.inputText = usineBackend[field.property]
        valueKeyboard.open()
    }
    function valueTyped(text) {
        const field = fields[editingField]
        if (field)
            usineBackend[field.updateSlot](text)
    }

    // A dialog that closes hands the keys to the one still open, else to the page.
    function keysBack() {
        for (const dialog of [valueKeyboard, codeKeyboard, quitConfirmation, informationDialog]) {
            if (dialog.visible) {
                dialog.takeKeys()
                return
            }
        }
        if (languageList.visible)
            languageList.takeKeys()
        else
            keyReceiver.forceActiveFocus()
    }

    onUsineBackendChanged: showCurrentLanguage()
    Component.onCompleted: keyReceiver.forceActiveFocus()

    Connections {
        target: page.usineBackend
        function onCurrentLanguageChanged() { page.showCurrentLanguage() }
        function onShowMessage(message, type) { informationDialog.openInformation(qsTr("Information"), message) }
        function onCloseRequested() { page.visible = false }
    }

    // A press anywhere gives the keys back to the page; nothing reaches the page below.
    MouseArea {
        anchors.fill: parent
        onPressed: keyReceiver.forceActiveFocus()
    }

    Item {
        id: keyReceiver
        objectName: "usineKeys"
        focus: true
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Right:
            case Qt.Key_D:
            case Qt.Key_Down:
            case Qt.Key_S:
                page.navIndex = (page.navIndex + 1) % page.controlNames.length
                break
            case Qt.Key_Left:
            case Qt.Key_A:
            case Qt.Key_Up:
            case Qt.Key_W:
                page.navIndex = (page.navIndex + page.controlNames.length - 1) % page.controlNames.length
                break
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Space:
                page.activate(page.selectedControl)
                break
            case Qt.Key_Escape:
            case Qt.Key_Back:
                quitConfirmation.openConfirmation(qsTr("Attention"), qsTr("Voulez-vous quitter?"))
                break
            default:
                return
            }
            event.accepted = true
        }
    }

    // The green frame of the control the arrows selected.
    component SelectionFrame: Rectangle {
        property bool shown: false
        anchors { fill: parent; margins: -4 }
        visible: shown
        color: "transparent"
        radius: 8
        border.width: 2
        border.color: "#00FF00"
    }

    component ValueButton: Rectangle {
        id: valueButton
        property string control
        property string shownText
        objectName: control + "Button"
        Layout.fillWidth: true
        Layout.preferredHeight: page.buttonHeight
        radius: 6
        color: valueMouse.pressed ? "#3b5368" : "#2c3e50"
        border.width: 1
        border.color: "#7F8C8D"
        Text {
            anchors { fill: parent; leftMargin: page.textSize * 0.6; rightMargin: page.textSize * 0.6 }
            verticalAlignment: Text.AlignVCenter
            text: valueButton.shownText
            color: "white"
            font.pixelSize: page.textSize
            elide: Text.ElideRight
        }
        SelectionFrame { shown: page.selectedControl === valueButton.control }
        MouseArea {
            id: valueMouse
            anchors.fill: parent
            onClicked: page.press(valueButton.control)
        }
    }

    component RowLabel: Text {
        color: "#b8c4cc"
        font.pixelSize: page.textSize
        Layout.alignment: Qt.AlignVCenter
    }
    component RowFact: Text {
        color: "white"
        font.pixelSize: page.textSize
        elide: Text.ElideRight
        Layout.fillWidth: true
    }

    component PictureButton: Rectangle {
        id: pictureButton
        property string control
        property string text
        property url picture
        signal clicked()
        height: page.buttonHeight * 1.2
        width: Math.max(height * 3.2, caption.implicitWidth + height * 1.4)
        radius: 10
        color: pictureMouse.pressed ? "#3b5368" : "#2c3e50"
        border.width: 1
        border.color: "#7F8C8D"
        Row {
            anchors.centerIn: parent
            spacing: page.textSize * 0.5
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: pictureButton.height * 0.75
                width: height
                source: pictureButton.picture
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                id: caption
                anchors.verticalCenter: parent.verticalCenter
                text: pictureButton.text
                color: "white"
                font.pixelSize: page.textSize
            }
        }
        SelectionFrame { shown: page.selectedControl === pictureButton.control }
        MouseArea {
            id: pictureMouse
            anchors.fill: parent
            onClicked: pictureButton.clicked()
        }
    }

    Rectangle {
        id: panel
        objectName: "usinePanel"
        anchors.centerIn: parent
        width: parent.width * 0.85
        height: parent.height * 0.85
        radius: 14
        color: "#1c1f26"
        border.width: 1
        border.color: "#3a4450"

        // Comes in growing from half size while it fades in.
        scale: 0.5
        opacity: 0
        ParallelAnimation {
            running: true
            NumberAnimation { target: panel; property: "scale"; from: 0.5; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: panel; property: "opacity"; from: 0; to: 1; duration: 400 }
        }

        Item {
            id: content
            anchors { fill: parent; margins: page.textSize }

            // On a screen too short for every row, the whole column shrinks rather than cut.
            ColumnLayout {
                id: column
                width: content.width
                y: Math.max(0, (content.height - implicitHeight * scale) / 2)
                spacing: page.textSize * 0.4
                transformOrigin: Item.Top
                scale: Math.min(1, content.height / Math.max(1, implicitHeight))

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: page.textSize
                    rowSpacing: page.textSize * 0.15

                    RowLabel { text: qsTr("Compte:") }
                    ValueButton { control: "account"; shownText: page.value("accountValue") }
                    RowLabel { text: qsTr("Numéro de série:") }
                    ValueButton { control: "serial"; shownText: page.value("serialValue") }
                    RowLabel { text: qsTr("Télécommande:") }
                    ValueButton { control: "synch"; shownText: page.value("synchValue") }
                    RowLabel { text: qsTr("Serveur:"); visible: page.flag("serveurVisible") }
                    ValueButton {
                        control: "serveur"
                        visible: page.flag("serveurVisible")
                        shownText: page.value("serveurValue")
                    }
                    RowLabel { text: qsTr("Websocket:"); visible: page.flag("webSocketVisible") }
                    ValueButton {
                        control: "webSocket"
                        visible: page.flag("webSocketVisible")
                        shownText: page.value("webSocketValue")
                    }

                    RowLabel { text: qsTr("Marque:") }
                    RowFact { objectName: "marqueFact"; text: page.value("marqueValue") }
                    RowLabel { text: qsTr("Modèle:") }
                    RowFact { text: page.value("modeleValue") }
                    RowLabel { text: qsTr("Version:") }
                    RowFact { text: page.value("versionValue") }
                    RowLabel { text: qsTr("Chemin:") }
                    RowFact { text: page.value("cheminValue"); wrapMode: Text.WrapAnywhere; elide: Text.ElideNone }
                    RowLabel { text: qsTr("Code:") }
                    RowFact { text: page.value("codeValue") }
                    RowLabel { text: qsTr("Système:") }
                    RowFact { text: page.value("systemValue") }
                    RowLabel { text: qsTr("Produit:") }
                    RowFact { text: page.value("produitValue") }
                    RowLabel { text: qsTr("Version produit:") }
                    RowFact { text: page.value("versionProduitValue") }
                    RowLabel { text: qsTr("Kernel:") }
                    RowFact { text: page.value("kernelValue") }
                    // Never shown: the camera is set from the keys.
                    RowLabel { text: qsTr("Caméra:"); visible: false }
                    ValueButton { control: "camera"; visible: false; shownText: page.value("ipCameraValue") }
                }

                Rectangle {
                    id: resetButton
                    objectName: "resetButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.buttonHeight
                    Layout.topMargin: page.textSize * 0.3
                    radius: 8
                    color: resetMouse.pressed ? "#e74c3c" : "#c0392b"
                    border.width: 3
                    SequentialAnimation on border.color {
                        loops: Animation.Infinite
                        ColorAnimation { from: "#ffb3a7"; to: "#7b1a10"; duration: 900 }
                        ColorAnimation { from: "#7b1a10"; to: "#ffb3a7"; duration: 900 }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: page.hasBackend ? page.usineBackend.resetButtonText : "RESET"
                        color: "white"
                        font.pixelSize: page.textSize
                        font.bold: true
                    }
                    SelectionFrame { shown: page.selectedControl === "reset" }
                    MouseArea {
                        id: resetMouse
                        anchors.fill: parent
                        onClicked: page.press("reset")
                    }
                }

                // The language selector, then Cancel and Validate.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.buttonHeight * 1.2

                    Rectangle {
                        id: languageSelector
                        objectName: "languageSelector"
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: 180
                        height: page.buttonHeight
                        radius: 8
                        color: "#2c3e50"
                        border.width: 1
                        border.color: "#7F8C8D"
                        Image {
                            id: shownFlag
                            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                            height: parent.height * 0.45
                            width: height * 1.5
                            source: "qrc:/img/Pays/" + page.languages[page.shownLanguage].code + ".png"
                        }
                        Text {
                            objectName: "shownLanguage"
                            anchors {
                                left: shownFlag.right
                                leftMargin: 8
                                right: parent.right
                                rightMargin: 8
                                verticalCenter: parent.verticalCenter
                            }
                            height: parent.height
                            verticalAlignment: Text.AlignVCenter
                            text: page.languages[page.shownLanguage].name
                            color: "white"
                            font.pixelSize: page.textSize
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                        }
                        SelectionFrame { shown: page.selectedControl === "language" }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.press("language")
                        }
                    }

                    Item {
                        anchors {
                            left: languageSelector.right
                            leftMargin: page.textSize
                            right: parent.right
                            top: parent.top
                            bottom: parent.bottom
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: page.textSize * 2
                            PictureButton {
                                objectName: "usineCancel"
                                control: "cancel"
                                text: qsTr("Annuler")
                                picture: "qrc:/img/annuler.png"
                                onClicked: page.press("cancel")
                            }
                            PictureButton {
                                objectName: "usineValidate"
                                control: "validate"
                                text: qsTr("Valider")
                                picture: "qrc:/img/valider.png"
                                onClicked: page.press("validate")
                            }
                        }
                    }
                }
            }
        }
    }

    // The language list, over the selector.
    Popup {
        id: languageList
        objectName: "languageList"
        property int highlighted: 0
        // Over the selector, where it is now.
        function openAt(index) {
            highlighted = index
            const at = languageSelector.mapToItem(page, 0, 0)
            x = Math.max(0, Math.min(at.x, page.width - width))
            y = Math.max(0, at.y - height - 8)
            open()
        }
        function takeKeys() {
            listKeys.forceActiveFocus()
        }
        function choose(index) {
            close()
            if (page.hasBackend)
                page.usineBackend.currentLanguage = page.languages[index].code
        }

        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose | Popup.CloseOnPressOutside
        width: Math.max(360, page.textSize * 12)
        height: entries.contentHeight + 2 * padding
        padding: 6
        onOpened: takeKeys()
        onClosed: page.keysBack()

        background: Rectangle {
            color: "#1b0016"
            border.width: 2
            border.color: "#31bad0"
            radius: 10
        }
        contentItem: Item {
            id: listKeys
            focus: true
            Keys.onPressed: event => {
                switch (event.key) {
                case Qt.Key_Down:
                case Qt.Key_S:
                    languageList.highlighted = Math.min(page.languages.length - 1, languageList.highlighted + 1)
                    break
                case Qt.Key_Up:
                case Qt.Key_W:
                    languageList.highlighted = Math.max(0, languageList.highlighted - 1)
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                case Qt.Key_Space:
                    languageList.choose(languageList.highlighted)
                    break
                case Qt.Key_Escape:
                case Qt.Key_Back:
                    languageList.close()
                    break
                default:
                    return
                }
                event.accepted = true
            }

            ListView {
                id: entries
                anchors.fill: parent
                interactive: false
                model: page.languages
                delegate: Rectangle {
                    required property int index
                    required property var modelData
                    objectName: "language_" + modelData.code
                    width: entries.width
                    height: page.buttonHeight * 0.8
                    radius: 6
                    color: languageList.highlighted === index ? "#31bad0" : "transparent"
                    Image {
                        id: entryFlag
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        height: parent.height * 0.55
                        width: height * 1.5
                        source: "qrc:/img/Pays/" + modelData.code + ".png"
                    }
                    Text {
                        anchors { left: entryFlag.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: modelData.name
                        color: "white"
                        font.pixelSize: page.textSize
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: languageList.choose(index)
                    }
                }
            }
        }
    }

    VirtualKeyboardDialog {
        id: codeKeyboard
        objectName: "keyboardDialogNorva"
        onAccepted: text => page.codeTyped(text)
        onClosed: page.keysBack()
    }

    VirtualKeyboardDialog {
        id: valueKeyboard
        objectName: "inputDialogNorva"
        onAccepted: text => page.valueTyped(text)
        onClosed: page.keysBack()
    }

    KeyboardDialog {
        id: quitConfirmation
        objectName: "usineQuitConfirmation"
        onConfirmationResult: accepted => {
            if (accepted && page.hasBackend)
                page.usineBackend.onCancelButtonClicked()
        }
        onClosed: page.keysBack()
    }

    KeyboardDialog {
        id: informationDialog
        objectName: "informationDialog"
        onClosed: page.keysBack()
    }
}
