#pragma once
// A text's UTF-16 or UTF-32 code units as the bytes of a file, for documents whose units a test
// chooses one by one (a lone surrogate, a unit past U+10FFFF).
#include <QByteArray>

namespace testing_support {

// The code units as bytes in a byte order.
template <typename Units> QByteArray Unit_Bytes(const Units& units, bool bigEndian) {
    constexpr int width = sizeof(typename Units::value_type);
    QByteArray out;
    for (const auto u : units)
        for (int b = 0; b < width; ++b)
            out += static_cast<char>(u >> 8 * (bigEndian ? width - 1 - b : b));
    return out;
}

} // namespace testing_support
