// libFuzzer target over the control frame's codec and the receive buffer (scripts/fuzz runs it
// under the address and undefined-behaviour sanitizers; tst_TcpFrameFuzzSeeds replays its seeds).
// On every input it checks that:
// - each frame the codec accepts, built again from its letter and data, checks back the same;
// - the receive buffer gives the same frames and errors whether the bytes come whole, one at a
//   time, or cut at points drawn from the input, with or without a final line feed.
#include "TcpFrame.h"
#include "TcpReceiveBuffer.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char *property)
{
    if (condition)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

void checkCodec(const QByteArray &input)
{
    for (const QByteArray &frame : TcpFrame::split(input).frames) {
        const TcpFrame::Check check = TcpFrame::check(frame);
        if (check.error != TcpFrame::Error::None)
            continue;
        require(!check.payload.isEmpty() && check.payload.size() <= TcpFrame::MaxData + 1, "payload size");
        const QByteArray rebuilt
            = TcpFrame::build(check.payload.at(0), QByteArrayView(check.payload).sliced(1));
        require(rebuilt.size() == check.payload.size() + 6, "rebuilt size");
        const TcpFrame::Check again = TcpFrame::check(QByteArrayView(rebuilt).sliced(1, rebuilt.size() - 2));
        require(again.error == TcpFrame::Error::None && again.payload == check.payload, "re-encoded frame");
    }
}

struct Outcome
{
    QList<QByteArray> framesAndErrors;
    bool purged = false;
};

// Feeds the input cut into pieces of sizes drawn by next() (0: whole).
template <typename Next> Outcome feed(const QByteArray &input, Next next)
{
    TcpReceiveBuffer buffer;
    Outcome out;
    qsizetype from = 0;
    while (from < input.size()) {
        qsizetype size = next();
        if (size <= 0 || from + size > input.size())
            size = input.size() - from;
        for (const TcpReceiveBuffer::Event &e : buffer.append(QByteArrayView(input).sliced(from, size))) {
            require(buffer.kept() <= TcpReceiveBuffer::MaxKept, "kept bytes bounded");
            switch (e.kind) {
            case TcpReceiveBuffer::Event::Kind::Frame:
                out.framesAndErrors.append("F" + e.payload);
                break;
            case TcpReceiveBuffer::Event::Kind::FrameError:
                out.framesAndErrors.append("E" + QByteArray::number(int(e.check.error)));
                break;
            case TcpReceiveBuffer::Event::Kind::Purged:
                out.purged = true;
                break;
            case TcpReceiveBuffer::Event::Kind::Identity:
                break; // "BOX" may be answered in hand: not part of the property
            }
        }
        from += size;
    }
    buffer.clear();
    return out;
}

void checkBuffer(const QByteArray &input)
{
    const Outcome whole = feed(input, [] { return qsizetype(0); });
    const Outcome bytes = feed(input, [] { return qsizetype(1); });
    quint32 state = 2166136261u;
    for (const char c : input)
        state = (state ^ uchar(c)) * 16777619u;
    const Outcome drawn = feed(input, [&state] {
        state = state * 1664525u + 1013904223u;
        return qsizetype(1 + (state >> 24) % 97);
    });
    if (whole.purged || bytes.purged || drawn.purged)
        return; // an overflow ends a frame wherever the cap falls
    require(bytes.framesAndErrors == whole.framesAndErrors, "same events one byte at a time");
    require(drawn.framesAndErrors == whole.framesAndErrors, "same events in drawn pieces");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkCodec(input);
    checkBuffer(input);
    checkBuffer(input + TcpFrame::LineFeed);
    return 0;
}
