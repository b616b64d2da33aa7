// The receipt-ticket display: the fields of the last shop receipt read from the ticket folder,
// the folder itself and the ticket mode. Polling the folder arrives with the ticket issue;
// until then it holds its properties only.
#pragma once

#include <QObject>
#include <QString>

class API_TALVERIDE : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString cutomerId READ cutomerId WRITE setCutomerId NOTIFY cutomerIdChanged)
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
    explicit API_TALVERIDE(QObject *parent = nullptr);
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

signals:
    void readyChanged();
    void cutomerIdChanged();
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
    QString formatAmount(const QString &amount, const QString &currency) const;

private:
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
};
