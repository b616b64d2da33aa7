// The four ScrollingTextData objects of the screen zones, exposed to the screens as ecran1 to ecran4.
// They are created with the manager, are never replaced and die with it.
#pragma once

#include "ScrollingTextData.h"

#include <QObject>

class ScrollingTextManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ScrollingTextData *ecran1 READ ecran1 CONSTANT)
    Q_PROPERTY(ScrollingTextData *ecran2 READ ecran2 CONSTANT)
    Q_PROPERTY(ScrollingTextData *ecran3 READ ecran3 CONSTANT)
    Q_PROPERTY(ScrollingTextData *ecran4 READ ecran4 CONSTANT)

public:
    explicit ScrollingTextManager(QObject *parent = nullptr);
    ~ScrollingTextManager() override;

    ScrollingTextData *ecran1() const { return m_ecran[0]; }
    ScrollingTextData *ecran2() const { return m_ecran[1]; }
    ScrollingTextData *ecran3() const { return m_ecran[2]; }
    ScrollingTextData *ecran4() const { return m_ecran[3]; }
    // Zone 1 to 4; null for any other zone.
    ScrollingTextData *zone(int zone) const { return zone >= 1 && zone <= 4 ? m_ecran[zone - 1] : nullptr; }

private:
    ScrollingTextData *m_ecran[4];
};
