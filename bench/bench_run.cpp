// A whole Load Data run for 99 predictors with the file already chosen: read, check, compute and
// format the report, over an in-memory file and a window and services that only keep the report.
#include "engine/run/load_data_run.h"
#include "tests/support/memory_byte_source.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace varimond;

class BenchWindow final : public RunWindow
{
public:
    std::string results;
    std::string pFldText() const override { return "99"; }
    std::string ryFldText() const override { return ".35"; }
    void focusPFld() override {}
    void focusRyFld() override {}
    void appendResults(const std::string &report) override { results = report; }
    void showResults() override {}
};

class BenchServices final : public RunServices
{
public:
    explicit BenchServices(std::string contents) : contents_(std::move(contents)) {}

    void showMessage(const std::string &) override {}
    std::string platformLineEnd() const override { return "\n"; }
    std::optional<ChosenFile> chooseFile(const FileType &) override
    {
        return ChosenFile{"/data/predictors.txt", "predictors.txt"};
    }
    std::unique_ptr<ByteSource> openFile(const ChosenFile &) override
    {
        return std::make_unique<testing::MemoryByteSource>(contents_);
    }
    DateTimeText now() const override { return {"3/14/2021", "9:05 AM"}; }

private:
    std::string contents_;
};

// 99 predictors with names longer than 8 characters and values of every sign.
std::string predictorFile()
{
    std::string file;
    for (int i = 1; i <= 99; ++i) {
        const std::string digits = std::to_string(100 + i).substr(1);
        file.append("Predictor").append(digits).append("\t.").append(digits).append("7\t-.");
        file.append(digits).append("3\r\n");
    }
    return file;
}

void BM_WholeRun99Predictors(benchmark::State &state)
{
    BenchWindow window;
    BenchServices services(predictorFile());
    for (auto _ : state) {
        runLoadData(window, services);
        benchmark::DoNotOptimize(window.results.data());
    }
    state.counters["report_bytes"] = static_cast<double>(window.results.size());
}
BENCHMARK(BM_WholeRun99Predictors)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
