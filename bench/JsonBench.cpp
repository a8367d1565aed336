// Parses the same JSON text documents into a tree with the engine's reader,
// RapidJSON (DOM) and nlohmann-json in one run, reads the binary form of the
// same trees, and prints throughput ratios and tree memory against text size.
//
// Targets, each printed with whether this run met it: on every document the
// text read is faster than nlohmann-json and at least half of RapidJSON (0.8 is
// the aim), the binary read at least twice the engine's own text read, and the
// tree read from the text holds at most 2.5 times the text size.

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonBinaryReader.h"
#include "engine/json/JsonBinaryWriter.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/text/ObjectId.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

// Save-like: thousands of records with the same keys, ids, small numbers.
std::unique_ptr<JsonObject> MakeSave(int32_t records)
{
    auto root = JsonObjectCollection::Create();
    root->Insert("version", JsonObject::Create(int32_t(12)));
    root->Insert("player", JsonObject::Create("Ann"));
    auto* objects = root->Insert("objects", JsonArrayCollection::Create());
    static const char* const kinds[] = { "house", "farm", "sawmill", "well", "road", "warehouse", "harbour" };
    for (int32_t i = 0; i < records; ++i) {
        auto record = JsonObjectCollection::Create();
        record->Insert("_id", JsonObject::Create(ObjectId(0x60000000u + i, 0x123456u, 7, i).ToString()));
        record->Insert("type", JsonObject::Create(kinds[i % 7]));
        record->Insert("x", JsonObject::Create(int32_t(i * 37 % 300)));
        record->Insert("y", JsonObject::Create(int32_t(i * 53 % 300)));
        record->Insert("level", JsonObject::Create(int32_t(1 + i % 9)));
        record->Insert("progress", JsonObject::Create(float(i % 100) / 4.0f));
        record->Insert("active", JsonObject::Create(i % 3 == 0));
        record->Insert("finishTime", JsonObject::Create(int64_t(1700000000000LL + i * 1000LL)));
        auto* stock = record->Insert("stock", JsonArrayCollection::Create());
        for (int32_t k = 0; k < i % 5; ++k)
            stock->Append(JsonObject::Create(int32_t(k * 10)));
        auto* state = record->Insert("state", JsonObjectCollection::Create());
        state->Insert("seen", JsonObject::Create(true));
        state->Insert("owner", JsonObject::Create(kinds[(i + 3) % 7]));
        objects->Append(std::move(record));
    }
    return root;
}

// Numbers: rows of floats and integers.
std::unique_ptr<JsonObject> MakeNumbers(int32_t rows)
{
    auto root = JsonArrayCollection::Create();
    for (int32_t i = 0; i < rows; ++i) {
        auto* row = root->Append(JsonArrayCollection::Create());
        for (int32_t k = 0; k < 16; ++k) {
            if (k % 2)
                row->Append(JsonObject::Create(float(i * 16 + k) * 0.37f));
            else
                row->Append(JsonObject::Create(int32_t(i * 7919 + k * 104729)));
        }
    }
    return root;
}

// Texts: localisation-like table of longer strings with escapes.
std::unique_ptr<JsonObject> MakeTexts(int32_t entries)
{
    auto root = JsonObjectCollection::Create();
    for (int32_t i = 0; i < entries; ++i) {
        const std::string key = "STR_DIALOG_" + std::to_string(i) + "_TEXT";
        std::string value = "Welcome back, governor! The harbour of island " + std::to_string(i)
            + " needs \"timber\" and stone.\nCollect your reward \xE2\x80\x94 caf\xC3\xA9 opens at dawn.";
        root->Insert(StringViewT<char>(key.data(), int32_t(key.size())),
            JsonObject::Create(StringViewT<char>(value.data(), int32_t(value.size()))));
    }
    return root;
}

struct Document {
    std::string name;
    std::string text;
    std::string binary;
    std::shared_ptr<JsonObject> tree;
};

std::string Bytes(const MemoryStream& stream)
{
    const auto& buffer = stream.GetBuffer();
    return std::string(reinterpret_cast<const char*>(buffer.Data()), size_t(buffer.Count()));
}

std::vector<Document>& Documents()
{
    static std::vector<Document> documents = [] {
        std::vector<Document> list;
        const std::pair<const char*, std::unique_ptr<JsonObject>> trees[] = {
            { "save", MakeSave(20000) },
            { "numbers", MakeNumbers(20000) },
            { "texts", MakeTexts(20000) },
        };
        for (const auto& [name, tree] : trees) {
            MemoryStream text;
            MemoryStream binary;
            JsonTextWriter::WriteStream(tree.get(), &text);
            JsonBinaryWriter::WriteStream(tree.get(), &binary);
            list.push_back({ name, Bytes(text), Bytes(binary), tree->Clone() });
        }
        return list;
    }();
    return documents;
}

// Borrowed arrays over the document bytes, so each read costs no extra copy
// beyond what the reader itself makes.
struct BorrowedStream {
    explicit BorrowedStream(const std::string& bytes)
    {
        array.SetSize(int32_t(bytes.size()));
        std::memcpy(array.Data(), bytes.data(), bytes.size());
    }
    Array<uint8_t> array;
    MemoryStream stream { &array, MemoryStream::AccessRead };
};

void SetBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void KestText(benchmark::State& state)
{
    const Document& doc = Documents()[size_t(state.range(0))];
    BorrowedStream source(doc.text);
    JsonTextReader reader;
    for (auto _ : state) {
        source.stream.Seek(0);
        auto tree = reader.Read(&source.stream, 0);
        benchmark::DoNotOptimize(tree.get());
    }
    if (reader.GetError() != JsonError::None)
        state.SkipWithError("text read failed");
    SetBytes(state, doc.text.size());
    state.SetLabel(doc.name);
}

void KestBinary(benchmark::State& state)
{
    const Document& doc = Documents()[size_t(state.range(0))];
    BorrowedStream source(doc.binary);
    JsonBinaryReader reader;
    for (auto _ : state) {
        source.stream.Seek(0);
        auto tree = reader.Read(&source.stream, 0);
        benchmark::DoNotOptimize(tree.get());
    }
    if (reader.GetError() != JsonError::None)
        state.SkipWithError("binary read failed");
    // Measured against the text size, so the rates compare the same document.
    SetBytes(state, doc.text.size());
    state.SetLabel(doc.name);
}

// The floor under both readers: building (by deep copy) and freeing the same
// tree with no parsing at all.
void TreeCopy(benchmark::State& state)
{
    const Document& doc = Documents()[size_t(state.range(0))];
    for (auto _ : state) {
        auto tree = doc.tree->Clone();
        benchmark::DoNotOptimize(tree.get());
    }
    SetBytes(state, doc.text.size());
    state.SetLabel(doc.name);
}

void RapidJson(benchmark::State& state)
{
    const Document& doc = Documents()[size_t(state.range(0))];
    for (auto _ : state) {
        rapidjson::Document tree;
        tree.Parse(doc.text.data(), doc.text.size());
        benchmark::DoNotOptimize(tree.IsObject());
        if (tree.HasParseError())
            state.SkipWithError("rapidjson parse failed");
    }
    SetBytes(state, doc.text.size());
    state.SetLabel(doc.name);
}

void Nlohmann(benchmark::State& state)
{
    const Document& doc = Documents()[size_t(state.range(0))];
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(doc.text.begin(), doc.text.end(), nullptr, false);
        benchmark::DoNotOptimize(tree.is_discarded());
    }
    SetBytes(state, doc.text.size());
    state.SetLabel(doc.name);
}

BENCHMARK(KestText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(KestBinary)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeCopy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJson)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Collects the rates of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            // With repetitions the best run counts: other load only slows a run down.
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                rates[run.benchmark_name()] = std::max(rates[run.benchmark_name()], double(it->second.value));
        }
    }
    std::map<std::string, double> rates;
};

// Heap bytes held by the tree a parse leaves behind.
template <typename Parse>
size_t HeapHeldBy(Parse parse)
{
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto keep = parse();
    const size_t after = mallinfo2().uordblks;
    return after > before ? after - before : 0;
}

struct Target {
    std::string what;
    double value;
    double limit;
    bool atMost;
};

void PrintTargets(const std::vector<Target>& targets)
{
    std::printf("\nTargets:\n");
    bool all = true;
    for (const Target& target : targets) {
        const bool met = target.atMost ? target.value <= target.limit : target.value >= target.limit;
        all = all && met;
        std::printf("  %-44s %7.2f  %s %5.2f  %s\n", target.what.c_str(), target.value, target.atMost ? "<=" : ">=",
            target.limit, met ? "met" : "MISSED");
    }
    std::printf("%s\n", all ? "All targets met." : "Some targets missed.");
}

void PrintSummary(const RatioReporter& reporter)
{
    std::vector<Target> targets;
    std::printf("\nRates are MB of JSON text per second; \"tree copy\" builds and frees the same tree without parsing.\n");
    std::printf("%-8s %10s %10s %10s %10s %10s | %9s %9s %9s\n", "document", "ours MB/s", "binary", "tree copy",
        "rapidjson", "nlohmann", "/rapid", "/nlohmann", "bin/text");
    for (size_t i = 0; i < Documents().size(); ++i) {
        auto rate = [&](const char* name) {
            auto it = reporter.rates.find(std::string(name) + "/" + std::to_string(i));
            return it == reporter.rates.end() ? 0.0 : it->second / 1e6;
        };
        const double ours = rate("KestText");
        const double binary = rate("KestBinary");
        const double rapid = rate("RapidJson");
        const double nlohmann = rate("Nlohmann");
        const double copy = rate("TreeCopy");
        std::printf("%-8s %10.1f %10.1f %10.1f %10.1f %10.1f | %9.2f %9.2f %9.2f\n", Documents()[i].name.c_str(), ours,
            binary, copy, rapid, nlohmann, rapid > 0 ? ours / rapid : 0.0, nlohmann > 0 ? ours / nlohmann : 0.0,
            ours > 0 ? binary / ours : 0.0);
        if (ours <= 0 || rapid <= 0 || nlohmann <= 0 || binary <= 0)
            continue;   // not measured in this run (a filter left it out)
        const std::string& name = Documents()[i].name;
        targets.push_back({ name + ": text read / RapidJSON (aim 0.8)", ours / rapid, 0.5, false });
        targets.push_back({ name + ": text read / nlohmann-json", ours / nlohmann, 1.0, false });
        targets.push_back({ name + ": binary read / text read", binary / ours, 2.0, false });
    }

    std::printf("\n%-8s %10s %10s %12s %12s %12s\n", "document", "text KB", "binary KB", "ours/text", "rapid/text",
        "nlohmann/text");
    for (const Document& doc : Documents()) {
        const double text = double(doc.text.size());
        const size_t ours = HeapHeldBy([&] {
            MemoryStream stream(doc.text.data(), int32_t(doc.text.size()));
            return JsonTextReader::ReadStream(&stream);
        });
        const size_t rapid = HeapHeldBy([&] {
            auto tree = std::make_unique<rapidjson::Document>();
            tree->Parse(doc.text.data(), doc.text.size());
            return tree;
        });
        const size_t nlohmann = HeapHeldBy([&] {
            return std::make_unique<nlohmann::json>(nlohmann::json::parse(doc.text.begin(), doc.text.end()));
        });
        std::printf("%-8s %10.0f %10.0f %12.2f %12.2f %12.2f\n", doc.name.c_str(), text / 1024,
            double(doc.binary.size()) / 1024, double(ours) / text, double(rapid) / text, double(nlohmann) / text);
        targets.push_back({ doc.name + ": tree memory / text size", double(ours) / text, 2.5, true });
    }
    PrintTargets(targets);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Documents();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
