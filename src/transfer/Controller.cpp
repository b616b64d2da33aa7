#include "Controller.h"

#include "Worker.h"

#include <QCoreApplication>

Controller::Controller(QObject *parent)
    : QObject(parent)
{
    auto *worker = new Worker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);

    // Requests, delivered queued into the worker thread.
    connect(this, &Controller::operate, worker, &Worker::doWork);
    connect(this, &Controller::signalurltodownload, worker, &Worker::dourltodownload);
    connect(this, qOverload<QString, QString, QString, int, int>(&Controller::signalurltoUpload), worker,
        qOverload<QString, QString, QString, int, int>(&Worker::dourltoUpload));
    connect(this, qOverload<QString, QString, QString, int>(&Controller::signalurltoUpload), worker,
        qOverload<QString, QString, QString, int>(&Worker::dourltoUpload));
    connect(this, &Controller::signalInfo, worker, &Worker::doInfo);
    connect(this, &Controller::signalfilepath, worker, &Worker::dofilepath);
    connect(this, &Controller::signalfileCAPdownload, worker, &Worker::dofileCAPdownload);
    connect(this, &Controller::signalcopyFolder, worker, &Worker::copyFolder);
    connect(this, &Controller::signalMoveFolder, worker, &Worker::MoveFolder);
    connect(this, &Controller::signalAssociationPlayerHttp, worker, &Worker::doAssociationPlayerHttp);
    connect(this, &Controller::signalInfoPlayerHttp, worker, &Worker::doInfoPlayerHttp);
    connect(this, &Controller::signalNewSerial, worker, &Worker::doNewSerial);
    connect(this, &Controller::signalInfoEvents, worker, &Worker::doInfoEvents);
    connect(this, &Controller::signalNewPrice, worker, &Worker::doPrice);
    connect(this, &Controller::signalNewPython, worker, &Worker::doPython);
    connect(this, &Controller::signalNewBarCode, worker, &Worker::doBarCode);
    connect(this, &Controller::signalNewNfcTicket, worker, &Worker::doNfcTicket);
    connect(this, &Controller::signalNewOlfactif, worker, &Worker::doOlfactif);
    connect(this, &Controller::signalStatusOlfactif, worker, &Worker::doStatusOlfactif);

    // Answers, re-emitted in the owner's thread.
    connect(worker, &Worker::resultReady, this, &Controller::signalHTTPStatus);
    connect(worker, &Worker::signalReadyAssociation, this, &Controller::signalAssociationStatus);
    connect(worker, &Worker::signalReadyInfoPlayer, this, &Controller::signalInfoPlayerStatus);
    connect(worker, &Worker::signalReadyInfoSerial, this, &Controller::signalInfoSerial);
    connect(worker, &Worker::signalReadyInfoEvents, this, &Controller::signalInfoEventsStatus);
    connect(worker, &Worker::signalReadyPrice, this, &Controller::signalInfoPrice);
    connect(worker, &Worker::signalReadyPython, this, &Controller::signalInfoPython);
    connect(worker, &Worker::signalReadyStatusQrcode, this, &Controller::signalInfoStatusQrcode);
    connect(worker, &Worker::signalReadyStatusOlfactif, this, &Controller::signalInfoStatusOlfactif);
    connect(worker, &Worker::Message, this, &Controller::signalMessage);
    connect(worker, &Worker::ActivityDownload, this, &Controller::signalActivityDownload);

    // Owners keep their Controller for the life of the program; the thread still has to end
    // before the application object goes.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { stopThread(); });

    m_thread.start(QThread::LowestPriority);
}

Controller::~Controller()
{
    stopThread();
}

void Controller::stopThread()
{
    m_thread.quit();
    m_thread.wait();
}
