// The price board's run after each full load: one price image per price zone asked from the
// server, the missing ones downloaded into LUPLAYER/TEXT/, their names handed to the engine for
// the zones' text images (which rebuilds its first player), then on the Raspberry Pi models the
// text images burned into the slides' videos with ffmpeg. One step per 10 ms tick.
#pragma once

#include "PriceBoard.h"

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class PlayerLists;
class PlaylistScheduler;
class QTimer;

class PriceBoardRun : public QObject
{
    Q_OBJECT
public:
    // The price references that collectWidgetPrix found: player, slide, reference, zone geometry.
    struct PriceSlide
    {
        int player = 0;
        int slide = 0;
        QString reference;
        QString zone;
    };

    // scheduler: the loaded players; platform: whether the videos are burned.
    PriceBoardRun(const PlaylistScheduler &scheduler, const QString &platform, QObject *parent = nullptr);
    ~PriceBoardRun() override;

    void setSettings(const PriceBoard::Settings &settings) { m_settings = settings; }
    // The screen size in pixels that the zones' sizes are computed on.
    void setScreenSize(int width, int height);

    // Lists the price zones of the loaded players; true when there is one.
    bool collectWidgetPrix();
    // Restarts the run at its first step.
    void start();
    QString priceZoneSize(const QString &geometry, const QString &key) const;
    // Writes the image names into the price zones' text-image entries; false when there are none.
    bool applyPriceImages(PlayerLists &lists) const;
    static bool moveFileTo(const QString &source, const QString &folder);

    int step() const { return indicePrice; }
    QStringList priceImageNames() const { return m_imageNames; }
    // Ends a burn at once; nothing of it calls back afterwards.
    void stopProcess();

signals:
    void priceRequested(QString provRef, QString provWidth, QString provHeight, QString serialNumber);
    void downloadRequested(QString url, QString folder, int type);
    // The image names are there: the engine writes them into its players and rebuilds the first.
    void imagesReady();

public slots:
    void slotTraitePrice();
    void slotInfoPrice(QString error, QString UrlImage);
    void slotSetHTTPStatus(QString str, int status);
    void readResultCommandFFmpeg();
    void finishedFFmeg(int exitCode, QProcess::ExitStatus exitStatus);

private:
    // Steps of one tick: the requests (0 to 2), the downloads (10 to 13), the burns (200 to 202).
    bool requestStep();
    bool downloadStep();
    bool burnStep();
    void startBurn();
    void endBurn();
    void stop();

    const PlaylistScheduler &m_scheduler;
    const bool m_burnsVideos;
    PriceBoard::Settings m_settings;
    int m_width = 1920;
    int m_height = 1080;
    QTimer *m_timerPrice = nullptr;
    QProcess *m_processFFmpeg = nullptr;
    // A burn that gives no output for this long is stuck: it is ended and the next one runs.
    QTimer *m_timerFFmpegStall = nullptr;
    QList<PriceSlide> m_priceSlides;
    int indicePrice = 0;
    int m_loggedStep = -1;
    int m_request = 0; // price zones asked so far
    int m_wait = 0;
    int m_downloadStatus = 0;
    bool m_ffmpegFinished = false;
    bool m_ffmpegFailed = false;
    QString m_priceUrl;
    QStringList m_imageUrls, m_imageNames, m_downloads;
    QList<PriceBoard::BurnEntry> m_burns;
    QString m_outputName;
};
