/*
 * Drives the network page inside a full shell window and checks it from the outside. Qt Test calls
 * init() before each test or data row to set up a temporary data folder, stub programs and short
 * delays; a test then writes the files and extra stubs it needs and calls open(), which builds the
 * LuBox and loads the QML on top of it. Input goes in as clicks and key presses or directly
 * through the NetworkBackend, and results are read back from QML and backend properties, files and
 * the calls the stubs recorded. Files and stubs come before open() so that the shell starts with
 * them in place. cleanup() takes everything down again, so no test depends on another.
 */
#include "KeyboardDriver.h"
#include "LUSYNC.h"
#include "LuBox.h"
#include "NetworkBackend.h"
#include "ScreenTestMain.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "ShellSettings.h"
#include "ShellWindow.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The network page opened by the shell in the root window, as an installer sees it: the
// addressing rows, each field typed on the keyboard, the save with its messages, the message
// box's pictures; with grabs at 1920 by 1080.
class tst_NetworkPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void automaticBoxShowsAndHidesAddressRows();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // with init() and cleanup() around each row.
    void fieldsAreTypedOnTheKeyboard_data();
    void fieldsAreTypedOnTheKeyboard();
    void saveShowsItsProgressAndCloses();
    void messageBoxPictures_data();
    void messageBoxPictures();
    void touchDevicesFromTheDisplay();
    void grabsAsAUserSeesThem();

private:
    // Must run before inScene(), backend() or clickOnPage(), which use the window and the shell
    // created here.
    void open(const QString &platform);
    // Null while the loader holds no page, so tests use it both to wait for the page to open and
    // to see that it has closed.
    QObject *page() const;
    QQuickItem *inScene(const QString &name) const { return KeyboardDriver::inScene(m_window, name); }
    NetworkBackend *backend() const { return m_shell->networkBackend(); }
    QImage grab(const QString &name);
    // Scrolls the page's grid until the item shows, then clicks it.
    void clickOnPage(const QString &name);

    // Members are destroyed in reverse order of declaration, which gives the same sequence as
    // cleanup(): the QML engine goes before the shell it shows, and the data folder goes last.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

void tst_NetworkPage::init()
{
    // A QML warning from the page or its keyboard, such as a broken binding, fails the test even
    // when every check passes.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("qrc:/qml6/(Network|VirtualKeyboardDialog)\\.qml")));
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_sandbox = std::make_unique<SettingsSandbox>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    ShellSettings::NetworkTimings timings;
    // One hour, far longer than a test runs, so nothing waiting on this delay starts during a
    // test. The other delays are cut to milliseconds to keep the waits short.
    timings.scanDelayMs = 3600000;
    timings.touchListDelayMs = 10;
    timings.wifiStepMs = 20;
    timings.wifiErrorWaitMs = 20;
    timings.restartDelayMs = 300;
    timings.rotationStepMs = 10;
    ShellSettings::setNetworkTimings(timings);
    classVersion::setTelecommande(QStringLiteral("0"));
    // Stands in for sudo: drops a leading -n, takes the next word as the program and runs the stub
    // of that name with the remaining arguments. For example "sudo -n nmcli con delete uuid u-1"
    // runs the nmcli stub with "con delete uuid u-1", so the call is recorded under nmcli and not
    // under sudo.
    m_stubs->addScript(QStringLiteral("sudo"),
        "[ \"$1\" = -n ] && shift\nprogram=\"$1\"; shift\nexec \"$STUB_DIR/$program\" \"$@\"");
    // Every nmcli call prints this one known wifi connection. Its identifier u-1 is what the save
    // test expects to see deleted.
    m_stubs->add(QStringLiteral("nmcli"), "u-1:802-11-wireless:Ancien\n");
}

void tst_NetworkPage::open(const QString &platform)
{
    // The platform is set before the shell is built so that the shell is constructed with it.
    classVersion::setSystem(platform);
    m_shell = std::make_unique<LuBox>();
    // Stops the timers the sync engine owns at this point, so they do not fire in the background
    // while a test runs.
    for (QTimer *timer : m_shell->syncEngine()->findChildren<QTimer *>())
        timer->stop();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = ShellWindow::load(*m_engine, *m_shell);
    QVERIFY(m_window);
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The positions, scrolling and grabs all assume the full 1920 pixel width, so nothing goes on
    // until the window has reached it.
    QTRY_COMPARE(m_window->width(), 1920);
    // Opens the page through the shell's own button slot; the loader then fills in its own time,
    // hence the two waits that follow.
    m_shell->slotButtons(ShellButton::NetworkPage);
    QTRY_VERIFY(page());
    QTRY_VERIFY(inScene(QStringLiteral("networkPanel")));
}

void tst_NetworkPage::cleanup()
{
    // The engine goes first because its QML objects still refer to the shell; destroying the shell
    // before it would leave live bindings on deleted objects.
    m_engine.reset();
    m_shell.reset();
    m_sandbox.reset();
    m_stubs.reset();
    m_root.reset();
    // Timings and platform are set through static calls and outlive the shell, so they are put
    // back by hand or the next test would inherit them.
    ShellSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

QObject *tst_NetworkPage::page() const
{
    auto *loader = m_window ? m_window->findChild<QObject *>(QStringLiteral("networkLoader")) : nullptr;
    return loader ? loader->property("item").value<QObject *>() : nullptr;
}

void tst_NetworkPage::clickOnPage(const QString &name)
{
    QQuickItem *item = inScene(name);
    QVERIFY2(item, qPrintable(name));
    auto *flick = inScene(QStringLiteral("networkScroll"));
    auto *content = flick->property("contentItem").value<QQuickItem *>();
    // True only when the item has a height and lies wholly inside the viewport. A row not yet laid
    // out has height 0 and does not count, even if its position happens to fit.
    auto shown = [&] {
        const QRectF place = item->mapRectToItem(flick, QRectF(0, 0, item->width(), item->height()));
        return item->height() > 0 && place.top() >= 0 && place.bottom() <= flick->height();
    };
    // Until the grid is laid out (the item stays put from one frame to the next) and the item
    // lies wholly in view.
    QPointF last(-1, -1);
    // Each pass compares the position with that of the previous frame. The impossible start value
    // forces at least one drawn frame, and a scroll moves the item, so a further frame has to
    // confirm the new place. After 40 frames the check below the loop reports the item by name.
    for (int frame = 0; frame < 40; ++frame) {
        const QPointF at = item->mapToScene(QPointF(0, 0));
        if (at == last && shown())
            break;
        last = at;
        if (!shown()) {
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            // The furthest the content can scroll. It is kept at 0 or more when the content is
            // shorter than the view, because qBound needs its lower limit not to exceed its upper
            // one.
            const qreal end = qMax(0.0, flick->property("contentHeight").toReal() - flick->height());
            // Aims to put the item's top at mid view, within the scroll range. With content 1500
            // high, a view of 800 and an item at 1300, the aim is 900 but the end is 700, so
            // contentY becomes 700 and the item shows at 600.
            flick->setProperty("contentY", qBound(0.0, top - flick->height() / 2, end));
        }
        // The spy is connected before the update is requested, so the frame it causes cannot be
        // missed.
        QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        QVERIFY(drawn.wait(10000));
    }
    QVERIFY2(shown(), qPrintable(name));
    KeyboardDriver::click(m_window, item);
}

QImage tst_NetworkPage::grab(const QString &name)
{
    // A failed grab gives a null image, which is not saved but is still returned; its size then
    // fails the caller's comparison. Pictures land in the current directory.
    const QImage picture = m_window->grabWindow();
    if (!picture.isNull())
        picture.save(QDir::currentPath() + QLatin1Char('/') + name);
    return picture;
}

void tst_NetworkPage::automaticBoxShowsAndHidesAddressRows()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"), "IP_MODE=\"DHCP\"\r\n"));
    open(QStringLiteral("raspberry5"));
    // Set while the row is hidden, to check further down that the address is there once the row
    // appears.
    backend()->updateIpAddress(QStringLiteral("10.0.0.9"));
    const QStringList rows { "ipButton", "maskButton", "gatewayButton", "dnsButton" };
    for (const QString &row : rows)
        QVERIFY2(!inScene(row)->isVisible(), qPrintable(row));
    QVERIFY(inScene(QStringLiteral("widthButton"))->isVisible()); // the resolution row always shows

    clickOnPage(QStringLiteral("ipAutoBox"));
    QTRY_VERIFY(!backend()->ipAuto());
    for (const QString &row : rows)
        QTRY_VERIFY2(inScene(row)->isVisible(), qPrintable(row));
    // Reads the first child item found under the button, so that child has to be the one carrying
    // the text.
    QCOMPARE(inScene(QStringLiteral("ipButton"))->findChild<QQuickItem *>()->property("text").toString(),
        QStringLiteral("10.0.0.9"));
    clickOnPage(QStringLiteral("ipAutoBox"));
    QTRY_VERIFY(backend()->ipAuto());
    QTRY_VERIFY(!inScene(QStringLiteral("dnsButton"))->isVisible());
}

void tst_NetworkPage::fieldsAreTypedOnTheKeyboard_data()
{
    // The field is the prefix of the button's object name: "ssid" clicks "ssidButton". The
    // property is the backend property read afterwards, and the value is what it must return.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::newRow("network") << "ssid"
                             << "Nom du réseau wifi (SSID)" << 0 << "hall"
                             << "ssidName"
                             << "hall";
    // The typed text and the expected value differ here: the backend gives the password back
    // masked, ten asterisks for the ten letters of "motdepasse".
    QTest::newRow("password") << "password"
                              << "Mot de passe WiFi" << 2 << "motdepasse"
                              << "wifiPassword"
                              << "**********";
    QTest::newRow("address") << "ip"
                             << "Adresse IP" << 1 << "10.0.0.7"
                             << "ipAddress"
                             << "10.0.0.7";
    QTest::newRow("mask") << "mask"
                          << "Entrer le masque de sous-réseau" << 1 << "255.0.0.0"
                          << "maskAddress"
                          << "255.0.0.0";
    QTest::newRow("gateway") << "gateway"
                             << "Entrez la passerelle" << 1 << "10.0.0.1"
                             << "gatewayAddress"
                             << "10.0.0.1";
    QTest::newRow("dns") << "dns"
                         << "Entrez le DNS" << 1 << "9.9.9.9"
                         << "dnsAddress"
                         << "9.9.9.9";
    QTest::newRow("width") << "width"
                           << "Entrez la largeur" << 1 << "1280"
                           << "widthResolution"
                           << "1280";
    QTest::newRow("height") << "height"
                            << "Entrez la hauteur" << 1 << "720"
                            << "heightResolution"
                            << "720";
}

void tst_NetworkPage::fieldsAreTypedOnTheKeyboard()
{
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, property);
    QFETCH(QString, value);
    // Fixed addressing keeps the address rows visible, so their buttons can be clicked. Every
    // field starts with a non-empty value different from the one typed, as the checks on current
    // and before require.
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"),
        "IP_MODE=\"FIXE\"\r\nADRESS_IP=\"1\"\r\nADRESS_MASK=\"255.255.255.0\"\r\nADRESS_GATEWAY=\"1\"\r\n"
        "ADRESS_DNS=\"1\"\r\n#011#=\"x\"\r\n#012#=\"y\"\r\n"));
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), "#LARGEUR#=\"1\"\r\n#HAUTEUR#=\"1\"\r\n"));
    open(QStringLiteral("raspberry5"));
    const QString before = backend()->property(property.toLatin1()).toString();
    QObject *keyboard = page()->findChild<QObject *>(QStringLiteral("networkKeyboard"));
    QVERIFY(keyboard);
    clickOnPage(field + QStringLiteral("Button"));
    QTRY_VERIFY(keyboard->property("opened").toBool());
    QCOMPARE(keyboard->property("title").toString(), title);
    QCOMPARE(keyboard->property("keyboardMode").toInt(), mode);
    QVERIFY(keyboard->property("useQwertyLayout").toBool());
    // It starts from the current value: erase it, type the new one, validate.
    const int current = keyboard->property("inputText").toString().size();
    QVERIFY(current > 0);
    for (int i = 0; i < current; ++i)
        KeyboardDriver::press(
            m_window, keyboard, keyboard->property("keyLabels").toStringList().indexOf("←"));
    QCOMPARE(keyboard->property("inputText").toString(), QString());
    KeyboardDriver::type(m_window, keyboard, typed);
    // Letters and digits are pressed by their place in keyLabels; validate (1001) and cancel
    // (1000) have codes of their own.
    KeyboardDriver::press(m_window, keyboard, 1001);
    QTRY_VERIFY(!keyboard->property("visible").toBool());
    QCOMPARE(backend()->property(property.toLatin1()).toString(), value);
    QVERIFY(before != value);

    // A cancelled keyboard changes nothing.
    clickOnPage(field + QStringLiteral("Button"));
    QTRY_VERIFY(keyboard->property("opened").toBool());
    KeyboardDriver::type(m_window, keyboard, QStringLiteral("9"));
    // Has to be announced before the press that causes it. It is also a check: Qt Test fails the
    // test if the expected message never arrives.
    QTest::ignoreMessage(QtDebugMsg, "Saisie annulée");
    KeyboardDriver::press(m_window, keyboard, 1000);
    QTRY_VERIFY(!keyboard->property("visible").toBool());
    QCOMPARE(backend()->property(property.toLatin1()).toString(), value);
}

void tst_NetworkPage::saveShowsItsProgressAndCloses()
{
    QVERIFY(m_root->write(
        QStringLiteral("DATA/NETWORK.txt"), "IP_MODE=\"FIXE\"\r\nADRESS_MASK=\"255.0.0.0\"\r\n"));
    open(QStringLiteral("raspberry5"));
    backend()->updateIpAddress(QStringLiteral("10.0.0.7"));
    backend()->updateGatewayAddress(QStringLiteral("10.0.0.1"));
    backend()->updateDnsAddress(QStringLiteral("10.0.0.2"));
    backend()->updateSsidName(QStringLiteral("Hall"));
    backend()->updateWifiPassword(QStringLiteral("motdepasse"));
    // Attached after the updates and before the click, so it records the messages from the save
    // onwards.
    QSignalSpy messages(backend(), &NetworkBackend::showMessage);
    QQuickItem *layer = inScene(QStringLiteral("messageLayer"));
    QVERIFY(!layer->isVisible());

    KeyboardDriver::click(m_window, inScene(QStringLiteral("validateButton")));
    QTRY_VERIFY(layer->isVisible());
    // The page closing marks the end of the save, so the messages, files and calls below are read
    // only after this.
    QTRY_VERIFY_WITH_TIMEOUT(!page(), 30000);
    QStringList texts;
    for (const QList<QVariant> &message : messages)
        texts << message.at(0).toString();
    // Compared as a whole list, so order, count and even the trailing spaces matter.
    QCOMPARE(texts,
        (QStringList { "Sauvegarde en cours...", "Nettoyage des réseaux wifi...",
            "Connexion au wifi en cours... ", "Connexion au wifi réussi ", "Configuration sauvegardée." }));
    QVERIFY(!m_shell->networkVisible());

    QCOMPARE(getParam(QStringLiteral("ADRESS_IP"), QStringLiteral("DATA/NETWORK.txt")),
        QStringLiteral("10.0.0.7"));
    QFile dhcpcd(SyncSettings::dhcpcdPath());
    QVERIFY(dhcpcd.open(QIODevice::ReadOnly));
    QVERIFY(dhcpcd.readAll().startsWith("interface eth0\nstatic ip_address=10.0.0.7/8\n"));
    QList<QStringList> calls = m_stubs->calls(QStringLiteral("nmcli"));
    // The first call is only counted. The second deletes the connection listed by the stub, and
    // the third joins the new network with the plain password, not the masked one.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(1), (QStringList { "con", "delete", "uuid", "u-1" }));
    QCOMPARE(calls.at(2), (QStringList { "dev", "wifi", "connect", "Hall", "password", "motdepasse" }));
    // The restart comes after its own delay, possibly later than the page closing, so it is waited
    // for.
    QTRY_COMPARE(m_stubs->calls(QStringLiteral("reboot")).size(), 1);
}

void tst_NetworkPage::messageBoxPictures_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("picture");
    QTest::newRow("error") << "error"
                           << "qrc:/img/error.png";
    QTest::newRow("success") << "success"
                             << "qrc:/img/valider.png";
    QTest::newRow("warning") << "warning"
                             << "qrc:/img/warning.png";
    QTest::newRow("info") << "info"
                          << "qrc:/img/information.png";
    // An empty type gets the information picture, while an unknown one such as "autre" falls
    // through to the update picture.
    QTest::newRow("empty type") << ""
                                << "qrc:/img/information.png";
    QTest::newRow("network") << "network"
                             << "qrc:/images/earth.svg";
    QTest::newRow("other") << "autre"
                           << "qrc:/img/Update.png";
}

void tst_NetworkPage::messageBoxPictures()
{
    QFETCH(QString, type);
    QFETCH(QString, picture);
    open(QStringLiteral("raspberry5"));
    QQuickItem *layer = inScene(QStringLiteral("messageLayer"));
    QQuickItem *icon = inScene(QStringLiteral("messageIcon"));
    QQuickItem *text = inScene(QStringLiteral("messageText"));
    // Emits the backend's signal directly, so the box is tested without running a save.
    emit backend()->showMessage(QStringLiteral("<b>x</b>"), type);
    QTRY_VERIFY(layer->isVisible());
    QCOMPARE(icon->property("source").toUrl(), QUrl(picture));
    // The source alone would match even for a missing file; only a picture that really loaded
    // reaches this status.
    QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready: the picture is there
    // The tags show as typed.
    QCOMPARE(text->property("text").toString(), QStringLiteral("<b>x</b>"));
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    // An empty text is what closes the box, whatever the type.
    emit backend()->showMessage(QString(), type);
    QTRY_VERIFY(!layer->isVisible());
}

void tst_NetworkPage::touchDevicesFromTheDisplay()
{
    // The virtual display's own xinput, behind the recording stub.
    m_stubs->addScript(QStringLiteral("xinput"), "exec /usr/bin/xinput \"$@\"");
    open(QStringLiteral("raspberry4"));
    // The first entry is the "------" placeholder, so more than one entry means at least one
    // device was read from the display.
    QTRY_VERIFY_WITH_TIMEOUT(backend()->touchInputList().size() > 1, 15000);
    QCOMPARE(backend()->touchInputList().first(), QStringLiteral("------"));
    // The device name appears in the list without its spaces, followed by its id. On failure the
    // whole list is printed.
    QVERIFY2(backend()->touchInputList().contains(QStringLiteral("VirtualcoreXTESTpointer (id=4)")),
        qPrintable(backend()->touchInputList().join(QLatin1Char('|'))));
    QVERIFY(m_stubs->calls(QStringLiteral("xinput")).contains(QStringList { "list" }));
}

void tst_NetworkPage::grabsAsAUserSeesThem()
{
    QVERIFY(m_root->write(QStringLiteral("DATA/NETWORK.txt"),
        "IP_MODE=\"FIXE\"\r\nADRESS_IP=\"192.168.1.20\"\r\nADRESS_MASK=\"255.255.255.0\"\r\n"
        "ADRESS_GATEWAY=\"192.168.1.1\"\r\nADRESS_DNS=\"192.168.1.1\"\r\n#011#=\"Atelier\"\r\n#012#="
        "\"motdepasse\"\r\n"));
    QVERIFY(m_root->write(QStringLiteral("DATA/SCREEN.txt"), "#LARGEUR#=\"1920\"\r\n#HAUTEUR#=\"1080\"\r\n"));
    open(QStringLiteral("raspberry5"));
    const QImage bare = grab(QStringLiteral("network-page.png"));
    QCOMPARE(bare.size(), QSize(1920, 1080));
    emit backend()->showMessage(QStringLiteral("Connexion au wifi en cours... "), QStringLiteral("network"));
    QTRY_VERIFY(inScene(QStringLiteral("messageLayer"))->isVisible());
    QTRY_COMPARE(inScene(QStringLiteral("messageIcon"))->property("status").toInt(), 1);
    const QImage message = grab(QStringLiteral("network-page-message.png"));
    // Guards against a grab that missed the message box and shows the bare page again.
    QVERIFY(message != bare);
    // Closes the message box so that the click on the password row reaches the page.
    emit backend()->showMessage(QString(), QString());
    clickOnPage(QStringLiteral("passwordButton"));
    QObject *keyboard = page()->findChild<QObject *>(QStringLiteral("networkKeyboard"));
    QTRY_VERIFY(keyboard->property("opened").toBool());
    grab(QStringLiteral("network-page-keyboard.png"));
}

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be compiled.
LUBOX_SCREEN_TEST_MAIN(tst_NetworkPage)
#include "tst_NetworkPage.moc"
