// The text engine's costs on a full 64 KB text: a typed character (which stays in the line
// buffer), a commit (one move of the text behind the line), a full window redraw, paging through
// the whole text and the jump to its last page; and a paste of 60 KB into an empty text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/editor.h"
#include "app/startup.h"
#include "pc/test_host.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/pasted_text.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace {

// An editor holding a text of 60-character lines that fills the 64 KB segment but for a few bytes.
struct FullText {
    FullText() : pc(host), ed(pc) {
        tarn::start_editor(ed, tarn::StartupOptions{});
        std::string text;
        const std::string line = std::string(58, 'x') + "\r\n";
        while (text.size() + line.size() < 65535 - 100) {
            text += line;
        }
        const std::span<uint8_t> bytes = tarn::text_bytes(ed);
        std::copy(text.begin(), text.end(), bytes.begin());
        ed.window().end_offset = static_cast<uint16_t>(text.size());
        tarn::recompute_end(ed);
    }
    pc::TestHost host;
    pc::Pc pc;
    tarn::Editor ed;
};

void TypeCharacterIntoLine(benchmark::State& state) {
    FullText f;
    f.ed.line_buffer.insert_mode = 0;
    for (auto _ : state) {
        tarn::put_char(f.ed, 'y');
        benchmark::DoNotOptimize(f.ed.line_buffer.positions[0]);
    }
}
BENCHMARK(TypeCharacterIntoLine);

// A commit on line 1 that grows the line by one byte and one that shrinks it back: each moves
// the whole text behind the line once.
void CommitInFullText(benchmark::State& state) {
    FullText f;
    f.ed.cursor.column = 58;
    for (auto _ : state) {
        tarn::put_char(f.ed, 'z');
        tarn::commit_line(f.ed);
        tarn::put_char(f.ed, ' ');
        tarn::commit_line(f.ed);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(CommitInFullText);

void FullWindowRedraw(benchmark::State& state) {
    FullText f;
    for (auto _ : state) {
        tarn::draw_window(f.ed);
    }
}
BENCHMARK(FullWindowRedraw);

void PageDownThroughFullText(benchmark::State& state) {
    FullText f;
    int pages = 0;
    for (auto _ : state) {
        tarn::goto_first_line(f.ed);
        while (tarn::text_bytes(f.ed)[f.ed.window().top_line_offset] != tarn::end_of_text) {
            tarn::page_down(f.ed);
            ++pages;
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PageDownThroughFullText);

void CtrlEndOnFullText(benchmark::State& state) {
    FullText f;
    for (auto _ : state) {
        tarn::goto_last_line(f.ed);
    }
}
BENCHMARK(CtrlEndOnFullText);

// 60 KB of 60-character lines, as a terminal sends them, land in an empty text at once.
void PasteIntoEmptyText(benchmark::State& state) {
    std::string lines;
    while (lines.size() < 60 * 1024) {
        lines += std::string(59, 'p') + "\n";
    }
    const pc::Paste paste = pc::paste_from_terminal(lines);
    pc::TestHost host;
    pc::Pc pc(host);
    tarn::Editor ed(pc);
    tarn::start_editor(ed, tarn::StartupOptions{});
    for (auto _ : state) {
        tarn::empty_text(ed);
        tarn::goto_first_line(ed);
        tarn::insert_paste(ed, paste);
        benchmark::DoNotOptimize(ed.window().end_offset);
    }
    if (ed.window().end_offset < lines.size()) {
        state.SkipWithError("the paste did not land");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(PasteIntoEmptyText);

} // namespace
