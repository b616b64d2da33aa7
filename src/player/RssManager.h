// The four RssData objects of the screen zones, exposed to the screens as ecran1 to ecran4.
// They are created with the manager, are never replaced and die with it.
#pragma once

#include "RssData.h"

#include <QObject>

class RssManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(RssData *ecran1 READ ecran1 CONSTANT)
    Q_PROPERTY(RssData *ecran2 READ ecran2 CONSTANT)
    Q_PROPERTY(RssData *ecran3 READ ecran3 CONSTANT)
    Q_PROPERTY(RssData *ecran4 READ ecran4 CONSTANT)

public:
    explicit RssManager(QObject *parent = nullptr);
    ~RssManager() override;

    RssData *ecran1() const { return m_ecran[0]; }
    RssData *ecran2() const { return m_ecran[1]; }
    RssData *ecran3() const { return m_ecran[2]; }
    RssData *ecran4() const { return m_ecran[3]; }
    // Zone 1 to 4; null for any other zone.
    RssData *zone(int zone) const { return zone >= 1 && zone <= 4 ? m_ecran[zone - 1] : nullptr; }

private:
    RssData *m_ecran[4];
};
