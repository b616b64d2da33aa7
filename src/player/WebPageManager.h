// The four WebPageData objects of the screen zones, exposed to the screens as ecran1 to ecran4.
// They are created with the manager, are never replaced and die with it.
#pragma once

#include "WebPageData.h"

#include <QObject>

class WebPageManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WebPageData *ecran1 READ ecran1 CONSTANT)
    Q_PROPERTY(WebPageData *ecran2 READ ecran2 CONSTANT)
    Q_PROPERTY(WebPageData *ecran3 READ ecran3 CONSTANT)
    Q_PROPERTY(WebPageData *ecran4 READ ecran4 CONSTANT)

public:
    explicit WebPageManager(QObject *parent = nullptr);
    ~WebPageManager() override;

    WebPageData *ecran1() const { return m_ecran[0]; }
    WebPageData *ecran2() const { return m_ecran[1]; }
    WebPageData *ecran3() const { return m_ecran[2]; }
    WebPageData *ecran4() const { return m_ecran[3]; }
    // Zone 1 to 4; null for any other zone.
    WebPageData *zone(int zone) const { return zone >= 1 && zone <= 4 ? m_ecran[zone - 1] : nullptr; }

private:
    WebPageData *m_ecran[4];
};
