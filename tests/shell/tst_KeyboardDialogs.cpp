/*
 * Loads one VirtualKeyboardDialog and one KeyboardDialog into a QQuickView, sends keys and clicks
 * to that view, and reads the outcome from QML properties and signals. Keys are addressed by
 * index: 0 to 39 on the letter keyboards and 0 to 11 on the numeric pad, then 998 for the symbols
 * toggle, 999 for shift, 1000 for Cancel and 1001 for Validate. Tests of the large keyboard go
 * through openKeyboard(), which returns once the dialog is fully open; the small dialog is opened
 * through its own QML functions.
 */
#include "KeyboardDriver.h"
#include "ScreenTestMain.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The two keyboards on a real window, driven by the keys of a remote control and by clicks: the
// arrows' rules, typing with shift and symbols, the password mask, cancelling, the small dialog's
// modes and defaults, and the size that follows the window.
class tst_KeyboardDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void arrows_data();
    void arrows();
    void typesLettersShiftAndSymbols();
    void eraseOnEmptyTextKeepsItEmpty();
    void escapeRejectsAndKeepsTheText();
    void passwordIsMaskedUntilTheEyeIsPressed();
    void confirmationAnswersByKeys();
    void informationShowsOnlyValidate();
    void defaultTexts();
    void tallWindowTakesTheTallSizeAfterTheDebounce();

private:
    QObject *keyboard() const
    {
        return m_view->rootObject()->findChild<QObject *>(QStringLiteral("keyboard"));
    }
    QObject *small() const { return m_view->rootObject()->findChild<QObject *>(QStringLiteral("small")); }
    QQuickItem *inScene(const QString &name) const { return KeyboardDriver::inScene(m_view.get(), name); }
    void openKeyboard(int mode, const QString &text = QString());
    // Takes an int because the data rows of arrows() store the key codes in int columns.
    void key(int key) { QTest::keyClick(m_view.get(), Qt::Key(key)); }
    void typeByKeys(int index) { KeyboardDriver::press(m_view.get(), keyboard(), index); }
    int selection() const { return KeyboardDriver::selection(keyboard()); }
    void click(QQuickItem *item) { KeyboardDriver::click(m_view.get(), item); }

    // Owns the engine, and through it the component and both dialogs, so resetting this one
    // pointer clears the whole scene.
    std::unique_ptr<QQuickView> m_view;
};

void tst_KeyboardDialogs::init()
{
    m_view = std::make_unique<QQuickView>();
    // Makes the root item follow the window; the resize test depends on it.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(1920, 1080);
    // A host in the keyboards' own folder, so that their names resolve as on the pages.
    auto *component = new QQmlComponent(m_view->engine(), m_view.get());
    component->setData("import QtQuick\n"
                       "Item {\n"
                       "    VirtualKeyboardDialog { objectName: 'keyboard' }\n"
                       "    KeyboardDialog { objectName: 'small' }\n"
                       "}\n",
        QUrl(QStringLiteral("qrc:/qml6/KeyboardTestHost.qml")));
    // Creation returns null when the QML has an error, and the check below then prints the
    // component's own message.
    QObject *host = component->create();
    QVERIFY2(host, qPrintable(component->errorString()));
    // The host was created by hand, so the view is given the component and the finished object
    // instead of a source to load.
    m_view->setContent(component->url(), component, host);
    m_view->show();
    m_view->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
}

void tst_KeyboardDialogs::cleanup()
{
    m_view.reset();
}

// Mode and text are set before opening because opening keeps the text while it resets the
// selection and shift.
void tst_KeyboardDialogs::openKeyboard(int mode, const QString &text)
{
    QObject *dialog = keyboard();
    dialog->setProperty("keyboardMode", mode);
    dialog->setProperty("inputText", text);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
}

// Each row gives a starting key, one arrow and the key expected next. Letter keys stand in rows of
// ten, so Down adds 10 (4 to 14), and 19 and 20 are a row's end and the next row's start, where
// Right and Left stop. Below them lies the row of controls, whose members depend on the mode: the
// walk skips shift in symbols, and the pad has neither toggle nor shift.
void tst_KeyboardDialogs::arrows_data()
{
    QTest::addColumn<int>("mode"); // 0 letters, 1 numeric pad, 2 password
    QTest::addColumn<bool>("symbols");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("expected");

    QTest::newRow("down from _ to shift") << 0 << false << 38 << int(Qt::Key_Down) << 999;
    QTest::newRow("password keyboard, down from _ to shift") << 2 << false << 38 << int(Qt::Key_Down) << 999;
    QTest::newRow("down from 0 of the pad to Cancel") << 1 << false << 10 << int(Qt::Key_Down) << 1000;
    QTest::newRow("down from the last row in symbols to the toggle")
        << 0 << true << 35 << int(Qt::Key_Down) << 998;
    QTest::newRow("down a row") << 0 << false << 4 << int(Qt::Key_Down) << 14;
    QTest::newRow("down from a control stays") << 0 << false << 999 << int(Qt::Key_Down) << 999;
    // Up from the controls goes to one fixed key, the start of the last row: 30 on the letters and
    // 9 on the pad, whichever control was selected.
    QTest::newRow("up from a control to index 30") << 0 << false << 1001 << int(Qt::Key_Up) << 30;
    QTest::newRow("up from a control of the pad to index 9") << 1 << false << 1000 << int(Qt::Key_Up) << 9;
    QTest::newRow("up on the first row stays") << 0 << false << 3 << int(Qt::Key_Up) << 3;
    QTest::newRow("right from the toggle to shift") << 0 << false << 998 << int(Qt::Key_Right) << 999;
    QTest::newRow("right from the toggle to Cancel in symbols")
        << 0 << true << 998 << int(Qt::Key_Right) << 1000;
    QTest::newRow("right from shift to Cancel") << 0 << false << 999 << int(Qt::Key_Right) << 1000;
    QTest::newRow("right from Cancel to Validate") << 1 << false << 1000 << int(Qt::Key_Right) << 1001;
    QTest::newRow("right from Validate stays") << 0 << false << 1001 << int(Qt::Key_Right) << 1001;
    QTest::newRow("right at a row's end stays") << 0 << false << 19 << int(Qt::Key_Right) << 19;
    QTest::newRow("left from Validate to Cancel") << 0 << false << 1001 << int(Qt::Key_Left) << 1000;
    QTest::newRow("left from Cancel to shift") << 0 << false << 1000 << int(Qt::Key_Left) << 999;
    // Shift is hidden in symbols, so Cancel and the toggle are neighbours in both directions.
    QTest::newRow("left from Cancel back to the toggle in symbols")
        << 0 << true << 1000 << int(Qt::Key_Left) << 998;
    // With no toggle or shift on the pad, Left from Cancel has to re-enter the keys at the last
    // one, index 11.
    QTest::newRow("left from Cancel of the pad to its last key")
        << 1 << false << 1000 << int(Qt::Key_Left) << 11;
    QTest::newRow("left from shift to the toggle") << 0 << false << 999 << int(Qt::Key_Left) << 998;
    QTest::newRow("left from the toggle to the last key") << 0 << false << 998 << int(Qt::Key_Left) << 39;
    QTest::newRow("left at a row's start stays") << 0 << false << 20 << int(Qt::Key_Left) << 20;
}

void tst_KeyboardDialogs::arrows()
{
    QFETCH(int, mode);
    QFETCH(bool, symbols);
    QFETCH(int, start);
    QFETCH(int, pressed);
    QFETCH(int, expected);
    openKeyboard(mode);
    // Set after opening, because opening would put the selection back on key 0 and the row's
    // starting point would be lost.
    keyboard()->setProperty("specialCharsMode", symbols);
    keyboard()->setProperty("currentKeyIndex", start);
    key(pressed);
    QCOMPARE(selection(), expected);
}

void tst_KeyboardDialogs::typesLettersShiftAndSymbols()
{
    openKeyboard(0, QStringLiteral("x"));
    QObject *dialog = keyboard();
    // A newly opened keyboard has its first key selected.
    QCOMPARE(selection(), 0);
    typeByKeys(1); // "2"
    typeByKeys(10); // "a" on AZERTY
    typeByKeys(999); // shift
    QVERIFY(dialog->property("shiftEnabled").toBool());
    typeByKeys(11); // "Z"
    // Shift stays on after a letter has been typed; "@" has no shifted form, so it comes out
    // unchanged.
    typeByKeys(37); // "@" stays as it is
    // The opening text "x" comes first, followed by one character for each key pressed: 2, a, Z
    // and @. The press on shift added none.
    QCOMPARE(dialog->property("inputText").toString(), QStringLiteral("x2aZ@"));

    typeByKeys(998);
    QVERIFY(dialog->property("specialCharsMode").toBool());
    // Shift has no meaning for symbols, so its key disappears, which is also why the arrows skip
    // it.
    QVERIFY(!inScene(QStringLiteral("shiftKey"))->isVisible());
    QCOMPARE(inScene(QStringLiteral("symbolsKey"))->property("color").value<QColor>(), QColor("#E67E22"));
    // Presses all forty indexes in turn. The expected text gains 38 characters, so not every index
    // leaves one behind.
    for (int index = 0; index < 40; ++index)
        typeByKeys(index);
    QCOMPARE(dialog->property("inputText").toString(),
        QStringLiteral("x2aZ@!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~€£¥§°±"));

    // Back to letters, still shifted; Validate hands the text over.
    typeByKeys(998);
    typeByKeys(12);
    // The signal is declared in QML and has no C++ member to point to, hence the SIGNAL() string.
    // The spy has to exist before Validate is pressed.
    QSignalSpy accepted(dialog, SIGNAL(accepted(QString)));
    typeByKeys(1001);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().toString(),
        QStringLiteral("x2aZ@!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~€£¥§°±E"));
    QTRY_VERIFY(!dialog->property("visible").toBool());

    // Opening again resets the typing state but keeps the text.
    openKeyboard(0, dialog->property("inputText").toString());
    // Shift was still on when the keyboard closed, so this proves the reset.
    QVERIFY(!dialog->property("shiftEnabled").toBool());
    QCOMPARE(selection(), 0);
    // Key 10 typed "a" on AZERTY and now has to type "q". The small letter after the earlier "E"
    // confirms once more that shift is off.
    dialog->setProperty("useQwertyLayout", true);
    click(inScene(QStringLiteral("key10")));
    QVERIFY(dialog->property("inputText").toString().endsWith(QLatin1String("Eq")));
}

void tst_KeyboardDialogs::eraseOnEmptyTextKeepsItEmpty()
{
    openKeyboard(1, QStringLiteral("7"));
    // Index 11 erases on the pad, turning "7" into an empty text.
    typeByKeys(11);
    QCOMPARE(keyboard()->property("inputText").toString(), QString());
    // The selection is still on the erase key, so Return presses it again with nothing left to
    // erase. The keyboard must neither fail nor close.
    key(Qt::Key_Return);
    QCOMPARE(keyboard()->property("inputText").toString(), QString());
    QVERIFY(keyboard()->property("opened").toBool());
}

void tst_KeyboardDialogs::escapeRejectsAndKeepsTheText()
{
    openKeyboard(0, QStringLiteral("hall"));
    QSignalSpy rejected(keyboard(), SIGNAL(rejected()));
    QSignalSpy accepted(keyboard(), SIGNAL(accepted(QString)));
    // Key 2 types "3", a change made before the cancel.
    typeByKeys(2);
    key(Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QTRY_VERIFY(!keyboard()->property("visible").toBool());
    // Cancelling does not restore the text from before: "hall3" stays in the property. A caller
    // therefore has to take the text from accepted() and ignore it after rejected().
    QCOMPARE(keyboard()->property("inputText").toString(), QStringLiteral("hall3"));
}

void tst_KeyboardDialogs::passwordIsMaskedUntilTheEyeIsPressed()
{
    openKeyboard(2);
    click(inScene(QStringLiteral("key0")));
    click(inScene(QStringLiteral("key11")));
    QQuickItem *field = inScene(QStringLiteral("inputField"));
    QCOMPARE(keyboard()->property("inputText").toString(), QStringLiteral("1z"));
    // The real text is available to the program while the field displays something else, with one
    // mask character for each typed one.
    QVERIFY(field->property("displayText").toString() != QLatin1String("1z"));
    QCOMPARE(field->property("displayText").toString().size(), 2);

    click(inScene(QStringLiteral("eyeButton")));
    QVERIFY(keyboard()->property("passwordVisible").toBool());
    QCOMPARE(field->property("displayText").toString(), QStringLiteral("1z"));
    // The keys are still the keyboard's.
    key(Qt::Key_Right);
    // The last key clicked was 11, so Right gives 12. Clicking the eye has thus neither moved the
    // selection nor taken the keys away from the keyboard.
    QCOMPARE(selection(), 12);

    QVERIFY(inScene(QStringLiteral("eyeButton"))->isVisible());
    // Closed while the password is visible, to check that the next opening starts hidden again.
    // That opening uses mode 0, where there is nothing to mask and the eye has to be gone.
    QMetaObject::invokeMethod(keyboard(), "close");
    QTRY_VERIFY(!keyboard()->property("visible").toBool());
    openKeyboard(0);
    QVERIFY(!keyboard()->property("passwordVisible").toBool());
    QVERIFY(!inScene(QStringLiteral("eyeButton"))->isVisible());
}

void tst_KeyboardDialogs::confirmationAnswersByKeys()
{
    QObject *dialog = small();
    QSignalSpy answers(dialog, SIGNAL(confirmationResult(bool)));
    // Parameters of a QML function without declared types arrive as QVariant, so the arguments
    // have to be wrapped that way for the call to find its method.
    QMetaObject::invokeMethod(dialog, "openConfirmation", Q_ARG(QVariant, QStringLiteral("Attention")),
        Q_ARG(QVariant, QStringLiteral("Voulez-vous quitter?")));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Attention"));
    // The dialog starts on Cancel, so a hasty Return refuses instead of confirming.
    QVERIFY(inScene(QStringLiteral("dialogCancel"))->property("selected").toBool());
    key(Qt::Key_Escape);
    QCOMPARE(answers.count(), 1);
    // For a question, Escape counts as the answer no and is reported; the information dialog
    // reports nothing in that case.
    QCOMPARE(answers.last().first().toBool(), false);
    QTRY_VERIFY(!dialog->property("visible").toBool());

    QMetaObject::invokeMethod(dialog, "openConfirmation", Q_ARG(QVariant, QStringLiteral("Attention")),
        Q_ARG(QVariant, QStringLiteral("Voulez-vous quitter?")));
    QTRY_VERIFY(dialog->property("opened").toBool());
    key(Qt::Key_Right);
    QVERIFY(inScene(QStringLiteral("dialogValidate"))->property("selected").toBool());
    // The selection goes Validate, Cancel with this press, then Validate again with Tab, so the
    // Return that follows must answer yes.
    key(Qt::Key_Right); // back to Cancel: two buttons toggle
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    // Two openings, two answers: moving between the buttons must not send one.
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.last().first().toBool(), true);
}

void tst_KeyboardDialogs::informationShowsOnlyValidate()
{
    QObject *dialog = small();
    QSignalSpy answers(dialog, SIGNAL(confirmationResult(bool)));
    QMetaObject::invokeMethod(dialog, "openInformation", Q_ARG(QVariant, QStringLiteral("Information")),
        Q_ARG(QVariant, QStringLiteral("Configuration sauvegardée")));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(!inScene(QStringLiteral("dialogCancel"))->isVisible());
    QVERIFY(inScene(QStringLiteral("dialogValidate"))->isVisible());
    QCOMPARE(inScene(QStringLiteral("dialogMessage"))->property("text").toString(),
        QStringLiteral("Configuration sauvegardée"));
    // There is no second button to move to, so Validate has to stay selected.
    key(Qt::Key_Left);
    QVERIFY(inScene(QStringLiteral("dialogValidate"))->property("selected").toBool());
    key(Qt::Key_Return);
    QCOMPARE(answers.count(), 1);
    // Accepting an information reports true through the same signal as a confirmation.
    QCOMPARE(answers.first().first().toBool(), true);
    QTRY_VERIFY(!dialog->property("visible").toBool());

    // Escape closes it without an answer.
    QMetaObject::invokeMethod(
        dialog, "openInformation", Q_ARG(QVariant, QString()), Q_ARG(QVariant, QString()));
    QTRY_VERIFY(dialog->property("opened").toBool());
    key(Qt::Key_Escape);
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // Still the single answer from the first opening.
    QCOMPARE(answers.count(), 1);
}

void tst_KeyboardDialogs::defaultTexts()
{
    QObject *dialog = small();
    // These are the values before anything has been opened, so they show the components' own
    // defaults.
    QCOMPARE(dialog->property("dialogTitle").toString(), QStringLiteral("Saisie"));
    QCOMPARE(dialog->property("placeholderText").toString(), QStringLiteral("Entrez le texte..."));
    QCOMPARE(keyboard()->property("dialogTitle").toString(), QStringLiteral("Saisie"));
    QCOMPARE(keyboard()->property("keyboardMode").toInt(), 0);

    struct Opening
    {
        const char *method;
        const char *title;
        const char *message;
    };
    // Both functions get empty strings, and each has to fall back on its own title and message.
    for (const Opening &opening : { Opening { "openConfirmation", "Confirmation", "Voulez-vous continuer ?" },
             Opening { "openInformation", "Information", "Message d'information" } }) {
        QMetaObject::invokeMethod(
            dialog, opening.method, Q_ARG(QVariant, QString()), Q_ARG(QVariant, QString()));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QString::fromUtf8(opening.title));
        QCOMPARE(dialog->property("messageText").toString(), QString::fromUtf8(opening.message));
        // Closed and waited for, so that the next round starts from a dialog that is really shut.
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Text entry: the defaults, and the text accepted from the field.
    QSignalSpy texts(dialog, SIGNAL(textAccepted(QString)));
    // The last argument is the starting text: "Hall" comes back on Return although nothing was
    // typed. The two empty strings ask for the default title and placeholder.
    QMetaObject::invokeMethod(dialog, "openDialog", Q_ARG(QVariant, QString()), Q_ARG(QVariant, QString()),
        Q_ARG(QVariant, false), Q_ARG(QVariant, 0), Q_ARG(QVariant, QStringLiteral("Hall")));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Saisie"));
    QCOMPARE(inScene(QStringLiteral("dialogField"))->property("placeholderText").toString(),
        QStringLiteral("Entrez le texte..."));
    key(Qt::Key_Return);
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.first().first().toString(), QStringLiteral("Hall"));
}

void tst_KeyboardDialogs::tallWindowTakesTheTallSizeAfterTheDebounce()
{
    openKeyboard(0);
    QObject *dialog = keyboard();
    // The smaller side is 1080: a scale of 2 on the wide base of 700 by 380.
    QCOMPARE(dialog->property("width").toReal(), 1400.0);
    // 700 by 380 at a scale of 2 gives 1400 by 760.
    QCOMPARE(dialog->property("height").toReal(), 760.0);

    QElapsedTimer sinceResize;
    // Started before the resize, so the time measured at the end covers the whole delay.
    sinceResize.start();
    m_view->resize(1080, 1920);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->rootObject()->height(), 1920.0, 10000);
    // The tall base of 360 by 580, fitted in 0.95 of the width and 0.9 of the height.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->property("width").toReal(), 720.0, 10000);
    // At 1080 by 1920 the limits are 1026 wide and 1728 high, which would allow scales of 2.85 and
    // about 2.98. Both exceed 2, so the scale stays at 2 and 360 by 580 becomes 720 by 1160.
    QCOMPARE(dialog->property("height").toReal(), 1160.0);
    // A dialog that resized immediately would pass the size checks but fail here: the new size may
    // come no sooner than 500 ms after the resize was requested.
    QVERIFY2(sinceResize.elapsed() >= 500, qPrintable(QString::number(sinceResize.elapsed())));
}

LUBOX_SCREEN_TEST_MAIN(tst_KeyboardDialogs)
#include "tst_KeyboardDialogs.moc"
