// A web page's request for the on-screen keyboard, "field|label|input type": the first three
// parts are kept, and a named field of a text-like input type arms the short wait after which
// the page's keyboard is connected.
#pragma once

#include <QObject>
#include <QStringList>

class QTimer;

class KeyboardRequest : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardRequest(QObject *parent = nullptr);

    void take(const QString &request);
    QStringList request() const { return m_request; }

signals:
    void due();

private:
    QTimer *m_timerClavier = nullptr;
    QStringList m_request;
};
