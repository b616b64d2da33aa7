// The addresses, keys and time limits of the transfer worker: the maker's service bases, the
// account-request key, the local scent-diffuser service and its token, the watchdog and the
// request time-out. Process-wide values, read from the worker threads, set once at start-up
// (or by tests); each has its built-in default.
#pragma once

#include <QString>

class TransferSettings
{
public:
    // The external access key sent as clefExterieure with the account requests.
    static QString accessKey();
    static void setAccessKey(const QString &value);

    // Queue-ticket service base (https, ends with "/").
    static QString queueTicketBase();
    static void setQueueTicketBase(const QString &value);
    // Price-image service base (ends with "/").
    static QString priceServiceBase();
    static void setPriceServiceBase(const QString &value);
    // Python-script service base (ends with "/").
    static QString scriptServiceBase();
    static void setScriptServiceBase(const QString &value);
    // Ticket service bases, without a trailing "/"; the development one is chosen when the
    // main server base contains the development host name.
    static QString ticketProductionBase();
    static void setTicketProductionBase(const QString &value);
    static QString ticketDevelopmentBase();
    static void setTicketDevelopmentBase(const QString &value);
    static QString developmentHostName();
    static void setDevelopmentHostName(const QString &value);

    // The scent-diffuser service on the box itself and the token it expects.
    static QString scentServiceHost();
    static void setScentServiceHost(const QString &value);
    static int scentServicePort();
    static void setScentServicePort(int value);
    static QString scentServiceToken();
    static void setScentServiceToken(const QString &value);

    // Silence after which a download or an upload is abandoned (re-armed by each progress).
    static int transferWatchdogMs();
    static void setTransferWatchdogMs(int value);
    // Whole-request limit of the account, player-service and scent requests; 0 means none.
    static int requestTimeoutMs();
    static void setRequestTimeoutMs(int value);

    // Largest answer of a request that is parsed in memory, and largest tag file (".lupub": a
    // list, a player or a command file) downloaded; a longer one is abandoned. 0: none.
    static qint64 answerLimitBytes();
    static void setAnswerLimitBytes(qint64 value);
    // Whole-time limit of such a request, however steadily its answer arrives; 0 means none.
    static int requestDeadlineMs();
    static void setRequestDeadlineMs(int value);
    // Free space a download must leave on the target's partition, which the tag files and the
    // logs need; a download that would leave less is abandoned. 0 means none.
    static qint64 freeSpaceReserveBytes();
    static void setFreeSpaceReserveBytes(qint64 value);

    static void resetToDefaults();
};
