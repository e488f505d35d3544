#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Db {
class DiaryRepository;
}

namespace Diary {

class TTimelineEvent;

// Which events a diary list keeps: event types, priorities, done state and a text that a
// memo line must hold (ignoring case; hidden text never matches). An inactive filter keeps
// everything. Users keep filters under names (templates, USERS.FILTER_TEMPLATES). A value.
class ORV_HOSTCORE_EXPORT TFilterEvent
{
public:
    enum class DoneState { Any = 0, Done = 1, NotDone = 2 };

    bool Active = false;
    quint8 EventTypes = 0x3f; // bit n: type n (0 activity … 5 new to-do)
    quint8 Priorities = 0x0f; // bit n: priority n (0 high … 3 not given)
    DoneState Done = DoneState::Any;
    QString Text;

    bool accepts(const TTimelineEvent &event, bool hidden) const;

    // "TYPES=63,PRIOR=15,DONE=0,TEXT=…" as comma text; unreadable parts keep their defaults.
    QString toText() const;
    static TFilterEvent fromText(const QString &text);

    static QStringList templateNames(Db::DiaryRepository &diary, const QString &user);
    static std::optional<TFilterEvent> loadTemplate(Db::DiaryRepository &diary, const QString &user,
                                                    const QString &name);
    // Stores under `name` (replacing a template of that name, ignoring case). A name must not
    // be empty nor hold "=" or a line break: throws EOrvUserError.
    static void saveTemplate(Db::DiaryRepository &diary, const QString &user, const QString &name,
                             const TFilterEvent &filter);
    static void deleteTemplate(Db::DiaryRepository &diary, const QString &user, const QString &name);

    bool operator==(const TFilterEvent &) const = default;
};

} // namespace Diary
