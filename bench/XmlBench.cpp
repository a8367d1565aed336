// Pull-reading a large generated document with the engine's XML reader,
// against pugixml parsing and walking the same bytes in the same run.
#include "engine/io/MemoryStream.h"
#include "engine/xml/XmlReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// About 8 MB: nested elements with attributes (some with entity
// references), text, comments and empty elements.
const std::string& Document()
{
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<balance version=\"3\">\n";
        char line[512];
        for (int i = 0; i < 40000; ++i) {
            std::snprintf(line, sizeof(line),
                "  <building id=\"%d\" name=\"House &amp; garden %d\" cost=\"%d.5\" level='%d'>\n"
                "    <!-- generated entry %d -->\n"
                "    <resource type=\"wood\" amount=\"%d\"/>\n"
                "    <resource type=\"stone\" amount=\"%d\"/>\n"
                "    <description>A building of the island number %d, with some text.</description>\n"
                "  </building>\n",
                i, i, i * 3, i % 10, i, i % 97, i % 13, i);
            out += line;
        }
        out += "</balance>\n";
        return out;
    }();
    return text;
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Touches every node, name and attribute value, as a loader does.
// The reader copies the stream's bytes once, as pugixml's load_buffer does.
int64_t WalkKest(Kest::MemoryStream& stream)
{
    stream.Seek(0);
    Kest::XmlReader reader(stream);
    int64_t sum = 0;
    while (reader.Read()) {
        sum += reader.GetName().size() + reader.GetValue().size();
        for (int32_t i = 0; i < reader.GetAttributeCount(); ++i)
            sum += reader.GetAttributeValue(i).size();
    }
    return sum;
}

int64_t WalkPugi(const std::string& text)
{
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
    int64_t sum = 0;
    struct Walker : pugi::xml_tree_walker {
        int64_t* sum;
        bool for_each(pugi::xml_node& node) override
        {
            *sum += std::char_traits<char>::length(node.name()) + std::char_traits<char>::length(node.value());
            for (pugi::xml_attribute attribute : node.attributes())
                *sum += std::char_traits<char>::length(attribute.value());
            return true;
        }
    } walker;
    walker.sum = &sum;
    document.traverse(walker);
    return sum;
}

void BM_KestXmlReader(benchmark::State& state)
{
    const std::string& text = Document();
    Kest::MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkKest(stream));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_KestXmlReader)->Unit(benchmark::kMillisecond);

void BM_Pugixml(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkPugi(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);

// Both in alternation, so that the ratio sees the same machine state.
void BM_KestVersusPugixml(benchmark::State& state)
{
    const std::string& text = Document();
    Kest::MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    double kestSeconds = 0;
    double pugiSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WalkKest(stream));
        kestSeconds += Seconds(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WalkPugi(text));
        pugiSeconds += Seconds(start);
    }
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["kest_MBps"] = megabytes / kestSeconds;
    state.counters["pugixml_MBps"] = megabytes / pugiSeconds;
    state.counters["pugixml_time_over_kest"] = pugiSeconds / kestSeconds;
}
BENCHMARK(BM_KestVersusPugixml)->Unit(benchmark::kMillisecond);

}
