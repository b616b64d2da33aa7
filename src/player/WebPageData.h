// The web-page values of the slides of one screen zone (type, address, reload period, injected
// script), aligned with the zone's media lists.
// Lists are plain texts; a setter notifies only when the list changes.
#pragma once

#include <QObject>
#include <QStringList>

class WebPageData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QStringList adress READ adress WRITE setAdress NOTIFY adressChanged)
    Q_PROPERTY(QStringList refresh READ refresh WRITE setRefresh NOTIFY refreshChanged)
    Q_PROPERTY(QStringList jsScript READ jsScript WRITE setJsScript NOTIFY jsScriptChanged)

public:
    explicit WebPageData(QObject *parent = nullptr);
    ~WebPageData() override;

    QStringList type() const { return m_type; }
    QStringList adress() const { return m_adress; }
    QStringList refresh() const { return m_refresh; }
    QStringList jsScript() const { return m_jsScript; }

    void setType(const QStringList &value);
    void setAdress(const QStringList &value);
    void setRefresh(const QStringList &value);
    void setJsScript(const QStringList &value);

signals:
    void typeChanged();
    void adressChanged();
    void refreshChanged();
    void jsScriptChanged();

private:
    QStringList m_type;
    QStringList m_adress;
    QStringList m_refresh;
    QStringList m_jsScript;
};
