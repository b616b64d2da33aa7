// The receipt-ticket display: polls the till's ticket folder every 300 ms, reads the last
// ticket file (JSON), publishes the articles, totals and club savings as texts for the receipt
// panel, and deletes the ticket files. A file the till may still be writing is read again for
// a short while before it is given up.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

class QJsonObject;

class API_TALVERIDE : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString cutomerId READ cutomerId WRITE setCutomerId NOTIFY customerIdChanged)
    Q_PROPERTY(QString cardType READ cardType WRITE setCardType NOTIFY cardTypeChanged)
    Q_PROPERTY(QString cardNumber READ cardNumber WRITE setCardNumber NOTIFY cardNumberChanged)
    Q_PROPERTY(QString endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(QString articles READ articles WRITE setArticles NOTIFY articlesChanged)
    Q_PROPERTY(QString titreTotal READ titreTotal WRITE setTitreTotal NOTIFY titreTotalChanged)
    Q_PROPERTY(QString total READ total WRITE setTotal NOTIFY totalChanged)
    Q_PROPERTY(
        QString titreEconomics READ titreEconomics WRITE setTitreEconomics NOTIFY titreEconomicsChanged)
    Q_PROPERTY(QString economics READ economics WRITE setEconomics NOTIFY economicsChanged)
    Q_PROPERTY(
        QString titreTotalClub READ titreTotalClub WRITE setTitreTotalClub NOTIFY titreTotalClubChanged)
    Q_PROPERTY(QString totalClub READ totalClub WRITE setTotalClub NOTIFY totalClubChanged)
    Q_PROPERTY(QString jsonpath READ jsonpath WRITE setJsonpath NOTIFY jsonPathChanged)
    Q_PROPERTY(QString ticketMode READ ticketMode WRITE setTicketMode NOTIFY ticketModeChanged)
    Q_PROPERTY(QString pathLogo READ pathLogo WRITE setPathLogo NOTIFY pathLogoChanged)
    Q_PROPERTY(QString pathQrCode READ pathQrCode WRITE setPathQrCode NOTIFY pathQrCodeChanged)

public:
    // The poll is 300 ms and an unreadable ticket is retried for about 2 s, unless a test
    // shortens them.
    explicit API_TALVERIDE(QObject *parent = nullptr, int pollMs = 300, int retryMs = 2000);
    ~API_TALVERIDE() override;

    bool ready() const { return m_ready; }
    QString cutomerId() const { return m_cutomerId; }
    QString cardType() const { return m_cardType; }
    QString cardNumber() const { return m_cardNumber; }
    QString endDate() const { return m_endDate; }
    QString articles() const { return m_articles; }
    QString titreTotal() const { return m_titreTotal; }
    QString total() const { return m_total; }
    QString titreEconomics() const { return m_titreEconomics; }
    QString economics() const { return m_economics; }
    QString titreTotalClub() const { return m_titreTotalClub; }
    QString totalClub() const { return m_totalClub; }
    QString jsonpath() const { return m_jsonpath; }
    QString ticketMode() const { return m_ticketMode; }
    QString pathLogo() const { return m_pathLogo; }
    QString pathQrCode() const { return m_pathQrCode; }
    bool isPolling() const { return m_poll.isActive(); }

    // The setters assign and notify on every write.
    void setCutomerId(const QString &value);
    void setCardType(const QString &value);
    void setCardNumber(const QString &value);
    void setEndDate(const QString &value);
    void setArticles(const QString &value);
    void setTitreTotal(const QString &value);
    void setTotal(const QString &value);
    void setTitreEconomics(const QString &value);
    void setEconomics(const QString &value);
    void setTitreTotalClub(const QString &value);
    void setTotalClub(const QString &value);
    void setJsonpath(const QString &value);
    void setTicketMode(const QString &value);
    void setPathLogo(const QString &value);
    void setPathQrCode(const QString &value);

    Q_INVOKABLE QString formatAmount(const QString &amount, const QString &currency) const;

signals:
    void readyChanged();
    void customerIdChanged();
    void cardTypeChanged();
    void cardNumberChanged();
    void endDateChanged();
    void articlesChanged();
    void titreTotalChanged();
    void totalChanged();
    void titreEconomicsChanged();
    void economicsChanged();
    void titreTotalClubChanged();
    void totalClubChanged();
    void jsonPathChanged();
    void ticketModeChanged();
    void pathLogoChanged();
    void pathQrCodeChanged();

public slots:
    void GuideStart();
    void guideFinish();

private:
    // True when the ticket was handled (read or given up), false to try it again later.
    bool readTicket(const QString &path);
    void fillFrom(const QJsonObject &entity);
    void loadLanguage(const QString &language);
    bool giveUp(const QString &path);

    bool m_ready = false;
    QString m_cutomerId;
    QString m_cardType;
    QString m_cardNumber;
    QString m_endDate;
    QString m_articles;
    QString m_titreTotal;
    QString m_total;
    QString m_titreEconomics;
    QString m_economics;
    QString m_titreTotalClub;
    QString m_totalClub;
    QString m_jsonpath;
    QString m_ticketMode;
    QString m_pathLogo;
    QString m_pathQrCode;

    QTimer m_poll;
    int m_retryMs;
    int m_step = 0;
    QStringList m_names;
    QTranslator m_translator;
    QString m_failingPath;
    QElapsedTimer m_failingSince;
};
