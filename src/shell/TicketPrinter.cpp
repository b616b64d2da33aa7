#include "TicketPrinter.h"

#include "ChildObjects.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "ProcessRunner.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "TicketRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

namespace {
const QString kTicketMedia = QStringLiteral("media=w576h240");
const QString kImageMedia = QStringLiteral("media=w576h480");
} // namespace

TicketPrinter::TicketPrinter(QObject *parent)
    : QObject(parent)
{
    m_lp = ChildObjects::makeProcess(this, "processPrint");
    connect(m_lp, &QProcess::finished, this, &TicketPrinter::lpFinished);
    connect(m_lp, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            lpFailedToStart();
    });
    m_lpLimit = ChildObjects::makeTimer(this, 0, ChildObjects::Shot::Single);
    connect(m_lpLimit, &QTimer::timeout, this, [this] {
        m_lpTimedOut = true;
        m_lp->kill();
    });
}

TicketPrinter::~TicketPrinter()
{
    ChildObjects::endChild(m_lp, this);
}

void TicketPrinter::printTicket(const QString &number, const QString &waiting, const QString &name)
{
    Request request;
    request.number = number;
    request.waiting = waiting;
    request.name = name;
    enqueue(std::move(request));
}

void TicketPrinter::printImage(const QString &payload)
{
    Request request;
    request.image = true;
    request.payload = payload;
    enqueue(std::move(request));
}

void TicketPrinter::enqueue(Request request)
{
    // A page that keeps asking while the printer hangs would otherwise pile pictures up.
    if (m_waiting.size() >= ShellSettings::maxWaitingPrints()) {
        qCWarning(lcShell).noquote() << "Impression refusée: trop de requêtes en attente";
        emit requestEnded();
        return;
    }
    m_waiting.enqueue(std::move(request));
    startNext();
}

void TicketPrinter::startNext()
{
    while (!m_printing && !m_waiting.isEmpty()) {
        const Request request = m_waiting.dequeue();
        m_printing = true;
        bool sent = false;
        if (request.image) {
            const QImage picture = TicketRequest::decodeImagePayload(request.payload);
            sent = !picture.isNull() && sendPicture(picture, kImageMedia);
        } else {
            sent = sendPicture(
                TicketRequest::ticketPicture(request.number, request.waiting, request.name), kTicketMedia);
        }
        if (!sent) {
            // Still marked as printing, so that a request made from this signal only queues.
            emit requestEnded();
            m_printing = false;
        }
    }
}

bool TicketPrinter::sendPicture(const QImage &picture, const QString &media)
{
    const QString path = QFileInfo(resolvePath(QStringLiteral("TEMP/Num.jpg"))).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!TicketRequest::printablePicture(picture).save(path)) {
        qCWarning(lcShell).noquote() << "Échec de la sauvegarde de l'image sous" << path;
        return false;
    }
    qCDebug(lcShell).noquote() << "Image sauvegardée sous" << path;

    QImageReader reader(path);
    reader.setAllocationLimit(ShellSettings::pictureAllocationLimitMb());
    if (reader.read().isNull()) {
        qCWarning(lcShell).noquote() << "Impossible de charger l'image.";
        return false;
    }

    const QString printer = TicketRequest::ticketPrinter(ShellSettings::printerNames());
    if (printer.isEmpty()) {
        qCWarning(lcShell).noquote() << "Imprimante non trouvée";
        return false;
    }

    m_lpTimedOut = false;
    ProcessRunner::start(m_lp, QStringLiteral("lp"), TicketRequest::lpArguments(printer, media, path));
    m_lpLimit->start(ShellSettings::printWait());
    return true;
}

void TicketPrinter::lpFinished(int exitCode, QProcess::ExitStatus status)
{
    m_lpLimit->stop();
    const QByteArray errors = m_lp->readAllStandardError();
    m_lp->readAllStandardOutput();
    if (!m_lpTimedOut && status == QProcess::NormalExit && exitCode == 0) {
        qCDebug(lcShell).noquote() << "✓ Impression réussie!";
        // Said only once lp has taken the job.
        qCDebug(lcShell).noquote() << "L'impression a été envoyé!!!!";
    } else {
        qCWarning(lcShell).noquote() << "Erreur:" << OutsideText::forLog(errors);
    }
    endRequest();
}

void TicketPrinter::lpFailedToStart()
{
    m_lpLimit->stop();
    qCWarning(lcShell).noquote() << "Erreur:" << OutsideText::forLog(m_lp->errorString());
    endRequest();
}

void TicketPrinter::endRequest()
{
    emit requestEnded();
    m_printing = false;
    startNext();
}
