#pragma once
// Small helpers shared by the GSD reader tests.
#include "profibus/U_GSD_Decode.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <vector>

namespace gsd_test {

// Decodes GSD text held in memory.
inline profibus::TGSD_File Decode_Text(const QByteArray& text) {
    profibus::TGSD_File gsd;
    gsd.Decode_Buffer(text);
    return gsd;
}

inline QString Fixture(const char* name) {
    return QStringLiteral(PLENDOR_FIXTURES_DIR "/gsd/") + QString::fromLatin1(name);
}

// Decodes a fixture of tests/fixtures/gsd through Decode_File.
inline profibus::TGSD_File Decode_Fixture(const char* name) {
    profibus::TGSD_File gsd;
    gsd.NameFile_GSD = Fixture(name);
    gsd.Decode_File();
    return gsd;
}

inline int Count_Notes(const profibus::TGSD_File& gsd, profibus::TGSD_Note_Kind kind) {
    return int(std::count_if(gsd.Decode_Notes.begin(), gsd.Decode_Notes.end(),
                             [kind](const profibus::TGSD_Note& n) { return n.Kind == kind; }));
}

template <typename Array> std::vector<int> Bytes(const Array& a, int from, int count) {
    std::vector<int> v;
    for (int i = from; i < from + count; ++i)
        v.push_back(a[size_t(i)]);
    return v;
}

// The corpus folder: $PLENDOR_GSD_CORPUS_DIR when set, else the one beside the sources.
inline QString Corpus_Dir() {
    return qEnvironmentVariableIsEmpty("PLENDOR_GSD_CORPUS_DIR")
               ? QStringLiteral(PLENDOR_GSD_CORPUS_DIR)
               : qEnvironmentVariable("PLENDOR_GSD_CORPUS_DIR");
}

} // namespace gsd_test
