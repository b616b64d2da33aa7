#include "API_OMXPLAYER.h"

#include "classVersion.h"

API_OMXPLAYER::API_OMXPLAYER(QObject *parent)
    : QObject(parent)
    , m_commandPlayeur(classVersion::Marque() == QLatin1String("VANTO") ? 0 : 3)
{ }

API_OMXPLAYER::~API_OMXPLAYER() = default;

void API_OMXPLAYER::setSource(const QString &value)
{
    m_source = value;
    emit sourceChanged();
}

void API_OMXPLAYER::setPlaylist(const QStringList &value)
{
    m_playlist = value;
    emit playlistChanged();
}

void API_OMXPLAYER::setPlaylistText(const QStringList &value)
{
    m_playlistText = value;
    emit playlistTextChanged();
}

void API_OMXPLAYER::setSeek(int value)
{
    m_seek = value;
}

void API_OMXPLAYER::setWindow(const QString &value)
{
    m_window = value;
    emit windowChanged();
}

void API_OMXPLAYER::setScreen(int value)
{
    m_screen = value;
    emit screenChanged();
}

void API_OMXPLAYER::setIndice(int value)
{
    m_indice = value;
    emit indiceChanged();
}

void API_OMXPLAYER::setTempsAffiche(int value)
{
    m_tempsAffiche = value;
    emit tempsAfficheChanged();
}

void API_OMXPLAYER::setCommandPlayeur(int value)
{
    m_commandPlayeur = value;
    emit commandPlayeurChanged();
}

void API_OMXPLAYER::setActiveRadio(bool value)
{
    m_activeRadio = value;
    emit activeRadioChanged();
}

void API_OMXPLAYER::setActiveSinglePlayeur(bool value)
{
    m_activeSinglePlayeur = value;
    emit activeSinglePlayeurChanged();
}

void API_OMXPLAYER::setCommandVolume(int value)
{
    m_commandVolume = value;
    emit commandVolumeChanged();
}

void API_OMXPLAYER::readResultCommandOmx() { }
void API_OMXPLAYER::finished(int, QProcess::ExitStatus) { }
void API_OMXPLAYER::readResultCommandOmx2() { }
void API_OMXPLAYER::finished2(int, QProcess::ExitStatus) { }
void API_OMXPLAYER::readResultCommandOmxInfo() { }
void API_OMXPLAYER::finishedInfo(int, QProcess::ExitStatus) { }
void API_OMXPLAYER::relanceStreaming() { }
void API_OMXPLAYER::relanceStreaming2() { }

void API_OMXPLAYER::stop()
{
    emit stopped();
}

void API_OMXPLAYER::videoSynchro() { }
void API_OMXPLAYER::init() { }
void API_OMXPLAYER::play(bool) { }

void API_OMXPLAYER::pause()
{
    emit paused();
}

void API_OMXPLAYER::pause2() { }
void API_OMXPLAYER::startPlayPause() { }
void API_OMXPLAYER::startPlayPause2() { }
void API_OMXPLAYER::startStop() { }
void API_OMXPLAYER::startStop2() { }
