#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/TUserInfo.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace Host {

class TDataProfil;
class TRecordListServer;
class TTreeServer;

// An open profile: its folder, name and site number, the open database with its table
// objects, the logged-in user and the servers of its tree, selection and search result.
// Owned by the profile manager; GUI thread only.
class ORV_HOSTCORE_EXPORT TProfil : public QObject
{
    Q_OBJECT

public:
    // Opens the profile's database and logs `userDomName` in. Throws EOrvError.
    TProfil(const QString &profilePath, const QString &userDomName, QObject *parent = nullptr);
    ~TProfil() override;

    QString profilPath() const { return m_path; }
    QString name() const;
    int site() const;
    // The profile's number in the host's profile list (0 until the manager sets it).
    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }

    // The logged-in user's level for an application (1 firms, 2 persons, 3 diary, 4 notes;
    // TContactApplication); above 0 the user may use it. 0 for any other number.
    int RightToSubject(int application) const;
    // The profile's own caption for an application; empty: the module's caption is used.
    QString applicationCaption(int application) const { return m_captions.value(application); }
    void setApplicationCaption(int application, const QString &caption) { m_captions.insert(application, caption); }

    TDataProfil &Data() const { return *m_data; }
    TTreeServer &treeServer() const { return *m_treeServer; }
    TRecordListServer &selectionServer() const { return *m_selectionServer; }
    TRecordListServer &searchResultServer() const { return *m_searchResultServer; }

    TUserInfo GetUserInProfil() const { return m_user; }
    // GAP: a diary redirected to another profile is not followed; the diary user is the
    // profile's user.
    TUserInfo GetUserInDiar() const { return m_user; }

private:
    QString m_path;
    std::unique_ptr<TDataProfil> m_data;
    TUserInfo m_user;
    int m_number = 0;
    QHash<int, QString> m_captions;
    TTreeServer *m_treeServer;
    TRecordListServer *m_selectionServer;
    TRecordListServer *m_searchResultServer;
};

} // namespace Host
