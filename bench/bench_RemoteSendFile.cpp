// The remote-control channel's whole-file message: a 1 MiB and a 32 MiB debug log, each step
// timed (read through the copy with its escaping, JSON, AES, Base64, percent-encoding) beside one
// Base64 pass over the same bytes, then the file sent to the endpoint by the engine while a 10 ms
// probe timer measures the main thread's lag, and the same probe idle. Targets: every step of the
// 32 MiB log within 40 times its 1 MiB figure; each step but AES at most 12 Base64 passes; the
// probe never late by more than 50 ms. Each step's figure is its best of three runs.
#include "FakeRemoteEndpoint.h"
#include "LUSYNC.h"
#include "PlatformInfo.h"
#include "QAESEncryption.h"
#include "RemoteCodec.h"
#include "RemoteFileEncoder.h"
#include "RemoteMessage.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {
const QByteArray kKey = "31415926535897932384626433832795";
const QByteArray kIv = "LUBOXTESTVECTORS";

struct Steps
{
    double read = 0, json = 0, aes = 0, base64 = 0, percent = 0, reference = 0;
};

bool writeLog(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray line = "**12:34:56** Debug: \"Indice_guide:\" 91 m_TimerGeneral: 1234 text of a line\n";
    QByteArray block;
    while (block.size() < (1 << 20))
        block += line;
    block.resize(1 << 20);
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block);
    return true;
}

template <class F> double timed(F &&work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

Steps measure(const QString &path)
{
    Steps s;
    QString message;
    QByteArray json, cipher, base64, wire;
    s.read = timed([&] { message = RemoteFileEncoder::fileMessage(path); });
    s.json = timed([&] {
        json = RemoteMessage {
            QStringLiteral("DEBUG"),
            { { QStringLiteral("DEBUG"), 1 }, { QStringLiteral("MESSAGE"), message } }
        }.toJson();
    });
    QAESEncryption aes(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7);
    s.aes = timed([&] { cipher = aes.encode(json, kKey, kIv); });
    s.base64 = timed([&] { base64 = cipher.toBase64(); });
    s.percent = timed([&] { wire = base64.toPercentEncoding(); });
    QByteArray check;
    s.reference = timed([&] { check = json.toBase64(); });
    return s;
}

// The worst lateness of a 10 ms timer while work runs (or for durationMs when idle).
double probeLag(const std::function<bool()> &done, int durationMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last - 10);
        last = now;
    });
    probe.start(10);
    while ((done ? !done() : true) && clock.elapsed() < (done ? 120000 : durationMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(worst);
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);
    bool ok = true;

    StubKit stubs;
    TempDataRoot root;
    classVersion::setSystem(QStringLiteral("ubuntu"));
    PlatformInfo::setProductType(QStringLiteral("ubuntu"));
    for (int p = 0; p < SyncSettings::PeriodCount; ++p)
        SyncSettings::setPeriod(SyncSettings::Period(p), 100000000);
    SyncSettings::setRemoteChannelKey(QString::fromLatin1(kKey));
    SyncSettings::setRemoteChannelIv(QString::fromLatin1(kIv));
    SyncSettings::setNetworkInterfaceSource([] { return QList<NetworkInterfaceInfo>(); });
    FakeRemoteEndpoint::trustTestAuthority();
    FakeRemoteEndpoint endpoint(kKey, kIv);
    if (!endpoint.listen())
        return 1;
    classVersion::setWebSocket(endpoint.url());
    root.write(QStringLiteral("DATA/BOX.lupub"),
        "ACCOUNT=\"75001_A\"\r\nNUMEROSERIE=\"00042\"\r\nEMPREINTE=\"\"\r\n");
    LUSYNC engine;
    engine.setQuitAction([] {});
    engine.setGuideStep(80);
    QMetaObject::invokeMethod(&engine, "GuideUpdate", Qt::DirectConnection);
    engine.setGuideStep(91);
    engine.connectWebSocket();
    if (!QTest::qWaitFor([&] { return engine.webSocketState() == 1 && endpoint.connected(); }, 20000)) {
        out << "remoteSendFile: the box did not connect\n";
        return 1;
    }

    const qint64 sizes[] = { 1 << 20, qint64(32) << 20 };
    Steps figures[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("Qdebug-24-05-%1.txt").arg(17 + i);
        if (!writeLog(root.path(name), sizes[i]))
            return 1;
        measure(root.path(name)); // warms the cache
        // Best of three for each step: the machine is shared.
        Steps &s = figures[i];
        s = measure(root.path(name));
        for (int run = 0; run < 2; ++run) {
            const Steps again = measure(root.path(name));
            s.read = std::min(s.read, again.read);
            s.json = std::min(s.json, again.json);
            s.aes = std::min(s.aes, again.aes);
            s.base64 = std::min(s.base64, again.base64);
            s.percent = std::min(s.percent, again.percent);
            s.reference = std::min(s.reference, again.reference);
        }
        out << QStringLiteral("%1 MiB: read %2 ms, JSON %3 ms, AES %4 ms, Base64 %5 ms, percent %6 ms; "
                              "one Base64 pass %7 ms\n")
                   .arg(sizes[i] >> 20)
                   .arg(s.read, 0, 'f', 1)
                   .arg(s.json, 0, 'f', 1)
                   .arg(s.aes, 0, 'f', 1)
                   .arg(s.base64, 0, 'f', 1)
                   .arg(s.percent, 0, 'f', 1)
                   .arg(s.reference, 0, 'f', 1);
        for (double step : { s.read, s.json, s.base64, s.percent })
            if (step > 12 * std::max(s.reference, 0.05)) {
                out << "  target missed: a step takes more than 12 Base64 passes\n";
                ok = false;
            }
        endpoint.clearFrames();
        const double lag = probeLag(
            [&] {
                static bool sent = false;
                if (!sent) {
                    sent = true;
                    engine.sendFile(1, root.path(name));
                }
                return !endpoint.frames(QStringLiteral("DEBUG")).isEmpty();
            },
            0);
        const double idle = probeLag(nullptr, 1000);
        out << QStringLiteral("  sent to the endpoint: probe late by at most %1 ms (idle: %2 ms)\n")
                   .arg(lag)
                   .arg(idle);
        if (lag > 50) {
            out << "  target missed: the probe lagged over 50 ms\n";
            ok = false;
        }
    }
    const Steps &a = figures[0];
    const Steps &b = figures[1];
    out << QStringLiteral(
        "32 MiB / 1 MiB: read %1, JSON %2, AES %3, Base64 %4, percent %5; one Base64 pass %6\n")
               .arg(b.read / a.read, 0, 'f', 1)
               .arg(b.json / a.json, 0, 'f', 1)
               .arg(b.aes / a.aes, 0, 'f', 1)
               .arg(b.base64 / a.base64, 0, 'f', 1)
               .arg(b.percent / a.percent, 0, 'f', 1)
               .arg(b.reference / a.reference, 0, 'f', 1);
    const double ratios[]
        = { b.read / a.read, b.json / a.json, b.aes / a.aes, b.base64 / a.base64, b.percent / a.percent };
    for (double ratio : ratios)
        if (ratio > 40) {
            out << "target missed: a step of the 32 MiB log takes over 40 times its 1 MiB figure\n";
            ok = false;
        }
    out << (ok ? "remoteSendFile: targets met\n" : "remoteSendFile: targets missed\n");
    return ok ? 0 : 1;
}
