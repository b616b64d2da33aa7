// The countdown of a WIDGETCOUNT slide: the time left until the end of the slide's date and time
// window, as days and hh:mm:ss, refreshed every second while now lies inside the window. The
// current time comes from Clock, so tests choose the day.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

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
    explicit API_COUNTDOWN(QObject *parent = nullptr, int tickMs = 1000);
    ~API_COUNTDOWN() override;

    bool ready() const { return false; }
    QString heureDebut() const { return m_heureDebut; }
    QString dateDebut() const { return m_dateDebut; }
    QString heureFin() const { return m_heureFin; }
    QString dateFin() const { return m_dateFin; }
    QString countDown() const { return m_countDown; }
    bool isTicking() const { return m_tick.isActive(); }

    // The setters assign and notify on every write. The times arrive as "hh,mm" (or "NULL")
    // and are stored as "hh:mm:00".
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
    QDateTime endInstant() const;

    QString m_heureDebut;
    QString m_dateDebut;
    QString m_heureFin;
    QString m_dateFin;
    QString m_countDown;
    QTimer m_tick;
};
