// The RC4 stream cipher of the enciphered tag files: key schedule, keystream applied from a
// freshly keyed state, and the hexadecimal key and text forms the store uses. Every call
// starts again from the keyed state, so the same input always gives the same output.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class Rc4
{
public:
    using State = std::array<std::uint8_t, 256>;

    // Two characters per byte from the start; a pair that does not parse gives 0 and a last
    // single character is a byte by itself. An empty key text gives one zero byte.
    static QByteArray keyBytesFromHex(const QString &hexKey);
    static State keySchedule(const QByteArray &key);
    // XOR with the keystream of a copy of the keyed state (both indices at 0).
    static QByteArray apply(const State &keyed, const QByteArray &data);

    // Upper-case hexadecimal, two digits per byte, no separator.
    static QByteArray toHex(const QByteArray &bytes);
    // The hexadecimal digits of the text taken in pairs; any other character is skipped and
    // an odd last digit is dropped.
    static QByteArray fromHexDigits(const QByteArray &text);
    // Deciphers a stored enciphered text in one pass: hexadecimal digit pairs, white space
    // skipped. False, leaving plain untouched, when the text holds any other character or
    // no digit at all (then it is not an enciphered text).
    static bool decipherHexText(const State &keyed, const QByteArray &text, QByteArray *plain);
};
