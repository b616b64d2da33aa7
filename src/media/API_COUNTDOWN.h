// The countdown of a WIDGETCOUNT slide: the window it counts down to and the text shown. The
// ticking arrives with the widgets issue; until then it holds its properties only.
#pragma once

#include <QObject>
#include <QString>

class API_COUNTDOWN : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString heureDebut READ heureDebut WRITE setHeureDebut NOTIFY heureDebutChanged)
    Q_PROPERTY(QString dateDebut READ dateDebut WRITE setDateDebut NOTIFY dateDebutChanged)
    Q_PROPERTY(QString heureFin READ heureFin WRITE setHeureFin NOTIFY heureFinChanged)
    Q_PROPERTY(QString dateFin READ dateFin WRITE setDateFin NOTIFY dateFinChanged)
    Q_PROPERTY(QString countDown READ countDown WRITE setCountDown NOTIFY countDownChanged)

public:
    explicit API_COUNTDOWN(QObject *parent = nullptr);
    ~API_COUNTDOWN() override;

    bool ready() const { return false; }
    QString heureDebut() const { return m_heureDebut; }
    QString dateDebut() const { return m_dateDebut; }
    QString heureFin() const { return m_heureFin; }
    QString dateFin() const { return m_dateFin; }
    QString countDown() const { return m_countDown; }

    // The setters assign and notify on every write.
    void setHeureDebut(const QString &value);
    void setDateDebut(const QString &value);
    void setHeureFin(const QString &value);
    void setDateFin(const QString &value);
    void setCountDown(const QString &value);

signals:
    void readyChanged();
    void heureDebutChanged();
    void dateDebutChanged();
    void heureFinChanged();
    void dateFinChanged();
    void countDownChanged();

public slots:
    void start();
    void GuideStart();

private:
    QString m_heureDebut;
    QString m_dateDebut;
    QString m_heureFin;
    QString m_dateFin;
    QString m_countDown;
};
