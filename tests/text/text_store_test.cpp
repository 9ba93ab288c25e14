// The text store and the memory of a text: lines found by number whatever chunk holds them, lines
// replaced as ranges against a plain list of lines, the sizes the status row shows, and the
// limits of a 64 KB segment and of a full extended memory.
#include "text/text_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scenario.h"
#include "text/text_lines.h"
#include "text/text_memory.h"

namespace tarn {
namespace {

using testing::Scenario;

std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::string line_of(const TextStore& store, uint64_t index) {
    const std::span<const uint8_t> bytes = store.line(index).bytes;
    return std::string(bytes.begin(), bytes.end());
}

TEST(TextStore, LinesEndWhereTheTextSays) {
    // Mixed line ends: a LF alone ends a line, a CR that no LF follows is a character, and a CR
    // at the very end ends the last line.
    TextStore store;
    store.set_form(LineForm{FileCharacters::Cp437, LineEnds::CrLf});
    ASSERT_TRUE(store.replace_lines(0, 0, bytes_of("\na\r\nb\nc\rd\r\n\ne\r")));
    struct Case {
        const char* line;
        const char* characters;
        uint8_t size; // of its line end in the text's size
    };
    const Case cases[] = {
        {"\n", "", 1},           {"a\r\n", "a", 2}, {"b\n", "b", 1},
        {"c\rd\r\n", "c\rd", 2}, {"\n", "", 1},     {"e\r", "e", 1},
    };
    ASSERT_EQ(store.line_count(), std::size(cases));
    for (uint64_t i = 0; i < store.line_count(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(line_of(store, i), c.line) << i;
        const std::span<const uint8_t> characters =
            characters_of(store.line(i).bytes, store.form());
        EXPECT_EQ(std::string(characters.begin(), characters.end()), c.characters) << i;
        EXPECT_EQ(line_end_of(store.line(i).bytes, store.form()).size, c.size) << i;
    }
    EXPECT_EQ(store.size(), 14u); // the bytes as they are
    // A Unix text counts its LF as CR LF, and a CR before it is a character.
    store.set_form(LineForm{FileCharacters::Cp437, LineEnds::Lf});
    EXPECT_EQ(store.size(), 14u + 5);
    EXPECT_TRUE(store.ends_without_line_end());
}

// Random changes of a store of many chunks, against a list of lines: the lines, their count, the
// bytes and the size stay those of the list, whichever lines are looked at in which order.
TEST(TextStore, ReplacedRangesKeepEveryLine) {
    std::mt19937 random(26);
    const auto random_line = [&](bool last) {
        const size_t kinds[] = {0, 5, 40, 80, 300, 3000, 40000};
        std::string line(kinds[random() % std::size(kinds)], 'a');
        for (char& c : line) {
            c = static_cast<char>("ab \t\xE9"[random() % 5]);
        }
        // Only a last line of some characters can be without a line end.
        const bool open = last && !line.empty() && random() % 2 == 0;
        return open ? line : line + (random() % 3 == 0 ? "\r\n" : "\n");
    };
    TextStore store;
    const LineForm form{FileCharacters::Cp437, LineEnds::CrLf, 4, false};
    store.set_form(form);
    std::vector<std::string> lines;
    uint64_t i_last = 0;
    size_t most_chunks = 0;
    for (int round = 0; round < 150; ++round) {
        const uint64_t first = random() % (lines.size() + 1);
        const uint64_t count = random() % (std::min<size_t>(lines.size() - first, 30) + 1);
        std::vector<std::string> added(random() % 12);
        const bool reaches_end = first + count == lines.size();
        std::string bytes;
        for (size_t i = 0; i < added.size(); ++i) {
            added[i] = random_line(reaches_end && i + 1 == added.size());
            bytes += added[i];
        }
        // Lines go in before a line without its line end only at the end of the text.
        if (first == lines.size() && count == 0 && !lines.empty() && lines.back().back() != '\n') {
            continue;
        }
        ASSERT_TRUE(store.replace_lines(first, count, bytes_of(bytes))) << round;
        lines.erase(lines.begin() + static_cast<ptrdiff_t>(first),
                    lines.begin() + static_cast<ptrdiff_t>(first + count));
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(first), added.begin(), added.end());
        ASSERT_EQ(store.line_count(), lines.size()) << round;
        most_chunks = std::max(most_chunks, store.chunks().size());
        uint64_t size = 0;
        size_t byte_count = 0;
        for (const std::string& line : lines) {
            size += lines_size(bytes_of(line), form, false);
            byte_count += line.size();
        }
        ASSERT_EQ(store.size(), size) << round;
        ASSERT_EQ(store.byte_count(), byte_count) << round;
        for (int look = 0; look < 20 && !lines.empty(); ++look) {
            const uint64_t i =
                look % 2 == 0 ? random() % lines.size() : (i_last + 1) % lines.size();
            i_last = i;
            ASSERT_EQ(line_of(store, i), lines[i]) << round << " line " << i;
        }
    }
    for (uint64_t i = lines.size(); i > 0; --i) {
        ASSERT_EQ(line_of(store, i - 1), lines[i - 1]);
    }
    EXPECT_GE(most_chunks, 10u); // the text spread over chunks
}

TEST(TextStore, AFullMemoryRefusesMoreAndStillRemoves) {
    // Memory for four chunks, three of them filled.
    pc::ExtendedMemory memory(4 * TextStore::chunk_bytes);
    TextStore store;
    store.set_memory(&memory);
    std::string line(1000, 'x');
    line += '\n';
    std::string chunk;
    while (chunk.size() + line.size() < TextStore::chunk_bytes * 3 / 4) {
        chunk += line;
    }
    ASSERT_TRUE(store.replace_lines(0, 0, bytes_of(chunk + chunk + chunk)));
    const uint64_t lines = store.line_count();
    ASSERT_EQ(store.chunks().size(), 3u);
    // Twice as much does not fit: nothing changes.
    EXPECT_FALSE(store.replace_lines(1, 0, bytes_of(chunk + chunk)));
    EXPECT_EQ(store.line_count(), lines);
    EXPECT_EQ(line_of(store, lines - 1), line);
    // Lines go across chunks without memory; the chunk between goes, and its memory is there
    // again.
    EXPECT_TRUE(store.replace_lines(1, lines - 2, {}));
    EXPECT_EQ(store.line_count(), 2u);
    EXPECT_EQ(store.byte_count(), 2 * line.size());
    EXPECT_TRUE(store.replace_lines(1, 0, bytes_of(chunk + chunk)));
    EXPECT_EQ(store.line_count(), 2 + 2 * (lines / 3));
    EXPECT_EQ(line_of(store, store.line_count() - 1), line);
}

class TextMemoryTest : public ::testing::Test {
  protected:
    TextMemoryTest() { s.start(); }
    Scenario s;
};

TEST_F(TextMemoryTest, TheTextLimitOfASegment) {
    // A full 64 KB segment: the end offset plus n may reach the text limit, not pass it; a line
    // on the end line needs one byte more.
    const uint16_t limit = s.ed.window().text_limit;
    ASSERT_EQ(limit, 65535);
    s.load_text(std::string(limit - 10, 'x'));
    EXPECT_TRUE(text_has_room(s.ed, 10));
    EXPECT_FALSE(text_has_room(s.ed, 11));
    EXPECT_TRUE(text_has_room_on_end_line(s.ed, 9));
    EXPECT_FALSE(text_has_room_on_end_line(s.ed, 10));
    Scenario small(8); // 8 KB
    small.start();
    EXPECT_EQ(small.ed.window().text_limit, 8191);
    small.load_text(std::string(8190, 'x'));
    EXPECT_TRUE(text_has_room(small.ed, 1));
    EXPECT_FALSE(text_has_room(small.ed, 2));
    // With extended memory the text has room as long as the memory has.
    Scenario extended(pc::default_memory_kb, pc::colour_text_mode, 1024);
    extended.start();
    extended.load_text(std::string(70000, 'x'));
    EXPECT_TRUE(text_has_room(extended.ed, 1'000'000));
}

TEST_F(TextMemoryTest, EmptyTextForgetsTheFile) {
    s.load_text("something\r\n");
    set_file_name(s.ed.window(Window::Main).file_name, "NOTES.TXT");
    s.ed.window().change_flags = 3;
    empty_text(s.ed);
    EXPECT_EQ(s.end_offset(), 0u);
    EXPECT_EQ(end_line_number(s.ed), 1u);
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), std::string(78, ' '));
    EXPECT_EQ(s.ed.window().change_flags, 0);
    EXPECT_EQ(s.row(1, 46, 12), std::string(12, ' '));
}

TEST(ObtainTextMemory, FallsBackToTheLargestBlockOrFails) {
    Scenario s(100);
    ASSERT_TRUE(obtain_text_memory(s.ed, Window::Main));
    EXPECT_EQ(s.ed.window(Window::Main).text_limit, 65535);
    ASSERT_TRUE(obtain_text_memory(s.ed, Window::Secondary)); // 36 KB are left
    EXPECT_EQ(s.ed.window(Window::Secondary).text_limit, 36 * 1024 - 1);
    give_back_text_memory(s.ed, Window::Secondary);
    give_back_text_memory(s.ed, Window::Main);
    Scenario none(0);
    EXPECT_FALSE(obtain_text_memory(none.ed, Window::Main));
    // Extended memory takes nothing of DOS memory.
    Scenario extended(0, pc::colour_text_mode, 64);
    ASSERT_TRUE(obtain_text_memory(extended.ed, Window::Main));
    EXPECT_EQ(extended.ed.window().memory, TextMemory::Extended);
}

} // namespace
} // namespace tarn
