// Decoding speed of the GSD reader on every file of the GSD corpus: the whole Decode_File
// (read, text decoding, all passes and default bytes) and the decoding alone on contents
// already in memory, one benchmark per file. Each reports its rate as bytes per second, so a
// file that decodes slower per byte than the others stands out. The corpus folder is
// $PLENDOR_GSD_CORPUS_DIR when set, else the one beside the sources; without it the
// benchmarks report that they skipped.
#include "profibus/U_GSD_Decode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <string>

namespace {

QString Corpus_Dir() {
    return qEnvironmentVariableIsEmpty("PLENDOR_GSD_CORPUS_DIR")
               ? QStringLiteral(PLENDOR_GSD_CORPUS_DIR)
               : qEnvironmentVariable("PLENDOR_GSD_CORPUS_DIR");
}

QStringList Corpus_Files() {
    const QDir dir(Corpus_Dir());
    // Every GSD file: the extension is .gsd, or .gs followed by a language letter.
    return dir.entryList({QStringLiteral("*.gs?")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void BM_Decode_File(benchmark::State& state, const QString& path) {
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        profibus::TGSD_File gsd;
        gsd.NameFile_GSD = path;
        gsd.Decode_File();
        benchmark::DoNotOptimize(gsd.Modules_List.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

void BM_Decode_Buffer(benchmark::State& state, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("file not readable");
        return;
    }
    const QByteArray contents = f.readAll();
    profibus::TGSD_File probe;
    probe.Decode_Buffer(contents);
    state.counters["modules"] = double(probe.Modules_List.size());
    for (auto _ : state) {
        profibus::TGSD_File gsd;
        gsd.Decode_Buffer(contents);
        benchmark::DoNotOptimize(gsd.Modules_List.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * contents.size());
}

void BM_Corpus_Absent(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("GSD corpus not found");
}

void Register() {
    const QStringList files = Corpus_Files();
    if (files.isEmpty()) {
        benchmark::RegisterBenchmark("BM_Decode_File", BM_Corpus_Absent);
        return;
    }
    for (const QString& name : files) {
        const QString path = QDir(Corpus_Dir()).filePath(name);
        const std::string tag = name.toStdString();
        benchmark::RegisterBenchmark(("BM_Decode_File/" + tag).c_str(), BM_Decode_File, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Decode_Buffer/" + tag).c_str(), BM_Decode_Buffer, path)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
