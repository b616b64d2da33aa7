// The four ScreenData objects of the screen zones, exposed to the screens as ecran1 to ecran4.
// They are created with the manager, are never replaced and die with it.
#pragma once

#include "ScreenData.h"

#include <QObject>

class ScreenTimeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ScreenData *ecran1 READ ecran1 CONSTANT)
    Q_PROPERTY(ScreenData *ecran2 READ ecran2 CONSTANT)
    Q_PROPERTY(ScreenData *ecran3 READ ecran3 CONSTANT)
    Q_PROPERTY(ScreenData *ecran4 READ ecran4 CONSTANT)

public:
    explicit ScreenTimeManager(QObject *parent = nullptr);
    ~ScreenTimeManager() override;

    ScreenData *ecran1() const { return m_ecran[0]; }
    ScreenData *ecran2() const { return m_ecran[1]; }
    ScreenData *ecran3() const { return m_ecran[2]; }
    ScreenData *ecran4() const { return m_ecran[3]; }
    // Zone 1 to 4; null for any other zone.
    ScreenData *zone(int zone) const { return zone >= 1 && zone <= 4 ? m_ecran[zone - 1] : nullptr; }

private:
    ScreenData *m_ecran[4];
};
