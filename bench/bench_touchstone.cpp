// Reading a measured sweep: a 100,001-frequency one-port file of about
// 4 MB, as a network analyser exports it (Hz, RI, ten decimals). Read from
// the file (as the program will, and as the Python peer does) and from
// bytes in memory, in RI and in DB (which adds a power, a sine and a
// cosine for every value), in pieces on threads as the reader does and on
// the calling thread alone; then the load's Γ on a 75 ohm chart. Each
// reading case reports the result's bytes per frequency.
//
// The file is TARQUIL_S1P when that is set (compare_touchstone.py passes
// the one it gives the peer too); otherwise one made here.
#include "formats/measuredload.h"
#include "formats/touchstoneparser.h"
#include "formats/touchstonereader.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr int kFrequencies = 100'001;

void appendFixed(std::string &out, double value, int decimals)
{
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, end.ptr);
}

// A dipole-like load swept from 1 to 3 GHz: a series resonance at 2 GHz.
std::string makeSweep(bool decibels)
{
    std::string text =
        decibels ? "! generated sweep\n# Hz S DB R 50\n" : "! generated sweep\n# Hz S RI R 50\n";
    for (int k = 0; k < kFrequencies; ++k) {
        const double f = 1e9 + 2e9 * k / (kFrequencies - 1);
        const double x = 120.0 * (f / 2e9 - 2e9 / f);
        const double r = 35.0;
        const double d = (r + 50) * (r + 50) + x * x;
        const double gre = ((r - 50) * (r + 50) + x * x) / d;
        const double gim = (x * (r + 50) - (r - 50) * x) / d;
        appendFixed(text, f, 0);
        text += ' ';
        if (decibels) {
            appendFixed(text, 10.0 * std::log10(gre * gre + gim * gim), 6);
            text += ' ';
            appendFixed(text, std::atan2(gim, gre) * 180.0 / std::numbers::pi, 6);
        } else {
            appendFixed(text, gre, 10);
            text += ' ';
            appendFixed(text, gim, 10);
        }
        text += '\n';
    }
    return text;
}

const std::filesystem::path &sweepFile()
{
    static const std::filesystem::path path = [] {
        if (const char *given = std::getenv("TARQUIL_S1P"))
            return std::filesystem::path(given);
        const auto made = std::filesystem::temp_directory_path() / "tarquil_bench_sweep.s1p";
        std::ofstream(made, std::ios::binary) << makeSweep(false);
        return made;
    }();
    return path;
}

std::string fileBytes()
{
    std::ifstream in(sweepFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void report(benchmark::State &state, const formats::ReadResult &result, std::size_t bytes)
{
    if (!result) {
        state.SkipWithError(result.error.text().c_str());
        return;
    }
    const formats::Network &n = *result.network;
    state.counters["frequencies"] = double(n.size());
    state.counters["bytes_per_frequency"] = double(n.bytesUsed()) / double(n.size());
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_ReadS1pFile(benchmark::State &state)
{
    const std::size_t bytes = std::filesystem::file_size(sweepFile());
    formats::ReadResult result;
    for (auto _ : state) {
        result = formats::readTouchstoneFile(sweepFile());
        benchmark::DoNotOptimize(result.network);
    }
    report(state, result, bytes);
}

void readBytes(benchmark::State &state, const std::string &text, unsigned pieces = 8)
{
    formats::ReadResult result;
    for (auto _ : state) {
        result = formats::detail::Parser(text, "sweep.s1p", {.maxPieces = pieces}).run();
        benchmark::DoNotOptimize(result.network);
    }
    report(state, result, text.size());
}

void BM_ReadS1pBytes(benchmark::State &state)
{
    readBytes(state, fileBytes());
}

void BM_ReadS1pBytesDb(benchmark::State &state)
{
    readBytes(state, makeSweep(true));
}

void BM_ReadS1pBytesOneThread(benchmark::State &state)
{
    readBytes(state, fileBytes(), 1);
}

void BM_ReadS1pBytesDbOneThread(benchmark::State &state)
{
    readBytes(state, makeSweep(true), 1);
}

void BM_LoadGammas75(benchmark::State &state)
{
    const formats::ReadResult result = formats::readTouchstoneFile(sweepFile());
    if (!result) {
        state.SkipWithError(result.error.text().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::loadGammas(*result.network, 0, {75, 0}));
}

BENCHMARK(BM_ReadS1pFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadS1pBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadS1pBytesDb)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadS1pBytesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadS1pBytesDbOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadGammas75)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
