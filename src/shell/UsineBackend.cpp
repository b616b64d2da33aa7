#include "UsineBackend.h"

#include "MakerPreset.h"
#include "classVersion.h"

UsineBackend::UsineBackend(QObject *parent)
    : QObject(parent)
    , m_serveurValue(classVersion::NomDeDomaine())
    , m_webSocketValue(MakerPreset::makerWebSocketAddress())
{ }

UsineBackend::~UsineBackend() = default;

void UsineBackend::loadParameters()
{
    // Reading BOX.lupub, MAKER.lupub and KOCAM.txt comes with the factory page.
    ++m_loadCount;
}

// Writing the changed values and the reboot come with the factory page.
void UsineBackend::saveConfiguration() { }

void UsineBackend::resize(int width, int height)
{
    m_pageWidth = width;
    m_pageHeight = height;
    emit pageSizeChanged();
}

// The access codes are settings of the factory page, still to come: no code opens anything.
void UsineBackend::onSerialButtonClicked(QString password)
{
    Q_UNUSED(password)
}
void UsineBackend::onAccountButtonClicked(QString password)
{
    Q_UNUSED(password)
}
void UsineBackend::onServeurButtonClicked(QString password)
{
    Q_UNUSED(password)
}
void UsineBackend::onWebSocketButtonClicked(QString password)
{
    Q_UNUSED(password)
}
void UsineBackend::onIpCameraButtonClicked(QString password)
{
    Q_UNUSED(password)
}
void UsineBackend::onSynchButtonClicked() { }
void UsineBackend::onResetButtonClicked(QString password)
{
    Q_UNUSED(password)
}

void UsineBackend::onCancelButtonClicked()
{
    emit closeRequested();
}

void UsineBackend::updateSerialValue(QString value)
{
    m_serialValue = value;
    emit serialValueChanged();
}

void UsineBackend::updateAccountValue(QString value)
{
    m_accountValue = value;
    emit accountValueChanged();
}

void UsineBackend::updateServeurValue(QString value)
{
    m_serveurValue = value;
    emit serveurValueChanged();
}

void UsineBackend::updateWebSocketValue(QString value)
{
    m_webSocketValue = value;
    emit webSocketValueChanged();
}

void UsineBackend::updateIpCameraValue(QString value)
{
    m_ipCameraValue = value;
    emit ipCameraValueChanged();
}

void UsineBackend::updateSynchValue(QString value)
{
    m_synchValue = value;
    emit synchValueChanged();
}

void UsineBackend::setCurrentLanguage(const QString &code)
{
    // Loading and storing the translation comes with the factory page.
    m_currentLanguage = code;
}
