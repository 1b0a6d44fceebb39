// Timers, tweens and listeners on the virtual clock, and their safety under removal.
#include "engine_fixture.hpp"

#include <vector>

using namespace bolimo::engine;

TEST_F(EngineTest, ClockAdvancesExactlyOneThirtiethOfASecondPerFrame) {
    std::vector<double> seen;
    rt().onFrame([&] { seen.push_back(rt().nowMs()); });
    frames(31);
    ASSERT_EQ(seen.size(), 31u);
    EXPECT_DOUBLE_EQ(seen[0], 0.0);
    EXPECT_DOUBLE_EQ(seen[3], 100.0);
    EXPECT_DOUBLE_EQ(seen[30], 1000.0);
}

TEST_F(EngineTest, TimersFireOnTheFirstFrameAtOrAfterTheirTime) {
    struct Case {
        double ms;
        int iterations;
        std::vector<int64_t> expected;
    };
    const std::vector<Case> cases = {
        {0, 1, {1}},                              // "next frame", never the same one
        {1000, 1, {30}},                          // exact on the clock: no float drift
        {250, 1, {8}},                            // 7.5 frames → frame 8
        {1000, 3, {30, 60, 90}},                  // repeats keep their period
        {10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // forever, once per frame at most
        {1000.0 / 240, 3, {1, 2, 3}},             // shorter than a frame: at most once per frame
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::vector<int64_t> fired;
        ListenerHandle once;
        once = rt().onFrame([&] {
            rt().remove(once);
            rt().timer(
                c.ms, [&] { fired.push_back(rt().frame()); }, c.iterations);
        });
        frames(c.iterations == 0 ? 11 : 100);
        EXPECT_EQ(fired, c.expected) << "timer of " << c.ms << " ms x" << c.iterations;
    }
}

TEST_F(EngineTest, FramesUntilATimerCountsDownToItsFrameAndHoldsWhilePaused) {
    TimerHandle h;
    int64_t fired = -1;
    std::vector<int64_t> seen; // frame + frames left, as a listener sees it each frame
    ListenerHandle once = rt().onFrame([&] {
        rt().remove(once);
        h = rt().timer(250, [&] { fired = rt().frame(); });
    });
    rt().onFrame([&] {
        if (h) seen.push_back(rt().framesUntil(h) < 0 ? -1 : rt().frame() + rt().framesUntil(h));
    });
    frames(5);
    rt().pause(h);
    const int64_t held = rt().framesUntil(h);
    frames(10);
    EXPECT_EQ(rt().framesUntil(h), held);
    rt().resume(h);
    frames(10);
    // 250 ms from frame 0 is frame 8; paused for 10 frames, it fires at 18.
    EXPECT_EQ(fired, 18);
    ASSERT_EQ(seen.size(), 25u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(seen[i], 8) << "frame " << i;
    EXPECT_EQ(held, 3);
    EXPECT_EQ(seen[10], 13); // paused: always three frames ahead
    EXPECT_EQ(seen[17], 18); // the last frame before it fires
    EXPECT_EQ(seen[18], -1); // spent in frame 18, before the listeners run
    EXPECT_EQ(rt().framesUntil(TimerHandle{}), -1);
}

TEST_F(EngineTest, TweenOf250msCompletesOnItsFrameWithExactEndValues) {
    auto* r = rt().stage().add<Rect>(10, 10);
    r->x = 0;
    r->alpha = 1;
    int64_t doneAt = -1;
    double count = -1;
    rt().tween(r, TweenTo{.x = 300, .alpha = 0},
               TweenOptions{.time = 250, .delay = 0, .onComplete = [&] { doneAt = rt().frame(); }});
    rt().tweenValue(0, 1000, TweenOptions{.time = 500, .delay = 100, .onComplete = {}},
                    [&](double v) { count = v; });
    frames(4);
    EXPECT_NEAR(r->x, 300 * (100.0 / 250), 1e-9); // frame 3 is 100 ms in
    EXPECT_DOUBLE_EQ(count, 0.0);                 // the delay has just ended
    frames(20);
    EXPECT_EQ(doneAt, 8);
    EXPECT_DOUBLE_EQ(r->x, 300);
    EXPECT_DOUBLE_EQ(r->alpha, 0);
    EXPECT_DOUBLE_EQ(count, 1000);
}

TEST_F(EngineTest, RemovalInsideDispatchIsImmediateAndAdditionsWaitAFrame) {
    std::vector<std::string> calls;
    ListenerHandle a, b, c;
    a = rt().onFrame([&] {
        calls.push_back(std::string("a").append(std::to_string(rt().frame())));
        rt().remove(a); // itself
        rt().remove(b); // a later one in the same frame
        c = rt().onFrame([&] { calls.push_back(std::string("c").append(std::to_string(rt().frame()))); });
    });
    b = rt().onFrame([&] { calls.push_back("b"); });
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "c1", "c2"}));
}

TEST_F(EngineTest, TimersCancelledByThemselvesOrOthersNeverFireAgain) {
    int selfCount = 0, otherCount = 0;
    TimerHandle self, other;
    self = rt().timer(
        100,
        [&] {
            ++selfCount;
            rt().cancel(self);
            rt().cancel(other); // due in the same frame, later in order
        },
        0);
    other = rt().timer(
        100, [&] { ++otherCount; }, 0);
    frames(30);
    EXPECT_EQ(selfCount, 1);
    EXPECT_EQ(otherCount, 0);
}

TEST_F(EngineTest, TweensAndTimersDieWithTheirObject) {
    auto* g = rt().stage().add<Group>();
    auto* child = g->add<Rect>(5, 5);
    bool tweenDone = false, timerFired = false;
    rt().tween(child, TweenTo{.x = 100},
               TweenOptions{.time = 200, .delay = 0, .onComplete = [&] { tweenDone = true; }});
    rt().timer(
        100, [&] { timerFired = true; }, 1, child);
    // Removed from inside a listener; the pointer stays usable until the frame ends.
    rt().onFrame([&] {
        if (rt().frame() == 1) {
            g->removeSelf();
            EXPECT_TRUE(child->isRemoved());
            child->x = 5; // still valid memory this frame
        }
    });
    frames(20);
    EXPECT_FALSE(tweenDone);
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(rt().stage().numChildren(), 0);
    EXPECT_EQ(pendingRemoved(), 0u);
    // A tween asked for on a removed object is refused.
    auto* r = rt().stage().add<Rect>(1, 1);
    r->removeSelf();
    EXPECT_FALSE(static_cast<bool>(rt().tween(r, TweenTo{.x = 1}, TweenOptions{})));
}

TEST_F(EngineTest, FrameListenersDieWithTheirOwnerRemovedOrFreed) {
    auto* g = rt().stage().add<Group>();
    auto* child = g->add<Rect>(5, 5);
    std::vector<std::string> calls;
    // The first listener removes the group: the child's listener, later in the same frame,
    // is not called any more.
    rt().onFrame([&] {
        if (rt().frame() == 2) g->removeSelf();
    });
    rt().onFrame([&] { calls.push_back("child" + std::to_string(rt().frame())); }, child);
    rt().onFrame([&] { calls.push_back("free" + std::to_string(rt().frame())); });
    frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"child0", "free0", "child1", "free1", "free2", "free3"}));
    // An owner already removed gets nothing.
    auto* r = rt().stage().add<Rect>(1, 1);
    r->removeSelf();
    EXPECT_FALSE(static_cast<bool>(rt().onFrame([] { FAIL(); }, r)));

    // Freed with its parent, never removed itself (a group dropped outside the tree).
    int owned = 0;
    auto suelto = std::make_unique<Group>();
    auto* hijo = suelto->add<Rect>(1, 1);
    rt().onFrame([&] { ++owned; }, hijo);
    frames(1);
    suelto.reset();
    frames(2);
    EXPECT_EQ(owned, 1);
}

TEST_F(EngineTest, ObjectRemovingItselfFromItsOwnTweenCompletion) {
    auto* r = rt().stage().add<Rect>(5, 5);
    int completions = 0;
    rt().tween(r, TweenTo{.alpha = 0}, TweenOptions{.time = 100, .delay = 0, .onComplete = [&] {
                                                        ++completions;
                                                        r->removeSelf();
                                                    }});
    rt().tween(r, TweenTo{.x = 50},
               TweenOptions{.time = 100, .delay = 0, .onComplete = [&] { ++completions; }});
    frames(10);
    EXPECT_EQ(completions, 1); // the second tween died with the object in the same frame
    EXPECT_EQ(rt().stage().numChildren(), 0);
}
