// Times every benchmark text with every runner built in. Benchmark names are "runner/case".

#include "bench/runners.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The runner is made once, before the timed loop, so only its run() calls are timed; DoNotOptimize
// keeps each result from being discarded.
void timeRunner(benchmark::State &state, std::string_view runner, const bench::BenchCase *c)
{
    const std::unique_ptr<bench::Runner> r = bench::makeRunner(runner, *c);
    for (auto _ : state) {
        double v = r->run();
        benchmark::DoNotOptimize(v);
    }
}

void registerAll()
{
    for (std::string_view runner : bench::runnerNames()) {
        for (const bench::BenchCase &c : bench::cases()) {
            const std::string name = std::string(runner) + "/" + c.id;
            // The case pointer stays valid for the whole run because cases() spans a
            // namespace-level array.
            benchmark::RegisterBenchmark(name.c_str(), timeRunner, runner, &c);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Any argument still left after Initialize has taken its own flags ends the program with
    // status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
