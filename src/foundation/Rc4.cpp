#include "Rc4.h"

#include <QtEndian>

#include <cstring>
#include <utility>

namespace {
// Hexadecimal digit values; kSpace for white space, kOther for anything else.
constexpr std::uint8_t kSpace = 16;
constexpr std::uint8_t kOther = 17;

struct HexTable
{
    std::uint8_t value[256];
    constexpr HexTable()
        : value()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = kOther;
        for (int c = '0'; c <= '9'; ++c)
            value[c] = std::uint8_t(c - '0');
        for (int c = 'A'; c <= 'F'; ++c)
            value[c] = std::uint8_t(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c)
            value[c] = std::uint8_t(c - 'a' + 10);
        for (const char c : { ' ', '\t', '\r', '\n', '\f', '\v' })
            value[std::uint8_t(c)] = kSpace;
    }
};
constexpr HexTable kHex;

// Byte value of two hexadecimal digits, indexed by the first character in the low byte and
// the second in the high byte; kBadPair when either is not a digit.
constexpr std::uint16_t kBadPair = 0x100;
struct PairTable
{
    std::uint16_t value[65536];
    PairTable()
        : value()
    {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const std::uint8_t high = kHex.value[a];
                const std::uint8_t low = kHex.value[b];
                value[a | (b << 8)]
                    = high < kSpace && low < kSpace ? std::uint16_t((high << 4) | low) : kBadPair;
            }
        }
    }
};
const PairTable &pairTable()
{
    static const PairTable table;
    return table;
}

// One keystream byte. Callers keep the state copy and both indices as locals: as members of
// one object the byte-wide stores into the state would alias the indices and force them
// through memory (measured twice as slow).
inline std::uint8_t nextKeyByte(Rc4::State &s, std::uint8_t &i, std::uint8_t &j)
{
    ++i;
    const std::uint8_t a = s[i];
    j = std::uint8_t(j + a);
    const std::uint8_t b = s[j];
    s[i] = b;
    s[j] = a;
    return s[std::uint8_t(a + b)];
}
} // namespace

QByteArray Rc4::keyBytesFromHex(const QString &hexKey)
{
    QByteArray key;
    for (int i = 0; i < hexKey.size(); i += 2) {
        bool ok = false;
        const int value = hexKey.mid(i, 2).toInt(&ok, 16);
        key.append(char(ok ? value : 0));
    }
    if (key.isEmpty())
        key.append('\0'); // the schedule needs at least one key byte
    return key;
}

Rc4::State Rc4::keySchedule(const QByteArray &key)
{
    State s;
    for (int i = 0; i < 256; ++i)
        s[i] = std::uint8_t(i);
    const QByteArray k = key.isEmpty() ? QByteArray(1, '\0') : key;
    const int length = int(k.size());
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + s[i] + std::uint8_t(k.at(i % length)));
        std::swap(s[i], s[j]);
    }
    return s;
}

QByteArray Rc4::apply(const State &keyed, const QByteArray &data)
{
    Rc4::State s = keyed;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    QByteArray out(data.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const std::uint8_t *>(data.constData());
    auto *dst = reinterpret_cast<std::uint8_t *>(out.data());
    const qsizetype size = data.size();
    qsizetype n = 0;
    for (; n + 4 <= size; n += 4) {
        std::uint32_t word = nextKeyByte(s, i, j);
        word |= std::uint32_t(nextKeyByte(s, i, j)) << 8;
        word |= std::uint32_t(nextKeyByte(s, i, j)) << 16;
        word |= std::uint32_t(nextKeyByte(s, i, j)) << 24;
        std::uint32_t chunk;
        std::memcpy(&chunk, in + n, 4);
        chunk ^= qToLittleEndian(word);
        std::memcpy(dst + n, &chunk, 4);
    }
    for (; n < size; ++n)
        dst[n] = std::uint8_t(in[n] ^ nextKeyByte(s, i, j));
    return out;
}

bool Rc4::decipherHexText(const State &keyed, const QByteArray &text, QByteArray *plain)
{
    Rc4::State s = keyed;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    QByteArray out(text.size() / 2, Qt::Uninitialized);
    auto *dst = reinterpret_cast<std::uint8_t *>(out.data());
    const auto *p = reinterpret_cast<const std::uint8_t *>(text.constData());
    const auto *end = p + text.size();
    bool digits = false;
    int high = -1;
    while (p < end) {
        // Fast path: four whole digit pairs at once, the usual case of a stored file.
        if (high < 0) {
            const std::uint16_t *pairs = pairTable().value;
            while (end - p >= 8) {
                const std::uint32_t b0 = pairs[p[0] | (p[1] << 8)], b1 = pairs[p[2] | (p[3] << 8)],
                                    b2 = pairs[p[4] | (p[5] << 8)], b3 = pairs[p[6] | (p[7] << 8)];
                if ((b0 | b1 | b2 | b3) & kBadPair)
                    break;
                std::uint32_t word = nextKeyByte(s, i, j);
                word |= std::uint32_t(nextKeyByte(s, i, j)) << 8;
                word |= std::uint32_t(nextKeyByte(s, i, j)) << 16;
                word |= std::uint32_t(nextKeyByte(s, i, j)) << 24;
                const std::uint32_t chunk = qToLittleEndian((b0 | b1 << 8 | b2 << 16 | b3 << 24) ^ word);
                std::memcpy(dst, &chunk, 4);
                dst += 4;
                p += 8;
                digits = true;
            }
            if (p >= end)
                break;
        }
        // One character at a time around white space and at the end.
        const std::uint8_t v = kHex.value[*p++];
        if (v == kOther)
            return false;
        if (v == kSpace)
            continue;
        digits = true;
        if (high < 0) {
            high = v;
        } else {
            *dst++ = std::uint8_t(((high << 4) | v) ^ nextKeyByte(s, i, j));
            high = -1;
        }
    }
    if (!digits)
        return false;
    out.truncate(reinterpret_cast<char *>(dst) - out.constData());
    *plain = out;
    return true;
}

QByteArray Rc4::toHex(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out(bytes.size() * 2, Qt::Uninitialized);
    char *dst = out.data();
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        *dst++ = digits[b >> 4];
        *dst++ = digits[b & 0x0F];
    }
    return out;
}

QByteArray Rc4::fromHexDigits(const QByteArray &text)
{
    QByteArray out(text.size() / 2, Qt::Uninitialized);
    char *dst = out.data();
    int high = -1;
    for (const char c : text) {
        const std::uint8_t v = kHex.value[std::uint8_t(c)];
        if (v >= kSpace)
            continue;
        if (high < 0) {
            high = v;
        } else {
            *dst++ = char((high << 4) | v);
            high = -1;
        }
    }
    out.truncate(dst - out.constData());
    return out;
}
