import QtQuick
import QtQuick.Controls

// The on-screen keyboard of the settings pages, for a box without a physical keyboard: letters
// (AZERTY or QWERTY), digits, symbols, a numeric pad and a masked password mode, typed with a
// finger or with the four arrows and the validate key of a remote control. What is typed stays
// in inputText and is never logged. A Popup rather than a Dialog: Dialog's own accepted() and
// rejected() would clash with accepted(text).
Popup {
    id: dialog

    enum KeyboardMode { Alphanumeric, Numeric, Password }

    property string dialogTitle: qsTr("Saisie")
    readonly property string title: dialogTitle
    property string inputText: ""
    property int keyboardMode: VirtualKeyboardDialog.Alphanumeric
    property bool passwordVisible: false
    property bool shiftEnabled: false
    property bool specialCharsMode: false
    property bool useQwertyLayout: false
    property int currentKeyIndex: 0

    signal accepted(string text)
    signal rejected()

    // The control row's places for the arrows.
    readonly property int symbolsIndex: 998
    readonly property int shiftIndex: 999
    readonly property int cancelIndex: 1000
    readonly property int validateIndex: 1001

    readonly property bool numeric: keyboardMode === VirtualKeyboardDialog.Numeric
    readonly property bool password: keyboardMode === VirtualKeyboardDialog.Password
    readonly property int columns: numeric ? 3 : 10
    readonly property var keyLabels: numeric ? numericKeys : (specialCharsMode ? symbolKeys : letterKeys)

    readonly property var numericKeys: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "←"]
    // The 32 printable ASCII punctuation characters in code order, then a few more and erase.
    readonly property var symbolKeys: {
        const keys = []
        for (let code = 0x21; code <= 0x7e; ++code) {
            const c = String.fromCharCode(code)
            if (!/[0-9A-Za-z]/.test(c))
                keys.push(c)
        }
        return keys.concat(["€", "£", "¥", "§", "°", "±", "×", "←"])
    }
    readonly property var letterKeys: {
        const rows = useQwertyLayout
            ? ["1234567890", "qwertyuiop", "asdfghjklm", "zxcvbn"]
            : ["1234567890", "azertyuiop", "qsdfghjklm", "wxcvbn"]
        let keys = []
        for (const row of rows)
            keys = keys.concat(row.split("").map(c => shiftEnabled ? c.toUpperCase() : c))
        return keys.concat([".", "@", "_", "←"])
    }

    // Size: a scale factor from the parent's smaller side, recomputed half a second after the
    // parent's size last changed.
    property real scaleFactor: 1
    property real baseWidth: 700
    property real baseHeight: 380
    property real fittedWidth: 0
    property real fittedHeight: 0
    readonly property real s: scaleFactor

    function recomputeSize() {
        if (!parent)
            return
        const side = Math.min(parent.width, parent.height)
        scaleFactor = side < 320 ? 0.65 : side < 360 ? 0.75 : side < 400 ? 0.85 : side < 480 ? 0.95
                    : side < 600 ? 1.5 : side < 800 ? 1.8 : 2
        const tall = parent.height > parent.width
        baseWidth = tall ? 360 : 700
        baseHeight = tall ? 580 : 380
        fittedWidth = Math.min(parent.width * 0.95, baseWidth * scaleFactor)
        fittedHeight = Math.min(parent.height * 0.9, baseHeight * scaleFactor)
    }

    // Where an arrow key leads from the selected key or control.
    function navigate(key) {
        const c = columns
        const n = keyLabels.length
        const i = currentKeyIndex
        const control = i >= symbolsIndex
        switch (key) {
        case Qt.Key_Up:
            if (control)
                return n - c
            return i >= c ? i - c : i
        case Qt.Key_Down:
            if (control)
                return i
            if (i < n - c)
                return i + c
            return numeric ? cancelIndex : (specialCharsMode ? symbolsIndex : shiftIndex)
        case Qt.Key_Left:
            if (i === validateIndex)
                return cancelIndex
            if (i === cancelIndex)
                return numeric ? n - 1 : (specialCharsMode ? symbolsIndex : shiftIndex)
            if (i === shiftIndex)
                return symbolsIndex
            if (i === symbolsIndex)
                return n - 1
            return i % c > 0 ? i - 1 : i
        case Qt.Key_Right:
            if (i === symbolsIndex)
                return specialCharsMode ? cancelIndex : shiftIndex
            if (i === shiftIndex)
                return cancelIndex
            if (i === cancelIndex)
                return validateIndex
            if (i === validateIndex)
                return i
            return i % c < c - 1 ? i + 1 : i
        }
        return i
    }

    function typeKey(label) {
        if (label === "←")
            inputText = inputText.slice(0, -1)
        else
            inputText += label
    }

    function activate() {
        switch (currentKeyIndex) {
        case symbolsIndex: specialCharsMode = !specialCharsMode; break
        case shiftIndex: shiftEnabled = !shiftEnabled; break
        case cancelIndex: cancel(); break
        case validateIndex: validate(); break
        default: typeKey(keyLabels[currentKeyIndex])
        }
    }

    function validate() {
        accepted(inputText)
        close()
    }

    function cancel() {
        rejected()
        close()
    }

    function takeKeys() {
        keyHandler.forceActiveFocus()
    }

    Component.onCompleted: recomputeSize()
    Timer {
        id: resizeTimer
        interval: 500
        onTriggered: dialog.recomputeSize()
    }
    Connections {
        target: dialog.parent
        function onWidthChanged() { resizeTimer.restart() }
        function onHeightChanged() { resizeTimer.restart() }
    }

    onAboutToShow: {
        // A page that opens it right after it appeared must not wait for the debounce.
        if (resizeTimer.running || fittedWidth <= 0) {
            resizeTimer.stop()
            recomputeSize()
        }
        passwordVisible = false
        shiftEnabled = false
        specialCharsMode = false
        currentKeyIndex = 0
    }
    onOpened: takeKeys()

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: fittedWidth
    height: fittedHeight
    padding: 12 * s

    background: Rectangle {
        objectName: "keyboardBackground"
        color: "#1b0016"
        border.width: 2
        border.color: "#31bad0"
        radius: 15
    }

    component KeyFrame: Rectangle {
        property bool selected: false
        radius: 4 * dialog.s
        color: selected ? "#31bad0" : "#34495E"
        border.width: selected ? 3 : 1
        border.color: selected ? "#2980B9" : "#7F8C8D"
    }

    contentItem: Item {
        id: keyHandler
        focus: true

        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Up:
            case Qt.Key_Down:
            case Qt.Key_Left:
            case Qt.Key_Right:
                dialog.currentKeyIndex = dialog.navigate(event.key)
                break
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Select:
                dialog.activate()
                break
            case Qt.Key_Escape:
            case Qt.Key_Back:
                dialog.cancel()
                break
            default:
                return
            }
            event.accepted = true
        }

        Text {
            id: titleLine
            objectName: "keyboardTitle"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            text: dialog.dialogTitle
            color: "white"
            font.pixelSize: Math.max(1, 16 * dialog.s)
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        Rectangle {
            id: field
            anchors {
                left: parent.left
                right: eyeButton.visible ? eyeButton.left : parent.right
                rightMargin: eyeButton.visible ? 8 * dialog.s : 0
                top: titleLine.bottom
                topMargin: 8 * dialog.s
            }
            height: 45 * dialog.s
            radius: 6 * dialog.s
            color: "#0d0b1a"
            border.width: 1
            border.color: "#7F8C8D"
            clip: true

            TextInput {
                id: input
                objectName: "inputField"
                anchors { fill: parent; leftMargin: 10 * dialog.s; rightMargin: 10 * dialog.s }
                verticalAlignment: TextInput.AlignVCenter
                readOnly: true
                activeFocusOnPress: false
                text: dialog.inputText
                echoMode: dialog.password && !dialog.passwordVisible ? TextInput.Password : TextInput.Normal
                color: "white"
                font.pixelSize: Math.max(1, 20 * dialog.s)
                // The end of a long text stays in view.
                onTextChanged: cursorPosition = text.length
            }
        }

        // Shows or masks a password.
        Rectangle {
            id: eyeButton
            objectName: "eyeButton"
            visible: dialog.password
            anchors { right: parent.right; verticalCenter: field.verticalCenter }
            width: 32 * dialog.s
            height: 32 * dialog.s
            radius: width / 2
            color: dialog.passwordVisible ? "#31bad0" : "#34495E"
            border.width: 1
            border.color: "#7F8C8D"

            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.7
                height: parent.height * 0.4
                radius: height / 2
                color: "transparent"
                border.width: Math.max(1, 2 * dialog.s)
                border.color: "white"
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.height * 0.6
                    height: width
                    radius: width / 2
                    color: "white"
                }
            }
            Rectangle {
                visible: !dialog.passwordVisible
                anchors.centerIn: parent
                width: parent.width * 0.8
                height: Math.max(1, 2 * dialog.s)
                rotation: -45
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    dialog.passwordVisible = !dialog.passwordVisible
                    dialog.takeKeys()
                }
            }
        }

        Item {
            id: keyArea
            anchors {
                left: parent.left
                right: parent.right
                top: field.bottom
                topMargin: 8 * dialog.s
                bottom: controlRow.top
                bottomMargin: 8 * dialog.s
            }

            readonly property real keySpacing: 3 * dialog.s
            readonly property int rows: Math.ceil(dialog.keyLabels.length / dialog.columns)
            // The numeric pad keeps to a block in the middle; letters fill the space.
            readonly property real gridWidth: dialog.numeric ? Math.min(300 * dialog.s, width * 0.6) : width
            readonly property real gridHeight: dialog.numeric ? Math.min(400 * dialog.s, height * 0.8) : height
            readonly property real keyWidth: {
                const fitted = (gridWidth - (dialog.columns - 1) * keySpacing) / dialog.columns
                return dialog.numeric ? Math.min(80 * dialog.s, fitted) : Math.max(25 * dialog.s, fitted)
            }
            readonly property real keyHeight: {
                const fitted = (gridHeight - (rows - 1) * keySpacing) / rows
                return dialog.numeric ? Math.min(80 * dialog.s, fitted) : Math.max(28 * dialog.s, fitted)
            }

            Grid {
                id: keyGrid
                anchors.centerIn: parent
                columns: dialog.columns
                spacing: keyArea.keySpacing

                Repeater {
                    model: dialog.keyLabels
                    delegate: KeyFrame {
                        required property int index
                        required property string modelData
                        objectName: "key" + index
                        width: keyArea.keyWidth
                        height: keyArea.keyHeight
                        selected: dialog.currentKeyIndex === index

                        Text {
                            anchors.centerIn: parent
                            text: modelData
                            color: "white"
                            font.pixelSize: Math.max(1, 15 * dialog.s)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                dialog.currentKeyIndex = index
                                dialog.typeKey(modelData)
                                dialog.takeKeys()
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: controlRow
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 40 * dialog.s
            // Four controls share a narrow keyboard's width.
            readonly property real controlWidth: Math.min(90 * dialog.s, (width - 3 * 8 * dialog.s) / 4)

            Row {
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                spacing: 8 * dialog.s

                KeyFrame {
                    objectName: "symbolsKey"
                    visible: !dialog.numeric
                    width: controlRow.controlWidth
                    height: parent.height
                    selected: dialog.currentKeyIndex === dialog.symbolsIndex
                    color: dialog.specialCharsMode ? "#E67E22" : (selected ? "#31bad0" : "#34495E")
                    Text {
                        anchors.centerIn: parent
                        text: dialog.specialCharsMode ? "ABC" : "#+=?"
                        color: "white"
                        font.pixelSize: Math.max(1, 20 * dialog.s)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            dialog.currentKeyIndex = dialog.symbolsIndex
                            dialog.activate()
                            dialog.takeKeys()
                        }
                    }
                }
                KeyFrame {
                    objectName: "shiftKey"
                    visible: !dialog.numeric && !dialog.specialCharsMode
                    width: Math.min(70 * dialog.s, controlRow.controlWidth)
                    height: parent.height
                    selected: dialog.currentKeyIndex === dialog.shiftIndex
                    color: selected ? "#31bad0" : (dialog.shiftEnabled ? "#2980B9" : "#34495E")
                    Text {
                        anchors.centerIn: parent
                        text: "⇧"
                        color: "white"
                        font.pixelSize: Math.max(1, 20 * dialog.s)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            dialog.currentKeyIndex = dialog.shiftIndex
                            dialog.activate()
                            dialog.takeKeys()
                        }
                    }
                }
            }

            Row {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                spacing: 8 * dialog.s

                KeyFrame {
                    objectName: "cancelKey"
                    width: controlRow.controlWidth
                    height: parent.height
                    selected: dialog.currentKeyIndex === dialog.cancelIndex
                    Image {
                        anchors.centerIn: parent
                        height: parent.height * 0.8
                        width: height
                        source: "qrc:/img/annuler.png"
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.cancel()
                    }
                }
                KeyFrame {
                    objectName: "validateKey"
                    width: controlRow.controlWidth
                    height: parent.height
                    selected: dialog.currentKeyIndex === dialog.validateIndex
                    Image {
                        anchors.centerIn: parent
                        height: parent.height * 0.8
                        width: height
                        source: "qrc:/img/valider.png"
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.validate()
                    }
                }
            }
        }
    }
}
