// The date, time and weekday windows of the slides of one screen zone, aligned with the
// zone's media lists: dates as "yyyy,MM,dd", times as "hh,mm", weekday digits, "NULL" when unset.
// Lists are plain texts; a setter notifies only when the list changes.
#pragma once

#include <QObject>
#include <QStringList>

// Holds two independent sets of limits per zone: the plain names form the first set, the names
// ending in 2 the second. Entry i of each list belongs to the same slide of the zone, so the lists
// are read side by side by index. The class doesn't enforce this; whoever fills it must keep the
// lists aligned.
class ScreenData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList dateDebut READ dateDebut WRITE setDateDebut NOTIFY dateDebutChanged)
    Q_PROPERTY(QStringList dateFin READ dateFin WRITE setDateFin NOTIFY dateFinChanged)
    Q_PROPERTY(QStringList timeDebut READ timeDebut WRITE setTimeDebut NOTIFY timeDebutChanged)
    Q_PROPERTY(QStringList timeFin READ timeFin WRITE setTimeFin NOTIFY timeFinChanged)
    Q_PROPERTY(QStringList dateDebut2 READ dateDebut2 WRITE setDateDebut2 NOTIFY dateDebut2Changed)
    Q_PROPERTY(QStringList dateFin2 READ dateFin2 WRITE setDateFin2 NOTIFY dateFin2Changed)
    Q_PROPERTY(QStringList timeDebut2 READ timeDebut2 WRITE setTimeDebut2 NOTIFY timeDebut2Changed)
    Q_PROPERTY(QStringList timeFin2 READ timeFin2 WRITE setTimeFin2 NOTIFY timeFin2Changed)
    Q_PROPERTY(QStringList dayOfWeek READ dayOfWeek WRITE setDayOfWeek NOTIFY dayOfWeekChanged)
    Q_PROPERTY(QStringList dayOfWeek2 READ dayOfWeek2 WRITE setDayOfWeek2 NOTIFY dayOfWeek2Changed)

public:
    explicit ScreenData(QObject *parent = nullptr);
    ~ScreenData() override;

    // The getters return copies, which Qt shares until one is modified, so changing a returned
    // list never alters the model.
    QStringList dateDebut() const { return m_dateDebut; }
    QStringList dateFin() const { return m_dateFin; }
    QStringList timeDebut() const { return m_timeDebut; }
    QStringList timeFin() const { return m_timeFin; }
    QStringList dateDebut2() const { return m_dateDebut2; }
    QStringList dateFin2() const { return m_dateFin2; }
    QStringList timeDebut2() const { return m_timeDebut2; }
    QStringList timeFin2() const { return m_timeFin2; }
    QStringList dayOfWeek() const { return m_dayOfWeek; }
    QStringList dayOfWeek2() const { return m_dayOfWeek2; }

    // Each setter replaces a whole list. Between two calls a start list may already be new while
    // its end list is still old, so a handler that pairs them can meet different lengths.
    void setDateDebut(const QStringList &value);
    void setDateFin(const QStringList &value);
    void setTimeDebut(const QStringList &value);
    void setTimeFin(const QStringList &value);
    void setDateDebut2(const QStringList &value);
    void setDateFin2(const QStringList &value);
    void setTimeDebut2(const QStringList &value);
    void setTimeFin2(const QStringList &value);
    void setDayOfWeek(const QStringList &value);
    void setDayOfWeek2(const QStringList &value);

signals:
    // One signal per list and none for the whole set: replacing several lists notifies several
    // times.
    void dateDebutChanged();
    void dateFinChanged();
    void timeDebutChanged();
    void timeFinChanged();
    void dateDebut2Changed();
    void dateFin2Changed();
    void timeDebut2Changed();
    void timeFin2Changed();
    void dayOfWeekChanged();
    void dayOfWeek2Changed();

private:
    // All lists start empty, so storing an empty list in a fresh object emits nothing.
    QStringList m_dateDebut;
    QStringList m_dateFin;
    QStringList m_timeDebut;
    QStringList m_timeFin;
    QStringList m_dateDebut2;
    QStringList m_dateFin2;
    QStringList m_timeDebut2;
    QStringList m_timeFin2;
    QStringList m_dayOfWeek;
    QStringList m_dayOfWeek2;
};
