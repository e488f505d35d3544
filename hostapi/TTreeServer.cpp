/*
 * Keeps one profile's category folders in memory, read through the profile's connection, along
 * with the folder the user chose. The records of a folder are queried anew on every call rather
 * than cached. Clients hear of changes through treeChanged and currentFolderChanged.
 */
#include "hostapi/TTreeServer.h"

#include "hostapi/TDataProfil.h"

#include "contactdb/HostQueries.h"

namespace Host {

TTreeServer::TTreeServer(TDataProfil &data, QObject *parent)
    : QObject(parent)
    , m_data(data)
{
    ReloadTable();
}

void TTreeServer::ReloadTable()
{
    m_folders.clear();
    for (const Db::HostQueries::TreeFolderRow &row : Db::HostQueries::treeFolders(m_data.connection()))
        m_folders.append(TTreeItemInfo{{row.cpcob, row.cob}, {row.cpcobpa, row.cobpa}, row.nazev});
    // A chosen folder that the reloaded list no longer holds is forgotten, so a later reload that
    // brings it back does not restore the choice.
    if (m_current && !folder(*m_current))
        m_current.reset();
}

void TTreeServer::RefreshAllTreeClients()
{
    emit treeChanged();
}

// Linear search by key. The pointer refers into the folder list, so it must not be kept across
// ReloadTable, which clears that list.
const TTreeItemInfo *TTreeServer::folder(const TRecordKey &key) const
{
    for (const TTreeItemInfo &item : m_folders) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

const TTreeItemInfo *TTreeServer::currentFolder() const
{
    return m_current ? folder(*m_current) : nullptr;
}

void TTreeServer::setCurrentFolder(const TRecordKey &key)
{
    // The key is not checked against the folders; an unknown key makes currentFolder return
    // nullptr.
    m_current = key;
    emit currentFolderChanged();
}

TContactObjectList TTreeServer::records(const TRecordKey &folderKey) const
{
    // Diary events placed in a folder are not contact records.
    const QList<int> kinds{recordKind(TKindRange::TreeMember, skFirm), recordKind(TKindRange::TreeMember, skPerson),
                           recordKind(TKindRange::TreeMember, skNote)};
    TContactObjectList records;
    for (const Db::HostQueries::TreeMemberRow &row :
         Db::HostQueries::treeMembers(m_data.connection(), folderKey.cpc, folderKey.c, kinds)) {
        records.append(TContactObject{subjectKindOf(TKindRange::TreeMember, row.id).value_or(0), {row.cpcx, row.cx}});
    }
    return records;
}

} // namespace Host
