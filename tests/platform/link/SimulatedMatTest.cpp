// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/LinkAdapter.h"
#include "platform/link/SimulatedMat.h"
#include "platform/log/LogCapture.h"
#include "support/ProcessStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenda::Platform;

namespace {

// Exercises a simulated contact mat whose time moves only through LinkAdapter::Poll, so seconds of
// waiting run as fast as the frames can be stepped. The fixture creates and connects one mat; a
// test then sends an arm command, steps frames until a line waits, and reads it back as text. The
// simulator's seed, scripted mode and rebound options are set through static calls on the adapter,
// not on the mat. Command 1 is answered with a flight time, and command 2 with a contact time, a
// space and a flight time.
std::string Text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

class SimulatedMatTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override
    {
        ProcessStateTest::SetUp();
        mat = SimulatedMat::Create();
        mat->setTerminator('\n');
        mat->connect();
        // A Poll of zero seconds runs the adapter once without spending frame clock, so each test
        // begins connected and at time zero.
        LinkAdapter::Poll(0.0f);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can take a
        // connected mat for granted.
        ASSERT_TRUE(mat->isConnected());
    }
    // Frames of 1/60 s until a packet waits; returns the seconds of frame clock it took.
    float FramesUntilData(float limit = 5.0f)
    {
        float elapsed = 0.0f;
        // Returns 0 without polling if a line already waits. At the limit it returns too, with
        // nothing to read, so a test expecting silence checks hasData() afterwards.
        while (!mat->hasData() && elapsed < limit) {
            LinkAdapter::Poll(1.0f / 60.0f);
            elapsed += 1.0f / 60.0f;
        }
        return elapsed;
    }

    std::shared_ptr<SimulatedMat> mat;
};

} // namespace

TEST_F(SimulatedMatTest, AnswersArmCommandsAfterOneToThreeSecondsWithPlausibleTimes)
{
    // The answers are random, so ten rounds check the ranges against a spread of values.
    for (int round = 0; round < 10; ++round) {
        mat->send({'1', '\n'});
        const float took = FramesUntilData();
        // The wait is seen in whole frames: a 3 s wait can show up one frame late, at about 3.017
        // s, which 3.02 still admits. The lower 0.99 allows for error in adding up 1/60 in float.
        EXPECT_GE(took, 0.99f);
        EXPECT_LE(took, 3.02f);
        const std::string flight = Text(*mat->read());
        EXPECT_GE(std::stof(flight), 0.30f);
        EXPECT_LE(std::stof(flight), 0.70f);

        mat->send({'2', '\n'});
        FramesUntilData();
        const std::string drop = Text(*mat->read());
        // Splits a line such as "0.250 0.500" at the space, contact before and flight after.
        // Without the fatal check, a missing space would send npos into the substr calls.
        const auto space = drop.find(' ');
        ASSERT_NE(space, std::string::npos) << drop;
        EXPECT_GE(std::stof(drop.substr(0, space)), 0.15f);
        EXPECT_LE(std::stof(drop.substr(0, space)), 0.35f);
        EXPECT_GE(std::stof(drop.substr(space + 1)), 0.30f);
        EXPECT_LE(std::stof(drop.substr(space + 1)), 0.70f);
    }
}

TEST_F(SimulatedMatTest, SameSeedGivesTheSameAnswers)
{
    // Seeding inside the lambda restarts the random sequence for each run; seeded once outside,
    // the second run would continue the sequence and draw other numbers.
    auto run = [&] {
        LinkAdapter::SetSimulatorSeed(42);
        mat->send({'2', '\n'});
        FramesUntilData();
        return Text(*mat->read());
    };
    EXPECT_EQ(run(), run());
}

TEST_F(SimulatedMatTest, ScriptedMatOnlyReportsInjectedLinesAtOnce)
{
    LinkAdapter::SetScripted(true);
    mat->send({'1', '\n'});
    // Four seconds is longer than the three an unscripted mat may take, so silence here means that
    // no answer is coming.
    FramesUntilData(4.0f);
    EXPECT_FALSE(mat->hasData());
    EXPECT_TRUE(LinkAdapter::InjectLine("0.512"));
    // An injected line is handed over by the next Poll, so a single frame is enough and no
    // simulated delay applies.
    LinkAdapter::Poll(1.0f / 60.0f);
    ASSERT_TRUE(mat->hasData());
    EXPECT_EQ(Text(*mat->read()), "0.512");
}

TEST_F(SimulatedMatTest, OtherCommandsAreLoggedAndGetNoAnswer)
{
    LogCapture log;
    mat->send({'A', 'L', 'T', 'A', '\n'});
    // Again longer than the longest ordinary answer, so an answer to the unknown command would
    // have shown up.
    FramesUntilData(4.0f);
    EXPECT_FALSE(mat->hasData());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ALTA"));
}

// The reader takes one line per frame; lines arriving faster wait in a bounded queue whose
// oldest entries give way, so a flooding device cannot grow memory without end.
TEST_F(SimulatedMatTest, WaitingLinesAreBoundedAndTheNewestKept)
{
    LinkAdapter::SetScripted(true);
    LogCapture log;
    const int sent = static_cast<int>(LinkDevice::MaxWaitingPackets) + 44;
    for (int i = 0; i < sent; ++i)
        ASSERT_TRUE(LinkAdapter::InjectLine(std::to_string(i)));
    // A single Poll takes in the whole flood. Injection itself accepts each line, even beyond the
    // bound; the loss shows only in the queue and in the error log.
    LinkAdapter::Poll(1.0f / 60.0f);
    int waiting = 0;
    std::string last;
    while (mat->hasData()) {
        const auto packet = mat->read();
        // The first and last survivors together with the count show that the gap is at the old end
        // and nowhere else.
        if (waiting == 0) {
            EXPECT_EQ(Text(*packet), std::to_string(sent - static_cast<int>(LinkDevice::MaxWaitingPackets)));
        }
        last = Text(*packet);
        ++waiting;
    }
    EXPECT_EQ(waiting, static_cast<int>(LinkDevice::MaxWaitingPackets));
    EXPECT_EQ(last, std::to_string(sent - 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Paquetes descartados"));
}

TEST_F(SimulatedMatTest, InjectWithoutAConnectedMatIsRefused)
{
    // Injection needs a connected mat to receive the line, and reports its absence by returning
    // false.
    mat->close();
    EXPECT_FALSE(LinkAdapter::InjectLine("0.5"));
}

namespace {

// One answer in rebound mode, in seconds. The tests expect took to equal contact plus flight to
// within a frame and a half.
struct Rebound {
    float took = 0.0f;  // frame clock from the arm command to the line
    float contact = 0.0f;
    float flight = 0.0f;
};

} // namespace

// An athlete rebounding: each line comes its own contact and flight after the arm command (the
// first after standing on the mat), the flights fall as the athlete tires, and arming again in
// the air does not start another rebound.
TEST_F(SimulatedMatTest, InReboundsEachLineComesAfterItsContactAndFlightAndTheAthleteTires)
{
    LinkAdapter::SetSimulatorRebounds({.on = true});
    // Arms, waits and splits the line. With armTwice it sends a second command 6 frames (0.1 s)
    // later, before the line is due, and keeps counting from the first one. If the second command
    // started a new rebound, took would exceed contact plus flight by that 0.1 s.
    auto next = [&](bool armTwice = false) {
        mat->send({'2', '\n'});
        Rebound r;
        if (armTwice) {
            for (int i = 0; i < 6; ++i)
                LinkAdapter::Poll(1.0f / 60.0f);
            r.took = 6.0f / 60.0f;
            mat->send({'2', '\n'});
        }
        // Added to the frames already spent between the two commands, not assigned over them.
        r.took += FramesUntilData();
        const std::string line = Text(*mat->read());
        const auto space = line.find(' ');
        EXPECT_NE(space, std::string::npos) << line;
        r.contact = std::stof(line.substr(0, space));
        r.flight = std::stof(line.substr(space + 1));
        return r;
    };
    const Rebound first = next();
    EXPECT_GE(first.contact, 1.0f);
    EXPECT_LE(first.contact, 2.0f);
    EXPECT_GE(first.flight, 0.45f);
    EXPECT_LE(first.flight, 0.55f);
    // A line can appear up to one frame after its exact time; 1.5 frames (0.025 s) covers that and
    // the float sums, yet is far below the 0.1 s of a restarted rebound.
    EXPECT_NEAR(first.took, first.contact + first.flight, 1.5f / 60.0f);

    std::vector<Rebound> later;
    // Forty rebounds in a row, of which the sixth is armed twice.
    for (int i = 0; i < 40; ++i)
        later.push_back(next(i == 5));
    for (const Rebound& r : later) {
        EXPECT_GE(r.contact, 0.15f);
        EXPECT_LE(r.contact, 0.30f);
        EXPECT_GE(r.flight, 0.30f);
        EXPECT_LE(r.flight, 0.57f);
        EXPECT_NEAR(r.took, r.contact + r.flight, 1.5f / 60.0f);
    }
    float early = 0.0f;
    float late = 0.0f;
    // Sums the first ten flights (0 to 9) and the last ten (39 down to 30), so that the variation
    // between single jumps evens out before the two ends are compared.
    for (int i = 0; i < 10; ++i) {
        early += later[static_cast<std::size_t>(i)].flight;
        late += later[later.size() - 1 - static_cast<std::size_t>(i)].flight;
    }
    EXPECT_LT(late, early * 0.95f);
}

TEST_F(SimulatedMatTest, ReboundsStartFromStandingWhenTurnedOnAndCanBringAnImpossibleOne)
{
    // Tiring is off, and the third rebound is the impossible one: lines[2] has to fly 1.900, and
    // lines[3] shows that it happens once and not from then on.
    LinkAdapter::SetSimulatorRebounds({.on = true, .tirePercent = 0.0f, .impossible = 3});
    std::vector<std::string> lines;
    auto next = [&] {
        mat->send({'2', '\n'});
        FramesUntilData();
        return Text(*mat->read());
    };
    for (int i = 0; i < 4; ++i)
        lines.push_back(next());
    EXPECT_EQ(lines[2].substr(lines[2].find(' ') + 1), "1.900");
    EXPECT_NE(lines[3].substr(lines[3].find(' ') + 1), "1.900");
    // A new test: the athlete stands on the mat again.
    LinkAdapter::SetSimulatorRebounds({.on = true});
    // Setting the options again starts a new series, so the first contact is once more a standing
    // one of at least a second.
    const std::string again = next();
    EXPECT_GE(std::stof(again.substr(0, again.find(' '))), 1.0f);
    // Off again: one jump every one to three seconds.
    LinkAdapter::SetSimulatorRebounds({});
    mat->send({'2', '\n'});
    EXPECT_GE(FramesUntilData(), 0.99f);
}

TEST_F(SimulatedMatTest, NeedsFramesOnlyWhileAnArmingWaitsForItsAnswer)
{
    EXPECT_FALSE(LinkAdapter::NeedsFrames());
    // The simulated mat offers no descriptor to wait on, so frames are what moves it forward and
    // NeedsFrames() has to ask for them.
    EXPECT_TRUE(LinkAdapter::ReadDescriptors().empty());
    mat->send({'1', '\n'});
    EXPECT_TRUE(LinkAdapter::NeedsFrames());
    LinkAdapter::Poll(1.0f / 60.0f);
    EXPECT_TRUE(LinkAdapter::NeedsFrames());
    FramesUntilData();
    ASSERT_TRUE(mat->read().has_value());
    // Checked once the line has been read, when neither an arming nor a line is outstanding.
    EXPECT_FALSE(LinkAdapter::NeedsFrames());
    // An injected line needs frames as well, since a Poll has to deliver it.
    mat->Inject("0.5");
    EXPECT_TRUE(LinkAdapter::NeedsFrames());
}
