#include "RemoteFixture.h"

#include "MessageHandler.h"

#include <QThread>

using RemoteFixture::Box;

// Live log lines through the program's own message handler: every line logged by several
// threads reaches the endpoint once and in each thread's order, the sending itself logs nothing
// that would come back, and SAV 11 stops the frames.
class tst_RemoteLiveDebug : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyLineOnceInOrder();

private:
    QStringList liveLines() const;
    Box m_box;
};

void tst_RemoteLiveDebug::cleanup()
{
    m_box.finish();
    MessageHandler::reset();
    qInstallMessageHandler(nullptr);
}

QStringList tst_RemoteLiveDebug::liveLines() const
{
    QStringList lines;
    for (const FakeRemoteEndpoint::Frame &frame : m_box.endpoint->frames(QStringLiteral("DEBUG"))) {
        if (frame.data().value(QStringLiteral("DEBUG")).toInt() != 0)
            continue;
        lines += frame.data()
                     .value(QStringLiteral("MESSAGE"))
                     .toString()
                     .split(QStringLiteral("\\n"), Qt::SkipEmptyParts);
    }
    return lines;
}

void tst_RemoteLiveDebug::everyLineOnceInOrder()
{
    QVERIFY(m_box.prepare());
    SyncSettings::setPeriod(SyncSettings::LiveDebugTick, 20);
    m_box.start();
    LUSYNC *engine = m_box.engine.get();
    // The shell's relays.
    connect(engine, &LUSYNC::signalActiveDebugLive, this, [] { MessageHandler::activeDebugLive(); });
    connect(engine, &LUSYNC::signaldesActiveDebugLive, this, [] { MessageHandler::desActiveDebugLive(); });
    MessageHandler::install();
    QVERIFY(m_box.connect());
    QVERIFY(m_box.command(QStringLiteral("SAV"), { { QStringLiteral("SAV"), 10 } }));
    QTRY_VERIFY_WITH_TIMEOUT(MessageHandler::liveDebug(), 20000);

    const int threads = 4;
    const int perThread = 2000;
    QList<QThread *> loggers;
    for (int t = 0; t < threads; ++t) {
        loggers << QThread::create([t] {
            for (int i = 0; i < perThread; ++i)
                qDebug().noquote() << QStringLiteral("live-%1-%2").arg(t).arg(i);
        });
        loggers.last()->start();
    }
    for (QThread *logger : loggers)
        QVERIFY(logger->wait(60000));
    qDeleteAll(loggers);

    const auto ours = [this] {
        QStringList found;
        for (const QString &line : liveLines()) {
            const int at = line.indexOf(QStringLiteral("live-"));
            if (at >= 0)
                found << line.mid(at);
        }
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ours().size() >= threads * perThread, 60000);
    const QStringList lines = ours();
    QCOMPARE(lines.size(), threads * perThread);
    QList<int> next(threads, 0);
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char('-'));
        const int t = parts.at(1).toInt();
        QCOMPARE(parts.at(2).toInt(), next[t]);
        next[t] += 1;
    }
    QCOMPARE(next, QList<int>(threads, perThread));

    // Quiet now: a frame sent writes no line, so none comes back.
    QTest::qWait(300);
    const int settled = m_box.endpoint->frames(QStringLiteral("DEBUG")).size();
    QTest::qWait(500);
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("DEBUG")).size(), settled);

    QVERIFY(m_box.command(QStringLiteral("SAV"), { { QStringLiteral("SAV"), 11 } }));
    QTRY_VERIFY_WITH_TIMEOUT(!engine->liveDebugTimer()->isActive(), 20000);
    QVERIFY(!MessageHandler::liveDebug());
    const int stopped = m_box.endpoint->frames(QStringLiteral("DEBUG")).size();
    qDebug() << "after the stop";
    QTest::qWait(300);
    QCOMPARE(m_box.endpoint->frames(QStringLiteral("DEBUG")).size(), stopped);
}

QTEST_MAIN(tst_RemoteLiveDebug)
#include "tst_RemoteLiveDebug.moc"
