// Prints the touch web applications' queue tickets and pictures on the SANEI ticket printer:
// each request is drawn or decoded, saved as TEMP/Num.jpg and handed to lp. Requests run one at
// a time, in the order they came, since they share the print file; lp runs without blocking the
// main thread and is ended when it outlasts its time.
#pragma once

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QQueue>
#include <QString>

class QTimer;

class TicketPrinter : public QObject
{
    Q_OBJECT
public:
    explicit TicketPrinter(QObject *parent = nullptr);
    ~TicketPrinter() override;

    void printTicket(const QString &number, const QString &waiting, const QString &name);
    // payload: the text after "image=", still percent-encoded.
    void printImage(const QString &payload);

    // A request is being printed or waits.
    bool busy() const { return m_printing || !m_waiting.isEmpty(); }

signals:
    // One request is over, printed or not.
    void requestEnded();

private:
    struct Request
    {
        bool image = false;
        QString number;
        QString waiting;
        QString name;
        QString payload;
    };

    void enqueue(Request request);
    void startNext();
    // Saves, reads back and hands the picture to lp; false when the request ends here.
    bool sendPicture(const QImage &picture, const QString &media);
    void lpFinished(int exitCode, QProcess::ExitStatus status);
    void lpFailedToStart();
    void endRequest();

    QQueue<Request> m_waiting;
    bool m_printing = false;
    bool m_lpTimedOut = false;
    QProcess *m_lp = nullptr;
    QTimer *m_lpLimit = nullptr;
};
