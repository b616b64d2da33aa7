#include "MakerPreset.h"

#include "BuildSettings.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "TagFileStore.h"

#include <QFileInfo>

namespace {
QString host(const char *setting)
{
    return QString::fromLatin1(setting);
}

void setServers(MakerPreset &p, const QString &main, const QString &dateTime, const QString &production)
{
    p.nomDeDomaine = main;
    p.nomDeDomaineDateTime = dateTime;
    p.nomDeDomaineProduction = production;
}

void setMakerServers(MakerPreset &p)
{
    const QString maker = host(BuildSettings::makerHost);
    setServers(p, QLatin1String("https://") + maker + QLatin1Char('/'),
        QLatin1String("http://") + maker + QLatin1Char('/'),
        QLatin1String("http://") + maker + QLatin1Char('/'));
}

void setDorvaneServers(MakerPreset &p)
{
    const QString list = QStringLiteral("DATA/LISTSERVEUR.txt");
    if (QFileInfo::exists(resolvePath(list))) {
        // A missing entry gives an empty base, as the list's owner expects.
        setServers(p, getParam(QStringLiteral("#000#"), list), getParam(QStringLiteral("#001#"), list),
            getParam(QStringLiteral("#002#"), list));
        return;
    }
    const QString base = QLatin1String("https://") + host(BuildSettings::dorvaneHost) + QLatin1Char('/');
    setServers(p, base, base, base);
}
} // namespace

QString MakerPreset::makerWebSocketAddress()
{
    return QLatin1String("wss://") + host(BuildSettings::makerWebSocketHost);
}

QStringList MakerPreset::makerDomains()
{
    return host(BuildSettings::makerDomains).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool MakerPreset::isMakerServer(const QString &base)
{
    const QStringList domains = makerDomains();
    for (const QString &domain : domains) {
        if (base.contains(domain))
            return true;
    }
    return false;
}

QString MakerPreset::platformTelecommande(const QString &productType)
{
    return PlatformTable::forProductType(productType).has(PlatformFact::PresetRemoteControl)
        ? QStringLiteral("1")
        : QStringLiteral("0");
}

MakerPreset MakerPreset::forBrand(const QString &brandWord, const QString &productType)
{
    MakerPreset p;
    p.marque = QStringLiteral("NORVA");
    p.model = QStringLiteral("KoBox");
    p.versionName = QStringLiteral("NORVA");
    p.background = QStringLiteral(":/images/NewBackground.jpg");
    p.logo = QStringLiteral(":/images/logo_norva_quadri_blanc.png");
    p.systemTrayTime = QStringLiteral("0");
    p.moveX = p.moveY = p.screenW = p.screenH = QStringLiteral("-1");
    // The rule reads the raw product type: a Raspberry Pi 5 reports Debian's and counts as other.
    p.telecommande = platformTelecommande(productType);
    p.typeSerial = PlatformTable::forProductType(productType).has(PlatformFact::PresetRemoteControl)
        ? QStringLiteral("0")
        : QStringLiteral("1");
    p.webSocket = makerWebSocketAddress();
    setMakerServers(p);

    if (brandWord == QLatin1String("KORVELINE")) {
        const QString korveline = host(BuildSettings::korvelineHost);
        p.marque = p.versionName = brandWord;
        p.model = QStringLiteral("koScreen-Box");
        setServers(p, QLatin1String("https://") + korveline + QLatin1Char('/'),
            QLatin1String("http://") + korveline + QLatin1Char('/'),
            QLatin1String("http://") + host(BuildSettings::makerHost) + QLatin1Char('/'));
        p.background = QStringLiteral(":/images/Distributeur/KORVELINE-Background.jpg");
        p.logo = QStringLiteral(":/images/Distributeur/LogoKORVELINE-petitFormat.png");
        p.webSocket.clear();
    } else if (brandWord == QLatin1String("DORVANE")) {
        p.versionName = brandWord;
        p.nomCompteAssociation = QStringLiteral("92130_VELMONT");
        setDorvaneServers(p);
        p.telecommande = QStringLiteral("0");
        p.typeSerial = QStringLiteral("1");
        p.webSocket.clear();
    } else if (brandWord == QLatin1String("PANOVERA")) {
        p.marque = p.versionName = brandWord;
        p.logo = QStringLiteral(":/images/Distributeur/LogoVide-petitFormat.png");
    } else if (brandWord == QLatin1String("RENTAVIA")) {
        p.versionName = brandWord;
        p.nomCompteAssociation = QStringLiteral("78960_RENTAVIA");
    } else if (brandWord == QLatin1String("VDR")) {
        p.versionName = brandWord;
        p.nomCompteAssociation = QStringLiteral("72000_VDR");
    } else if (brandWord == QLatin1String("GRAINVALE")) {
        p.versionName = brandWord;
        p.background = QStringLiteral(":/images/Distributeur/Grainvale-background.jpg");
        p.logo = QStringLiteral(":/images/Distributeur/Logo-without-tag.png");
    } else if (brandWord == QLatin1String("CALDERIE")) {
        const QString calderie
            = QLatin1String("https://") + host(BuildSettings::calderieHost) + QLatin1Char('/');
        setServers(p, calderie, QLatin1String("http://") + host(BuildSettings::makerHost) + QLatin1Char('/'),
            calderie);
        p.webSocket.clear();
    } else if (brandWord == QLatin1String("KPX")) {
        p.versionName = brandWord;
        p.nomCompteAssociation = QStringLiteral("31100_KPX");
    }
    return p;
}
