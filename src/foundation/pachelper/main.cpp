// The PAC helper: evaluates the proxy auto-configuration file for one host in a process of its
// own, so that whatever the script does (native string work past the time limit, memory grown
// without end) ends with this process. The program starts it under memory and CPU limits and
// kills it at its deadline.
//
//   lubox-pac <PAC file> <host> <time limit in ms>
//
// Exit 0 with the answer on standard output (UTF-8, at most 4096 characters); exit 2 when the
// file cannot be read or its script fails or overruns (the reason on standard error).

#include "PacEngine.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
// The script's error texts reach these messages; the program reads only so much of them.
void boundedMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    static qint64 budget = 8 * 1024;
    if (budget <= 0)
        return;
    const QByteArray line = message.left(1024).toUtf8() + '\n';
    budget -= line.size();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(boundedMessage);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: lubox-pac <fichier PAC> <hôte> <limite en ms>\n");
        return 64;
    }
    bool ok = false;
    const int limitMs = arguments.at(3).toInt(&ok);
    PacEngine engine(ok && limitMs > 0 ? limitMs : PacEngine::defaultTimeLimitMs);
    if (!engine.loadFile(arguments.at(1)))
        return 2;
    bool failed = false;
    const QString answer = engine.findProxyForUrl(QString(), arguments.at(2), &failed);
    if (failed)
        return 2;
    // A proxy answer is a short list; a script could return a huge text.
    const QByteArray bytes = answer.left(4096).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
