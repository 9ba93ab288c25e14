/*
 * Feeds hand-made mouse reports to the driver and checks the events that come out. The first tests
 * use a MouseDriver alone: reports go in through receive(), wait in its queue, and are read back
 * with take_event(), so held buttons, merged drags, double clicks and the queue's limit show in
 * the result. The last test goes through a whole Pc on a test host, where keys, mouse events and
 * pastes are queued together and must be read in the order they were given.
 */
#include "pc/mouse_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/key_words.h"
#include "pc/pc.h"
#include "support/macro_like_hook.h"
#include "test_host/test_host.h"

using namespace pc;

namespace {

// Cells are given as plain int, so the casts are needed: a braced initializer does not take an int
// variable for a 16-bit field.
MouseReport report(MouseAction action, MouseButton button, int row, int column, uint32_t time_ms) {
    return MouseReport{action, button, static_cast<uint16_t>(row), static_cast<uint16_t>(column),
                       time_ms};
}

constexpr auto press = MouseAction::Press;
constexpr auto release = MouseAction::Release;
constexpr auto move = MouseAction::Move;

// The events of a driver, one a word: the kind (P, R, D, U, W for press, release, drag, wheel up
// and down), the button bit, the buttons held, the cell, and "*" for a double click.
std::string events(MouseDriver& driver) {
    // Reading empties the queue, so a second call on the same driver gives an empty string unless
    // more reports have come in.
    std::string text;
    while (const std::optional<MouseEvent> event = driver.take_event()) {
        // The kind's number indexes the letters, which ties this string to the order of the
        // enumerators in MouseEventKind.
        text += "PRDUW"[static_cast<int>(event->kind)];
        text += std::to_string(event->button) + "/" + std::to_string(event->buttons) + "@" +
                std::to_string(event->row) + "," + std::to_string(event->column);
        text += event->double_click ? "* " : " ";
    }
    return text;
}

} // namespace

TEST(MouseDriver, ReportsBecomeEventsWithTheButtonsHeld) {
    struct Case {
        const char* what;
        std::vector<MouseReport> reports;
        // In the form events() gives, with a blank after the last event too.
        const char* events;
    };
    // The number after the slash is the state once the event has happened. Right is 2 and Middle
    // is 4, so pressing both gives 2, then 2 + 4 = 6; the release without a name reports 6 as its
    // buttons and leaves 0 held.
    const Case cases[] = {
        {"a click",
         {report(press, MouseButton::Left, 3, 4, 0), report(release, MouseButton::Left, 3, 4, 9)},
         "P1/1@3,4 R1/0@3,4 "},
        {"a drag: the newest place takes the place of the one before",
         {report(press, MouseButton::Left, 1, 1, 0), report(move, MouseButton::Left, 1, 2, 1),
          report(move, MouseButton::Left, 2, 5, 2), report(release, MouseButton::Left, 2, 5, 3)},
         "P1/1@1,1 D0/1@2,5 R1/0@2,5 "},
        {"two buttons; a release that names none lets go of both",
         {report(press, MouseButton::Right, 0, 0, 0), report(press, MouseButton::Middle, 0, 0, 1),
          report(release, MouseButton::Unknown, 0, 0, 2)},
         "P2/2@0,0 P4/6@0,0 R6/0@0,0 "},
        {"the wheel, whose other reports mean nothing",
         {report(press, MouseButton::WheelUp, 5, 5, 0),
          report(release, MouseButton::WheelUp, 5, 5, 1),
          report(press, MouseButton::WheelDown, 6, 6, 2)},
         "U0/0@5,5 W0/0@6,6 "},
        {"a move with no button held", {report(move, MouseButton::Unknown, 9, 9, 0)}, ""},
    };
    for (const Case& c : cases) {
        MouseDriver driver;
        // Nothing is read until the last report is in; that is why the moves to 1,2 and 2,5 can
        // end up as one drag.
        for (const MouseReport& r : c.reports) {
            driver.receive(r);
        }
        EXPECT_EQ(events(driver), c.events) << c.what;
    }
}

TEST(MouseDriver, ASecondPressSoonOnTheSameCellIsADoubleClick) {
    struct Case {
        const char* what;
        MouseReport second;
        bool double_click;
    };
    // The first press is at 1000 and its release at 1050. The limit counts from press to press and
    // includes its last millisecond: 1001 + double_click_ms is too late, though it is still within
    // the limit of the release.
    const Case cases[] = {
        {"soon", report(press, MouseButton::Left, 4, 4, 1500), true},
        {"at the limit",
         report(press, MouseButton::Left, 4, 4, 1000 + MouseDriver::double_click_ms), true},
        {"too late", report(press, MouseButton::Left, 4, 4, 1001 + MouseDriver::double_click_ms),
         false},
        {"another cell", report(press, MouseButton::Left, 4, 5, 1100), false},
        {"another button", report(press, MouseButton::Right, 4, 4, 1100), false},
    };
    for (const Case& c : cases) {
        MouseDriver driver;
        driver.receive(report(press, MouseButton::Left, 4, 4, 1000));
        driver.receive(report(release, MouseButton::Left, 4, 4, 1050));
        driver.receive(c.second);
        // The first press and its release are taken off, so the third event is the press under
        // test.
        driver.take_event();
        driver.take_event();
        EXPECT_EQ(driver.take_event()->double_click, c.double_click) << c.what;
    }
    // A third press is the first of the next pair.
    MouseDriver driver;
    // Presses at 0 and 100 pair up, so the one at 200 starts afresh and only the one at 300
    // completes a second pair.
    for (uint32_t time : {0u, 100u, 200u, 300u}) {
        driver.receive(report(press, MouseButton::Left, 1, 1, time));
    }
    EXPECT_EQ(events(driver), "P1/1@1,1 P1/1@1,1* P1/1@1,1 P1/1@1,1* ");
}

TEST(MouseDriver, AFullQueueTakesNoMoreUntilItIsRead) {
    MouseDriver driver;
    // The column numbers the reports, so the oldest can be told from the rest.
    for (int i = 0; i < MouseDriver::capacity; ++i) {
        ASSERT_TRUE(driver.accepts());
        driver.receive(report(press, MouseButton::WheelDown, 0, i, 0));
    }
    EXPECT_FALSE(driver.accepts());
    // This one is dropped: had it been stored, taking one event would still leave the queue full
    // and accepts() false below.
    driver.receive(report(press, MouseButton::WheelUp, 9, 9, 0));
    EXPECT_EQ(driver.take_event()->column, 0);
    EXPECT_TRUE(driver.accepts());
    driver.discard_events();
    EXPECT_FALSE(driver.event_waiting());
    EXPECT_TRUE(driver.accepts());
}

// Keys and mouse events in the order given: the mouse never enters the keyboard buffer, so the
// hook sees the keys alone, and a read of keys alone passes over the mouse.
TEST(MouseDriver, EventsWaitBesideTheKeyboardBufferInTheirOrder) {
    TestHost host;
    Pc pc(host, 64);
    test::MacroLikeHook hook({});
    pc.keyboard_buffer.set_hook(&hook);
    host.type("a");
    host.push_mouse(report(press, MouseButton::Left, 2, 3, 0));
    host.push_mouse(report(release, MouseButton::Left, 2, 3, 0), 10);
    host.type("b");
    host.push_mouse(report(press, MouseButton::Left, 4, 5, 0));
    host.type("c");
    EXPECT_EQ(pc.keyboard.take_mouse_event(), std::nullopt) << "a key comes first";
    // With a key next in order the wait returns no event and leaves the key for the read that
    // follows.
    EXPECT_EQ(pc.keyboard.wait_for_key_or_mouse(), std::nullopt);
    EXPECT_EQ(pc.console.direct_input(), 'a');
    // The press counts as input here, but not for the question about keys and pastes.
    EXPECT_TRUE(pc.keyboard.input_waiting());
    EXPECT_FALSE(pc.keyboard.key_or_paste_waiting()) << "the mouse comes first";
    const std::optional<MouseEvent> pressed = pc.keyboard.wait_for_key_or_mouse();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(is_click(*pressed));
    EXPECT_EQ(pressed->row, 2);
    EXPECT_EQ(pressed->column, 3);
    EXPECT_EQ(pc.keyboard.take_mouse_event()->kind, MouseEventKind::Release);
    EXPECT_EQ(pc.console.direct_input(), 'b');
    // A read of keys alone drops the press before its key.
    EXPECT_EQ(pc.keyboard.read_key(), 0x2E63);
    EXPECT_FALSE(pc.mouse.event_waiting());
    EXPECT_EQ(hook.seen, (std::vector<uint16_t>{0x1E61, 0x3062, 0x2E63}));
    EXPECT_EQ(pc.keyboard_buffer.count(), 0);

    // A paste right behind a mouse event waits behind it, for a reader of pastes or of keys.
    for (const bool keys_alone : {false, true}) {
        host.push_mouse(report(press, MouseButton::Left, 6, 6, 0));
        host.push_paste("pasted");
        EXPECT_FALSE(pc.keyboard.paste_waiting());
        if (keys_alone) {
            EXPECT_EQ(pc.keyboard.read_key(), 0x1970) << "the mouse passed over, the paste typed";
        } else {
            EXPECT_EQ(pc.keyboard.take_mouse_event()->row, 6);
            EXPECT_TRUE(pc.keyboard.paste_waiting());
            EXPECT_EQ(pc.console.take_paste()->text, "pasted");
        }
        EXPECT_FALSE(pc.mouse.event_waiting());
    }
}
