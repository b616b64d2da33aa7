// The scrolling-text values of the slides of one screen zone (type, duration, text and its
// colours), aligned with the zone's media lists.
// Lists are plain texts; a setter notifies only when the list changes.
#pragma once

#include <QObject>
#include <QStringList>

class ScrollingTextData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QStringList delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(QStringList text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QStringList backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
            backgroundColorChanged)

public:
    explicit ScrollingTextData(QObject *parent = nullptr);
    ~ScrollingTextData() override;

    QStringList type() const { return m_type; }
    QStringList delay() const { return m_delay; }
    QStringList text() const { return m_text; }
    QStringList textColor() const { return m_textColor; }
    QStringList backgroundColor() const { return m_backgroundColor; }

    void setType(const QStringList &value);
    void setDelay(const QStringList &value);
    void setText(const QStringList &value);
    void setTextColor(const QStringList &value);
    void setBackgroundColor(const QStringList &value);

signals:
    void typeChanged();
    void delayChanged();
    void textChanged();
    void textColorChanged();
    void backgroundColorChanged();

private:
    QStringList m_type;
    QStringList m_delay;
    QStringList m_text;
    QStringList m_textColor;
    QStringList m_backgroundColor;
};
