// The weather values of the slides of one screen zone (type, duration, town, language,
// postcode), aligned with the zone's media lists.
// Lists are plain texts; a setter notifies only when the list changes.
#pragma once

#include <QObject>
#include <QStringList>

class MeteoData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QStringList delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(QStringList city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QStringList langue READ langue WRITE setLangue NOTIFY langueChanged)
    Q_PROPERTY(QStringList zip READ zip WRITE setZip NOTIFY zipChanged)

public:
    explicit MeteoData(QObject *parent = nullptr);
    ~MeteoData() override;

    QStringList type() const { return m_type; }
    QStringList delay() const { return m_delay; }
    QStringList city() const { return m_city; }
    QStringList langue() const { return m_langue; }
    QStringList zip() const { return m_zip; }

    void setType(const QStringList &value);
    void setDelay(const QStringList &value);
    void setCity(const QStringList &value);
    void setLangue(const QStringList &value);
    void setZip(const QStringList &value);

signals:
    void typeChanged();
    void delayChanged();
    void cityChanged();
    void langueChanged();
    void zipChanged();

private:
    QStringList m_type;
    QStringList m_delay;
    QStringList m_city;
    QStringList m_langue;
    QStringList m_zip;
};
