#pragma once

#include "components/ComponentsGlobal.h"
#include "components/profilebar/ProfilBarCore.h"

#include "hostapi/TProfilList.h"

#include <optional>

namespace Host {
class TApplicationInfo;
}

// The profile bar bound to the host: its profile list, the applications of the open
// profile, the host's actions. GUI thread only.
namespace ProfilBar {

// A profile button standing for a profile of the host's list.
class ORV_COMPONENTS_EXPORT TpbContactButtonProfil : public TpbButtonProfil
{
public:
    explicit TpbContactButtonProfil(std::optional<Host::TProfilItem> profil = std::nullopt)
        : m_profil(std::move(profil))
    {
    }
    const std::optional<Host::TProfilItem> &Profil() const { return m_profil; }
    // True when the host has logged into this button's profile in this run.
    bool GetLogged() const override;

private:
    std::optional<Host::TProfilItem> m_profil;
};

// The host's profile bar. The host sets its application object (which binds the bar to the
// profile manager) and tells it every open, close and switch; the bar asks the host to
// switch profiles and applications through that object, always from the event loop, never
// inside its own mouse handlers.
class ORV_COMPONENTS_EXPORT TContactProfilBar : public TCustomProfilBar
{
    Q_OBJECT

public:
    explicit TContactProfilBar(QWidget *parent = nullptr);
    ~TContactProfilBar() override;

    void SetApplicationInfo(Host::TApplicationInfo *info);
    Host::TApplicationInfo *ApplicationInfo() const { return m_applicationInfo; }

    void LoadProfilList();
    void ProfilOpen();
    void ProfilClose();
    void ProfilChange();
    void ReloadApplications();
    void SwitchedTo(int application);

    // The first active profile button; nullptr when none.
    TpbButtonProfil *activeProfilButton() const;
    TpbButtonScroll *scrollButton() const;

    void setThemeMenuVisible(bool visible) override;

    bool ExOnBeforeExpand(TpbButtonProfil *button) override;
    void ExOnPanelMouseDown(TpbPanel *panel, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                            int y) override;
    void LoadItems() override;
    void CreateMenuItems() override;
    void ExOnScrollBarNeeded(TpbPanel *panel, bool needed) override;

    // The image name of an application's pictures; empty for an unknown number.
    static QString applicationImage(int application);

    QAction *MI_Open = nullptr;
    QAction *MI_OpenLogin = nullptr;
    QAction *MI_Close = nullptr;
    QAction *MI_Separator = nullptr;
    QAction *MI_ProfilManager = nullptr;
    QAction *MI_HostAction = nullptr;
    QAction *MI_LastSeparator = nullptr;

private:
    void profilMouseDown(TpbButton *sender, const TpbMouseInfo &info);
    void applicationMouseDown(TpbButton *sender, const TpbMouseInfo &info);
    void hideProfilItems();

    Host::TApplicationInfo *m_applicationInfo = nullptr;
};

} // namespace ProfilBar
