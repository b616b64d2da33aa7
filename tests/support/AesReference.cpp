/*
 * Encrypts and decrypts byte arrays with AES, one 16-byte block at a time and in place. encode()
 * and decode() first check the arguments, then expand the key into one flat array of round keys
 * and run each block through cipher() or invCipher() as the mode asks, with a 16-byte chain value
 * carried from block to block. The free functions are the single steps of a round, and each
 * changes the state it is handed. encode() adds the padding itself, while decode() leaves it on,
 * so a caller who wants the bare text passes the result to removePadding(). Nothing is kept
 * between calls except the settings made by the constructor.
 */
#include "AesReference.h"

#include <cstring>

namespace {

// argumentsValid() tests the mode as a range from Ecb to Ofb, so these two must stay the lowest
// and highest values.
enum { Ecb = 0, Cbc = 1, Cfb = 2, Ofb = 3 };
enum { Zero = 0, Pkcs7 = 1, Iso = 2 };

// clang-format off
constexpr quint8 kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// The inverse of kSbox: kSbox[0x00] is 0x63 and kInvSbox[0x63] is 0x00. A change to one table must
// be mirrored in the other or decode() no longer undoes encode().
constexpr quint8 kInvSbox[256] = {
    0x52, 0x09, 0x6a, 0xd5, 0x30, 0x36, 0xa5, 0x38, 0xbf, 0x40, 0xa3, 0x9e, 0x81, 0xf3, 0xd7, 0xfb,
    0x7c, 0xe3, 0x39, 0x82, 0x9b, 0x2f, 0xff, 0x87, 0x34, 0x8e, 0x43, 0x44, 0xc4, 0xde, 0xe9, 0xcb,
    0x54, 0x7b, 0x94, 0x32, 0xa6, 0xc2, 0x23, 0x3d, 0xee, 0x4c, 0x95, 0x0b, 0x42, 0xfa, 0xc3, 0x4e,
    0x08, 0x2e, 0xa1, 0x66, 0x28, 0xd9, 0x24, 0xb2, 0x76, 0x5b, 0xa2, 0x49, 0x6d, 0x8b, 0xd1, 0x25,
    0x72, 0xf8, 0xf6, 0x64, 0x86, 0x68, 0x98, 0x16, 0xd4, 0xa4, 0x5c, 0xcc, 0x5d, 0x65, 0xb6, 0x92,
    0x6c, 0x70, 0x48, 0x50, 0xfd, 0xed, 0xb9, 0xda, 0x5e, 0x15, 0x46, 0x57, 0xa7, 0x8d, 0x9d, 0x84,
    0x90, 0xd8, 0xab, 0x00, 0x8c, 0xbc, 0xd3, 0x0a, 0xf7, 0xe4, 0x58, 0x05, 0xb8, 0xb3, 0x45, 0x06,
    0xd0, 0x2c, 0x1e, 0x8f, 0xca, 0x3f, 0x0f, 0x02, 0xc1, 0xaf, 0xbd, 0x03, 0x01, 0x13, 0x8a, 0x6b,
    0x3a, 0x91, 0x11, 0x41, 0x4f, 0x67, 0xdc, 0xea, 0x97, 0xf2, 0xcf, 0xce, 0xf0, 0xb4, 0xe6, 0x73,
    0x96, 0xac, 0x74, 0x22, 0xe7, 0xad, 0x35, 0x85, 0xe2, 0xf9, 0x37, 0xe8, 0x1c, 0x75, 0xdf, 0x6e,
    0x47, 0xf1, 0x1a, 0x71, 0x1d, 0x29, 0xc5, 0x89, 0x6f, 0xb7, 0x62, 0x0e, 0xaa, 0x18, 0xbe, 0x1b,
    0xfc, 0x56, 0x3e, 0x4b, 0xc6, 0xd2, 0x79, 0x20, 0x9a, 0xdb, 0xc0, 0xfe, 0x78, 0xcd, 0x5a, 0xf4,
    0x1f, 0xdd, 0xa8, 0x33, 0x88, 0x07, 0xc7, 0x31, 0xb1, 0x12, 0x10, 0x59, 0x27, 0x80, 0xec, 0x5f,
    0x60, 0x51, 0x7f, 0xa9, 0x19, 0xb5, 0x4a, 0x0d, 0x2d, 0xe5, 0x7a, 0x9f, 0x93, 0xc9, 0x9c, 0xef,
    0xa0, 0xe0, 0x3b, 0x4d, 0xae, 0x2a, 0xf5, 0xb0, 0xc8, 0xeb, 0xbb, 0x3c, 0x83, 0x53, 0x99, 0x61,
    0x17, 0x2b, 0x04, 0x7e, 0xba, 0x77, 0xd6, 0x26, 0xe1, 0x69, 0x14, 0x63, 0x55, 0x21, 0x0c, 0x7d,
};
// clang-format on

// Indexed by word index / Nk, which starts at 1.
constexpr quint8 kRcon[11] = { 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36 };

// Doubles x in the AES field GF(2^8). When the top bit is shifted out, 0x1b is XORed in to reduce
// the result to a byte: 0x57 gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
inline quint8 xtime(quint8 x)
{
    return quint8((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Multiplies in the same field by shift and add, with XOR as the addition. For 0x57 times 0x13,
// bits 0, 1 and 4 of y are set, so the result is 0x57 ^ 0xae ^ 0x07 = 0xfe.
inline quint8 gmul(quint8 x, quint8 y)
{
    quint8 result = 0;
    while (y) {
        if (y & 1)
            result ^= x;
        x = xtime(x);
        y >>= 1;
    }
    return result;
}

// The state holds byte (row r, column c) at index r + 4c, as filled column by column.
void addRoundKey(quint8 *state, const quint8 *roundKeys, int round)
{
    // Round n uses the 16 bytes from n * 16 onwards. XOR undoes itself, so both directions share
    // this step.
    for (int i = 0; i < 16; ++i)
        state[i] ^= roundKeys[round * 16 + i];
}

void subBytes(quint8 *state)
{
    for (int i = 0; i < 16; ++i)
        state[i] = kSbox[state[i]];
}

void invSubBytes(quint8 *state)
{
    for (int i = 0; i < 16; ++i)
        state[i] = kInvSbox[state[i]];
}

void shiftRows(quint8 *state)
{
    // The copy is needed because the bytes wrap round within a row: in row 1, index 1 takes old[5]
    // and index 13 takes old[1], which has been overwritten by then.
    quint8 old[16];
    std::memcpy(old, state, 16);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            state[r + 4 * c] = old[r + 4 * ((c + r) % 4)];
}

void invShiftRows(quint8 *state)
{
    quint8 old[16];
    std::memcpy(old, state, 16);
    // Source and destination are swapped against shiftRows(): in row 1, old[1] goes back to index
    // 5. Row 0 never moves, so both loops start at 1.
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            state[r + 4 * ((c + r) % 4)] = old[r + 4 * c];
}

void mixColumns(quint8 *state)
{
    for (int c = 0; c < 4; ++c) {
        quint8 *col = state + 4 * c;
        // All four inputs are read before the first write, since each output byte depends on the
        // whole column.
        const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        // The factors are 2, 3, 1, 1, turned one place further for each row, and 3x is written as
        // xtime(x) ^ x. The column db 13 53 45 becomes 8e 4d a1 bc; its first byte is ad ^ 35 ^ 53
        // ^ 45 = 8e.
        col[0] = quint8(xtime(a0) ^ (xtime(a1) ^ a1) ^ a2 ^ a3);
        col[1] = quint8(a0 ^ xtime(a1) ^ (xtime(a2) ^ a2) ^ a3);
        col[2] = quint8(a0 ^ a1 ^ xtime(a2) ^ (xtime(a3) ^ a3));
        col[3] = quint8((xtime(a0) ^ a0) ^ a1 ^ a2 ^ xtime(a3));
    }
}

void invMixColumns(quint8 *state)
{
    for (int c = 0; c < 4; ++c) {
        quint8 *col = state + 4 * c;
        const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        // The factors 0e, 0b, 0d, 09 form the inverse of the matrix in mixColumns(), so 8e 4d a1
        // bc turns back into db 13 53 45.
        col[0] = gmul(a0, 0x0e) ^ gmul(a1, 0x0b) ^ gmul(a2, 0x0d) ^ gmul(a3, 0x09);
        col[1] = gmul(a0, 0x09) ^ gmul(a1, 0x0e) ^ gmul(a2, 0x0b) ^ gmul(a3, 0x0d);
        col[2] = gmul(a0, 0x0d) ^ gmul(a1, 0x09) ^ gmul(a2, 0x0e) ^ gmul(a3, 0x0b);
        col[3] = gmul(a0, 0x0b) ^ gmul(a1, 0x0d) ^ gmul(a2, 0x09) ^ gmul(a3, 0x0e);
    }
}

inline void xorInto(quint8 *target, const quint8 *other)
{
    for (int i = 0; i < 16; ++i)
        target[i] ^= other[i];
}

// The non-const data() detaches the array from any copy that shares its storage, so writes through
// this pointer stay in this array alone.
inline quint8 *bytes(QByteArray &array)
{
    return reinterpret_cast<quint8 *>(array.data());
}

inline const quint8 *bytes(const QByteArray &array)
{
    return reinterpret_cast<const quint8 *>(array.constData());
}

} // namespace

AesReference::AesReference(int level, int mode, int padding)
    : m_mode(mode)
    , m_padding(padding)
{
    // m_nk is the key length in 32-bit words and m_nr the number of rounds, which is m_nk + 6 at
    // each level. The mode is stored unchecked here and refused later by argumentsValid().
    switch (level) {
    case 1:
        m_nk = 6;
        m_nr = 12;
        break;
    case 2:
        m_nk = 8;
        m_nr = 14;
        break;
    default:
        m_nk = 4;
        m_nr = 10;
        break;
    }
    m_keyLen = m_nk * 4;
}

bool AesReference::argumentsValid(const QByteArray &key, const QByteArray &iv) const
{
    if (m_mode < Ecb || m_mode > Ofb)
        return false;
    // ECB has no chain value, so an IV of any size is ignored there. The other modes copy 16 bytes
    // from it, which this check makes sure exist.
    if (m_mode != Ecb && iv.size() != kBlockLen)
        return false;
    // The length must match exactly (16, 24 or 32 bytes), because expandKey() copies m_keyLen
    // bytes without looking at the size.
    return key.size() == m_keyLen;
}

QByteArray AesReference::padded(const QByteArray &rawText) const
{
    // Bytes missing to the next block boundary: 20 bytes give 16 - 4 = 12, and the outer modulo
    // turns the 16 of an aligned text into 0.
    const int remainder = (kBlockLen - int(rawText.size() % kBlockLen)) % kBlockLen;
    QByteArray result = rawText;
    switch (m_padding) {
    case Pkcs7: {
        // An aligned text, even an empty one, gets a full extra block, so there is always padding
        // for removePadding() to recognise.
        const int count = remainder == 0 ? kBlockLen : remainder;
        result.append(count, char(count));
        break;
    }
    case Iso: {
        const int count = remainder == 0 ? kBlockLen : remainder;
        result.append(char(0x80));
        // The 0x80 marker takes one byte of the count, which is at least 1, so this length is
        // never negative.
        result.append(count - 1, '\0');
        break;
    }
    default:
        result.append(remainder, '\0');
        break;
    }
    return result;
}

void AesReference::expandKey(const QByteArray &key, quint8 *roundKeys) const
{
    // One word per state column for the initial key and each round: 44, 52 or 60 words. The last
    // makes 240 bytes, the size of kMaxExpandedKey.
    const int words = 4 * (m_nr + 1);
    std::memcpy(roundKeys, key.constData(), size_t(m_keyLen));
    for (int i = m_nk; i < words; ++i) {
        quint8 temp[4];
        std::memcpy(temp, roundKeys + (i - 1) * 4, 4);
        // The first word of each key-length group is rotated by one byte, substituted and mixed
        // with a round constant. The index into kRcon is highest for AES-128, where i = 40 gives
        // 10, its last entry.
        if (i % m_nk == 0) {
            // Kept aside because temp[0] is overwritten before temp[3] needs it.
            const quint8 first = temp[0];
            temp[0] = quint8(kSbox[temp[1]] ^ kRcon[i / m_nk]);
            temp[1] = kSbox[temp[2]];
            temp[2] = kSbox[temp[3]];
            temp[3] = kSbox[first];
        } else if (m_nk > 6 && i % m_nk == 4) {
            for (quint8 &byte : temp)
                byte = kSbox[byte];
        }
        // Each word builds on the one m_nk words earlier, so the words have to be made in
        // ascending order.
        for (int j = 0; j < 4; ++j)
            roundKeys[i * 4 + j] = roundKeys[(i - m_nk) * 4 + j] ^ temp[j];
    }
}

void AesReference::cipher(quint8 *state, const quint8 *roundKeys) const
{
    addRoundKey(state, roundKeys, 0);
    for (int round = 1; round < m_nr; ++round) {
        subBytes(state);
        shiftRows(state);
        mixColumns(state);
        addRoundKey(state, roundKeys, round);
    }
    // The last round has no mixColumns(), which is why it stands outside the loop.
    subBytes(state);
    shiftRows(state);
    addRoundKey(state, roundKeys, m_nr);
}

void AesReference::invCipher(quint8 *state, const quint8 *roundKeys) const
{
    addRoundKey(state, roundKeys, m_nr);
    for (int round = m_nr - 1; round > 0; --round) {
        invShiftRows(state);
        invSubBytes(state);
        // The key is added before invMixColumns(), the exact reverse of cipher(). With the order
        // swapped, the round keys would themselves need transforming first.
        addRoundKey(state, roundKeys, round);
        invMixColumns(state);
    }
    invShiftRows(state);
    invSubBytes(state);
    addRoundKey(state, roundKeys, 0);
}

QByteArray AesReference::encode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv) const
{
    if (!argumentsValid(key, iv))
        return QByteArray();

    quint8 roundKeys[kMaxExpandedKey];
    expandKey(key, roundKeys);

    // Padding is applied in every mode, CFB and OFB included, so the result is always whole
    // blocks.
    QByteArray data = padded(rawText);
    quint8 *out = bytes(data);
    const qsizetype blocks = data.size() / kBlockLen;
    quint8 chain[16];
    if (m_mode != Ecb)
        std::memcpy(chain, bytes(iv), 16);

    for (qsizetype b = 0; b < blocks; ++b) {
        quint8 *block = out + b * kBlockLen;
        switch (m_mode) {
        case Ecb:
            cipher(block, roundKeys);
            break;
        case Cbc:
            xorInto(block, chain);
            cipher(block, roundKeys);
            // CBC chains on the finished ciphertext, so this copy must follow cipher().
            std::memcpy(chain, block, 16);
            break;
        case Cfb:
            // CFB encrypts the previous ciphertext block (the IV at first) into a key stream, then
            // keeps the new ciphertext as the next chain value.
            cipher(chain, roundKeys);
            xorInto(block, chain);
            std::memcpy(chain, block, 16);
            break;
        case Ofb:
            // OFB feeds the key stream back into itself. The chain never sees the data, so
            // decode() runs the same steps.
            cipher(chain, roundKeys);
            xorInto(block, chain);
            break;
        }
    }
    return data;
}

QByteArray AesReference::decode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv) const
{
    // An empty input passes this test and yields an empty result, the same value that a refusal
    // returns.
    if (!argumentsValid(key, iv) || rawText.size() % kBlockLen != 0)
        return QByteArray();

    quint8 roundKeys[kMaxExpandedKey];
    expandKey(key, roundKeys);

    QByteArray data = rawText;
    quint8 *out = bytes(data);
    const qsizetype blocks = data.size() / kBlockLen;
    quint8 chain[16];
    if (m_mode != Ecb)
        std::memcpy(chain, bytes(iv), 16);

    for (qsizetype b = 0; b < blocks; ++b) {
        quint8 *block = out + b * kBlockLen;
        quint8 cipherBlock[16];
        // The block is decrypted in place, but CBC and CFB need its ciphertext as the next chain
        // value.
        std::memcpy(cipherBlock, block, 16);
        switch (m_mode) {
        case Ecb:
            invCipher(block, roundKeys);
            break;
        case Cbc:
            invCipher(block, roundKeys);
            xorInto(block, chain);
            std::memcpy(chain, cipherBlock, 16);
            break;
        case Cfb:
            // CFB and OFB only need the key stream again, so decryption uses the forward cipher
            // here too.
            cipher(chain, roundKeys);
            xorInto(block, chain);
            std::memcpy(chain, cipherBlock, 16);
            break;
        case Ofb:
            cipher(chain, roundKeys);
            xorInto(block, chain);
            break;
        }
    }
    return data;
}

QByteArray AesReference::removePadding(const QByteArray &rawText) const
{
    if (rawText.isEmpty())
        return rawText;

    switch (m_padding) {
    case Zero: {
        qsizetype end = rawText.size();
        // Zeros that belonged to the text itself go as well, since nothing marks where the padding
        // began.
        while (end > 0 && rawText.at(end - 1) == '\0')
            --end;
        return rawText.left(end);
    }
    case Pkcs7: {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        const int count = quint8(rawText.back());
        if (count < 1 || count > kBlockLen || count > rawText.size())
            return rawText;
        // Each of the last count bytes must hold count; otherwise the text is returned whole. A
        // block ending in 03 03 03 loses three bytes, one ending in 01 03 03 none.
        for (qsizetype i = rawText.size() - count; i < rawText.size(); ++i) {
            if (quint8(rawText.at(i)) != count)
                return rawText;
        }
        return rawText.left(rawText.size() - count);
    }
    case Iso: {
        qsizetype last = rawText.size() - 1;
        while (last >= 0 && rawText.at(last) == '\0')
            --last;
        // The marker must be the last byte that is not zero. In 16 bytes ending in 80 00 00 it
        // stands at index 13, so 13 bytes remain.
        if (last < 0 || quint8(rawText.at(last)) != 0x80)
            return rawText;
        return rawText.left(last);
    }
    default:
        return rawText;
    }
}
