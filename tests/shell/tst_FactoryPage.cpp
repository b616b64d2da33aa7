/*
 * Drives the real shell window with key presses and clicks, then reads results back from QML
 * properties, from the UsineBackend and from the parameter files. init() gives each test a new
 * data folder, known parameters, a freshly built shell and an opened factory page, and cleanup()
 * takes them down in the opposite order. A test sends keys to the window, waits for a dialog to
 * open or close, and compares. Between steps waitForKeysOnThePage() confirms that the page has the
 * focus again, because a key sent earlier could land in a dialog that is still closing.
 */
#include "KeyboardDriver.h"
#include "LUSYNC.h"
#include "LuBox.h"
#include "ScreenTestMain.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "ShellSettings.h"
#include "ShellWindow.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "UsineBackend.h"
#include "classParam.h"
#include "classVersion.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The factory page opened by the shell in the root window, as an installer sees it: driven by
// the arrows of a remote control and by clicks, typed on its two keyboards, saved, cancelled;
// with grabs of what it shows at 1920 by 1080.
class tst_FactoryPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void arrowsWalkTenControlsAndWrap();
    void accountTypedOnBothKeyboardsIsSavedAndReboots();
    void codeOpensTheValueKeyboard_data();
    void codeOpensTheValueKeyboard();
    void emptyRemoteControlNumberChangesNothing();
    void languageListByKeys();
    void escapeAsksBeforeClosingUnsaved();
    void messageOpensTheInformationDialog();
    void grabsAsAUserSeesThem();

private:
    // Null while the loader holds nothing, which is how the tests recognise a closed page.
    QObject *page() const;
    QQuickItem *inScene(const QString &name) const { return KeyboardDriver::inScene(m_window, name); }
    // Searches below page(), so it may be called only while the page is loaded. Tests that close
    // the page fetch their dialogs beforehand.
    QObject *dialog(const char *name) const { return page()->findChild<QObject *>(QLatin1String(name)); }
    void key(Qt::Key key) { QTest::keyClick(m_window, key); }
    // Moves the selection only; pressing the control is left to the caller.
    void select(const QString &control);
    void waitForKeysOnThePage();
    QString selected() const { return page()->property("selectedControl").toString(); }
    QImage grab(const QString &name);
    UsineBackend *backend() const { return m_shell->usineBackend(); }

    // Declared in the order init() builds them, so implicit destruction also runs from the engine
    // back to the data folder.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Borrowed from ShellWindow::load() and not deleted here; use it only between init() and
    // cleanup().
    QQuickWindow *m_window = nullptr;
};

void tst_FactoryPage::init()
{
    // Turns a QML warning from one of these three components into a test failure. Qt Test forgets
    // such patterns when a test function ends, so the call has to be repeated here for each test.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("qrc:/qml6/(Usine|VirtualKeyboardDialog|KeyboardDialog)\\.qml")));
    // Comes before the first parameter is written: the account test reads DATA/BOX.lupub back
    // through this object, so the file has to land in this folder.
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    ShellSettings::resetToDefaults();
    m_sandbox = std::make_unique<SettingsSandbox>();
    // Set after resetToDefaults() so that the reset cannot undo it. At 50 ms the reboot command
    // arrives well within the default time a QTRY macro waits.
    ShellSettings::setRebootDelayMs(50);
    SyncSettings::setKoServicePath(m_root->path(QStringLiteral("KO-SERVICE")));
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setTelecommande(QStringLiteral("0"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("LuBox"));

    // The page edits the first two values. CODE AGENCE is there as a bystander: the account test
    // expects AG7 to survive the save.
    QVERIFY(setParam(QStringLiteral("ACCOUNT"), QStringLiteral("75001_A"), QStringLiteral("DATA/BOX.lupub")));
    QVERIFY(
        setParam(QStringLiteral("NUMEROSERIE"), QStringLiteral("00042"), QStringLiteral("DATA/BOX.lupub")));
    QVERIFY(setParam(QStringLiteral("CODE AGENCE"), QStringLiteral("AG7"), QStringLiteral("DATA/BOX.lupub")));
    // Two rows matched by position: names first, then values, so TELECOMMANDE is "2" and LANGUAGE
    // is "FRA". The remote control test expects this "2" on its keyboard, not the "0" handed to
    // classVersion above.
    QVERIFY(
        writeParamsCrypt({ { "NOMDEDOMAINE", "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION", "WEBSOCKET",
                               "TELECOMMANDE", "LANGUAGE" },
                             { "https://maker.example.net/", "https://maker.example.net/",
                                 "https://maker.example.net/", "wss://ws.maker.example.net/", "2", "FRA" } },
            QStringLiteral("MAKER.lupub")));

    m_shell = std::make_unique<LuBox>();
    // The engine's own start-up would write the identity file while the page edits it.
    for (QTimer *timer : m_shell->syncEngine()->findChildren<QTimer *>())
        timer->stop();
    // Created after the shell and destroyed before it, since the window loaded here works on the
    // shell's objects.
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = ShellWindow::load(*m_engine, *m_shell);
    QVERIFY(m_window);
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // A window may get its size some time after it is shown. The grabs are compared with 1920 by
    // 1080, so no test starts earlier.
    QTRY_COMPARE(m_window->width(), 1920);

    m_shell->slotButtons(ShellButton::FactoryPage);
    QTRY_VERIFY(page());
    // The page object exists before its panel has settled. Waiting for full opacity and full scale
    // keeps later clicks and grabs from meeting a panel that is still fading or growing.
    QTRY_COMPARE(inScene(QStringLiteral("usinePanel"))->opacity(), 1.0);
    QTRY_COMPARE(inScene(QStringLiteral("usinePanel"))->scale(), 1.0);
    waitForKeysOnThePage();
}

// Engine first, because its QML objects still refer to the shell; data folder last, because the
// objects above it may use its files. Resetting a pointer that init() did not reach is harmless.
// The last two calls put process-wide settings back so that nothing leaks into the next test.
void tst_FactoryPage::cleanup()
{
    m_engine.reset();
    m_shell.reset();
    m_sandbox.reset();
    m_stubs.reset();
    m_root.reset();
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

// Looks the loader up again at each call instead of keeping the page pointer, so a page that was
// closed and unloaded shows as null and QTRY_VERIFY(!page()) can wait for it.
QObject *tst_FactoryPage::page() const
{
    auto *loader = m_window->findChild<QObject *>(QStringLiteral("usineLoader"));
    return loader ? loader->property("item").value<QObject *>() : nullptr;
}

void tst_FactoryPage::waitForKeysOnThePage()
{
    // The first wait protects the second, which dereferences the focus item: a window can briefly
    // have none while a dialog closes. A timeout marks the test as failed but returns from this
    // helper alone, so the caller still runs on.
    QTRY_VERIFY(m_window->activeFocusItem());
    QTRY_COMPARE(m_window->activeFocusItem()->objectName(), QStringLiteral("usineKeys"));
}

// With the arrows, from wherever the selection is.
void tst_FactoryPage::select(const QString &control)
{
    // The controls form a ring of ten, so ten presses reach each of them from anywhere. An unknown
    // name therefore ends in a failed comparison instead of an endless loop. From "account",
    // "camera" takes five presses: serial, synch, serveur, webSocket, camera.
    for (int presses = 0; presses < 10 && selected() != control; ++presses)
        key(Qt::Key_Right);
    QCOMPARE(selected(), control);
}

// Writes to the current directory, replacing a picture of the same name. A failed grab is returned
// as a null image and nothing is saved, so the caller has to check the size or the colours.
QImage tst_FactoryPage::grab(const QString &name)
{
    const QImage picture = m_window->grabWindow();
    if (!picture.isNull())
        picture.save(QDir::currentPath() + QLatin1Char('/') + name);
    return picture;
}

void tst_FactoryPage::arrowsWalkTenControlsAndWrap()
{
    // The order after each press, starting one step past "account". The tenth entry is "account"
    // again, which proves the wrap.
    const QStringList order { "serial", "synch", "serveur", "webSocket", "camera", "reset", "language",
        "cancel", "validate", "account" };
    QCOMPARE(selected(), QStringLiteral("account"));
    QStringList walked;
    for (int i = 0; i < 10; ++i) {
        // Alternates D and Right to show that both advance by one; a key that did nothing or
        // skipped a control would shift the rest of the list.
        key(i % 2 ? Qt::Key_Right : Qt::Key_D);
        walked << selected();
    }
    QCOMPARE(walked, order);
    // Left steps back across the wrap from account to validate, and W goes one further to cancel.
    // Down and S then step forward twice, through validate to account, so the vertical arrows walk
    // the same ring as the horizontal ones.
    key(Qt::Key_Left);
    QCOMPARE(selected(), QStringLiteral("validate"));
    key(Qt::Key_W);
    QCOMPARE(selected(), QStringLiteral("cancel"));
    key(Qt::Key_Down);
    key(Qt::Key_S);
    QCOMPARE(selected(), QStringLiteral("account"));
    // The selected control wears the green frame; a click selects what it presses.
    KeyboardDriver::click(m_window, inScene(QStringLiteral("serialButton")));
    // The click does two things, selecting the control and pressing it, so the code keyboard opens
    // as well and has to be dismissed before the test ends.
    QCOMPARE(selected(), QStringLiteral("serial"));
    QObject *keyboard = dialog("keyboardDialogNorva");
    QTRY_VERIFY(keyboard->property("opened").toBool());
    key(Qt::Key_Escape);
    QTRY_VERIFY(!keyboard->property("visible").toBool());
    waitForKeysOnThePage();
}

void tst_FactoryPage::accountTypedOnBothKeyboardsIsSavedAndReboots()
{
    // No select() is needed, as a newly opened page has "account" selected.
    key(Qt::Key_Return);
    QObject *codeKeyboard = dialog("keyboardDialogNorva");
    QObject *valueKeyboard = dialog("inputDialogNorva");
    QTRY_VERIFY(codeKeyboard->property("opened").toBool());
    QCOMPARE(codeKeyboard->property("title").toString(), QStringLiteral("Entrer le mot de passe"));
    // Mode 2 is the password keyboard.
    QCOMPARE(codeKeyboard->property("keyboardMode").toInt(), 2);
    QCOMPARE(codeKeyboard->property("inputText").toString(), QString());
    KeyboardDriver::type(m_window, codeKeyboard, QStringLiteral("390257"));
    // Index 1001 is the Validate button; the indexes of the buttons lie far above those of the
    // character keys.
    KeyboardDriver::press(m_window, codeKeyboard, 1001);

    QTRY_VERIFY(valueKeyboard->property("opened").toBool());
    // Both the closing and the emptied text matter: the same keyboard object serves the other
    // controls, and a code left in it would show up at its next opening.
    QTRY_VERIFY(!codeKeyboard->property("visible").toBool());
    QCOMPARE(codeKeyboard->property("inputText").toString(), QString());
    QCOMPARE(valueKeyboard->property("title").toString(), QStringLiteral("Entrer le nom du Compte"));
    QCOMPARE(valueKeyboard->property("inputText").toString(), QStringLiteral("75001_A"));
    // The second keyboard has the keys: erase the last character and type on.
    KeyboardDriver::press(m_window, valueKeyboard, 39);
    // Key 39 has just erased the final "A", leaving "75001_", so typing "hall" gives "75001_hall".
    // This also shows that typing appends to the prefilled value and does not replace it.
    KeyboardDriver::type(m_window, valueKeyboard, QStringLiteral("hall"));
    KeyboardDriver::press(m_window, valueKeyboard, 1001);
    QTRY_VERIFY(!valueKeyboard->property("visible").toBool());
    // So far the new account is held by the backend; the file is checked after Validate on the
    // page.
    QCOMPARE(backend()->accountValue(), QStringLiteral("75001_hall"));
    waitForKeysOnThePage();

    // One step left of "account" wraps to "validate", the shortest way there.
    key(Qt::Key_Left);
    QCOMPARE(selected(), QStringLiteral("validate"));
    key(Qt::Key_Return);
    QTRY_VERIFY(!page());
    // The whole list of recorded calls is compared, so a second reboot or any other sudo command
    // would fail too. The stub records the call, and the machine running the test is not
    // restarted.
    QTRY_COMPARE(
        m_stubs->calls(QStringLiteral("sudo")), (QList<QStringList> { { QStringLiteral("reboot") } }));

    // The identity file holds what it held, with the new account, enciphered.
    classParam box;
    QVERIFY(box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") }));
    // Row 0 of the table holds the names and row 1 the values, paired by column. Comparing just
    // the first three columns checks that saving kept their order, while further columns are left
    // free.
    QCOMPARE(box.m_table.value(0).mid(0, 3), (QStringList { "ACCOUNT", "NUMEROSERIE", "CODE AGENCE" }));
    QCOMPARE(box.m_table.value(1).mid(0, 3), (QStringList { "75001_hall", "00042", "AG7" }));
    // Reads the raw bytes instead of going through classParam, since a loaded table would be
    // readable whether or not the file was enciphered.
    QVERIFY(!m_root->read(QStringLiteral("DATA/BOX.lupub")).contains("EMPREINTE"));
    // The other parameter file must still decipher to its old value after the save.
    QCOMPARE(getParamCrypt(QStringLiteral("NOMDEDOMAINE"), QStringLiteral("MAKER.lupub")),
        QStringLiteral("https://maker.example.net/"));
}

// One row for each control that asks for a code before its value. "synch" is absent because it
// opens its number pad directly. "value" serves twice: as the prefilled text, and as what the
// backend must still hold after cancelling.
void tst_FactoryPage::codeOpensTheValueKeyboard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    // Keyboard mode of the value keyboard: 0 for letters, 1 for the numeric pad.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("property");
    QTest::newRow("account") << "account"
                             << "390257"
                             << "Entrer le nom du Compte" << 0 << "75001_A"
                             << "accountValue";
    QTest::newRow("serial") << "serial"
                            << "208395"
                            << "Entrer le numéro de série" << 1 << "00042"
                            << "serialValue";
    QTest::newRow("server") << "serveur"
                            << "9046"
                            << "Entrez le chemin du serveur" << 0 << "https://maker.example.net/"
                            << "serveurValue";
    QTest::newRow("WebSocket") << "webSocket"
                               << "9046"
                               << "Entrez le chemin du WebSocket" << 0 << "wss://ws.maker.example.net/"
                               << "webSocketValue";
    QTest::newRow("hidden camera") << "camera"
                                   << "9046"
                                   << "Entrez l'adresse IP de la Caméra" << 1 << "127.0.0.1"
                                   << "ipCameraValue";
}

void tst_FactoryPage::codeOpensTheValueKeyboard()
{
    QFETCH(QString, control);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(int, mode);
    QFETCH(QString, value);
    QFETCH(QString, property);
    QObject *codeKeyboard = dialog("keyboardDialogNorva");
    QObject *valueKeyboard = dialog("inputDialogNorva");

    // A wrong code, typed with clicks, opens nothing and gives the keys back to the page.
    select(control);
    key(Qt::Key_Return);
    QTRY_VERIFY(codeKeyboard->property("opened").toBool());
    // Finds each digit by its label and then clicks the item named after that position, so the
    // test does not depend on where the keyboard puts its digits.
    for (const QChar digit : QStringLiteral("1234"))
        KeyboardDriver::click(m_window,
            inScene(QStringLiteral("key%1").arg(
                codeKeyboard->property("keyLabels").toStringList().indexOf(digit))));
    KeyboardDriver::click(m_window, inScene(QStringLiteral("validateKey")));
    QTRY_VERIFY(!codeKeyboard->property("visible").toBool());
    // Checked once the code keyboard has gone, the moment at which an accepted code would have
    // brought up the second one.
    QVERIFY(!valueKeyboard->property("visible").toBool());
    waitForKeysOnThePage();

    // The right one, typed with the arrows, opens the field's value keyboard.
    key(Qt::Key_Return);
    // The selection stayed on the same control after the refused code, so pressing Return again is
    // enough.
    QTRY_VERIFY(codeKeyboard->property("opened").toBool());
    KeyboardDriver::type(m_window, codeKeyboard, code);
    KeyboardDriver::press(m_window, codeKeyboard, 1001);
    QTRY_VERIFY(valueKeyboard->property("opened").toBool());
    QCOMPARE(valueKeyboard->property("title").toString(), title);
    QCOMPARE(valueKeyboard->property("keyboardMode").toInt(), mode);
    QCOMPARE(valueKeyboard->property("inputText").toString(), value);
    // It has the keys; cancelling it changes nothing.
    key(Qt::Key_Right);
    // An opened keyboard starts on key 0, so a single Right must give 1. Any other result would
    // mean that the arrow went to the page or to the closed code keyboard.
    QCOMPARE(KeyboardDriver::selection(valueKeyboard), 1);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!valueKeyboard->property("visible").toBool());
    // The data row carries the property's name, so one line serves all five fields.
    QCOMPARE(backend()->property(property.toLatin1()).toString(), value);
    waitForKeysOnThePage();
}

// Covers the one numeric field without a code. Accepting an empty number has to keep the old one,
// and the next opening has to start from that old number.
void tst_FactoryPage::emptyRemoteControlNumberChangesNothing()
{
    QObject *keyboard = dialog("keyboardDialogNorva");
    select(QStringLiteral("synch"));
    key(Qt::Key_Space);
    QTRY_VERIFY(keyboard->property("opened").toBool());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Entrer le numéro de la télécommande"));
    QCOMPARE(keyboard->property("keyboardMode").toInt(), 1);
    // The pad opens with the current number, unlike the code keyboard, which opens empty although
    // it is the same object.
    QCOMPARE(keyboard->property("inputText").toString(), QStringLiteral("2"));
    // On the numeric pad the erase key is index 11, whereas on the letter keyboard it is 39. This
    // leaves an empty text for Validate.
    KeyboardDriver::press(m_window, keyboard, 11); // erase
    KeyboardDriver::press(m_window, keyboard, 1001);
    QTRY_VERIFY(!keyboard->property("visible").toBool());
    QCOMPARE(backend()->synchValue(), QStringLiteral("2"));
    waitForKeysOnThePage();

    key(Qt::Key_Enter);
    QTRY_VERIFY(keyboard->property("opened").toBool());
    // The pad shows "2" again, so typing 5 gives "25". A result of "5" would mean that the emptied
    // text had been kept from the previous opening.
    KeyboardDriver::type(m_window, keyboard, QStringLiteral("5"));
    KeyboardDriver::press(m_window, keyboard, 1001);
    QTRY_COMPARE(backend()->synchValue(), QStringLiteral("25"));
    QVERIFY(!dialog("inputDialogNorva")->property("visible").toBool());
}

void tst_FactoryPage::languageListByKeys()
{
    QObject *list = dialog("languageList");
    QQuickItem *shown = inScene(QStringLiteral("shownLanguage"));
    QCOMPARE(shown->property("text").toString(), QStringLiteral("Français"));
    select(QStringLiteral("language"));
    key(Qt::Key_Return);
    QTRY_VERIFY(list->property("opened").toBool());
    // The list opens on the language in use; French is at index 3.
    QCOMPARE(list->property("highlighted").toInt(), 3);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!list->property("visible").toBool());
    waitForKeysOnThePage();
    // Escape must leave the language alone.
    QCOMPARE(backend()->currentLanguage(), QStringLiteral("fr"));

    key(Qt::Key_Return);
    QTRY_VERIFY(list->property("opened").toBool());
    // From 3 the four steps give 4, 5, 6 and 6 again, because the highlight stops at the end of
    // the list instead of wrapping. W then goes back to 5 and Down returns to 6, the value checked
    // below.
    for (int i = 0; i < 4; ++i)
        key(i % 2 ? Qt::Key_Down : Qt::Key_S);
    key(Qt::Key_W);
    key(Qt::Key_Down);
    QCOMPARE(list->property("highlighted").toInt(), 6);
    key(Qt::Key_Return);
    QTRY_VERIFY(!list->property("visible").toBool());
    QCOMPARE(backend()->currentLanguage(), QStringLiteral("en"));
    // The choice reaches the file at once, without Validate on the page. The file has its own
    // codes: the backend says "en" where the file says "US", just as "FRA" in the file was shown
    // as "fr".
    QCOMPARE(getParamCrypt(QStringLiteral("LANGUAGE"), QStringLiteral("MAKER.lupub")), QStringLiteral("US"));
    QTRY_COMPARE(shown->property("text").toString(), QStringLiteral("English"));
    // The page speaks the chosen language at once.
    QTRY_COMPARE(
        inScene(QStringLiteral("usineCancel"))->property("text").toString(), QStringLiteral("Cancel"));
    waitForKeysOnThePage();
}

void tst_FactoryPage::escapeAsksBeforeClosingUnsaved()
{
    QObject *question = dialog("usineQuitConfirmation");
    // Changes the value straight in the backend, which is enough to count as unsaved and spares
    // the test both keyboards.
    backend()->updateAccountValue(QStringLiteral("NOT_SAVED"));
    key(Qt::Key_Escape);
    QTRY_VERIFY(question->property("opened").toBool());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Attention"));
    QCOMPARE(question->property("messageText").toString(), QStringLiteral("Voulez-vous quitter?"));
    // Escape again answers no: the page stays, with the keys.
    key(Qt::Key_Escape);
    QTRY_VERIFY(!question->property("visible").toBool());
    QVERIFY(page());
    waitForKeysOnThePage();

    // The Back key of a remote control has to ask the same question as Escape.
    key(Qt::Key_Back);
    QTRY_VERIFY(question->property("opened").toBool());
    // The question opens with its Cancel button selected, so Right moves to Validate and Return
    // answers yes.
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    QTRY_VERIFY(!page());
    QVERIFY(!m_shell->usineVisible());
    // Loaded afresh from disk: the abandoned "NOT_SAVED" must not have reached the file.
    classParam box;
    QVERIFY(box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") }));
    QCOMPARE(box.getValue(QStringLiteral("ACCOUNT")), QStringLiteral("75001_A"));
    // Leaving without saving must not start the countdown to a reboot either.
    QVERIFY(!backend()->findChild<QTimer *>(QStringLiteral("rebootTimer"))->isActive());
}

void tst_FactoryPage::messageOpensTheInformationDialog()
{
    QObject *information = dialog("informationDialog");
    // Emits the backend's signal from outside, so the dialog can be tested without provoking a
    // real failure to save.
    emit backend()->showMessage(QStringLiteral("Échec de la sauvegarde : DATA/BOX.lupub"), 1);
    QTRY_VERIFY(information->property("opened").toBool());
    QCOMPARE(information->property("title").toString(), QStringLiteral("Information"));
    QCOMPARE(information->property("messageText").toString(),
        QStringLiteral("Échec de la sauvegarde : DATA/BOX.lupub"));
    QVERIFY(!inScene(QStringLiteral("dialogCancel"))->isVisible());
    key(Qt::Key_Return);
    QTRY_VERIFY(!information->property("visible").toBool());
    // Closing the message must leave the page open, so that the installer can try again.
    QVERIFY(page());
    waitForKeysOnThePage();
}

void tst_FactoryPage::grabsAsAUserSeesThem()
{
    // Collects the distinct colours of every second pixel in every second row, a quarter of the
    // picture: 960 by 540 samples at full size. The mask drops the alpha byte so that the values
    // compare as plain RGB. A line one pixel thick can fall between the samples, so look for
    // colours of larger areas.
    auto colours = [](const QImage &picture) {
        QSet<QRgb> found;
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2)
                found.insert(picture.pixel(x, y) & 0xffffff);
        }
        return found;
    };
    const QImage bare = grab(QStringLiteral("factory-page.png"));
    // Also catches a failed grab, since a null image has no such size.
    QCOMPARE(bare.size(), QSize(1920, 1080));

    key(Qt::Key_Return);
    QObject *keyboard = dialog("keyboardDialogNorva");
    QTRY_VERIFY(keyboard->property("opened").toBool());
    // Two digits give the grab some entered text to show, and since Validate is not pressed no
    // code is checked.
    KeyboardDriver::type(m_window, keyboard, QStringLiteral("39"));
    QSet<QRgb> seen = colours(grab(QStringLiteral("factory-page-code-keyboard.png")));
    // Each listed colour has to occur somewhere in the grab; the last argument names the missing
    // one in the failure message.
    for (const char *colour : { "#1b0016", "#34495E", "#31bad0" })
        QVERIFY2(seen.contains(QColor(colour).rgb() & 0xffffff), colour);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!keyboard->property("visible").toBool());
    waitForKeysOnThePage();

    select(QStringLiteral("synch"));
    key(Qt::Key_Return);
    QTRY_VERIFY(keyboard->property("opened").toBool());
    seen = colours(grab(QStringLiteral("factory-page-numeric-keyboard.png")));
    for (const char *colour : { "#1b0016", "#34495E", "#31bad0" })
        QVERIFY2(seen.contains(QColor(colour).rgb() & 0xffffff), colour);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!keyboard->property("visible").toBool());

    waitForKeysOnThePage();

    select(QStringLiteral("language"));
    key(Qt::Key_Return);
    QObject *list = dialog("languageList");
    QTRY_VERIFY(list->property("opened").toBool());
    // Saved for people to look at; no colours are checked here.
    grab(QStringLiteral("factory-page-language-list.png"));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!list->property("visible").toBool());

    emit backend()->showMessage(QStringLiteral("Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes"), 0);
    QObject *information = dialog("informationDialog");
    QTRY_VERIFY(information->property("opened").toBool());
    seen = colours(grab(QStringLiteral("factory-page-information.png")));
    // The dialog is left open at the end; cleanup() destroys it together with the window.
    for (const char *colour : { "#1b0016", "#31bad0" })
        QVERIFY2(seen.contains(QColor(colour).rgb() & 0xffffff), colour);
}

// The include that follows is needed because the Q_OBJECT class is declared in this source file,
// so its generated code has to be compiled along with it.
LUBOX_SCREEN_TEST_MAIN(tst_FactoryPage)
#include "tst_FactoryPage.moc"
