// Evaluates one benchmark text N times with one runner, for instruction counting:
//   brisel-bench-driver RUNNER CASE N
//   brisel-bench-driver --list      (one line per case: id, function-heavy 0/1, text; by tabs)
// Running it under callgrind with N and 2N and subtracting gives the instructions of N
// evaluations without the start-up cost. Prints the last value so the result can be checked.

#include "bench/runners.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

int main(int argc, char **argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const bench::BenchCase &c : bench::cases())
            std::printf("%s\t%d\t%s\n", c.id, c.functionHeavy ? 1 : 0, c.text);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNNER CASE N\n", argv[0]);
        return 2;
    }
    const bench::BenchCase *c = bench::findCase(argv[2]);
    if (c == nullptr) {
        std::fprintf(stderr, "unknown case: %s\n", argv[2]);
        return 2;
    }
    try {
        std::unique_ptr<bench::Runner> r = bench::makeRunner(argv[1], *c);
        if (!r) {
            std::fprintf(stderr, "runner not built in: %s\n", argv[1]);
            return 2;
        }
        const long n = std::strtol(argv[3], nullptr, 10);
        double v = 0;
        for (long i = 0; i < n; ++i)
            v = r->run();
        std::printf("%.17g\n", v);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", c->text, e.what());
        return 1;
    }
    return 0;
}
