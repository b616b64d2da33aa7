// Stands in for the engine around the player-tree loader: every call is recorded as one line
// ("name(arguments)") in order, and the playlist-name reports are kept whole.
#pragma once

#include "PlayerServices.h"

#include <QList>
#include <QString>
#include <QStringList>

// The overrides only write to the lists below, so a test can compare calls as a whole to check the
// order. The one answer a caller gets back is that of collectWidgetPrix.
class RecordingPlayerServices : public PlayerServices
{
public:
    // One signalPlaylistName call, with the priorities and affiches that its line in calls leaves
    // out.
    struct PlaylistName
    {
        QStringList names;
        QStringList priorities;
        QList<QStringList> affiches;
    };

    QStringList calls;
    QList<PlaylistName> playlistNames;
    // The answer collectWidgetPrix gives; set it before running the code under test.
    bool priceReference = false;

    // The recorded calls whose name is the given one.
    QStringList callsNamed(const QString &name) const
    {
        QStringList found;
        for (const QString &call : calls) {
            // The parenthesis ends the name: without it, "setTicket" would also match
            // "setTicketMode(...)".
            if (call.startsWith(name + QLatin1Char('(')))
                found.append(call);
        }
        return found;
    }

    void setTicketVisible(bool visible) override { record("setTicketVisible", visible); }
    void removePngFiles() override { record("removePngFiles"); }
    void clearRssFolder() override { record("clearRssFolder"); }
    void setSystemPath() override { record("setSystemPath"); }
    void loadUrlSiteWeb() override { record("loadUrlSiteWeb"); }
    void setPlaylistSlide(int command, int slide, bool nextMedia) override
    {
        // Joined without spaces: command 1, slide 2 and true give "setPlaylistSlide(1,2,true)".
        record("setPlaylistSlide",
            QString::number(command) + ',' + QString::number(slide) + ',' + (nextMedia ? "true" : "false"));
    }
    void showSinglePlayeur(bool single) override { record("showSinglePlayeur", single); }
    void setJsonPath(const QString &path) override { record("setJsonPath", path); }
    void setTicketMode(const QString &mode) override { record("setTicketMode", mode); }
    bool collectWidgetPrix() override
    {
        record("collectWidgetPrix");
        return priceReference;
    }
    void resetPriceSteps() override { record("resetPriceSteps"); }
    void slotTraitePrice() override { record("slotTraitePrice"); }
    void clearPlaybackFlags() override { record("clearPlaybackFlags"); }
    void setSystemProduct(const QString &platformName) override { record("setSystemProduct", platformName); }
    void resetAllScreens() override { record("resetAllScreens"); }
    void updateLuPlayerIndice(int player) override
    {
        record("updateLuPlayerIndice", QString::number(player));
    }
    void startTimerAffich(int milliseconds) override
    {
        record("startTimerAffich", QString::number(milliseconds));
    }
    void stopTimerAffich() override { record("stopTimerAffich"); }
    void signalPlaylistName(
        const QStringList &names, const QStringList &priorities, const QList<QStringList> &affiches) override
    {
        // Names "A" and "B" give "signalPlaylistName(A,B)". Both lists grow here, so the nth such
        // line belongs to the nth entry of playlistNames.
        record("signalPlaylistName", names.join(QLatin1Char(',')));
        playlistNames.append({ names, priorities, affiches });
    }

private:
    // A call without arguments still gets its parentheses, as in "removePngFiles()", which
    // callsNamed relies on.
    void record(const char *name, const QString &arguments = QString())
    {
        calls.append(QLatin1String(name) + QLatin1Char('(') + arguments + QLatin1Char(')'));
    }
    // The explicit QString matters: a plain const char * converts to bool before it converts to
    // QString, so this overload would call itself without end.
    void record(const char *name, bool value) { record(name, QString(value ? "true" : "false")); }
};
