/*
 * Decides whether a timeline event passes a filter and converts filters to and from comma text.
 * Named filters are kept as "name=commatext" lines in a per-user template list, read and written
 * through the diary repository. Lookups split each line at its first "=" and compare names
 * ignoring case. Saving drops any line with the same name before appending the new one.
 */
#include "hostapi/diary/TFilterEvent.h"

#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

#include "base/CommaText.h"
#include "base/Errors.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

QString nameOf(const QString &line)
{
    // The name is everything before the first '='; a line without '=' is all name.
    return line.section(u'=', 0, 0);
}

QStringList withoutTemplate(const QStringList &lines, const QString &name)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (nameOf(line).compare(name, Qt::CaseInsensitive) != 0)
            kept << line;
    }
    return kept;
}

} // namespace

bool TFilterEvent::accepts(const TTimelineEvent &event, bool hidden) const
{
    if (!Active)
        return true;
    // Type and priority are bit indexes into the masks, e.g. EventTypes 0x05 keeps types 0 and 2
    // only.
    if (!(EventTypes & (1u << event.EventType)) || !(Priorities & (1u << event.Priority)))
        return false;
    // Done needs a DonePercent of at least 100 and NotDone one below 100; Any skips this check.
    if ((Done == DoneState::Done && event.DonePercent < 100)
        || (Done == DoneState::NotDone && event.DonePercent >= 100))
        return false;
    // The text check runs last and only when a text is set; the hidden flag goes to matchesSearch.
    return Text.isEmpty() || matchesSearch(event, Text, hidden);
}

QString TFilterEvent::toText() const
{
    return Orv::toCommaText(
        {u"TYPES=%1"_s.arg(EventTypes), u"PRIOR=%1"_s.arg(Priorities), u"DONE=%1"_s.arg(int(Done)), u"TEXT="_s + Text});
}

TFilterEvent TFilterEvent::fromText(const QString &text)
{
    TFilterEvent filter;
    // A filter read from text is active even when the text holds no known part.
    filter.Active = true;
    for (const QString &part : Orv::fromCommaText(text)) {
        const QString key = part.section(u'=', 0, 0);
        // section(u'=', 1) keeps everything after the first '=', so a TEXT value may itself
        // contain '='.
        const QString value = part.section(u'=', 1);
        bool ok = false;
        const int number = value.toInt(&ok);
        // Masks cut numbers to the defined bits, e.g. TYPES=255 gives 0x3f and PRIOR=20 gives
        // 0x04; non-numeric values, a DONE outside 0..2 and unknown keys leave the defaults.
        if (key == u"TYPES" && ok)
            filter.EventTypes = quint8(number & 0x3f);
        else if (key == u"PRIOR" && ok)
            filter.Priorities = quint8(number & 0x0f);
        else if (key == u"DONE" && ok && number >= 0 && number <= 2)
            filter.Done = DoneState(number);
        else if (key == u"TEXT")
            filter.Text = value;
    }
    return filter;
}

QStringList TFilterEvent::templateNames(Db::DiaryRepository &diary, const QString &user)
{
    QStringList names;
    for (const QString &line : diary.filterTemplates(user))
        names << nameOf(line);
    return names;
}

std::optional<TFilterEvent> TFilterEvent::loadTemplate(Db::DiaryRepository &diary, const QString &user,
                                                       const QString &name)
{
    for (const QString &line : diary.filterTemplates(user)) {
        if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0)
            return fromText(line.section(u'=', 1));
    }
    return std::nullopt;
}

void TFilterEvent::saveTemplate(Db::DiaryRepository &diary, const QString &user, const QString &name,
                                const TFilterEvent &filter)
{
    if (name.trimmed().isEmpty() || name.contains(u'=') || name.contains(u'\n') || name.contains(u'\r'))
        throw EOrvUserError(
            QCoreApplication::translate("Diary::TFilterEvent", "Neplatný název šablony filtru: %1").arg(name),
            u"filter template name %1"_s.arg(name));
    QStringList lines = withoutTemplate(diary.filterTemplates(user), name);
    // The line is appended, so a replaced template moves to the end of the list.
    lines << name.trimmed() + u'=' + filter.toText();
    diary.setFilterTemplates(user, lines);
}

void TFilterEvent::deleteTemplate(Db::DiaryRepository &diary, const QString &user, const QString &name)
{
    // Deleting a name that is not present writes the list back unchanged.
    diary.setFilterTemplates(user, withoutTemplate(diary.filterTemplates(user), name));
}

} // namespace Diary
