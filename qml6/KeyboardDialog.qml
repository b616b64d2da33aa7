import QtQuick
import QtQuick.Controls

// Stand-in for the shell's keyboard dialog in confirmation mode: a title, a message, Cancel
// (selected first) and Validate; it reports the choice.
Popup {
    id: dialog

    property string title: "Confirmation"
    property string message: "Voulez-vous continuer ?"
    signal confirmationResult(bool accepted)

    function openConfirmation(newTitle, newMessage) {
        title = newTitle !== undefined ? newTitle : "Confirmation"
        message = newMessage !== undefined ? newMessage : "Voulez-vous continuer ?"
        cancelButton.forceActiveFocus()
        open()
    }
    function answer(accepted) {
        close()
        confirmationResult(accepted)
    }

    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.NoAutoClose
    padding: 20
    background: Rectangle { color: "#EE222222"; radius: 10; border.color: "#888888" }

    contentItem: Column {
        spacing: 16
        focus: true
        Keys.onEscapePressed: dialog.answer(false)
        Keys.onBackPressed: dialog.answer(false)

        Text { text: dialog.title; color: "white"; font.bold: true; font.pixelSize: 24 }
        Text { text: dialog.message; color: "white"; font.pixelSize: 18 }
        Row {
            spacing: 12
            Button {
                id: cancelButton
                objectName: "confirmationCancel"
                text: qsTr("Annuler")
                onClicked: dialog.answer(false)
                Keys.onReturnPressed: dialog.answer(false)
                Keys.onRightPressed: validateButton.forceActiveFocus()
            }
            Button {
                id: validateButton
                objectName: "confirmationValidate"
                text: qsTr("Valider")
                onClicked: dialog.answer(true)
                Keys.onReturnPressed: dialog.answer(true)
                Keys.onLeftPressed: cancelButton.forceActiveFocus()
            }
        }
    }
}
