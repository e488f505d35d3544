/*
 * Stores a user's access level for each area in a fixed array indexed by the area's enum value.
 * Every stored level is clamped to its area's range. A user is loaded from the profile's users
 * table by unique name.
 */
#include "hostapi/TUserInfo.h"

#include "contactdb/HostQueries.h"

#include "base/Errors.h"

#include <QCoreApplication>

namespace Host {

namespace {

// Gives this file tr() under the TUserInfo context, since TUserInfo is not a QObject.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Host::TUserInfo)
};

int indexOf(TAccessArea area)
{
    return int(area);
}

} // namespace

int TUserInfo::maximumLevel(TAccessArea area)
{
    return area == TAccessArea::Diar || area == TAccessArea::Note ? 1 : int(alFull);
}

int TUserInfo::level(TAccessArea area) const
{
    // A user without accessTotal reads as level 0 in every area, whatever levels are stored.
    return accessTotal ? m_levels[indexOf(area)] : int(alNone);
}

void TUserInfo::setLevel(TAccessArea area, int level)
{
    m_levels[indexOf(area)] = qBound(0, level, maximumLevel(area));
}

bool TUserInfo::canEdit(TAccessArea area) const
{
    // For the diary and the notes the needed level is min(2, 1) = 1, so read rights already allow
    // editing there; every other area needs 2.
    return level(area) >= qMin(int(alEdit), maximumLevel(area));
}

bool TUserInfo::canDelete(TAccessArea area) const
{
    // Deleting needs the area's top level: 3 for firms, 1 for the diary.
    return level(area) >= maximumLevel(area);
}

TUserInfo TUserInfo::load(Db::Connection &connection, const QString &domName)
{
    const std::optional<Db::HostQueries::UserRow> row = Db::HostQueries::findUser(connection, domName);
    if (!row)
        throw EOrvUserError(Tr::tr("Uživatel %1 v profilu není.").arg(domName),
                            QStringLiteral("no user %1").arg(domName));
    TUserInfo user;
    user.domName = row->domName;
    user.fullName = row->fullName;
    user.accessTotal = row->accessTotal;
    user.supervisor = row->supervisor;
    const std::pair<TAccessArea, int> levels[] = {
        {TAccessArea::Firm, row->accessFirm},     {TAccessArea::Person, row->accessPerson},
        {TAccessArea::Common, row->accessCommon}, {TAccessArea::AddSet, row->accessAddSet},
        {TAccessArea::Tree, row->accessTree},     {TAccessArea::Diar, row->accessDiar},
        {TAccessArea::Note, row->accessNote},
    };
    // Column values go through setLevel, so a stored 3 for the diary becomes 1 and a negative
    // value becomes 0.
    for (const auto &[area, level] : levels)
        user.setLevel(area, level);
    return user;
}

} // namespace Host
