// The text engine's costs on a full 64 KB text: a typed character (which stays in the line
// buffer), a commit (one move of the text behind the line), a full window redraw, paging through
// the whole text and the jump to its last page; a paste of 60 KB into an empty text; and a load
// and a save of a text file from the disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/editor.h"
#include "app/startup.h"
#include "test_host/test_host.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/pasted_text.h"
#include "text/status_row.h"
#include "text/text_files.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"
#include "tools/program_messages.h"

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
        tarn::set_screen_text(ed, text);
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
        benchmark::DoNotOptimize(f.ed.line_buffer.at(0));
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
        while (f.ed.window().top_line_number < tarn::end_line_number(f.ed)) {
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
        benchmark::DoNotOptimize(tarn::end_offset(ed));
    }
    if (tarn::end_offset(ed) < lines.size()) {
        state.SkipWithError("the paste did not land");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(PasteIntoEmptyText);

// A text file in a directory of its own, loaded into the main window from the disk: the costs of
// a whole load and a whole save as the menus start them (the read or the write, the rename into
// place and the conversions between the file's form and the text).
struct TextFileOnDisk {
    explicit TextFileOnDisk(const std::string& bytes) : pc(host), ed(pc) {
        char pattern[] = "/tmp/tarn-bench-XXXXXX";
        directory = ::mkdtemp(pattern);
        std::ofstream(directory + "/text.txt", std::ios::binary) << bytes;
        static_cast<void>(pc.files.set_current_directory(directory));
        tarn::start_editor(ed, tarn::StartupOptions{});
        tarn::set_file_name(ed.window(tarn::Window::Main).file_name, "text.txt");
        tarn::load_main_file(ed);
    }
    ~TextFileOnDisk() { std::filesystem::remove_all(directory); }
    pc::TestHost host;
    pc::Pc pc;
    tarn::Editor ed;
    std::string directory;
};

// About 63 KB of UTF-8 prose: accented letters, box drawing and plain ASCII, as a host file
// holds them.
std::string utf8_text_of_63_kb() {
    const std::string line =
        "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xE2\x94\x82 na\xC3\xAFve "
        "\xC2\xBD price \xC2\xA3 3, \xCE\xB1\xCE\xA3 plain ascii words here\n";
    std::string text;
    while (text.size() + line.size() < 63 * 1024) {
        text += line;
    }
    return text;
}

// A C source indented with tabs whose expanded text fills most of the 64 KB segment.
std::string tab_indented_source() {
    const std::string block = "int f(int x) {\n\tif (x > 0) {\n\t\treturn g(x,\t1);\n\t}\n"
                              "\treturn 0;\n}\n\n";
    std::string text;
    while ((text.size() + block.size()) * 27 / 20 < 63 * 1024) {
        text += block;
    }
    return text;
}

void LoadUtf8Text64K(benchmark::State& state) {
    TextFileOnDisk f(utf8_text_of_63_kb());
    for (auto _ : state) {
        tarn::load_main_file(f.ed);
    }
    state.counters["text_bytes"] = static_cast<double>(tarn::end_offset(f.ed));
}
BENCHMARK(LoadUtf8Text64K);

// Five lines changed in place, spread over the text, then the whole text saved again and again.
void SaveTabTextAfterEdits(benchmark::State& state) {
    TextFileOnDisk f(tab_indented_source());
    const uint64_t lines = tarn::active_text(f.ed).line_count();
    for (int edit = 1; edit <= 5; ++edit) {
        // A line with a "(" from a sixth of the text on gets a "y" after it.
        uint64_t number = lines / 6 * edit;
        std::vector<tarn::Character> line;
        for (;; ++number) {
            line.clear();
            tarn::append_line(f.ed, number, line);
            if (std::find(line.begin(), line.end(), '(') != line.end()) {
                break;
            }
        }
        *(std::find(line.begin(), line.end(), '(') + 1) = 'y';
        tarn::replace_lines(f.ed, number, 1, tarn::encoded_line(f.ed, line));
    }
    f.ed.window().change_flags = tarn::edited_flags;
    for (auto _ : state) {
        tarn::save_main_file(f.ed);
    }
    state.counters["text_bytes"] = static_cast<double>(tarn::end_offset(f.ed));
}
BENCHMARK(SaveTabTextAfterEdits);

// A program's output read for messages as the relay hands it over, in pieces of 16 KB: 4 MB of
// plain lines, and 4 MB whose every line names a place as a compiler's warning does.
void ReadProgramOutput(benchmark::State& state, const std::string& line) {
    std::string output;
    while (output.size() < 4 * 1024 * 1024) {
        output += line;
    }
    constexpr size_t piece = 16384;
    for (auto _ : state) {
        tarn::MessageReader reader("/work");
        for (size_t at = 0; at < output.size(); at += piece) {
            reader.write(std::string_view(output).substr(at, piece));
        }
        reader.end();
        benchmark::DoNotOptimize(reader.take_messages());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(output.size()));
}
void ReadPlainOutput(benchmark::State& state) {
    ReadProgramOutput(state, "the quick brown fox jumps over the lazy dog 0123456789 "
                             "the quick brown fox jumps over the lazy dog 0123456789\r\n");
}
BENCHMARK(ReadPlainOutput);
void ReadCompilerWarnings(benchmark::State& state) {
    ReadProgramOutput(state, "\x1B[01m\x1B[Ksrc/editor/cursor_movement.c:1234:56:\x1B[m\x1B[K "
                             "\x1B[01;35m\x1B[Kwarning: \x1B[m\x1B[Kunused variable 'x'\r\n");
}
BENCHMARK(ReadCompilerWarnings);

} // namespace
