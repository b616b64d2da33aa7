// The crowd-level widget: the crowd group asked for and the level the service reports. The
// requests arrive with the widgets issue; until then it holds its properties only.
#pragma once

#include <QObject>
#include <QString>

class API_AFFLUENCE : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString idGroup READ idGroup WRITE setIdGroup NOTIFY idGroupChanged)
    Q_PROPERTY(QString pourcentAffluence READ pourcentAffluence WRITE setPourcentAffluence NOTIFY
            pourcentAffluenceChanged)
    Q_PROPERTY(
        QString colorAffluence READ colorAffluence WRITE setColorAffluence NOTIFY colorAffluenceChanged)
    Q_PROPERTY(QString textAffluence READ textAffluence WRITE setTextAffluence NOTIFY textAffluenceChanged)

public:
    explicit API_AFFLUENCE(QObject *parent = nullptr);
    ~API_AFFLUENCE() override;

    bool ready() const { return false; }
    QString idGroup() const { return m_idGroup; }
    QString pourcentAffluence() const { return m_pourcentAffluence; }
    QString colorAffluence() const { return m_colorAffluence; }
    QString textAffluence() const { return m_textAffluence; }

    // The setters assign and notify on every write.
    void setIdGroup(const QString &value);
    void setPourcentAffluence(const QString &value);
    void setColorAffluence(const QString &value);
    void setTextAffluence(const QString &value);

signals:
    void readyChanged();
    void idGroupChanged();
    void pourcentAffluenceChanged();
    void colorAffluenceChanged();
    void textAffluenceChanged();

public slots:
    void GuideRecupInfo();
    void infoAffluencePost(const QString &idGroup);

private:
    QString m_idGroup;
    QString m_pourcentAffluence;
    QString m_colorAffluence;
    QString m_textAffluence;
};
