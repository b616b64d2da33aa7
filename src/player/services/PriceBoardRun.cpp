/*
 * Runs the price images through a step machine: indicePrice holds the step and a 10 ms timer calls
 * slotTraitePrice. Each tick offers the step to requestStep, downloadStep and burnStep in turn,
 * and the first that returns true ends the tick; steps 100 and 101 are handled in slotTraitePrice
 * itself. Server answers, download states and the end of ffmpeg arrive in slots that record them
 * in members, which a later tick reads. collectWidgetPrix must run before start(), because the
 * zones it lists set the number and order of the requests.
 */
#include "PriceBoardRun.h"

#include "ChildObjects.h"
#include "PathResolver.h"
#include "PlayerLists.h"
#include "PlayerLog.h"
#include "PlaylistScheduler.h"
#include "ProcessRunner.h"
#include "TagFileStore.h"
#include "classVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
const QString kBurnRecord = QStringLiteral("TEMP/ORIGINAL/BURNED.txt");
}

PriceBoardRun::PriceBoardRun(const PlaylistScheduler &scheduler, const QString &platform, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_burnsVideos(PriceBoard::burnsVideos(platform))
{
    m_timerPrice = ChildObjects::makeTimer(this, 10, ChildObjects::Shot::Repeating, "timerPrice");
    connect(m_timerPrice, &QTimer::timeout, this, &PriceBoardRun::slotTraitePrice);
    m_processFFmpeg = ChildObjects::makeProcess(this, "processFFmpeg");
    // ffmpeg writes its progress to the error channel; merged, it reaches readResultCommandFFmpeg
    // and keeps the stall timer from running out.
    m_processFFmpeg->setProcessChannelMode(QProcess::MergedChannels);
    connect(
        m_processFFmpeg, &QProcess::readyReadStandardOutput, this, &PriceBoardRun::readResultCommandFFmpeg);
    connect(m_processFFmpeg, &QProcess::finished, this, &PriceBoardRun::finishedFFmeg);
    connect(m_processFFmpeg, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that fails to start emits no finished(), so both flags are set here; otherwise
        // step 202 would wait without end. The other errors are left to finishedFFmeg.
        if (error != QProcess::FailedToStart)
            return;
        qCDebug(lcPlayer) << "_cmdFFmpeg->finishedFFmeg: ffmpeg ne démarre pas";
        m_ffmpegFailed = true;
        m_ffmpegFinished = true;
    });
    m_timerFFmpegStall
        = ChildObjects::makeTimer(m_processFFmpeg, 0, ChildObjects::Shot::Single, "timerFFmpegStall");
    connect(m_timerFFmpegStall, &QTimer::timeout, this, [this] {
        qCDebug(lcPlayer) << "_cmdFFmpeg: aucune sortie, ffmpeg arrêté";
        // Only the failure is noted here: the kill leads to finished(), where finishedFFmeg sets
        // m_ffmpegFinished and lets the run go on.
        m_ffmpegFailed = true;
        m_processFFmpeg->kill();
    });
}

PriceBoardRun::~PriceBoardRun()
{
    stopProcess();
}

void PriceBoardRun::stopProcess()
{
    m_timerFFmpegStall->stop();
    ChildObjects::endChild(m_processFFmpeg, this);
}

void PriceBoardRun::setScreenSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

bool PriceBoardRun::collectWidgetPrix()
{
    m_priceSlides.clear();
    const PlayerLists &lists = m_scheduler.lists();
    for (int player = 0; player < lists.count(); ++player) {
        const QStringList types = lists.typeLIST.at(player);
        const QStringList enabled = lists.enableLIST.at(player);
        for (int slide = 0; slide < types.size(); ++slide) {
            // A slide without an entry in the enable list counts as switched off.
            if (slide >= enabled.size() || enabled.at(slide) == QLatin1String("OFF"))
                continue;
            if (types.at(slide) != QLatin1String("WIDGETPRIX"))
                continue;
            qCDebug(lcPlayer) << "indice i=" << player << " indice j=" << slide;
            // Shorter per-slide lists give an empty reference and the whole screen: the zones
            // stay aligned with their slides.
            m_priceSlides.append({ player, slide, lists.textDefilLIST.value(player).value(slide),
                PriceBoard::zoneGeometry(
                    lists.configEcranLIST.value(player), lists.numeroEcranLIST.value(player).value(slide)) });
        }
    }
    return !m_priceSlides.isEmpty();
}

void PriceBoardRun::start()
{
    indicePrice = 0;
    // No step has the number -1, so the first step is logged even when the last run ended at 0.
    m_loggedStep = -1;
    // Step 0 runs at once, inside this call, and starts the timer for the following ones.
    slotTraitePrice();
}

QString PriceBoardRun::priceZoneSize(const QString &geometry, const QString &key) const
{
    return PriceBoard::zoneSize(geometry, key, m_width, m_height);
}

bool PriceBoardRun::applyPriceImages(PlayerLists &lists) const
{
    if (m_imageNames.isEmpty())
        return false;
    auto &texts = lists.txtLIST;
    // Name k belongs to zone k, because requestStep adds one name per zone, an empty one when no
    // answer came. With the names "TEXT/a.png", "" and "TEXT/c.png", the third zone still gets its
    // own image and the second zone's entry is emptied.
    for (int k = 0; k < m_imageNames.size() && k < m_priceSlides.size(); ++k) {
        const PriceSlide &zone = m_priceSlides.at(k);
        // The lists passed in need not have the shape they had when the zones were collected, so a
        // zone that no longer fits is skipped.
        if (zone.player < 0 || zone.player >= texts.size() || zone.slide < 0
            || zone.slide >= texts.at(zone.player).size())
            continue;
        texts[zone.player][zone.slide] = m_imageNames.at(k);
    }
    return true;
}

bool PriceBoardRun::moveFileTo(const QString &source, const QString &folder)
{
    return PriceBoard::moveFileTo(source, folder);
}

void PriceBoardRun::slotInfoPrice(QString error, QString UrlImage)
{
    qCDebug(lcPlayer).noquote()
        << QStringLiteral("slotInfoPrice: -> erreur: %1, Events: %2").arg(error, UrlImage);
    // An answer without an address changes nothing, so step 2 goes on waiting until its tick
    // limit.
    if (!UrlImage.isEmpty())
        m_priceUrl = UrlImage;
}

void PriceBoardRun::slotSetHTTPStatus(QString str, int status)
{
    qCDebug(lcPlayer).noquote() << QStringLiteral("slotSetHTTPStatusPlayeur:%1").arg(str);
    qCDebug(lcPlayer) << "StatusPlayeur:" << status;
    if (str == QLatin1String("m_FLAG_FichierTelecharge"))
        m_downloadStatus = status;
}

void PriceBoardRun::readResultCommandFFmpeg()
{
    qCDebug(lcPlayer).noquote() << "_cmdFFmpeg->readResultCommandFFmpeg: "
            + QString::fromLocal8Bit(m_processFFmpeg->readAll());
    // Each output restarts the full stall time. Output read after the timer was stopped must not
    // arm it again, hence the check.
    if (m_timerFFmpegStall->isActive())
        m_timerFFmpegStall->start();
}

void PriceBoardRun::finishedFFmeg(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcPlayer).noquote() << "_cmdFFmpeg->finishedFFmeg: " + QString::number(exitCode)
            + (exitStatus == QProcess::NormalExit ? QStringLiteral(" NormalExit")
                                                  : QStringLiteral(" CrashExit"));
    m_timerFFmpegStall->stop();
    if (exitCode != 0 || exitStatus != QProcess::NormalExit)
        m_ffmpegFailed = true;
    m_ffmpegFinished = true;
}

void PriceBoardRun::stop()
{
    m_timerPrice->stop();
    indicePrice = 0;
}

void PriceBoardRun::slotTraitePrice()
{
    // The waiting steps repeat every 10 ms, so a step is logged just when it changes.
    if (indicePrice != m_loggedStep) {
        qCDebug(lcPlayer) << "indicePrice=" << indicePrice;
        m_loggedStep = indicePrice;
    }
    if (requestStep() || downloadStep() || burnStep())
        return;
    switch (indicePrice) {
    case 100:
        // The names are empty only when no zone was listed, since an unanswered zone still adds an
        // empty name.
        if (m_imageNames.isEmpty()) {
            stop();
            break;
        }
        emit imagesReady();
        indicePrice = 101;
        break;
    // Burning starts on a later tick than imagesReady, so that step 200 can find the new image
    // names in the players' lists.
    case 101:
        if (m_burnsVideos)
            indicePrice = 200;
        else
            stop();
        break;
    default:
        stop();
        break;
    }
}

bool PriceBoardRun::requestStep()
{
    switch (indicePrice) {
    case 0:
        m_timerPrice->start();
        // start() can interrupt a run during a burn. The old ffmpeg must be gone before the
        // process object is used again; this blocks for at most 3 seconds.
        if (m_processFFmpeg->state() != QProcess::NotRunning) {
            m_timerFFmpegStall->stop();
            m_processFFmpeg->kill();
            m_processFFmpeg->waitForFinished(3000);
        }
        m_imageUrls.clear();
        m_imageNames.clear();
        m_downloads.clear();
        m_burns.clear();
        m_request = 0;
        indicePrice = 1;
        return true;
    case 1: {
        if (m_request >= m_priceSlides.size()) {
            indicePrice = 10;
            return true;
        }
        // Cleared before the signal, because a directly connected receiver may answer while the
        // emit is still running.
        m_priceUrl.clear();
        const QString geometry = m_priceSlides.at(m_request).zone;
        emit priceRequested(m_settings.providerReference, priceZoneSize(geometry, QStringLiteral("Largeur")),
            priceZoneSize(geometry, QStringLiteral("Hauteur")), m_settings.providerSerial);
        m_wait = 0;
        indicePrice = 2;
        return true;
    }
    case 2:
        ++m_wait;
        if (!m_priceUrl.isEmpty()) {
            m_imageUrls.append(m_priceUrl);
            // The last part of the address becomes the name: "/x/y/p.png" gives "TEXT/p.png".
            m_imageNames.append(QStringLiteral("TEXT/") + m_priceUrl.section(QLatin1Char('/'), -1));
            ++m_request;
            indicePrice = 1;
        } else if (m_wait > m_settings.answerTicks) {
            // With answerTicks at 500, the zone is given up on tick 501, after about 5 seconds.
            // The empty entries keep the later zones aligned.
            m_imageUrls.append(QString());
            m_imageNames.append(QString());
            ++m_request;
            indicePrice = 1;
        }
        return true;
    default:
        return false;
    }
}

bool PriceBoardRun::downloadStep()
{
    switch (indicePrice) {
    case 10: {
        const QStringList present
            = QDir(resolvePath(QStringLiteral("LUPLAYER/TEXT"))).entryList(QDir::Files | QDir::Hidden);
        for (const QString &url : qAsConst(m_imageUrls)) {
            // The comparison is by file name alone, so an image already in the folder is not
            // fetched again.
            if (url.isEmpty() || present.contains(url.section(QLatin1Char('/'), -1)))
                continue;
            qCDebug(lcPlayer).noquote() << "Le fichier" << url;
            m_downloads.append(url);
        }
        // Zones that share an image need one download.
        m_downloads.removeDuplicates();
        indicePrice = 11;
        return true;
    }
    case 11:
        indicePrice = m_downloads.isEmpty() ? 100 : 12;
        return true;
    case 12:
        emit downloadRequested(
            classVersion::NomDeDomaine() + m_downloads.first(), QStringLiteral("LUPLAYER/TEXT/"), 0);
        m_downloadStatus = 1;
        m_wait = 0;
        indicePrice = 13;
        return true;
    case 13:
        ++m_wait;
        // Status 2, status 3 and a spent wait all drop the entry, so a file is asked for once per
        // run and cannot hold up the others.
        if (m_downloadStatus == 2 || m_downloadStatus == 3 || m_wait > m_settings.answerTicks) {
            m_downloads.removeFirst();
            indicePrice = 11;
        }
        return true;
    default:
        return false;
    }
}

bool PriceBoardRun::burnStep()
{
    switch (indicePrice) {
    case 200: {
        QStringList skipped;
        // Built now rather than at the start of the run, so that it reads the lists as they stand
        // after imagesReady.
        m_burns = PriceBoard::burnList(m_scheduler.lists(), &skipped);
        for (const QString &entry : qAsConst(skipped))
            qCDebug(lcPlayer).noquote() << "Prix: nom refusé, incrustation ignorée:" << entry;
        indicePrice = 201;
        return true;
    }
    case 201:
        if (m_burns.isEmpty()) {
            stop();
            return true;
        }
        startBurn();
        indicePrice = 202;
        return true;
    case 202:
        // Set by finishedFFmeg or by the failed start; until then the ticks do nothing.
        if (!m_ffmpegFinished)
            return true;
        endBurn();
        indicePrice = 201;
        return true;
    default:
        return false;
    }
}

// Burns start from the original: the video is either the output that was recorded (burn again
// from the kept original) or a new original (first burn, or fetched again), which is kept.
void PriceBoardRun::startBurn()
{
    // Both flags are reset before the start, as a failure may be reported while start() is still
    // running.
    m_ffmpegFinished = false;
    m_ffmpegFailed = false;
    const PriceBoard::BurnEntry burn = m_burns.first();
    m_outputName = PriceBoard::outputName(burn.video);
    const QString output = resolvePath(QStringLiteral("TEMP/") + m_outputName);
    // A leftover of an earlier burn must not be taken by endBurn for the result of this one.
    if (QFile::exists(output))
        QFile::remove(output);
    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString current = resolvePath(QStringLiteral("LUPLAYER/") + burn.video);
    const QString kept = resolvePath(QStringLiteral("TEMP/ORIGINAL/") + m_outputName);
    QString input = kept;
    const QString recorded = getParam(burn.video, kBurnRecord);
    // The kept original is used only if the current video still has the stamp recorded after the
    // last burn, so a new image is not burned over an old one. No record, another stamp or no kept
    // file makes the current video the new original.
    if (recorded.isEmpty() || recorded != PriceBoard::fileStamp(current) || !QFile::exists(kept)) {
        // If the copy cannot be made, the burn still goes ahead, straight from the current video.
        if (!PriceBoard::copyFileOver(current, kept))
            input = current;
    }
    ProcessRunner::start(m_processFFmpeg, QStringLiteral("ffmpeg"),
        PriceBoard::ffmpegArguments(input, resolvePath(QStringLiteral("LUPLAYER/") + burn.image), output));
    // ffmpeg listens for keys on its input; closing it means there is nothing to wait for.
    m_processFFmpeg->closeWriteChannel();
    m_timerFFmpegStall->start(m_settings.ffmpegStallMs);
}

void PriceBoardRun::endBurn()
{
    // Taken off the list whatever the result, so a failed burn is not repeated in this run.
    const PriceBoard::BurnEntry burn = m_burns.takeFirst();
    const QString output = resolvePath(QStringLiteral("TEMP/") + m_outputName);
    if (m_ffmpegFailed)
        QFile::remove(output); // a partial output never replaces the video
    // The stamp is recorded only after a successful move and is taken from the file in its final
    // place, which is how the next startBurn knows the video as a burned output.
    if (moveFileTo(output, resolvePath(QStringLiteral("LUPLAYER/VIDEO"))))
        setParam(burn.video, PriceBoard::fileStamp(resolvePath(QStringLiteral("LUPLAYER/") + burn.video)),
            kBurnRecord);
}
