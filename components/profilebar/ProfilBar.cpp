/*
 * Binds the generic three-panel bar to the host's profile manager. The top panel holds a
 * profile-manager button. The middle panel holds one button per profile shown in the bar, and the
 * bottom panel holds a scroll button and an information button. The host reports opens, closes,
 * changes and application switches through ProfilOpen, ProfilClose, ProfilChange and SwitchedTo,
 * which keep the active marks and the open profile's application list in step. Clicks go back
 * through the application object or the profile manager. The context menu's profile entries get
 * the clicked profile's number in their data from profilMouseDown just before the popup shows.
 */
#include "components/profilebar/ProfilBar.h"

#include "hostapi/TApplicationInfo.h"
#include "hostapi/TContactAppModulList.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"
#include "hostapi/widgets/HostActions.h"

#include "base/NamedControl.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace ProfilBar {

namespace {

// Host actions run from the event loop: the profile manager's dialog is modal, and it
// must not run inside the mouse handler of a button that a profile change frees.
void triggerLater(QAction *action)
{
    // The action is the receiver, so if it is destroyed before the event loop reaches the queued
    // call, the call is dropped.
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
}

int currentProfilNumber()
{
    const Host::TProfil *profile = Host::PM().currentProfile();
    // Zero means no open profile. Callers test current != 0, so a profile numbered 0 is never
    // marked active.
    return profile ? profile->number() : 0;
}

// A profile name in a menu text: "&" would mark an accelerator.
QString menuName(const QString &name)
{
    // Copied first because replace changes the string in place; "R&D" becomes "R&&D" and shows as
    // "R&D" with no underlined letter.
    return QString(name).replace(u'&', u"&&"_s);
}

} // namespace

bool TpbContactButtonProfil::GetLogged() const
{
    // A button built without a profile is never logged; otherwise the profile manager decides by
    // the profile's number.
    return m_profil && Host::PM().isLogged(m_profil->number);
}

TContactProfilBar::TContactProfilBar(QWidget *parent)
    : TCustomProfilBar(parent)
{
    setObjectName(u"TContactProfilBar"_s);
    // Called here rather than from the base constructor so the virtual LoadItems and
    // CreateMenuItems reach this class's overrides.
    initialize();
}

TContactProfilBar::~TContactProfilBar() = default;

QString TContactProfilBar::applicationImage(int application)
{
    // Only the four known application numbers have images; any other number gives an empty name.
    switch (application) {
    case Host::caFirm:
        return u"AgendaA"_s;
    case Host::caPerson:
        return u"AgendaB"_s;
    case Host::caDiar:
        return u"AgendaC"_s;
    case Host::caNote:
        return u"AgendaD"_s;
    default:
        return {};
    }
}

void TContactProfilBar::SetApplicationInfo(Host::TApplicationInfo *info)
{
    // Setting the same object again returns early, so the list is not rebuilt.
    if (info == m_applicationInfo)
        return;
    m_applicationInfo = info;
    LoadProfilList();
    // The offset is corrected before the scroll check and the full redraw, so both see the rebuilt
    // list's height.
    PN_Middle->ValidateSize();
    PN_Middle->ScrollBarNeededCheck();
    PN_Middle->Draw(true);
}

void TContactProfilBar::LoadItems()
{
    // Both panels are emptied first, so calling LoadItems again does not double the buttons.
    PN_Top->Clear();
    PN_Bottom->Clear();

    auto *manager = new TpbButton;
    manager->SetCaption(tr("Správce profilů"));
    manager->SetImageName(u"ButtonA"_s);
    // Only the left button opens the manager, but the button still takes any click inside it, so a
    // right click here opens no panel menu.
    manager->OnMouseDown = [](TpbButton *, const TpbMouseInfo &info) {
        if (info.button == Qt::LeftButton)
            triggerLater(Host::HostActions::profileManager());
    };
    PN_Top->AddItem(manager);

    auto *scroll = new TpbButtonScroll;
    scroll->SetImageName(u"ButtonC"_s);
    scroll->OnMouseDown = [this](TpbButton *sender, const TpbMouseInfo &info) {
        // Any mouse button scrolls: the left half moves up 32 pixels, the right half down. With a
        // width of 120, x = 50 gives -32.
        PN_Middle->Scroll(info.x < sender->width() / 2 ? -32 : 32);
    };
    PN_Bottom->AddItem(scroll);

    auto *plus = new TpbButton;
    plus->SetCaption(tr("Orvanta plus"));
    plus->SetImageName(u"ButtonB"_s);
    plus->OnMouseDown = [](TpbButton *, const TpbMouseInfo &info) {
        if (info.button == Qt::LeftButton)
            triggerLater(Host::HostActions::informationBrowser());
    };
    PN_Bottom->AddItem(plus);
}

void TContactProfilBar::CreateMenuItems()
{
    ORV_CONTROL(MI_Open, PM_Popup->addAction(tr("Otevřít profil")));
    ORV_CONTROL(MI_OpenLogin, PM_Popup->addAction(tr("Otevřít profil s přihlášením")));
    ORV_CONTROL(MI_Close, PM_Popup->addAction(tr("Zavřít profil")));
    ORV_CONTROL(MI_Separator, PM_Popup->addSeparator());
    // These entries reuse the host actions' text but have their own handlers, which trigger the
    // host actions later.
    ORV_CONTROL(MI_ProfilManager, PM_Popup->addAction(Host::HostActions::profileManager()->text()));
    ORV_CONTROL(MI_HostAction, PM_Popup->addAction(Host::HostActions::profileProperties()->text()));
    ORV_CONTROL(MI_LastSeparator, PM_Popup->addSeparator());
    // The last separator is shown only together with the theme submenu, through
    // setThemeMenuVisible.
    MI_LastSeparator->setVisible(false);
    // The profile entries start hidden; profilMouseDown shows them for one clicked profile.
    hideProfilItems();

    connect(MI_Open, &QAction::triggered, this, [this] {
        // The data holds the profile number that profilMouseDown stored.
        if (m_applicationInfo)
            m_applicationInfo->SwitchToProfil(MI_Open->data().toInt());
    });
    connect(MI_OpenLogin, &QAction::triggered, this, [this] {
        // The number is read now. The login itself runs from the event loop and is dropped if this
        // bar is gone by then.
        const int number = MI_OpenLogin->data().toInt();
        QMetaObject::invokeMethod(
            this, [number] { Host::PM().Login(true, number, QString(), Host::PM().loginText()); },
            Qt::QueuedConnection);
    });
    connect(MI_Close, &QAction::triggered, this, [this] { Host::PM().CloseProfil(MI_Close->data().toInt()); });
    connect(MI_ProfilManager, &QAction::triggered, this, [] { triggerLater(Host::HostActions::profileManager()); });
    connect(MI_HostAction, &QAction::triggered, this, [] { triggerLater(Host::HostActions::profileProperties()); });

    // The base adds its theme submenu last, so it ends the menu after the last separator.
    TCustomProfilBar::CreateMenuItems();
}

void TContactProfilBar::setThemeMenuVisible(bool visible)
{
    TCustomProfilBar::setThemeMenuVisible(visible);
    MI_LastSeparator->setVisible(visible);
}

void TContactProfilBar::hideProfilItems()
{
    // The separator is hidden with them, so a menu without profile entries has no leading
    // separator.
    for (QAction *item : {MI_Open, MI_OpenLogin, MI_Close, MI_Separator})
        item->setVisible(false);
}

void TContactProfilBar::LoadProfilList()
{
    // The panel is cleared even without an application object, so unbinding leaves the middle
    // panel empty.
    PN_Middle->Clear();
    if (!m_applicationInfo)
        return;
    Host::TProfilList &list = Host::PM().profilList();
    const int current = currentProfilNumber();
    for (int i = 0; i < list.Count(); ++i) {
        const Host::TProfilItem *item = list.GetProfil(i);
        // Profiles with shownInBar unset get no button.
        if (!item->shownInBar)
            continue;
        // The button keeps its own copy of the list item.
        auto *button = new TpbContactButtonProfil(*item);
        button->SetCaption(item->name);
        // Profile buttons carry ID 0; application buttons carry module numbers.
        button->SetID(0);
        button->SetImageName(u"Folder"_s);
        button->SetVisible(true);
        button->OnMouseDown = [this](TpbButton *sender, const TpbMouseInfo &info) { profilMouseDown(sender, info); };
        // The active mark is what activeProfilButton and ReloadApplications look for.
        button->SetActive(current != 0 && item->number == current);
        PN_Middle->AddItem(button);
    }
}

TpbButtonProfil *TContactProfilBar::activeProfilButton() const
{
    for (int i = 0; i < PN_Middle->Count(); ++i) {
        auto *button = dynamic_cast<TpbButtonProfil *>(PN_Middle->GetItem(i));
        if (button && button->Active())
            return button;
    }
    return nullptr;
}

TpbButtonScroll *TContactProfilBar::scrollButton() const
{
    for (int i = 0; i < PN_Bottom->Count(); ++i) {
        if (auto *scroll = dynamic_cast<TpbButtonScroll *>(PN_Bottom->GetItem(i)))
            return scroll;
    }
    return nullptr;
}

void TContactProfilBar::ReloadApplications()
{
    // Every profile button folds first; only the active one is refilled and unfolded.
    PN_Middle->CollapseButtons();
    TpbButtonProfil *button = activeProfilButton();
    const Host::TProfil *profile = Host::PM().currentProfile();
    if (button) {
        button->Clear();
        const Host::TContactAppModulList &modules = Host::PM().appModules();
        // Without a current profile or application object the loop adds nothing, and the active
        // button ends up empty but still expanded.
        for (int i = 0; profile && m_applicationInfo && i < modules.Count(); ++i) {
            const Host::TContactAppModul *module = modules.GetItem(i);
            // Disabled modules and modules with no positive right on the profile are left out.
            if (!module->enabled || profile->RightToSubject(module->number) <= 0)
                continue;
            auto *application = new TpbButtonAgenda;
            application->SetCaption(module->caption);
            application->SetID(module->number);
            application->SetImageName(applicationImage(module->number));
            application->OnMouseDown = [this](TpbButton *sender, const TpbMouseInfo &info) {
                applicationMouseDown(sender, info);
            };
            // The note application may carry the profile's own caption, and it sizes itself.
            if (module->number == Host::caNote) {
                const QString own = profile->applicationCaption(Host::caNote);
                if (!own.isEmpty())
                    application->SetCaption(own);
                application->SetAutoSize(true);
            }
            button->AddButton(application);
        }
        button->SetExpanded(true);
    }
    // A partial redraw: only the regions marked as changed are repainted.
    PN_Middle->Draw(false);
}

void TContactProfilBar::ProfilOpen()
{
    const int current = currentProfilNumber();
    for (int i = 0; i < PN_Middle->Count(); ++i) {
        auto *button = dynamic_cast<TpbContactButtonProfil *>(PN_Middle->GetItem(i));
        if (!button)
            continue;
        // Application marks are cleared on every profile button before the active profile is
        // marked again by number.
        button->DeActiveButtons();
        button->SetActive(current != 0 && button->Profil() && button->Profil()->number == current);
    }
    ReloadApplications();
    PN_Middle->ScrollBarNeededCheck();
    // ValidateSize returns true when it moved the offset, and only then is the whole panel
    // redrawn.
    PN_Middle->Draw(PN_Middle->ValidateSize());
}

void TContactProfilBar::ProfilClose()
{
    for (int i = 0; i < PN_Middle->Count(); ++i) {
        TpbButton *item = PN_Middle->GetItem(i);
        if (auto *button = dynamic_cast<TpbButtonProfil *>(item)) {
            button->SetExpanded(false);
            button->Clear();
        }
        // Every item loses its mark, profile or not.
        item->SetActive(false);
    }
    PN_Middle->ValidateSize();
    PN_Middle->ScrollBarNeededCheck();
    PN_Middle->Draw(true);
}

void TContactProfilBar::ProfilChange()
{
    LoadProfilList();
    ReloadApplications();
    // The application mark is restored only while a profile is open.
    if (Host::PM().currentProfile())
        SwitchedTo(Host::PM().currentApplication());
    PN_Middle->ValidateSize();
    PN_Middle->ScrollBarNeededCheck();
    PN_Middle->Draw(true);
}

void TContactProfilBar::SwitchedTo(int application)
{
    TpbButtonProfil *button = activeProfilButton();
    if (!button)
        return;
    for (int i = 0; i < button->ButtonCount(); ++i)
        button->GetButton(i)->SetActive(button->GetButton(i)->ID() == application);
    PN_Middle->Draw(false);
}

bool TContactProfilBar::ExOnBeforeExpand(TpbButtonProfil *button)
{
    const auto *contact = dynamic_cast<TpbContactButtonProfil *>(button);
    // A button without a profile never unfolds.
    if (!contact || !contact->Profil())
        return false;
    // Only the active profile's button may unfold. The panel has already folded every button
    // before this query.
    if (button->Active())
        return true;
    // The host's ProfilChange or ProfilOpen unfolds it once the switch is done.
    if (m_applicationInfo)
        m_applicationInfo->SwitchToProfil(contact->Profil()->number);
    return false;
}

void TContactProfilBar::ExOnPanelMouseDown(TpbPanel *panel, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                           int y)
{
    // A right click that no item took shows the menu without profile entries, only the host
    // actions and the theme submenu.
    if (button == Qt::RightButton)
        hideProfilItems();
    TCustomProfilBar::ExOnPanelMouseDown(panel, button, shift, x, y);
}

void TContactProfilBar::ExOnScrollBarNeeded(TpbPanel *panel, bool needed)
{
    // Only the middle panel's need switches the scroll button.
    if (panel != PN_Middle)
        return;
    TpbButtonScroll *scroll = scrollButton();
    // When nothing changes, the bottom panel is not redrawn.
    if (!scroll || scroll->Enabled() == needed)
        return;
    scroll->SetEnabled(needed);
    PN_Bottom->Draw(false);
}

void TContactProfilBar::profilMouseDown(TpbButton *sender, const TpbMouseInfo &info)
{
    const auto *button = dynamic_cast<TpbContactButtonProfil *>(sender);
    // Reached only from a right click on a profile button's header.
    if (!button || !button->Profil())
        return;
    const Host::TProfilItem &profil = *button->Profil();
    const QString name = menuName(profil.name);
    // Open is hidden for the current profile, login is shown for every profile, and close is shown
    // only for a logged profile.
    MI_Open->setVisible(profil.number != currentProfilNumber());
    MI_Open->setText(tr("Otevřít profil") + u" ["_s + name + u']');
    MI_OpenLogin->setVisible(true);
    MI_OpenLogin->setText(tr("Otevřít profil s přihlášením") + u" ["_s + name + u']');
    MI_Close->setVisible(button->GetLogged());
    MI_Close->setText(tr("Zavřít profil") + u" ["_s + name + u']');
    MI_Separator->setVisible(true);
    for (QAction *item : {MI_Open, MI_OpenLogin, MI_Close})
        item->setData(profil.number);
    // The position is in the middle panel's coordinates; popupAt maps it to the screen.
    popupAt(PN_Middle, info.pos.x(), info.pos.y());
}

void TContactProfilBar::applicationMouseDown(TpbButton *sender, const TpbMouseInfo &info)
{
    if (info.button != Qt::LeftButton || !m_applicationInfo)
        return;
    const Host::TProfil *profile = Host::PM().currentProfile();
    // The right to the application is checked again against the current profile before the jump.
    if (profile && profile->RightToSubject(sender->ID()) > 0)
        m_applicationInfo->JumpToSubject(sender->ID());
}

} // namespace ProfilBar
