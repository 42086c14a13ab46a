// Decoding speed of the GSD reader on the largest file of the GSD corpus (si02806a.gse,
// 192 KB, 253 modules): the whole Decode_File (read, text decoding, all passes and default
// bytes), and the decoding alone on contents already in memory.
#include "profibus/U_GSD_Decode.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The corpus folder: $PLENDOR_GSD_CORPUS_DIR when set, else the one beside the sources.
QString Corpus_File() {
    const QString dir = qEnvironmentVariableIsEmpty("PLENDOR_GSD_CORPUS_DIR")
                            ? QStringLiteral(PLENDOR_GSD_CORPUS_DIR)
                            : qEnvironmentVariable("PLENDOR_GSD_CORPUS_DIR");
    return dir + QStringLiteral("/si02806a.gse");
}

void BM_Decode_File(benchmark::State& state) {
    if (!QFile::exists(Corpus_File())) {
        state.SkipWithError("GSD corpus not found");
        return;
    }
    for (auto _ : state) {
        profibus::TGSD_File gsd;
        gsd.NameFile_GSD = Corpus_File();
        gsd.Decode_File();
        benchmark::DoNotOptimize(gsd.Modules_List.data());
        if (gsd.Modules_List.size() != 253) state.SkipWithError("unexpected module count");
    }
}
BENCHMARK(BM_Decode_File)->Unit(benchmark::kMicrosecond);

void BM_Decode_Buffer(benchmark::State& state) {
    QFile f(Corpus_File());
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("GSD corpus not found");
        return;
    }
    const QByteArray contents = f.readAll();
    for (auto _ : state) {
        profibus::TGSD_File gsd;
        gsd.Decode_Buffer(contents);
        benchmark::DoNotOptimize(gsd.Modules_List.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * contents.size());
}
BENCHMARK(BM_Decode_Buffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
