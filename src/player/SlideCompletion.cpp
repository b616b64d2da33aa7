#include "SlideCompletion.h"

#include "PlayerText.h"
#include "TagFileStore.h"
#include "WebSlideBuilder.h"
#include "classParam.h"
#include "classVersion.h"

namespace {
// Weather slides without a place of their own take the box's.
QStringList fillMeteo(const QStringList &values, const QStringList &types, const QString &boxValue)
{
    QStringList result = values;
    for (int i = 0; i < types.size() && i < result.size(); ++i) {
        if (types.at(i) == QLatin1String("WIDGETMETEO") && result.at(i).isEmpty())
            result[i] = boxValue;
    }
    return result;
}

QString boxValue(const QString &key)
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    return box.getValue(key);
}
} // namespace

void SlideCompletion::setPlace(
    const QString &codePostal, const QString &ville, const QString &latitude, const QString &longitude)
{
    m_codePostal = codePostal;
    m_ville = ville;
    m_latitude = latitude;
    m_longitude = longitude;
}

QStringList SlideCompletion::fillMeteoCity(const QStringList &cities, const QStringList &types) const
{
    return fillMeteo(cities, types, m_ville);
}

QStringList SlideCompletion::fillMeteoZip(const QStringList &zips, const QStringList &types) const
{
    return fillMeteo(zips, types, m_codePostal);
}

QStringList SlideCompletion::webAddresses(const QStringList &addresses, const WebSlideBuilder &webSlides)
{
    const QString version = classVersion::VersionName();
    if (version == QLatin1String("VDR"))
        return rewriteForVdr(addresses, webSlides);
    if (version == QLatin1String("KPX"))
        return rewriteForKpx(addresses, webSlides);
    return addresses;
}

// The agenda pages show the box's agency, whose code the box identity holds.
QStringList SlideCompletion::rewriteForVdr(const QStringList &addresses, const WebSlideBuilder &webSlides)
{
    m_codeAgence = boxValue(QStringLiteral("CODE AGENCE"));
    QStringList result;
    result.reserve(addresses.size());
    for (const QString &address : addresses)
        result.append(webSlides.agendaAddress(address, m_codeAgence));
    return result;
}

// The dock pages name the box; names left unset in memory come from MAKER.txt.
QStringList SlideCompletion::rewriteForKpx(const QStringList &addresses, const WebSlideBuilder &webSlides)
{
    QStringList result;
    result.reserve(addresses.size());
    for (const QString &address : addresses) {
        if (PlayerText::isUnset(classVersion::NomGroupe()))
            classVersion::setNomGroupe(getParam(QStringLiteral("NOMGROUPE"), QStringLiteral("MAKER.txt")));
        if (PlayerText::isUnset(classVersion::NomPlayer()))
            classVersion::setNomPlayer(getParam(QStringLiteral("NOMPLAYER"), QStringLiteral("MAKER.txt")));
        if (PlayerText::isUnset(m_numeroSerie))
            m_numeroSerie = boxValue(QStringLiteral("NUMEROSERIE"));
        const WebSlideBuilder::DockValues values { classVersion::NomCompteAssociation(), m_numeroSerie,
            classVersion::NomGroupe(), classVersion::Code(), classVersion::NomPlayer() };
        result.append(webSlides.dockAddress(address, values));
    }
    return result;
}
