// Reading one key and rewriting one key in a 64 KB tag file, plain and enciphered.
// Target: the enciphered read costs at most three times the plain read of the same content.
#include "TagFileStore.h"
#include "TempDataRoot.h"
#include "classParam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPair>
#include <QTextStream>

#include <functional>

namespace {
constexpr int kFileSize = 64 * 1024;

QString tagText()
{
    QString text;
    for (int i = 0; text.size() < kFileSize - 64; ++i)
        text += QStringLiteral("CLE%1=\"valeur numero %1 de la liste des reglages\"\r\n")
                    .arg(i, 5, 10, QLatin1Char('0'));
    return text;
}

// Microseconds per call of each operation, best of ten rounds. The two are measured in
// alternation so that a busy machine slows both alike.
QPair<double, double> microsPerCall(
    int calls, const std::function<void()> &first, const std::function<void()> &second)
{
    double best[2] = { 1e300, 1e300 };
    const std::function<void()> *ops[2] = { &first, &second };
    for (int round = 0; round < 10; ++round) {
        for (int op = 0; op < 2; ++op) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < calls; ++i)
                (*ops[op])();
            best[op] = qMin(best[op], double(timer.nsecsElapsed()) / 1000.0 / calls);
        }
    }
    return { best[0], best[1] };
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The writers log every call; the figures are all that matters here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    TempDataRoot root;
    const QString text = tagText();
    const QString plain = text + QStringLiteral("EMPREINTE=");
    const QString signedText = plain + QLatin1Char('"') + sha1Hex(plain) + QLatin1Char('"');
    root.write(QStringLiteral("PLAIN.txt"), plain.toUtf8());
    root.write(QStringLiteral("CIPHER.lupub"),
        classParam::cryptKey(classParam::dataFileKey(), signedText).toLatin1());

    const QString key = QStringLiteral("CLE00600"); // past the middle of the file
    if (getParamCrypt(key, QStringLiteral("PLAIN.txt")) != getParamCrypt(key, QStringLiteral("CIPHER.lupub"))
        || getParamCrypt(key, QStringLiteral("PLAIN.txt")) == QLatin1String("NULL")) {
        QTextStream(stderr) << "the two files do not hold the same entries\n";
        return 1;
    }

    const auto [plainRead, cipherRead] = microsPerCall(
        200, [&] { getParamCrypt(key, QStringLiteral("PLAIN.txt")); },
        [&] { getParamCrypt(key, QStringLiteral("CIPHER.lupub")); });
    int flip = 0;
    const auto [plainWrite, cipherWrite] = microsPerCall(
        50, [&] { setParam(key, QString::number(++flip & 1), QStringLiteral("PLAIN.txt")); },
        [&] { setParamCryptFile(QStringLiteral("CIPHER.lupub"), key, QString::number(++flip & 1)); });

    QTextStream out(stdout);
    out << "tag file: " << plain.toUtf8().size() << " bytes plain, "
        << root.read(QStringLiteral("CIPHER.lupub")).size() << " bytes enciphered\n";
    out << QStringLiteral("read one key:    plain %1 us, enciphered %2 us, ratio %3 (target <= 3)\n")
               .arg(plainRead, 0, 'f', 1)
               .arg(cipherRead, 0, 'f', 1)
               .arg(cipherRead / plainRead, 0, 'f', 2);
    out << QStringLiteral("rewrite one key: plain %1 us, enciphered %2 us, ratio %3\n")
               .arg(plainWrite, 0, 'f', 1)
               .arg(cipherWrite, 0, 'f', 1)
               .arg(cipherWrite / plainWrite, 0, 'f', 2);
    out << (cipherRead / plainRead <= 3.0 ? "read target met\n" : "read target MISSED\n");
    return 0;
}
