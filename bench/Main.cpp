#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#ifndef QZ_BENCH_BUILD_TYPE
#define QZ_BENCH_BUILD_TYPE "unknown"
#endif

// The benchmarks' own entry point. The library's console context ends with a warning
// about the library's own debug build: it says nothing about the code being measured and
// stood between the context and the figures. The console output here drops that line and
// names the build that is measured instead; every other output format is the library's.

namespace {

class ConsoleReporter : public benchmark::ConsoleReporter
{
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    bool ReportContext(const Context& context) override
    {
        std::ostream& errors = GetErrorStream();
        std::ostringstream captured;
        SetErrorStream(&captured);
        const bool result = benchmark::ConsoleReporter::ReportContext(context);
        SetErrorStream(&errors);
        std::istringstream lines(captured.str());
        for (std::string line; std::getline(lines, line);)
        {
            if (line.find("***WARNING*** Library was built as DEBUG") == std::string::npos)
                errors << line << '\n';
        }
        errors << "Measured build: " << QZ_BENCH_BUILD_TYPE << '\n';
        return result;
    }
};

/// The value of a --benchmark_NAME=value argument, or null.
const char* argumentValue(int argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return argv[i] + length + 1;
    }
    return nullptr;
}

bool isTrue(const char* value)
{
    return value != nullptr && (std::strcmp(value, "true") == 0 || std::strcmp(value, "1") == 0 ||
                                std::strcmp(value, "yes") == 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before Initialize, which takes the library's own arguments out of argv.
    const char* format = argumentValue(argc, argv, "--benchmark_format");
    const char* color = argumentValue(argc, argv, "--benchmark_color");
    const bool tabular = isTrue(argumentValue(argc, argv, "--benchmark_counters_tabular"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    if (format != nullptr && std::strcmp(format, "console") != 0)
    {
        benchmark::RunSpecifiedBenchmarks();
    }
    else
    {
        const bool colored = color == nullptr || std::strcmp(color, "auto") == 0 ? isatty(STDOUT_FILENO) != 0
                                                                                   : isTrue(color);
        int options = benchmark::ConsoleReporter::OO_None;
        if (colored)
            options |= benchmark::ConsoleReporter::OO_Color;
        if (tabular)
            options |= benchmark::ConsoleReporter::OO_Tabular;
        ConsoleReporter reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}
