import QtQuick
import QtQuick.Controls

// The small dialog of the pages: a question with Cancel and Validate (confirmation), a message
// with Validate only (information), or a text field that the platform's input method fills
// (text entry). Driven by touch or by the arrows and Enter of a remote control; what is typed
// is never logged.
Popup {
    id: dialog

    property string dialogTitle: qsTr("Saisie")
    readonly property string title: dialogTitle
    property string placeholderText: qsTr("Entrez le texte...")
    property string initialText: ""
    property bool passwordMode: false
    property int keyboardType: 0 // 0 any text, 1 digits only, 2 formatted numbers
    property int dialogMode: 0 // 0 text entry, 1 confirmation, 2 information
    property string messageText: ""

    signal textAccepted(string text)
    signal dialogCancelled()
    signal confirmationResult(bool accepted)

    // The selected control: the text field, Cancel or Validate.
    readonly property int fieldSelected: 0
    readonly property int cancelSelected: 1
    readonly property int validateSelected: 2
    property int selection: validateSelected
    property bool showPassword: false

    readonly property bool textEntry: dialogMode === 0
    readonly property bool confirmation: dialogMode === 1
    readonly property bool information: dialogMode === 2
    readonly property real unit: Math.max(8, Math.min(width, height) / 14)

    function openDialog(title, placeholder, isPassword, kbdType, initText) {
        dialogMode = 0
        dialogTitle = title ? title : qsTr("Saisie")
        placeholderText = placeholder ? placeholder : qsTr("Entrez le texte...")
        passwordMode = isPassword === true
        keyboardType = kbdType ? kbdType : 0
        initialText = initText ? initText : ""
        field.text = initialText
        selection = fieldSelected
        open()
    }
    function openConfirmation(title, message) {
        dialogMode = 1
        dialogTitle = title ? title : qsTr("Confirmation")
        messageText = message ? message : qsTr("Voulez-vous continuer ?")
        selection = cancelSelected
        open()
    }
    function openInformation(title, message) {
        dialogMode = 2
        dialogTitle = title ? title : qsTr("Information")
        messageText = message ? message : qsTr("Message d'information")
        selection = validateSelected
        open()
    }

    function pressCancel() {
        if (confirmation)
            confirmationResult(false)
        else
            dialogCancelled()
        close()
    }
    function pressValidate() {
        if (textEntry)
            textAccepted(field.text)
        else
            confirmationResult(true)
        close()
    }
    function pressSelected() {
        if (selection === cancelSelected)
            pressCancel()
        else
            pressValidate() // Validate, or the text field, which accepts its text
    }
    // Cancel and Validate, with the text field first in text entry; information keeps Validate.
    function move(step) {
        if (information)
            return
        const order = textEntry ? [fieldSelected, cancelSelected, validateSelected]
                                : [cancelSelected, validateSelected]
        const at = Math.max(0, order.indexOf(selection))
        selection = order[(at + step + order.length) % order.length]
        takeKeys()
    }
    function takeKeys() {
        if (textEntry && selection === fieldSelected)
            field.forceActiveFocus()
        else
            keyHandler.forceActiveFocus()
    }
    function handleKey(event) {
        switch (event.key) {
        case Qt.Key_Down:
        case Qt.Key_Tab:
        case Qt.Key_Right:
            if (event.key === Qt.Key_Right && selection === fieldSelected)
                return // moves the cursor in the text
            move(1)
            break
        case Qt.Key_Up:
        case Qt.Key_Backtab:
        case Qt.Key_Left:
            if (event.key === Qt.Key_Left && selection === fieldSelected)
                return
            move(-1)
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            pressSelected()
            break
        case Qt.Key_Escape:
        case Qt.Key_Back:
            if (information)
                close()
            else
                pressCancel()
            break
        default:
            return
        }
        event.accepted = true
    }

    onOpened: takeKeys()
    onClosed: {
        Qt.inputMethod.hide()
        showPassword = false
        selection = validateSelected
    }

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? (textEntry ? 0 : Math.round((parent.height - height) / 2)) : 0
    width: parent ? parent.width * (textEntry ? 0.8 : 0.6) : 0
    height: parent ? parent.height * (textEntry ? 1 : 0.5) : 0
    padding: unit * 0.6

    background: Rectangle {
        objectName: "dialogBackground"
        color: "#1b0016"
        border.width: 2
        border.color: "#31bad0"
        radius: 15
    }

    component DialogButton: Rectangle {
        id: button
        property bool selected: false
        property string caption
        property url picture
        signal pressed()
        radius: 6
        color: selected ? "#31bad0" : "#34495E"
        border.width: selected ? 3 : 1
        border.color: selected ? "#2980B9" : "#7F8C8D"

        Row {
            anchors.centerIn: parent
            spacing: dialog.unit * 0.4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: button.height * 0.6
                width: height
                source: button.picture
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.caption
                color: "white"
                font.pixelSize: dialog.unit * 0.8
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.pressed()
        }
    }

    contentItem: Item {
        id: keyHandler
        focus: true
        Keys.onPressed: event => dialog.handleKey(event)

        Text {
            id: titleLine
            objectName: "dialogTitle"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            text: dialog.dialogTitle
            color: "white"
            font.pixelSize: dialog.unit
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Text {
            objectName: "dialogMessage"
            visible: !dialog.textEntry
            anchors {
                left: parent.left
                right: parent.right
                top: titleLine.bottom
                bottom: buttonRow.top
                margins: dialog.unit * 0.5
            }
            text: dialog.messageText
            color: "white"
            font.pixelSize: dialog.unit * 0.8
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        Row {
            visible: dialog.textEntry
            anchors { left: parent.left; right: parent.right; top: titleLine.bottom; topMargin: dialog.unit * 0.5 }
            height: dialog.unit * 1.6
            spacing: dialog.unit * 0.3

            TextField {
                id: field
                objectName: "dialogField"
                width: parent.width - (eye.visible ? eye.width + parent.spacing : 0)
                height: parent.height
                font.pixelSize: dialog.unit * 0.8
                placeholderText: dialog.placeholderText
                echoMode: dialog.passwordMode && !dialog.showPassword ? TextInput.Password : TextInput.Normal
                inputMethodHints: dialog.keyboardType === 1 ? Qt.ImhDigitsOnly
                                : dialog.keyboardType === 2 ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                Keys.onPressed: event => dialog.handleKey(event)
                onPressed: dialog.selection = dialog.fieldSelected
                background: Rectangle {
                    radius: 6
                    color: "#0d0b1a"
                    border.width: dialog.selection === dialog.fieldSelected ? 3 : 1
                    border.color: dialog.selection === dialog.fieldSelected ? "#31bad0" : "#7F8C8D"
                }
                color: "white"
                placeholderTextColor: "#7F8C8D"
            }
            DialogButton {
                id: eye
                objectName: "dialogEye"
                visible: dialog.passwordMode
                width: parent.height
                height: parent.height
                caption: dialog.showPassword ? "○" : "●"
                onPressed: dialog.showPassword = !dialog.showPassword
            }
        }

        Row {
            id: buttonRow
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            height: dialog.availableHeight * (dialog.textEntry ? 0.15 : 0.3)
            spacing: dialog.unit

            DialogButton {
                objectName: "dialogCancel"
                visible: !dialog.information
                width: dialog.availableWidth * 0.35
                height: parent.height
                caption: qsTr("Annuler")
                picture: "qrc:/img/annuler.png"
                selected: dialog.selection === dialog.cancelSelected
                onPressed: dialog.pressCancel()
            }
            DialogButton {
                objectName: "dialogValidate"
                width: dialog.availableWidth * 0.35
                height: parent.height
                caption: qsTr("Valider")
                picture: "qrc:/img/valider.png"
                selected: dialog.selection === dialog.validateSelected
                onPressed: dialog.pressValidate()
            }
        }
    }
}
