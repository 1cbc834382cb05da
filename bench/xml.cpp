// The XML reader on documents with long runs of white space, in text, in
// unquoted attribute values and before a comment. Reading time should grow in
// step with the size: a run ten times longer takes about ten times as long.
#include "core/XmlNode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string document(int kind, std::size_t blanks)
{
    const std::string run(blanks, ' ');
    switch (kind) {
    case 0: return "<help><page>x" + run + "y</page></help>";
    case 1: return "<help><page v=a" + std::string(blanks, '\t') + "b></page></help>";
    default: return "<help><page>x" + run + "// note\ny</page></help>";
    }
}

}  // namespace

// Arguments: the kind of run (0 text, 1 unquoted value, 2 before a comment) and its length.
static void parseWhiteRun(benchmark::State& state)
{
    const std::string xml = document(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        XmlNode node;
        benchmark::DoNotOptimize(node.parse(xml.data(), xml.size(), 0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(parseWhiteRun)->ArgsProduct({{0, 1, 2}, {4000, 40000}})->Unit(benchmark::kMillisecond);
