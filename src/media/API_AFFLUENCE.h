// The crowd-level widget: posts its crowd group to the crowd-level service and publishes the
// answer (occupancy as a fraction, number of people, the service's colour) as texts, asking
// again 5 minutes after each request has ended. A newer request abandons the pending one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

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
    explicit API_AFFLUENCE(QObject *parent = nullptr, int refreshMs = 300000);
    ~API_AFFLUENCE() override;

    bool ready() const { return false; }
    QString idGroup() const { return m_idGroup; }
    QString pourcentAffluence() const { return m_pourcentAffluence; }
    QString colorAffluence() const { return m_colorAffluence; }
    QString textAffluence() const { return m_textAffluence; }
    QString errorMessage() const { return m_errorMessage; }
    const QTimer &refreshTimer() const { return m_refreshTimer; }

    // An empty group, or the current one, is ignored; a new one is asked for at once.
    void setIdGroup(const QString &value);
    // These assign and notify on every write.
    void setPourcentAffluence(const QString &value);
    void setColorAffluence(const QString &value);
    void setTextAffluence(const QString &value);

    // The form body of a request for one group.
    static QByteArray requestBody(const QString &idGroup);

signals:
    void readyChanged();
    void idGroupChanged();
    void pourcentAffluenceChanged();
    void colorAffluenceChanged();
    void textAffluenceChanged();

public slots:
    void GuideRecupInfo();
    void infoAffluencePost(const QString &idGroup);

private slots:
    void onInfoAffluencePostAnswer();
    void onInfoAffluencePostFinish();

private:
    void abandonPending();

    QString m_idGroup;
    QString m_pourcentAffluence;
    QString m_colorAffluence;
    QString m_textAffluence;
    QString m_errorMessage;
    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_pending;
    QTimer m_refreshTimer;
};
