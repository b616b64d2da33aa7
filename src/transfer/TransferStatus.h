// The values of the status pairs a Worker reports through resultReady (and its Controller through
// signalHTTPStatus). Owners compare them as plain ints, so each name keeps its number.
#pragma once

namespace TransferStatus {
// "m_FLAG_FichierTelecharge", "m_FLAG_FichierEnvoye" and "m_FLAG_Copy" (which knows only the first
// two): the request has been sent or the operation begun; it ended well; it failed or was abandoned.
enum Code : int {
    NotStarted = 0,
    Started = 1,
    Done = 2,
    Failed = 3,
};

// "m_FLAG_IndicConnect": how the last download or upload ended on the network.
enum Connection : int {
    ConnectionFailed = 1,
    ConnectionOk = 2,
};
} // namespace TransferStatus
