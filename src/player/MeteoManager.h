// The four MeteoData objects of the screen zones, exposed to the screens as ecran1 to ecran4.
// They are created with the manager, are never replaced and die with it.
#pragma once

#include "MeteoData.h"

#include <QObject>

class MeteoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MeteoData *ecran1 READ ecran1 CONSTANT)
    Q_PROPERTY(MeteoData *ecran2 READ ecran2 CONSTANT)
    Q_PROPERTY(MeteoData *ecran3 READ ecran3 CONSTANT)
    Q_PROPERTY(MeteoData *ecran4 READ ecran4 CONSTANT)

public:
    explicit MeteoManager(QObject *parent = nullptr);
    ~MeteoManager() override;

    MeteoData *ecran1() const { return m_ecran[0]; }
    MeteoData *ecran2() const { return m_ecran[1]; }
    MeteoData *ecran3() const { return m_ecran[2]; }
    MeteoData *ecran4() const { return m_ecran[3]; }
    // Zone 1 to 4; null for any other zone.
    MeteoData *zone(int zone) const { return zone >= 1 && zone <= 4 ? m_ecran[zone - 1] : nullptr; }

private:
    MeteoData *m_ecran[4];
};
