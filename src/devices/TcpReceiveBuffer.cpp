#include "TcpReceiveBuffer.h"

namespace {

const QByteArrayView identityRequest("BOX");

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The first line end at or after from, or -1; ends carries the scan's state across calls.
qsizetype findLineEnd(QByteArrayView data, qsizetype from, TcpReceiveBuffer::LineEnds &ends)
{
    const char *const bytes = data.data();
    for (qsizetype i = from; i < data.size(); ++i) {
        if (ends.endsLine(bytes[i]))
            return i;
    }
    return -1;
}

} // namespace

bool TcpReceiveBuffer::LineEnds::endsLine(char c)
{
    if (dataLeft > 0) {
        // The frame ends at its ETX, whatever its LEN said (a line feed after it ends the line).
        dataLeft = c == TcpFrame::Etx ? 0 : dataLeft - 1;
        return false;
    }
    if (c == TcpFrame::Stx) {
        stage = 1;
        return false;
    }
    switch (stage) {
    case 1:
        stage = 2;
        break;
    case 2:
        firstDigit = hexValue(c);
        stage = firstDigit < 0 ? 0 : 3;
        break;
    case 3: {
        const int second = hexValue(c);
        stage = 0;
        if (second >= 0) {
            dataLeft = firstDigit * 16 + second;
            return false;
        }
        break;
    }
    default:
        break;
    }
    if (c != TcpFrame::LineFeed)
        return false;
    stage = 0;
    return true;
}

QList<TcpReceiveBuffer::Event> TcpReceiveBuffer::append(QByteArrayView bytes)
{
    QList<Event> events;
    if (bytes.isEmpty())
        return events;
    // Only an unfinished frame is ever kept, so joining it to the new bytes copies little.
    QByteArray joined;
    QByteArrayView data = bytes;
    if (!m_kept.isEmpty()) {
        joined.reserve(m_kept.size() + bytes.size());
        joined.append(m_kept).append(bytes);
        m_kept.clear();
        data = joined;
    }

    qsizetype from = 0;
    if (m_skipToLineEnd) {
        const qsizetype end = findLineEnd(data, 0, m_skipped);
        if (end < 0)
            return events;
        m_skipToLineEnd = false;
        m_skipped = {};
        from = end + 1;
    }
    while (from < data.size()) {
        LineEnds ends; // each line starts outside any frame
        const qsizetype end = findLineEnd(data, from, ends);
        if (end < 0) {
            keepRemainder(data.sliced(from), ends, events);
            break;
        }
        takeLine(data.sliced(from, end - from), events);
        from = end + 1;
    }
    return events;
}

qsizetype TcpReceiveBuffer::clear()
{
    const qsizetype dropped = m_kept.size();
    m_kept.clear();
    m_skipToLineEnd = false;
    m_skipped = {};
    return dropped;
}

void TcpReceiveBuffer::takeLine(QByteArrayView line, QList<Event> &events)
{
    const QByteArrayView trimmed = line.trimmed();
    qsizetype from = 0;
    if (takeFrames(trimmed, from, events) == Frames::None && trimmed == identityRequest)
        events.append(Event { Event::Kind::Identity, {}, {}, {}, 0 });
}

TcpReceiveBuffer::Frames TcpReceiveBuffer::takeFrames(
    QByteArrayView unit, qsizetype &from, QList<Event> &events)
{
    Frames found = Frames::None;
    QByteArrayView frame;
    while (TcpFrame::nextFrame(unit, from, &frame)) {
        TcpFrame::Check check = TcpFrame::check(frame);
        if (check.error != TcpFrame::Error::None) {
            // Every frame of the unit, for the log.
            events.append(
                Event { Event::Kind::FrameError, {}, std::move(check), TcpFrame::split(unit).frames, 0 });
            return Frames::Error;
        }
        events.append(Event { Event::Kind::Frame, std::move(check.payload), {}, {}, 0 });
        found = Frames::Taken;
    }
    return found;
}

void TcpReceiveBuffer::keepRemainder(QByteArrayView rest, const LineEnds &ends, QList<Event> &events)
{
    qsizetype from = 0;
    const Frames found = takeFrames(rest, from, events);
    if (found == Frames::Error) {
        // The line goes on past what has arrived: the rest of it is dropped as it comes.
        m_skipToLineEnd = true;
        m_skipped = ends;
        return;
    }
    const qsizetype incomplete = rest.indexOf(TcpFrame::Stx, from);
    if (incomplete < 0) {
        if (found == Frames::None && rest.trimmed() == identityRequest)
            events.append(Event { Event::Kind::Identity, {}, {}, {}, 0 });
        return;
    }
    const QByteArrayView unfinished = rest.sliced(incomplete);
    if (unfinished.size() > MaxKept) {
        events.append(Event { Event::Kind::Purged, {}, {}, {}, unfinished.size() });
        m_skipToLineEnd = true;
        m_skipped = ends;
        return;
    }
    m_kept = unfinished.toByteArray();
}
