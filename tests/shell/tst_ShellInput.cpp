#include "LUSYNC.h"
#include "LogCapture.h"
#include "LuBox.h"
#include "ScreenTestMain.h"
#include "SettingsSandbox.h"
#include "ShellCodes.h"
#include "ShellWindow.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QEvent::Type)

// The shell's event filter and key handling on the real root window, as the program loads it.
class tst_ShellInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_touch = QTest::createTouchDevice(); }
    void init();
    void cleanup();

    void burstOfPressesIsOneClick();
    void shortTouchGivesItsMovesAndOneClick();
    void longTouchGivesTwoClicks();
    void eventsReachTheirObjectAndOnlyPointerOnesCount_data();
    void eventsReachTheirObjectAndOnlyPointerOnesCount();
    void barcodeEndsWithReturnAndKeypadEnterQuits();

private:
    QTimer *clickTimer() const { return m_shell->findChild<QTimer *>(QStringLiteral("timerClick")); }

    QPointingDevice *m_touch = nullptr;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<SettingsSandbox> m_sandbox;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

namespace {
// Counts what reaches it: the filter must take nothing away.
class Receiver : public QObject
{
public:
    int received = 0;
    bool event(QEvent *event) override
    {
        ++received;
        return QObject::event(event);
    }
};
} // namespace

void tst_ShellInput::init()
{
    m_root = std::make_unique<TempDataRoot>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    m_stubs = std::make_unique<StubKit>();
    m_sandbox = std::make_unique<SettingsSandbox>();
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.shell") });
    classVersion::setSystem(QStringLiteral("linux"));
    m_shell = std::make_unique<LuBox>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = ShellWindow::load(*m_engine, *m_shell);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_ShellInput::cleanup()
{
    m_engine.reset();
    m_shell.reset();
    m_log.reset();
    m_sandbox.reset();
    m_stubs.reset();
    m_root.reset();
    classVersion::setSystem(QString());
}

// Sent without the event loop running between them, so that the machine's load cannot part them.
void tst_ShellInput::burstOfPressesIsOneClick()
{
    QSignalSpy clicks(m_shell.get(), &LuBox::signalMouseClick);
    const QPointF at(400, 300);
    for (int i = 0; i < 3; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, at, m_window->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, m_window->mapToGlobal(at), Qt::LeftButton, {}, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &release);
    }
    QVERIFY(clicks.wait(10000));
    QVERIFY(!clickTimer()->isActive()); // no second click is on its way
    QCOMPARE(clicks.count(), 1);
}

void tst_ShellInput::shortTouchGivesItsMovesAndOneClick()
{
    QSignalSpy clicks(m_shell.get(), &LuBox::signalMouseClick);
    QSignalSpy touches(m_shell.get(), &LuBox::signalTouchEvent);
    QTest::QTouchEventSequence touch = QTest::touchEvent(m_window, m_touch, false);
    touch.press(0, QPoint(400, 300)).commit(false);
    touch.move(0, QPoint(410, 300)).commit(false);
    touch.move(0, QPoint(420, 300)).commit(false);
    touch.release(0, QPoint(420, 300)).commit(false);
    QVERIFY(touches.count() >= 2);
    QVERIFY(clicks.wait(10000));
    QVERIFY(!clickTimer()->isActive());
    QCOMPARE(clicks.count(), 1);
}

void tst_ShellInput::longTouchGivesTwoClicks()
{
    QSignalSpy clicks(m_shell.get(), &LuBox::signalMouseClick);
    QTest::QTouchEventSequence touch = QTest::touchEvent(m_window, m_touch, false);
    touch.press(0, QPoint(400, 300)).commit(false);
    QVERIFY(clicks.wait(10000)); // held past the click timer
    touch.release(0, QPoint(400, 300)).commit(false);
    QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 2, 10000);
}

void tst_ShellInput::eventsReachTheirObjectAndOnlyPointerOnesCount_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<bool>("clickArmed");
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("touches");
    QTest::newRow("mouse move") << QEvent::MouseMove << false << 1 << 0;
    QTest::newRow("mouse press") << QEvent::MouseButtonPress << true << 0 << 0;
    QTest::newRow("touch begin") << QEvent::TouchBegin << true << 0 << 0;
    QTest::newRow("touch update") << QEvent::TouchUpdate << false << 0 << 1;
    QTest::newRow("touch end") << QEvent::TouchEnd << true << 0 << 0;
    QTest::newRow("mouse release") << QEvent::MouseButtonRelease << false << 0 << 0;
    QTest::newRow("double click") << QEvent::MouseButtonDblClick << false << 0 << 0;
    QTest::newRow("touch cancel") << QEvent::TouchCancel << false << 0 << 0;
    QTest::newRow("key press") << QEvent::KeyPress << false << 0 << 0;
    QTest::newRow("wheel") << QEvent::Wheel << false << 0 << 0;
    QTest::newRow("hover move") << QEvent::HoverMove << false << 0 << 0;
    QTest::newRow("timer") << QEvent::Timer << false << 0 << 0;
}

void tst_ShellInput::eventsReachTheirObjectAndOnlyPointerOnesCount()
{
    QFETCH(QEvent::Type, type);
    QFETCH(bool, clickArmed);
    QFETCH(int, positions);
    QFETCH(int, touches);
    QSignalSpy moved(m_shell.get(), &LuBox::signalMousePosition);
    QSignalSpy touched(m_shell.get(), &LuBox::signalTouchEvent);
    clickTimer()->stop();

    Receiver receiver;
    const QPointF at(12, 34);
    std::unique_ptr<QEvent> event;
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        event = std::make_unique<QMouseEvent>(type, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        event = std::make_unique<QTouchEvent>(type, m_touch);
        break;
    case QEvent::KeyPress:
        event = std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        break;
    case QEvent::Wheel:
        event = std::make_unique<QWheelEvent>(
            at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        break;
    case QEvent::HoverMove:
        event = std::make_unique<QHoverEvent>(type, at, at, at);
        break;
    default:
        event = std::make_unique<QEvent>(type);
        break;
    }
    QCoreApplication::sendEvent(&receiver, event.get());
    QCOMPARE(receiver.received, 1);
    QCOMPARE(clickTimer()->isActive(), clickArmed);
    QCOMPARE(moved.count(), positions);
    if (positions)
        QCOMPARE(moved.first(), QVariantList({ 12, 34 }));
    QCOMPARE(touched.count(), touches);
}

void tst_ShellInput::barcodeEndsWithReturnAndKeypadEnterQuits()
{
    int quits = 0;
    m_shell->syncEngine()->setQuitAction([&quits] { ++quits; });
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // On the player page: the synchronisation page keeps its keys for its own buttons.
    m_shell->slotButtons(ShellButton::PlayerPage);
    QTRY_VERIFY(
        m_window->findChild<QObject *>(QStringLiteral("playerLoader"))->property("item").value<QObject *>());
    // The factory page, opened over it and closed again, gives the keys back.
    m_shell->showUsine();
    auto *usineLoader = m_window->findChild<QObject *>(QStringLiteral("usineLoader"));
    QTRY_VERIFY(usineLoader->property("item").value<QObject *>());
    m_shell->hideUsine();
    QTRY_VERIFY(!usineLoader->property("item").value<QObject *>());

    for (const char key : { '1', '2', '3' })
        QTest::keyClick(m_window, key);
    QTRY_COMPARE(m_shell->editBarcode(), QStringLiteral("123"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("Code-barres scanné: 123")));
    QCOMPARE(m_shell->editBarcode(), QString());
    QCOMPARE(quits, 0);

    QTest::keyClick(m_window, Qt::Key_4);
    QTest::keyClick(m_window, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(quits, 1);
    QVERIFY(LogCapture::contains(QStringLiteral("Code-barres scanné: 4")));
    QVERIFY(LogCapture::contains(QStringLiteral("Touch enter!!")));
}

LUBOX_SCREEN_TEST_MAIN(tst_ShellInput)
#include "tst_ShellInput.moc"
