// SPDX-License-Identifier: GPL-3.0-or-later
// A jump's bar ends its growth once what is left of it cannot be seen, so the frames after it
// change nothing and the window has nothing to draw between jumps.
#include "lists/EntrenamientoItemToggle.h"
#include "lists/LIEntrenamientos.h"
#include "lists/ListFixture.h"
#include "platform/runtime/Revision.h"
#include "records/Entrenamiento.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class JumpBarSettleTest : public Quenda::Testing::ListFixture<LIEntrenamientos> {};

TEST_F(JumpBarSettleTest, TheBarReachesItsValueAndThenTheFramesChangeNothing)
{
    struct Case {
        float vuelo;
        float frameTime;
        int mostFrames;  // about two seconds of frames
    };
    const Case cases[] = {{0.5f, 1.0f / 60.0f, 120}, {0.9f, 1.0f / 60.0f, 120}, {0.05f, 1.0f / 60.0f, 120},
                          {0.5f, 1.0f / 30.0f, 60}};
    Build(0, true);
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE("vuelo " + std::to_string(c.vuelo) + " frame " + std::to_string(c.frameTime));
        Models::Entrenamiento jump;
        jump.TipoSalto = "SQUAT JUMP";
        jump.SetMedicion(1, 0.0f, c.vuelo);
        list->Add(std::make_shared<EntrenamientoItem>(jump), {});
        auto& row = *content().GetChild(content().childCount() - 1).GetComponent<EntrenamientoItemToggle>();
        const float target = row.vueloBarRoutine->value;
        int frames = 0;
        while (!row.vueloBarRoutine->finished && frames < 1000) {
            Frame(c.frameTime);
            ++frames;
        }
        EXPECT_LE(frames, c.mostFrames);
        EXPECT_EQ(row.vueloBar->fillAmount(), target);
        Frame(c.frameTime);
        const std::uint64_t painted = Revision::paint();
        for (int i = 0; i < 10; ++i) Frame(c.frameTime);
        EXPECT_EQ(Revision::paint(), painted) << "a frame with nothing new changed what is shown";
    }
}

} // namespace
