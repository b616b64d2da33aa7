// encode and decode of 1 KiB, 64 KiB and 32 MiB at AES-256 with PKCS #7, in every mode, through
// QAESEncryption (OpenSSL) beside the hand-written AesReference.
// Targets: at least 10 times the reference's speed at 32 MiB in every mode and direction, and no
// slower than the reference at 1 KiB.
#include "AesReference.h"
#include "QAESEncryption.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

namespace {

struct Size
{
    const char *name;
    qsizetype bytes;
    double minimumRatio; // 0: no target at this size
};

const Size kSizes[] = {
    { "1 KiB", 1024, 1.0 },
    { "64 KiB", 64 * 1024, 0.0 },
    { "32 MiB", 32 * 1024 * 1024, 10.0 },
};
const char *const kModeNames[] = { "ECB", "CBC", "CFB", "OFB" };

// Seconds per call, best of a few samples; a sample repeats a fast call for about 0.1 s, a
// slow one (the reference at 32 MiB takes seconds) runs once.
double secondsPerCall(const std::function<qsizetype()> &call, int samples)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype produced = call();
    const double once = timer.nsecsElapsed() / 1e9;
    const int calls = once >= 0.1 ? 1 : int(0.1 / qMax(once, 1e-7)) + 1;
    double best = once;
    for (int s = once >= 0.1 ? 1 : 0; s < samples; ++s) {
        timer.restart();
        for (int i = 0; i < calls; ++i)
            produced += call();
        best = qMin(best, timer.nsecsElapsed() / 1e9 / calls);
    }
    if (produced <= 0)
        qFatal("a call produced nothing");
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    const QByteArray key = QByteArray("48213957602184739561028374659102");
    const QByteArray iv = QByteArray("QZKRMTXBWEJHLPDA");
    QRandomGenerator random(0xae5);
    bool met = true;

    out << "AES-256, PKCS #7; MB/s of message bytes (1 MB = 10^6 bytes)\n";
    for (const Size &size : kSizes) {
        QByteArray plain(size.bytes, Qt::Uninitialized);
        for (char &byte : plain)
            byte = char(random.bounded(256));
        for (int mode = 0; mode < 4; ++mode) {
            QAESEncryption aes(QAESEncryption::AES_256, mode, QAESEncryption::PKCS7);
            const AesReference reference(QAESEncryption::AES_256, mode, QAESEncryption::PKCS7);
            const QByteArray cipher = aes.encode(plain, key, iv);
            if (cipher != reference.encode(plain, key, iv)
                || aes.decode(cipher, key, iv) != reference.decode(cipher, key, iv)) {
                out << kModeNames[mode] << " " << size.name << ": the two implementations disagree\n";
                return 1;
            }
            for (bool decoding : { false, true }) {
                const auto viaOpenssl = [&] {
                    return (decoding ? aes.decode(cipher, key, iv) : aes.encode(plain, key, iv)).size();
                };
                const auto viaReference = [&] {
                    return (decoding ? reference.decode(cipher, key, iv) : reference.encode(plain, key, iv))
                        .size();
                };
                const double evp = secondsPerCall(viaOpenssl, 5);
                const double ref = secondsPerCall(viaReference, size.bytes >= 1024 * 1024 ? 1 : 5);
                const double ratio = ref / evp;
                const bool ok = ratio >= size.minimumRatio;
                met = met && ok;
                out << QStringLiteral("%1 %2 %3: EVP %4 MB/s, reference %5 MB/s, ratio %6")
                           .arg(QLatin1String(kModeNames[mode]),
                               QString::fromLatin1(size.name).rightJustified(6),
                               QLatin1String(decoding ? "decode" : "encode"))
                           .arg(size.bytes / evp / 1e6, 8, 'f', 1)
                           .arg(size.bytes / ref / 1e6, 6, 'f', 1)
                           .arg(ratio, 6, 'f', 1);
                if (size.minimumRatio > 0)
                    out << QStringLiteral(" (target >= %1%2)")
                               .arg(size.minimumRatio)
                               .arg(ok ? "" : ", MISSED");
                out << "\n";
                out.flush();
            }
        }
    }
    out << (met ? "targets met\n" : "target MISSED\n");
    return met ? 0 : 1;
}
