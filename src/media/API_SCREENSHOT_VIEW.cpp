#include "API_SCREENSHOT_VIEW.h"

#include "ChildObjects.h"
#include "Controller.h"
#include "MediaLog.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "StartupValues.h"
#include "TransferStatus.h"
#include "WidgetSettings.h"
#include "classParam.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {
const QString boxFile = QStringLiteral("DATA/BOX.lupub");
const QString pngName = QStringLiteral("Screen.png");
const QString jpegName = QStringLiteral("Screen.jpg");
const QString otherPictureName = QStringLiteral("screen.jpg");
constexpr int maxSaveAttempts = 3;

struct CaptureTool
{
    enum Kind { Program, Nothing, AskOthers } kind = AskOthers;
    QString program;
    QString logName;
    QStringList arguments;
};

// The capture tool of each platform.
CaptureTool captureToolFor(const QString &platform, const QString &target)
{
    CaptureTool tool;
    tool.kind = CaptureTool::Program;
    switch (PlatformTable::forName(platform).screenshotTool) {
    case PlatformRow::ScreenshotTool::Raspi2png:
        tool.program = tool.logName = QStringLiteral("raspi2png");
        tool.arguments
            = { QStringLiteral("--pngname"), target, QStringLiteral("--compression"), QStringLiteral("2") };
        break;
    case PlatformRow::ScreenshotTool::Scrot:
        tool.program = tool.logName = QStringLiteral("scrot");
        tool.arguments = { QStringLiteral("--overwrite"), target };
        break;
    case PlatformRow::ScreenshotTool::Grim:
        tool.program = tool.logName = QStringLiteral("grim");
        tool.arguments = { target };
        break;
    case PlatformRow::ScreenshotTool::Nircmd:
        tool.program = QCoreApplication::applicationDirPath() + QStringLiteral("/nircmd.exe");
        tool.logName = QStringLiteral("nircmd.exe");
        tool.arguments = { QStringLiteral("savescreenshot"), target };
        break;
    case PlatformRow::ScreenshotTool::None:
        tool.kind = CaptureTool::Nothing;
        break;
    case PlatformRow::ScreenshotTool::AskOthers:
        tool.kind = CaptureTool::AskOthers;
        break;
    }
    return tool;
}
} // namespace

API_SCREENSHOT_VIEW::API_SCREENSHOT_VIEW(QObject *parent, const ScreenShotTimings &timings)
    : QObject(parent)
    , m_timings(timings)
    , m_controller(std::make_unique<Controller>())
{
    connect(&m_capture, &QProcess::readyReadStandardOutput, this, &API_SCREENSHOT_VIEW::readResultCommandOmx);
    connect(&m_capture, &QProcess::finished, this, &API_SCREENSHOT_VIEW::finished);
    m_stepTimer.setInterval(m_timings.tickMs);
    connect(&m_stepTimer, &QTimer::timeout, this, &API_SCREENSHOT_VIEW::shotProcess);
    connect(m_controller.get(), &Controller::signalHTTPStatus, this, &API_SCREENSHOT_VIEW::slotSetHTTPStatus);

    classParam box;
    box.loadParams(boxFile, { QStringLiteral("ALL") });
    if (box.getValue(QStringLiteral("MARQUE")) != classVersion::Marque())
        box.setParamCrypt(boxFile, QStringLiteral("MARQUE"), classVersion::Marque());
    if (box.getValue(QStringLiteral("MODELE")) != classVersion::Model())
        box.setParamCrypt(boxFile, QStringLiteral("MODELE"), classVersion::Model());
    const QString account = box.getValue(QStringLiteral("ACCOUNT"));
    const QString serial = box.getValue(QStringLiteral("NUMEROSERIE"));
    emit m_controller->signalInfo(classVersion::NomDeDomaine() + QStringLiteral("lubox/"),
        QStringLiteral("LUSYNC/DOWNLOAD/"), classVersion::Marque(), classVersion::Model(), account, serial);
}

API_SCREENSHOT_VIEW::~API_SCREENSHOT_VIEW()
{
    ChildObjects::endChild(&m_capture, this, 1000);
}

void API_SCREENSHOT_VIEW::startScreenShot(int mode)
{
    m_step = 0;
    m_stepTimer.start();
    m_mode = mode;
    qCDebug(lcMedia) << "*****startScreenShot*****";
}

void API_SCREENSHOT_VIEW::setScreenSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void API_SCREENSHOT_VIEW::grabScreenShot()
{
    m_target = m_fileName;
    if (m_target.isEmpty())
        return;
    const CaptureTool tool = captureToolFor(StartupValues::platformName(), m_target);
    switch (tool.kind) {
    case CaptureTool::Program:
        // A capture still running from an earlier start counts for this run.
        if (m_capture.state() != QProcess::NotRunning)
            return;
        qCDebug(lcMedia).noquote() << QStringLiteral("ScreenShotView: ") + tool.logName + QStringLiteral(" ")
                + tool.arguments.join(QLatin1Char(' '));
        ProcessRunner::start(&m_capture, tool.program, tool.arguments);
        m_capture.waitForStarted(m_timings.toolStartMs);
        break;
    case CaptureTool::Nothing:
        break;
    case CaptureTool::AskOthers:
        qCDebug(lcMedia).noquote() << QStringLiteral("ScreenShotView: Demande de screenshot à lubox");
        emit signalScreenShot(m_target);
        m_captureFinished = true;
        break;
    }
}

void API_SCREENSHOT_VIEW::readResultCommandOmx()
{
    qCDebug(lcMedia).noquote() << QStringLiteral("ScreenShotView->readyOut: ")
            + QString::fromLocal8Bit(m_capture.readAllStandardOutput());
}

void API_SCREENSHOT_VIEW::finished(int exitCode, QProcess::ExitStatus)
{
    qCDebug(lcMedia).noquote() << QStringLiteral("ScreenShotView->Finished : ") + QString::number(exitCode);
    m_captureFinished = true;
}

void API_SCREENSHOT_VIEW::slotSetHTTPStatus(QString str, int status)
{
    qCDebug(lcMedia).noquote() << QStringLiteral("API_SCREENSHOT_VIEW::slotSetHTTPStatus:%1").arg(str);
    qCDebug(lcMedia).noquote() << QStringLiteral("API_SCREENSHOT_VIEW::Status:") << status;
    if (str == QLatin1String("m_FLAG_FichierEnvoye"))
        m_FLAG_FichierEnvoye = status;
}

API_SCREENSHOT_VIEW::FileStamp API_SCREENSHOT_VIEW::stampOf(const QString &path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.exists = info.isFile();
    if (stamp.exists) {
        stamp.modified = info.lastModified();
        stamp.size = info.size();
    }
    return stamp;
}

void API_SCREENSHOT_VIEW::shotProcess()
{
    if (m_step != m_lastLoggedStep) {
        qCDebug(lcMedia).noquote() << QStringLiteral("indiceScreenShot:%1").arg(m_step);
        m_lastLoggedStep = m_step;
    }
    switch (m_step) {
    case 0: {
        const QString name = resolvePath(pngName);
        if (name != m_fileName) {
            m_fileName = name;
            emit filenameChanged();
        }
        m_step = 1;
        break;
    }
    case 1:
        m_captureFinished = false;
        m_saveFailures = 0;
        m_pngBeforeCapture = stampOf(resolvePath(pngName));
        grabScreenShot();
        m_stepWait.start(m_timings.captureTimeoutMs);
        m_step = 2;
        break;
    case 2:
        if (m_captureFinished)
            m_step = 3;
        else if (m_stepWait.isFinished() == 1)
            m_step = 110;
        break;
    case 3:
        makeJpeg();
        break;
    case 4:
        if (m_stepWait.isFinished() == 1)
            deliver();
        break;
    case 5:
        qCDebug(lcMedia).noquote() << QStringLiteral("m_FLAG_FichierEnvoye=") << m_FLAG_FichierEnvoye;
        if (m_FLAG_FichierEnvoye == TransferStatus::Done)
            m_step = 6;
        else if (m_FLAG_FichierEnvoye == TransferStatus::Failed)
            m_step = 110;
        break;
    case 6:
        m_endWait.start(m_timings.endPauseMs);
        m_step = 7;
        break;
    case 7:
        if (m_endWait.isFinished() == 1)
            m_step = 110;
        break;
    default:
        m_stepTimer.stop();
        break;
    }
}

void API_SCREENSHOT_VIEW::makeJpeg()
{
    const QString png = resolvePath(pngName);
    const FileStamp stamp = stampOf(png);
    // A picture this run's capture did not rewrite is an earlier run's: never deliver it again.
    if (stamp.exists && !(stamp == m_pngBeforeCapture)) {
        const QImage image(png);
        if (image.isNull()) {
            m_step = 6;
            return;
        }
        const QImage half = image.scaled(
            image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QSaveFile jpeg(resolvePath(jpegName));
        if (jpeg.open(QIODevice::WriteOnly) && half.save(&jpeg, "JPG") && jpeg.commit()) {
            m_stepWait.start(m_timings.pauseMs);
            m_step = 4;
        } else if (++m_saveFailures >= maxSaveAttempts) {
            qCDebug(lcMedia).noquote() << QStringLiteral("ScreenShotView: Screen.jpg impossible à écrire");
            m_step = 6;
        }
        return;
    }
    if (QFileInfo::exists(WidgetSettings::sdcardScreenPath())) {
        m_stepWait.start(m_timings.sdcardPauseMs);
        m_step = 4;
    } else if (QFileInfo::exists(resolvePath(otherPictureName))) {
        m_stepWait.start(m_timings.pauseMs);
        m_step = 4;
    } else {
        m_step = 6;
    }
}

void API_SCREENSHOT_VIEW::deliver()
{
    if (m_mode == 1) {
        const QString sdcard = WidgetSettings::sdcardScreenPath();
        emit signalFileImage(QFileInfo::exists(sdcard) ? sdcard : resolvePath(jpegName));
        m_step = 6;
        return;
    }
    emit m_controller->signalurltoUpload(jpegName, jpegName, QString(), 1, 0);
    m_FLAG_FichierEnvoye = TransferStatus::Started;
    m_step = 5;
}
