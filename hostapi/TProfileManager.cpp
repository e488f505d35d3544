/*
 * Manages the single open profile. Opening and closing go through schedule(), which keeps only the
 * last request and runs it from the event loop once no plug-in run is counted, so a requested
 * change waits while a plug-in runs. openProfile() registers the profile in the profile list and
 * emits the change hooks around the switch. It also remembers the user logged into each profile
 * number, which Login() and SwitchToProfil() reuse. The file also answers whether the current
 * profile has the firm, person and note tables.
 */
#include "hostapi/TProfileManager.h"

#include "hostapi/TContactRegistry.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TProfil.h"

#include "contactdb/Connection.h"
#include "contactdb/DemoData.h"

#include "base/Errors.h"
#include "base/Guarded.h"
#include "base/MessageService.h"
#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

namespace Host {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Host::TProfileManager)
};

Q_LOGGING_CATEGORY(lcProfiles, "orvanta.host.profiles")

bool profileHasTable(const char *tableName)
{
    // Returns false when no profile is open.
    const TProfil *profile = PM().currentProfile();
    return profile && profile->Data().connection().tableExists(QLatin1String(tableName));
}

} // namespace

TProfileManager &TProfileManager::instance()
{
    static TProfileManager manager;
    return manager;
}

TProfileManager::~TProfileManager() = default;

QString TProfileManager::helpDirectory() const
{
    return m_helpDirectory.isEmpty() ? Orv::programFile(QStringLiteral("help")) : m_helpDirectory;
}

void TProfileManager::setHelpDirectory(const QString &directory)
{
    m_helpDirectory = directory;
}

TProfil &TProfileManager::profil() const
{
    if (!m_profile)
        throw EOrvUserError(Tr::tr("Není otevřen žádný profil."), QStringLiteral("no profile open"));
    return *m_profile;
}

void TProfileManager::openProfile(const QString &profilePath, const QString &userDomName)
{
    // The profile is opened before any hook, so a failing open throws with the current profile
    // untouched and no hook emitted.
    auto profile = std::make_unique<TProfil>(profilePath, userDomName);
    const TProfilItem item = profilList().registerProfile(profile->profilPath(), profile->name());
    profile->setNumber(item.number);
    emit BeforeChangeProfil();
    m_profile = std::move(profile);
    // Remembers who is logged into this number, for a later switch that gives no user name.
    m_logged.insert(item.number, m_profile->GetUserInProfil().domName);
    // The current application is reset to 0 on every switch; applicationChanged is not emitted for
    // this.
    m_application = 0;
    emit AfterChangeProfil();
    emit loggedProfilesChanged();
}

void TProfileManager::closeProfile()
{
    if (!m_profile)
        return;
    emit BeforeChangeProfil();
    m_logged.remove(m_profile->number());
    m_profile.reset();
    m_application = 0;
    emit AfterChangeProfil();
    emit loggedProfilesChanged();
}

TProfilList &TProfileManager::profilList()
{
    // Loads on first use, when no file has been read yet, and again whenever the default registry
    // file differs from the one read.
    if (m_profilList.registryFile() != TContactRegistry::defaultFileName())
        m_profilList.load();
    return m_profilList;
}

void TProfileManager::setCurrentApplication(int application)
{
    if (m_application == application)
        return;
    m_application = application;
    emit applicationChanged(application);
}

void TProfileManager::SwitchToProfil(int number)
{
    Login(false, number, {}, {});
}

void TProfileManager::Login(bool withDialog, int number, const QString &user, const QString &text)
{
    const TProfilItem *listed = profilList().byNumber(number);
    if (!listed) {
        qCWarning(lcProfiles) << "No profile number" << number;
        return;
    }
    const TProfilItem item = *listed;
    QString domName = user;
    QString password = text;
    // A dialog that returns false cancels the login. The user name and password it leaves replace
    // the given ones.
    if (withDialog && m_loginPrompt && !m_loginPrompt(item, domName, password))
        return;
    if (domName.isEmpty()) {
        if (m_profile && m_profile->number() == number)
            return; // switching to the open profile changes nothing
        // Without a user name, the user last logged into that number is used, or else the
        // supervisor.
        domName = m_logged.value(number, QLatin1String(TUserInfo::SupervisorDomName));
    }
    requestOpenProfile(item.path, domName);
}

void TProfileManager::CloseProfil(int number)
{
    if (m_profile && m_profile->number() == number) {
        requestCloseProfile();
        return;
    }
    // A profile that is not open only leaves the logged list. This runs later from the event loop,
    // and loggedProfilesChanged is emitted only if the number was there.
    QMetaObject::invokeMethod(
        this,
        [this, number] {
            if (m_logged.remove(number) > 0)
                emit loggedProfilesChanged();
        },
        Qt::QueuedConnection);
}

void TProfileManager::requestOpenProfile(const QString &profilePath, const QString &userDomName)
{
    schedule([this, profilePath, userDomName] {
        // Errors of the open are shown to the user and reported through openFailed; they do not
        // leave the queued call.
        Orv::guarded([&] { openProfile(profilePath, userDomName); },
                     [this](const QString &userText) {
                         Orv::showError(userText);
                         emit openFailed(userText);
                     });
    });
}

void TProfileManager::requestCloseProfile()
{
    schedule([this] { closeProfile(); });
}

void TProfileManager::schedule(std::function<void()> change)
{
    // Only the last request counts: the user wants the profile asked for last.
    m_pending = std::move(change);
    queueRun();
}

void TProfileManager::queueRun()
{
    // At most one run is queued. While a plug-in runs nothing is queued, and endPluginRun() queues
    // the run later.
    if (m_runQueued || isPluginRunning() || !m_pending)
        return;
    m_runQueued = true;
    QMetaObject::invokeMethod(this, &TProfileManager::runPending, Qt::QueuedConnection);
}

void TProfileManager::runPending()
{
    m_runQueued = false;
    // Checked again, because a plug-in run may have begun after the run was queued.
    if (isPluginRunning() || !m_pending)
        return;
    // m_pending is emptied before the call, so if the change schedules another one, the new one is
    // kept.
    const auto change = std::exchange(m_pending, {});
    change();
}

void TProfileManager::beginPluginRun()
{
    ++m_pluginRuns;
}

void TProfileManager::endPluginRun()
{
    // Each endPluginRun() must follow a beginPluginRun(). The following queueRun() lets a
    // postponed change run unless isPluginRunning() still holds.
    Q_ASSERT(m_pluginRuns > 0);
    --m_pluginRuns;
    queueRun();
}

void TProfileManager::createProfile(const QString &profilePath, const QString &name, int site, bool demo)
{
    if (!QDir().mkpath(profilePath))
        throw EOrvUserError(Tr::tr("Složku profilu %1 nelze vytvořit.").arg(QDir::toNativeSeparators(profilePath)),
                            QStringLiteral("mkpath %1 failed").arg(profilePath));
    // Uses a local connection. The new profile is neither registered nor opened in the manager
    // here; openProfile() does that.
    Db::Connection connection;
    connection.openProfile(profilePath);
    connection.setProfile(name, site);
    if (demo)
        Db::DemoData::fill(connection);
}

bool FirmInProfil()
{
    return profileHasTable("FIRM");
}

bool PersonInProfil()
{
    return profileHasTable("PERSON");
}

bool NoteInProfil()
{
    return profileHasTable("NOTE");
}

} // namespace Host
