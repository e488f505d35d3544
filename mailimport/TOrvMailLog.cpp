/*
 * Collects diagnostic lines in one process-wide list guarded by a mutex. add drops a line while
 * logging is disabled. write copies the lines under the lock and then writes them outside it, so
 * other threads keep adding meanwhile. Lines that arrive after the copy is taken are not in the
 * file.
 */
#include "mailimport/TOrvMailLog.h"

#include "base/Errors.h"
#include "base/Paths.h"

#include <QLoggingCategory>
#include <QMutex>

namespace Mail {

namespace {

Q_LOGGING_CATEGORY(lcLog, "orvanta.mail")

struct LogState
{
    QMutex mutex;
    bool enabled = true;
    QStringList lines;
};

LogState &state()
{
    // Created on first use, so a line added early in start-up still finds the state.
    static LogState log;
    return log;
}

} // namespace

void TOrvMailLog::add(const QString &line)
{
    QMutexLocker locker(&state().mutex);
    if (state().enabled)
        state().lines.append(line);
}

void TOrvMailLog::setEnabled(bool on)
{
    QMutexLocker locker(&state().mutex);
    state().enabled = on;
}

QStringList TOrvMailLog::lines()
{
    QMutexLocker locker(&state().mutex);
    return state().lines;
}

void TOrvMailLog::clear()
{
    QMutexLocker locker(&state().mutex);
    state().lines.clear();
}

QString TOrvMailLog::fileName()
{
    return Orv::programFile(QStringLiteral("!Log.txt"));
}

bool TOrvMailLog::write()
{
    const QStringList collected = lines();
    if (collected.isEmpty())
        return false;
    try {
        // Every line ends with a newline, the last one too, and the file is written as UTF-8. The
        // lines are not cleared afterwards, so a second write repeats them.
        Orv::writeFileAtomically(fileName(), (collected.join(u'\n') + u'\n').toUtf8());
        return true;
    } catch (const EOrvError &error) {
        qCWarning(lcLog) << "cannot write the diagnostic log:" << error.detail();
        return false;
    }
}

} // namespace Mail
