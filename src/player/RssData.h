// The feed values of the slides of one screen zone (type, address of the stored feed file,
// item delay), aligned with the zone's media lists.
// Lists are plain texts; a setter notifies only when the list changes.
#pragma once

#include <QObject>
#include <QStringList>

class RssData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QStringList adress READ adress WRITE setAdress NOTIFY adressChanged)
    Q_PROPERTY(QStringList delay READ delay WRITE setDelay NOTIFY delayChanged)

public:
    explicit RssData(QObject *parent = nullptr);
    ~RssData() override;

    QStringList type() const { return m_type; }
    QStringList adress() const { return m_adress; }
    QStringList delay() const { return m_delay; }

    void setType(const QStringList &value);
    void setAdress(const QStringList &value);
    void setDelay(const QStringList &value);

signals:
    void typeChanged();
    void adressChanged();
    void delayChanged();

private:
    QStringList m_type;
    QStringList m_adress;
    QStringList m_delay;
};
