#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/TContactAppModulList.h"
#include "hostapi/TProfilList.h"
#include "hostapi/TUserInfo.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Host {

class TProfil;

// The profile manager: the help directory, the one open profile, the profile list, the
// application modules and the profiles logged into in this run.
//
// A profile switch destroys the profile every view and form works on, so a switch asked
// for from a handler (a button of a form that the switch rebuilds) is queued: it runs from
// the event loop after that handler, and not at all while a plug-in runs (it waits for the
// run's end). GUI thread only.
class ORV_HOSTCORE_EXPORT TProfileManager : public QObject
{
    Q_OBJECT

public:
    static TProfileManager &instance();

    QString helpDirectory() const; // <program directory>/help unless set
    void setHelpDirectory(const QString &directory);

    TProfil *currentProfile() const { return m_profile.get(); }
    TProfil &profil() const; // throws EOrvUserError when none is open

    // Opens at once; throws EOrvError (the former profile stays open then).
    void openProfile(const QString &profilePath,
                     const QString &userDomName = QLatin1String(TUserInfo::SupervisorDomName));
    void closeProfile();
    // The queued form for handlers; a failure is shown through the message service and
    // reported by `openFailed`.
    void requestOpenProfile(const QString &profilePath,
                            const QString &userDomName = QLatin1String(TUserInfo::SupervisorDomName));
    void requestCloseProfile();

    // Creates a profile folder and its database. Throws EOrvError.
    static void createProfile(const QString &profilePath, const QString &name, int site, bool demo);

    // The host's profile list, read from the registry stand-in on first use and again when
    // the program directory changed (each test has its own).
    TProfilList &profilList();
    TContactAppModulList &appModules() { return m_modules; }

    // The numbers of the profiles logged into in this run and not closed since; the open
    // profile is one of them.
    QList<int> loggedProfiles() const { return m_logged.keys(); }
    bool isLogged(int number) const { return m_logged.contains(number); }

    // The application the host shows (TContactApplication), 0 for none.
    int currentApplication() const { return m_application; }
    void setCurrentApplication(int application);

    // Opens the listed profile of that number as the user logged into it before (the
    // supervisor otherwise). Queued like requestOpenProfile; nothing happens for the open
    // profile or a number that is not listed.
    void SwitchToProfil(int number);
    // Logs into the listed profile as `user` (empty: as SwitchToProfil would). With
    // `withDialog` the installed login prompt asks first and may cancel. Queued.
    // GAP: `text` (the password) is not checked yet; users have no passwords here.
    void Login(bool withDialog, int number, const QString &user, const QString &text);
    // Logs out of that profile; the open one is closed. Queued.
    void CloseProfil(int number);
    // The text the manager keeps for logging in again: empty, as no password is kept.
    QString loginText() const { return m_loginText; }
    using LoginPrompt = std::function<bool(const TProfilItem &profile, QString &user, QString &text)>;
    void setLoginPrompt(LoginPrompt prompt) { m_loginPrompt = std::move(prompt); }

    // Held by the plug-in runner while a plug-in works on the open profile.
    void beginPluginRun();
    void endPluginRun();
    bool isPluginRunning() const { return m_pluginRuns > 0; }

signals:
    void BeforeChangeProfil(); // the open profile is about to close
    void AfterChangeProfil();  // a profile (or none) is now current
    void openFailed(const QString &userText);
    void loggedProfilesChanged();
    void applicationChanged(int application);

private:
    TProfileManager() = default;
    ~TProfileManager() override;
    void schedule(std::function<void()> change);
    void queueRun();
    void runPending();

    std::unique_ptr<TProfil> m_profile;
    TProfilList m_profilList;
    TContactAppModulList m_modules;
    QMap<int, QString> m_logged; // profile number -> the user logged into it
    int m_application = 0;
    QString m_loginText;
    LoginPrompt m_loginPrompt;
    QString m_helpDirectory;
    int m_pluginRuns = 0;
    std::function<void()> m_pending;
    bool m_runQueued = false;
};

inline TProfileManager &PM()
{
    return TProfileManager::instance();
}

// True when the open profile holds records of that kind.
ORV_HOSTCORE_EXPORT bool FirmInProfil();
ORV_HOSTCORE_EXPORT bool PersonInProfil();
ORV_HOSTCORE_EXPORT bool NoteInProfil();

} // namespace Host
