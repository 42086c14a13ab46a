#pragma once
// Internal to the GSD reader: the byte scans it spends most of its time in, each with two
// bodies. One looks at sixteen bytes a step (SSE2, which every x86-64 processor has); the plain
// one looks at one byte a step and is built on other processors, or anywhere when
// PLENDOR_PLAIN_SCANS is defined (the test program test_gsd_plain_scans runs the reader's tests
// so).
//
// Why two: with the plain bodies the reader takes 1.3 to 2.3 times as long (gsd_decode_bench
// decoding from memory, one core: siemens_et200m_im153.gsd 735 against 460 us, si02806a.gse
// 1045 against 677 us, si0380a7.gsd 60 against 26 us).
//
// Every text handed to a scan is followed by at least Read_Ahead readable bytes: the sixteen-byte
// bodies load past the end and ignore what they find there.
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(PLENDOR_PLAIN_SCANS)
#define PLENDOR_SCANS_SSE2 1
#include <emmintrin.h>
#endif

namespace profibus::gsd_scan {

// Readable bytes that follow every text the scans look at.
constexpr size_t Read_Ahead = 32;

#if defined(PLENDOR_SCANS_SSE2)
namespace detail {
inline __m128i Load_16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Bit i set when p[i] is one of cs, for i from 0 to 15.
template <typename... C> [[gnu::always_inline]] inline unsigned Matches_16(const char* p, C... cs) {
    const __m128i v = Load_16(p);
    return unsigned(_mm_movemask_epi8((_mm_cmpeq_epi8(v, _mm_set1_epi8(cs)) | ...)));
}
// The first set bit of `hits`, found in the step at i, as a position in a text of n bytes: n
// when it lies past the end.
inline size_t At(size_t i, unsigned hits, size_t n) {
    const size_t at = i + size_t(__builtin_ctz(hits));
    return at < n ? at : n;
}
} // namespace detail
#endif

// Position of the first of the n bytes at p that is one of cs; n when there is none.
template <typename... C>
[[gnu::always_inline]] inline size_t Find(const char* p, size_t n, C... cs) {
#if defined(PLENDOR_SCANS_SSE2)
    for (size_t i = 0; i < n; i += 16)
        if (const unsigned hits = detail::Matches_16(p + i, cs...)) return detail::At(i, hits, n);
#else
    for (size_t i = 0; i < n; ++i)
        if (((p[i] == cs) || ...)) return i;
#endif
    return n;
}

// Position of the first of the n bytes at p at or below the blank; n when there is none.
[[gnu::always_inline]] inline size_t Find_Blank(const char* p, size_t n) {
#if defined(PLENDOR_SCANS_SSE2)
    for (size_t i = 0; i < n; i += 16) {
        const __m128i v = detail::Load_16(p + i);
        const __m128i blank = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v);
        if (const auto hits = unsigned(_mm_movemask_epi8(blank))) return detail::At(i, hits, n);
    }
#else
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) <= ' ') return i;
#endif
    return n;
}

// True when the n bytes at p hold an even number of double quotes.
[[gnu::always_inline]] inline bool Even_Quotes(const char* p, size_t n) {
    unsigned odd = 0;
#if defined(PLENDOR_SCANS_SSE2)
    for (size_t i = 0; i < n; i += 16) {
        unsigned hits = detail::Matches_16(p + i, '"');
        if (n - i < 16) hits &= (1u << (n - i)) - 1;
        odd ^= unsigned(__builtin_parity(hits));
    }
#else
    for (size_t i = 0; i < n; ++i)
        odd ^= unsigned(p[i] == '"');
#endif
    return odd == 0;
}

// The 24 bytes at p with the ASCII letters upper-cased, every other byte kept, packed eight a
// word, the first in the lowest byte.
[[gnu::always_inline]] inline void Upper_24(const char* p, uint64_t (&words)[3]) {
#if defined(PLENDOR_SCANS_SSE2)
    static_assert(Read_Ahead >= 32); // two sixteen-byte loads: p[0] to p[31]
    auto upper_16 = [](const char* at) {
        const __m128i v = detail::Load_16(at);
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
        return _mm_xor_si128(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&words[0]), upper_16(p));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&words[2]), upper_16(p + 16));
#else
    static_assert(Read_Ahead >= 24);
    char upper[24];
    for (size_t i = 0; i < 24; ++i)
        upper[i] = (p[i] >= 'a' && p[i] <= 'z') ? char(p[i] - 32) : p[i];
    std::memcpy(words, upper, sizeof upper);
#endif
}

namespace detail {
inline char16_t Widen_One(char c, bool tabs_as_blanks) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0) return plat::Windows_1252_80[b - 0x80];
    return tabs_as_blanks && b == '\t' ? u' ' : char16_t(b);
}
} // namespace detail

// Room the widening may write past the units of a text (the sixteen-byte body writes whole
// steps).
constexpr size_t Widen_Spare = 16;

// The n Windows-1252 bytes at in as n UTF-16 units at out, which has room for Widen_Spare more;
// tabs as blanks when asked.
inline void Widen_1252(const char* in, size_t n, char16_t* out, bool tabs_as_blanks) {
#if defined(PLENDOR_SCANS_SSE2)
    for (size_t i = 0; i < n; i += 16) {
        __m128i v = detail::Load_16(in + i);
        const unsigned here = n - i < 16 ? (1u << (n - i)) - 1 : 0xFFFF;
        if ((unsigned(_mm_movemask_epi8(v)) & here) != 0) {
            // A byte past ASCII: this step one byte at a time.
            for (size_t k = i; k < i + 16 && k < n; ++k)
                out[k] = detail::Widen_One(in[k], tabs_as_blanks);
            continue;
        }
        // ASCII: each byte its own code point.
        if (tabs_as_blanks) {
            const __m128i tab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'));
            v = _mm_or_si128(_mm_andnot_si128(tab, v), _mm_and_si128(tab, _mm_set1_epi8(' ')));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, __m128i{}));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, __m128i{}));
    }
#else
    for (size_t i = 0; i < n; ++i)
        out[i] = detail::Widen_One(in[i], tabs_as_blanks);
#endif
}

} // namespace profibus::gsd_scan
