/*
 * Starts the shell's root window on a playlist written to a temporary data root and counts the
 * frames the window swaps in five seconds of an unchanging picture. The player files are written
 * before the LuBox object and the QML engine are created. The test then waits in stages: window
 * exposed, synchronisation page unloaded, picture logged as playing, picture's colour read from
 * the screen. Counting starts only after the last stage, so the frames of start-up and of the
 * earlier slides stay out of the result.
 */
#include "LUSYNC.h"
#include "LogCapture.h"
#include "LuBox.h"
#include "PlayerFileWriter.h"
#include "ScreenTestMain.h"
#include "ShellCodes.h"
#include "ShellWindow.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <memory>

// The root window with the player page up, the synchronisation page gone, showing one picture
// slide: a screen that does not change draws no frame, whatever the slides before it moved.
class tst_StillScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stillPictureSwapsNoFrame_data();
    void stillPictureSwapsNoFrame();

private:
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuBox> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Borrowed from ShellWindow::load() and not deleted here. It is set again in each run of the
    // test, and nothing may use it once cleanup() has destroyed the engine.
    QQuickWindow *m_window = nullptr;
};

void tst_StillScreen::init()
{
    m_log = std::make_unique<LogCapture>();
    m_root = std::make_unique<TempDataRoot>();
    QDir().mkpath(m_root->path(QStringLiteral("DATA/LOG")));
    classVersion::setSystem(QStringLiteral("raspberry5"));
    classVersion::setTelecommande(QStringLiteral("0"));
}

void tst_StillScreen::cleanup()
{
    // The engine was loaded with the shell object, so it is destroyed before it, and both go
    // before the data root they ran on. The log capture, created first, goes last and so covers
    // the teardown of the others.
    m_engine.reset();
    m_shell.reset();
    m_root.reset();
    classVersion::setSystem(QString());
    m_log.reset();
}

void tst_StillScreen::stillPictureSwapsNoFrame_data()
{
    // Slides before the picture, each 1 s, on the picture's zone (the whole screen).
    QTest::addColumn<QStringList>("before");
    QTest::newRow("the picture alone") << QStringList();
    QTest::newRow("after a clock and a scrolling text") << QStringList { "WIDGETHEURE", "WIDGETTEXT" };
}

void tst_StillScreen::stillPictureSwapsNoFrame()
{
    QFETCH(QStringList, before);
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("LUPLAYER/IMAGE"))));
    QVERIFY(picture.save(m_root->path(QStringLiteral("LUPLAYER/IMAGE/still.png"))));
    // Parallel lists with one entry per slide, later joined with '|', so that index i means the
    // same slide in every field. The second row gives the types WIDGETHEURE|WIDGETTEXT|IMAGE, the
    // delays 1|1|600 and the texts |Soldes| with empty outer entries.
    QStringList types = before, delays, images, texts, enable, screens;
    types << QStringLiteral("IMAGE");
    for (int i = 0; i < types.size(); ++i) {
        const bool last = i == types.size() - 1;
        // 600 s outlasts the waits below (at most 60 + 30 s) and the 5 s of counting, so the
        // picture is still the current slide when the count ends.
        delays << (last ? QStringLiteral("600") : QStringLiteral("1"));
        images << (last ? QStringLiteral("IMAGE/still.png") : QString());
        texts << (types.at(i) == QLatin1String("WIDGETTEXT") ? QStringLiteral("Soldes") : QString());
        enable << QStringLiteral("ON");
        screens << QStringLiteral("1");
    }
    // Fades off: the picture's change is one frame.
    QVERIFY(PlayerFileWriter::writePlayer(
        *m_root, QString(), { { "PLAYLISTNAME", "Test" }, { "TEMPSTRANSITION", "0" } }));
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, QStringLiteral("01_STILL"),
        { { "PRIORITE", "Normale" }, { "CONFIGECRAN", "0-0-100-100" }, { "SLIDEENABLE", enable.join('|') },
            { "SLIDETYPE", types.join('|') }, { "SLIDEDELAY", delays.join('|') },
            { "NUMEROECRAN", screens.join('|') }, { "SLIDENAMEIMAGE", images.join('|') },
            { "WIDGETTEXTDEFIL", texts.join('|') } }));

    m_shell = std::make_unique<LuBox>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = ShellWindow::load(*m_engine, *m_shell);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_shell->slotButtons(ShellButton::PlayerPage);
    auto *synchLoader = m_window->findChild<QObject *>(QStringLiteral("synchLoader"));
    QVERIFY(synchLoader);
    // A Loader whose page is unloaded has a null item, which is what this waits for.
    QTRY_VERIFY(!synchLoader->property("item").value<QObject *>());

    // Once the picture is on the display, as it is seen.
    const QPoint centre(m_window->width() / 2, m_window->height() / 2);
    // The log line tells that the slide was started, not that its pixels are on the display, hence
    // the second wait. Both need more than the five seconds a plain QTRY_VERIFY allows.
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral(">>Playing IMAGE: ")), 60000);
    // One pixel is grabbed at the window's centre. The picture is a single colour saved as PNG,
    // which is lossless, so the comparison can be exact.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->screen()
                                 ->grabWindow(m_window->winId(), centre.x(), centre.y(), 1, 1)
                                 .toImage()
                                 .pixelColor(0, 0)
            == QColor(200, 40, 40),
        30000);
    // Each frame names what was running then, for the message of a failure.
    int frames = 0;
    QSet<QString> running;
    // The lambda holds references to frames and running, so it must be disconnected before they go
    // out of scope. No check that could return early stands between the connection and
    // disconnect().
    const QMetaObject::Connection counting = connect(m_window, &QQuickWindow::frameSwapped, this, [&] {
        ++frames;
        for (QObject *object : m_window->findChildren<QObject *>()) {
            // An object without a "running" property gives an invalid variant, which reads as
            // false. qstrcmp() is non-zero when the names differ, so plain QML timers are left
            // out: a running timer draws nothing by itself.
            if (object->property("running").toBool()
                && qstrcmp(object->metaObject()->className(), "QQmlTimer"))
                running.insert(QString::fromLatin1(object->metaObject()->className()) + QLatin1String(" in ")
                    + QString::fromLatin1(
                        object->parent() ? object->parent()->metaObject()->className() : "-"));
        }
    });
    QTest::qWait(5000); // the window of the count: five seconds of a picture that does not change
    disconnect(counting);
    // Up to three frames are tolerated. An animation left running would swap far more in five
    // seconds.
    QVERIFY2(frames <= 3,
        qPrintable(
            QStringLiteral("%1 frames in 5 s; running: %2").arg(frames).arg(running.values().join(", "))));
}

LUBOX_SCREEN_TEST_MAIN(tst_StillScreen)
#include "tst_StillScreen.moc"
