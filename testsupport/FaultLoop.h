#pragma once

#include <functional>

namespace Db {
class Connection;
}

namespace Orv::Test {

// How one run of a fault loop ended.
struct FaultRun
{
    int step = 0;           // the database step armed to fail (1 = the run's first step)
    bool threw = false;     // the work ended with EOrvDatabaseError
    bool completed = false; // the work returned and never reached the armed step
};

// Fails every database step of `work` in turn, as SQLite's fault simulation does. For step
// 1, 2, 3 …: `arm()` gives the connection whose step fails (and makes a fresh state first
// when the work needs one), its test hook fails that step, `work` runs, the hook is disarmed
// and `check(run)` asserts with QCOMPARE and friends what must hold after such an ending.
// The loop ends after the first completed run: every step of the work has then failed once.
// False, with the reason recorded as a test failure, when a check failed (naming the step)
// or no run completed within `maxSteps`: call it as QVERIFY(failEveryStep(...)).
bool failEveryStep(const std::function<Db::Connection &()> &arm, const std::function<void()> &work,
                   const std::function<void(const FaultRun &run)> &check, int maxSteps = 1000);

} // namespace Orv::Test
