// The box's own values in a player's slides: a weather slide without a place takes the box's
// (as the synchronisation last reported it), and in the editions whose web slides name the box,
// the addresses take the box's agency code (agenda pages) or its names (dock pages), read from
// the box's files when they are not known yet.
#pragma once

#include <QString>
#include <QStringList>

class WebSlideBuilder;

class SlideCompletion
{
public:
    void setPlace(
        const QString &codePostal, const QString &ville, const QString &latitude, const QString &longitude);
    void setSerialNumber(const QString &serialNumber) { m_numeroSerie = serialNumber; }
    QString serialNumber() const { return m_numeroSerie; }
    QString codeAgence() const { return m_codeAgence; }

    QStringList fillMeteoCity(const QStringList &cities, const QStringList &types) const;
    QStringList fillMeteoZip(const QStringList &zips, const QStringList &types) const;
    // The web slides' addresses as the box's edition has them.
    QStringList webAddresses(const QStringList &addresses, const WebSlideBuilder &webSlides);

private:
    QStringList rewriteForVdr(const QStringList &addresses, const WebSlideBuilder &webSlides);
    QStringList rewriteForKpx(const QStringList &addresses, const WebSlideBuilder &webSlides);

    QString m_codePostal, m_ville, m_latitude, m_longitude;
    QString m_codeAgence;
    QString m_numeroSerie;
};
