// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Event.h"

namespace Quenda::Platform {
namespace {

// Pins down what happens when listeners change an event while it is emitting. An emit works
// through the listeners present at its start, so "b" still runs in the first emit although "a" has
// removed it, and "late" waits for the second.
TEST(EventTest, ListenersRunInOrderAndRemovalDuringEmitAppliesToLaterEmits) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    event.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });

    event.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    event.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, ListenerMayRemoveEverythingIncludingItself) {
    Event<> event;
    int count = 0;
    event.Add([&] {
        ++count;
        event.RemoveAll();
    });
    event.Add([&] { ++count; });
    event.Emit();
    event.Emit();
    // Both listeners count in the first emit, none in the second.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(event.listenerCount(), 0);
    EXPECT_FALSE(event.Remove(1));
}

}  // namespace
}  // namespace Quenda::Platform
