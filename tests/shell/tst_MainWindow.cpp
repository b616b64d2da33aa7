/*
 * Loads the shell's QML window with a LuBox object behind it and checks what passes between the
 * two: which pages exist, how often one engine request arrives, and what the page controls and the
 * window size send back. Tests push requests in through slotButtons(), slotStatus() or the
 * synchronisation engine, then read the outcome through loadedPage(), signal spies or captured log
 * lines. Pages come and go through the event loop, so checks on them mostly poll instead of
 * looking once. The translation test stands apart and uses only the compiled resources.
 */
#include "LUSYNC.h"
#include "LogCapture.h"
#include "LuBox.h"
#include "LuPlayer.h"
#include "ScreenTestMain.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "ShellWindow.h"
#include "StubKit.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "UsineBackend.h"
#include "classVersion.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Qt Test runs init() before and cleanup() after each test function and each data row, so no
// shell, engine or page carries over from one row to the next.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesExistExactlyWhileTheirFlagIsTrue();
    void engineCodesReachTheShellOnce();
    void engineSwitchesFromSynchronisationToPlayerPage();
    void oneEngineRequestReloadsThePlayersOnce_data();
    void oneEngineRequestReloadsThePlayersOnce();
    void windowSizeReachesTheShell();
    void cancelButtonsCloseSettingsPages();
    void playerPageReachesEngineThroughShell();

    void compiledTranslationsLoad_data();
    void compiledTranslationsLoad();

private:
    QObject *loadedPage(const char *loaderName) const;

    // Declared in the order init() builds them, so that member destruction too would take the
    // engine first and the data folder last.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Borrowed from the load into m_engine and not deleted here; init() sets it again for each
    // test.
    QQuickWindow *m_window = nullptr;
};

void tst_MainWindow::init()
{
    // Data folder, stubs and sandbox stand before the shell is constructed, so that whatever it
    // reads or starts during construction meets them.
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_sandbox = std::make_unique<SettingsSandbox>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    // The system name is process-wide and must be set before the LuBox constructor runs; cleanup()
    // empties it again.
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setTelecommande(QStringLiteral("0"));
    m_shell = std::make_unique<LuBox>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // HandOver::Later leaves the window without its shell, which is what lets the check below see
    // a window that has no page yet.
    m_window = ShellWindow::load(*m_engine, *m_shell, ShellWindow::HandOver::Later);
    QVERIFY(m_window);
    QCOMPARE(m_window->title(), QStringLiteral("LuBox"));
    // No page exists before the shell is handed over.
    QVERIFY(!loadedPage("synchLoader"));
    m_window->setProperty("luBox", QVariant::fromValue<QObject *>(m_shell.get()));
}

void tst_MainWindow::cleanup()
{
    // The engine goes first because its QML objects refer to the shell; with the shell destroyed
    // under them, live bindings would be evaluated against null.
    m_engine.reset();
    m_shell.reset();
    m_sandbox.reset();
    m_stubs.reset();
    m_root.reset();
    classVersion::setSystem(QString());
}

QObject *tst_MainWindow::loadedPage(const char *loaderName) const
{
    // Null is returned both for a loader that is not found and for one whose item is not loaded. A
    // renamed loader therefore looks like a closed page, and a negative check counts only beside a
    // positive one on the same name.
    auto *loader = m_window->findChild<QObject *>(QString::fromLatin1(loaderName));
    if (!loader)
        return nullptr;
    return loader->property("item").value<QObject *>();
}

void tst_MainWindow::pagesExistExactlyWhileTheirFlagIsTrue()
{
    QTRY_VERIFY(loadedPage("synchLoader"));
    QObject *synch = loadedPage("synchLoader");
    // Comparing pointers shows that the page received the shell's own object, not just one of the
    // right type.
    QCOMPARE(synch->property("syncBackend").value<QObject *>(), m_shell->syncInstance());
    QVERIFY(!loadedPage("playerLoader"));
    QVERIFY(!loadedPage("usineLoader"));
    QVERIFY(!loadedPage("networkLoader"));

    m_shell->slotButtons(ShellButton::FactoryPage);
    QTRY_VERIFY(loadedPage("usineLoader"));
    QCOMPARE(
        loadedPage("usineLoader")->property("usineBackend").value<QObject *>(), m_shell->usineInstance());
    QVERIFY(loadedPage("synchLoader")); // the factory page lies over it

    m_shell->slotButtons(ShellButton::NetworkPage);
    QTRY_VERIFY(loadedPage("networkLoader"));
    QCOMPARE(loadedPage("networkLoader")->property("networkBackend").value<QObject *>(),
        m_shell->networkInstance());

    // The factory and network pages lie on top and close by their flags. The player page requested
    // next takes the place of the synchronisation page instead.
    m_shell->hideUsine();
    m_shell->hideNetwork();
    QTRY_VERIFY(!loadedPage("usineLoader"));
    QTRY_VERIFY(!loadedPage("networkLoader"));

    m_shell->slotButtons(ShellButton::PlayerPage);
    QTRY_VERIFY(loadedPage("playerLoader"));
    QTRY_VERIFY(!loadedPage("synchLoader"));
}

void tst_MainWindow::engineCodesReachTheShellOnce()
{
    QTRY_VERIFY(loadedPage("synchLoader"));
    QSignalSpy usine(m_shell.get(), &LuBox::usineVisibleChanged);
    // One code from the engine reaches the shell once, through its own connection; the page
    // passes on only what is asked of it.
    m_shell->syncEngine()->slotUsineButton();
    // Runs queued deliveries too, so a duplicate arriving late is counted before the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(usine.count(), 1);
    // A repeated request could leave a flag that is already true without a second signal; the load
    // count would still show it as 2.
    QCOMPARE(m_shell->usineBackend()->loadCount(), 1);

    // Also an assertion: Qt Test fails the test if the announced message never appears, so the
    // page's signal has to reach the code that prints it.
    QTest::ignoreMessage(QtDebugMsg, "Lancement Synch");
    QMetaObject::invokeMethod(
        loadedPage("synchLoader"), "signalButton", Q_ARG(int, ShellButton::SynchronisationPage));
}

void tst_MainWindow::engineSwitchesFromSynchronisationToPlayerPage()
{
    // Makes a warning that names a QML source under this path fail the test, which catches
    // bindings that break while pages are swapped.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml6/")));
    QTRY_VERIFY(loadedPage("synchLoader"));
    QSignalSpy player(m_shell.get(), &LuBox::playerVisibleChanged);
    // The first delivery hides the page whose relay would carry the second one.
    emit m_shell->syncEngine()->signalButton(ShellButton::PlayerPage);
    // Checked without waiting: the flag must be true as soon as the emit returns. Only the loading
    // of the page is given time.
    QVERIFY(m_shell->playerVisible());
    QTRY_VERIFY(loadedPage("playerLoader"));
    QTRY_VERIFY(!loadedPage("synchLoader"));
    // Counted last, after both pages have settled, so that a late second change would be included.
    QCOMPARE(player.count(), 1);
}

void tst_MainWindow::oneEngineRequestReloadsThePlayersOnce_data()
{
    QTest::addColumn<bool>("running"); // the player already runs (a wake), else a start-up
    QTest::addColumn<bool>("status"); // the cycle's end (status 100), else the player page
    QTest::newRow("player page at start-up") << false << false;
    QTest::newRow("player page at a wake") << true << false;
    QTest::newRow("cycle finished") << false << true;
}

// One request of the engine, one reload of the players.
void tst_MainWindow::oneEngineRequestReloadsThePlayersOnce()
{
    QFETCH(bool, running);
    QFETCH(bool, status);
    QTRY_VERIFY(loadedPage("synchLoader"));
    // The window is exposed before the capture starts, which keeps anything its first showing logs
    // out of the count.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Visits the player page and comes back, so that the scheduler is already started while the
    // synchronisation page shows.
    if (running) {
        m_shell->slotButtons(ShellButton::PlayerPage);
        QVERIFY(m_shell->player()->scheduler().started());
        m_shell->slotButtons(ShellButton::SynchronisationPage);
        QTRY_VERIFY(loadedPage("synchLoader"));
    }
    // Delivers what the preparation left queued; a reload from there must not be counted by the
    // capture created next.
    QCoreApplication::processEvents();
    LogCapture log({ QStringLiteral("lubox.player") });
    if (status)
        emit m_shell->syncEngine()->signalStatus(ShellStatus::CycleFinished);
    else
        emit m_shell->syncEngine()->signalButton(ShellButton::PlayerPage);
    QCoreApplication::processEvents();
    QCOMPARE(LogCapture::count(QStringLiteral("UpdateLuPlayer()")), 1);
}

void tst_MainWindow::cancelButtonsCloseSettingsPages()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml6/")));
    QTRY_VERIFY(loadedPage("synchLoader"));
    for (const char *loader : { "usineLoader", "networkLoader" }) {
        m_shell->slotButtons(
            QByteArray(loader) == "usineLoader" ? ShellButton::FactoryPage : ShellButton::NetworkPage);
        QTRY_VERIFY(loadedPage(loader));
        // The button is recognised by its caption and its clicked() signal together, since a label
        // with the same text has no such signal. The search relies on the French caption being
        // shown.
        QObject *cancel = nullptr;
        for (QObject *item : loadedPage(loader)->findChildren<QObject *>()) {
            if (item->property("text").toString() == QLatin1String("Annuler")
                && item->metaObject()->indexOfSignal("clicked()") >= 0)
                cancel = item;
        }
        QVERIFY(cancel);
        // Emits the signal by name, so the page's handler runs without a mouse event or a position
        // on the screen.
        QVERIFY(QMetaObject::invokeMethod(cancel, "clicked"));
        QTRY_VERIFY(!loadedPage(loader));
    }
    QVERIFY(!m_shell->usineVisible());
    QVERIFY(!m_shell->networkVisible());
    QVERIFY(loadedPage("synchLoader"));
}

void tst_MainWindow::windowSizeReachesTheShell()
{
    QSignalSpy resize(m_shell.get(), &LuBox::signalResize);
    m_window->showNormal(); // a full-screen window keeps the screen's size
    m_window->setWidth(1280);
    QTRY_COMPARE(m_shell->largeurPage(), 1280);
    // Only a lower bound, because leaving full screen may emit sizes of its own first; for the
    // same reason the last emission is the one examined.
    QVERIFY(resize.count() >= 1);
    QCOMPARE(resize.last().at(2).toInt(), 0);
}

void tst_MainWindow::playerPageReachesEngineThroughShell()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml6/")));
    m_shell->slotButtons(ShellButton::PlayerPage);
    QTRY_VERIFY(loadedPage("playerLoader"));
    QObject *page = loadedPage("playerLoader");
    QCOMPARE(page->property("playerBackend").value<QObject *>(), m_shell->playerInstance());

    // The page reads the engine's objects through its backend; the zone screens go through the
    // published shell.
    m_shell->slotStatus(ShellStatus::Downloading);
    // Evaluates in the page's own QML context, so names resolve as they do in its bindings. An
    // error comes back as its text and thus shows up in the failed comparison.
    auto evaluate = [page](const char *expression) {
        QQmlExpression e(qmlContext(page), page, QString::fromLatin1(expression));
        const QVariant value = e.evaluate();
        return e.hasError() ? QVariant(e.error().toString()) : value;
    };
    QCOMPARE(evaluate("playerBackend.systemSettings.currentStatus"), QVariant(QStringLiteral("1")));
    QCOMPARE(evaluate("playerBackend.screen1Data !== null && playerBackend.playerController !== null"),
        QVariant(true));
    QCOMPARE(evaluate("luBoxBackend.playerInstance.evenementLoop"), QVariant(true));
    QCOMPARE(evaluate("luBoxBackend.playerInstance.afficheEvenementActive"), QVariant(false));
}

void tst_MainWindow::compiledTranslationsLoad_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("maskLabel"); // empty: the translation does not load
    QTest::newRow("US") << "US"
                        << "Mask:";
    QTest::newRow("DUT") << "DUT"
                         << "Masker:";
    QTest::newRow("ELL") << "ELL"
                         << "Μάσκα:";
    QTest::newRow("ESP") << "ESP"
                         << "Máscara:";
    QTest::newRow("FRA") << "FRA"
                         << "Masque:";
    QTest::newRow("GER") << "GER"
                         << "Maske:";
    QTest::newRow("ITL") << "ITL"
                         << "Maschera:";
    QTest::newRow("unknown word") << "KLINGON"
                                  << "";
    QTest::newRow("unreadable MAKER") << "PB_OPEN"
                                      << "";
}

void tst_MainWindow::compiledTranslationsLoad()
{
    QFETCH(QString, language);
    QFETCH(QString, maskLabel);
    // The translator is queried directly and never installed in the application, so the captions
    // other tests look for stay as they are.
    QTranslator translator;
    const bool loaded = translator.load(QStringLiteral(":/translations/%1.qm").arg(language));
    QCOMPARE(loaded, !maskLabel.isEmpty());
    if (loaded)
        QCOMPARE(translator.translate("NetworkBackend", "Masque:"), maskLabel);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp and not in a
// header.
LUBOX_SCREEN_TEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
