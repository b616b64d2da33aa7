#include "API_TALVERIDE.h"

API_TALVERIDE::API_TALVERIDE(QObject *parent)
    : QObject(parent)
{ }

API_TALVERIDE::~API_TALVERIDE() = default;

void API_TALVERIDE::setCutomerId(const QString &value)
{
    m_cutomerId = value;
    emit cutomerIdChanged();
}

void API_TALVERIDE::setCardType(const QString &value)
{
    m_cardType = value;
    emit cardTypeChanged();
}

void API_TALVERIDE::setCardNumber(const QString &value)
{
    m_cardNumber = value;
    emit cardNumberChanged();
}

void API_TALVERIDE::setEndDate(const QString &value)
{
    m_endDate = value;
    emit endDateChanged();
}

void API_TALVERIDE::setArticles(const QString &value)
{
    m_articles = value;
    emit articlesChanged();
}

void API_TALVERIDE::setTitreTotal(const QString &value)
{
    m_titreTotal = value;
    emit titreTotalChanged();
}

void API_TALVERIDE::setTotal(const QString &value)
{
    m_total = value;
    emit totalChanged();
}

void API_TALVERIDE::setTitreEconomics(const QString &value)
{
    m_titreEconomics = value;
    emit titreEconomicsChanged();
}

void API_TALVERIDE::setEconomics(const QString &value)
{
    m_economics = value;
    emit economicsChanged();
}

void API_TALVERIDE::setTitreTotalClub(const QString &value)
{
    m_titreTotalClub = value;
    emit titreTotalClubChanged();
}

void API_TALVERIDE::setTotalClub(const QString &value)
{
    m_totalClub = value;
    emit totalClubChanged();
}

void API_TALVERIDE::setJsonpath(const QString &value)
{
    m_jsonpath = value;
    emit jsonPathChanged();
}

void API_TALVERIDE::setTicketMode(const QString &value)
{
    m_ticketMode = value;
    emit ticketModeChanged();
}

void API_TALVERIDE::setPathLogo(const QString &value)
{
    m_pathLogo = value;
    emit pathLogoChanged();
}

void API_TALVERIDE::setPathQrCode(const QString &value)
{
    m_pathQrCode = value;
    emit pathQrCodeChanged();
}

void API_TALVERIDE::GuideStart() { }

void API_TALVERIDE::guideFinish()
{
    m_ready = false;
    emit readyChanged();
}

QString API_TALVERIDE::formatAmount(const QString &amount, const QString &) const
{
    return amount;
}
