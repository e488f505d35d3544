/*
 * Runs a piece of work over and over, failing database step 1, 2, 3 … in turn, until one run
 * returns without having reached its armed step. Each run arms the connection returned by arm,
 * runs the work and disarms the connection. It then records the outcome and passes it to check. A
 * failed check stops the loop at once, and the failure message names the step.
 */
#include "testsupport/FaultLoop.h"

#include "contactdb/Connection.h"

#include "base/Errors.h"

#include <QScopeGuard>
#include <QTest>

namespace Orv::Test {

bool failEveryStep(const std::function<Db::Connection &()> &arm, const std::function<void()> &work,
                   const std::function<void(const FaultRun &run)> &check, int maxSteps)
{
    for (int step = 1; step <= maxSteps; ++step) {
        Db::Connection &connection = arm();
        FaultRun run;
        run.step = step;
        {
            connection.failStep(step);
            // Anything but a database error ends the test; the hook must not stay armed for it.
            const auto disarm = qScopeGuard([&connection] { connection.failStep(0); });
            try {
                work();
                // The fault is still pending only when the work never reached the armed step. If
                // the work catches the database error itself, neither flag is set.
                run.completed = connection.faultPending();
            } catch (const EOrvDatabaseError &) {
                run.threw = true;
            }
        }
        check(run);
        if (QTest::currentTestFailed()) {
            const QByteArray where = QByteArray("the check failed after database step ") + QByteArray::number(step)
                                     + (run.threw       ? " had failed"
                                        : run.completed ? " was not reached"
                                                        : " had failed unseen");
            QTest::qFail(where.constData(), __FILE__, __LINE__);
            return false;
        }
        // Work of three steps throws in runs 1 to 3 and completes in run 4, so check is called
        // four times.
        if (run.completed)
            return true;
    }
    QTest::qFail(QByteArray("the work did not complete within ")
                     .append(QByteArray::number(maxSteps))
                     .append(" steps")
                     .constData(),
                 __FILE__, __LINE__);
    return false;
}

} // namespace Orv::Test
