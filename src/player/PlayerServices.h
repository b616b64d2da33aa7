// What the player-tree loader asks of the engine around it: the screen-feeding operations,
// the engine's own "Haute" timer and screen reset, and the playlist-name report that the local
// control server receives. The engine implements it; tests record the calls.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PlayerServices
{
public:
    virtual ~PlayerServices() = default;

    // Screen feeding.
    virtual void setTicketVisible(bool visible) = 0;
    virtual void removePngFiles() = 0;
    virtual void clearRssFolder() = 0;
    virtual void setSystemPath() = 0;
    virtual void loadUrlSiteWeb() = 0;
    virtual void setPlaylistSlide(int command, int slide, bool nextMedia) = 0;
    virtual void showSinglePlayeur(bool single) = 0;
    virtual void setJsonPath(const QString &path) = 0;
    virtual void setTicketMode(const QString &mode) = 0;
    // True when a loaded slide names a price reference.
    virtual bool collectWidgetPrix() = 0;
    // Price board back to step 0 (last logged step -1), then one step.
    virtual void resetPriceSteps() = 0;
    virtual void slotTraitePrice() = 0;
    // The media-played, paused, ticket-shown and loop-timing flags and the device-action flags.
    virtual void clearPlaybackFlags() = 0;

    // The engine itself.
    virtual void setSystemProduct(const QString &platformName) = 0;
    virtual void resetAllScreens() = 0;
    virtual void updateLuPlayerIndice(int player) = 0;
    virtual void startTimerAffich(int milliseconds) = 0;
    virtual void stopTimerAffich() = 0;

    // Reported after every player added: names, priorities and display entries.
    virtual void signalPlaylistName(
        const QStringList &names, const QStringList &priorities, const QList<QStringList> &affiches)
        = 0;
};
