/*
 * Implements the host's main window: a profile bar beside a list of firms and persons, with a
 * folder combo, a search box, and menus for profiles, refreshing, mail import and plug-ins. The
 * window follows PM()'s signals. A profile change refeeds the bar, rebuilds the folders and
 * reloads the list, and an application change filters the list by kind. The list's current row,
 * visible selection and search result are pushed into the open profile's current record, selection
 * server and search-result server. In interactive mode the current context is also written out for
 * other programs. m_loading stops those pushes while the list is being rebuilt, and listenAsHost()
 * optionally lets window messages refresh the list or bring a subject forward.
 */
#include "TFM_ContactMain.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/HostTexts.h"
#include "hostapi/HostWindows.h"
#include "hostapi/PluginLoader.h"
#include "hostapi/PluginRunner.h"
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/TPluginSelector.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"
#include "hostapi/TRecordListServer.h"
#include "hostapi/TTreeServer.h"
#include "hostapi/widgets/FormPosition.h"
#include "hostapi/widgets/HostActions.h"

#include "components/profilebar/ProfilBar.h"

#include "platform/ipc/WindowMessages.h"

#include "contactdb/Connection.h"
#include "contactdb/HostQueries.h"

#include "base/Errors.h"
#include "base/Guarded.h"
#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

Q_LOGGING_CATEGORY(lcShell, "orvanta.host.shell")

constexpr char FormName[] = "FM_ContactMain";

enum Column { ColName, ColKind, ColAddress };
// Each row keeps its subject's kind and both key parts as user-role data on the name column;
// subjectOf() reads them back.
enum Role { KindRole = Qt::UserRole, CpcRole, CRole };

// "ULICE, PSC MISTO"; missing parts leave no stray separators.
QString addressOf(const Db::HostQueries::SubjectRow &subject)
{
    // Joins the parts with fixed separators, then strips leading commas and spaces and one
    // trailing comma. Street "S" with empty postcode and town becomes "S,  ", simplified to "S,",
    // then chopped to "S". Only a town "X" with postcode "1" gives ", 1 X", then "1 X". With all
    // parts empty the result is empty.
    QString text = (subject.street + u", "_s + subject.postcode + u' ' + subject.town).simplified();
    while (text.startsWith(u',') || text.startsWith(u' '))
        text.remove(0, 1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

// A null item gives a default-constructed object; the callers treat kind 0 as no subject.
TContactObject subjectOf(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return {item->data(ColName, KindRole).toInt(),
            {item->data(ColName, CpcRole).toInt(), item->data(ColName, CRole).toInt()}};
}

// Appends the firms or persons of the profile to the list.
void addSubjects(QTreeWidget *list, Db::Connection &db, int kind, const QString &kindText)
{
    using Db::HostQueries::SubjectTable;
    const SubjectTable table = kind == skFirm ? SubjectTable::Firm : SubjectTable::Person;
    // The items are collected first and added with a single addTopLevelItems() call.
    QList<QTreeWidgetItem *> items;
    for (const Db::HostQueries::SubjectRow &subject : Db::HostQueries::subjects(db, table)) {
        auto *item = new QTreeWidgetItem({subject.name.simplified(), kindText, addressOf(subject)});
        item->setData(ColName, KindRole, kind);
        item->setData(ColName, CpcRole, subject.cpc);
        item->setData(ColName, CRole, subject.c);
        items.append(item);
    }
    list->addTopLevelItems(items);
}

} // namespace

TFM_ContactMain::TFM_ContactMain(const TModuleClassRegistry &registry, const PluginLoader &plugins, Mode mode,
                                 QWidget *parent)
    : QMainWindow(parent)
    , m_registry(registry)
    , m_plugins(plugins)
    , m_mode(mode)
    , m_mailImportProgram(QCoreApplication::applicationDirPath() + u"/OrvantaMailImport"_s)
    , m_informationProgram(QCoreApplication::applicationDirPath() + u"/OrvantaPlus"_s)
    , m_geometry(this, registryPositionStore(this))
{
    setObjectName(QLatin1String(FormName));
    setWindowTitle(tr("Velmora – kontakty"));
    auto *body = new QWidget(this);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The bar is the left column; the subject list gets stretch 1 and so takes the remaining
    // width.
    buildProfileBar();
    row->addWidget(PL_ProfilBar);
    row->addWidget(buildSubjectList(), 1);
    setCentralWidget(body);
    LX_Subjects->setFocus();
    buildStatusBar();
    buildMenus();
    // The connections need every control built, so they come after the builders.
    connectCommands();

    resize(900, 600);
    // Snapshot mode keeps the fixed 900 by 600 size, so a screenshot does not depend on saved
    // geometry.
    if (m_mode == Mode::Interactive)
        m_geometry.restore();
    // Fills the bar, the folders and the list from whatever profile is open when the window is
    // built.
    profileChanged();
}

TFM_ContactMain::~TFM_ContactMain() = default;

void TFM_ContactMain::buildProfileBar()
{
    ORV_CONTROL(PL_ProfilBar, new ProfilBar::TContactProfilBar(this));
    PL_ProfilBar->setThemeMenuVisible(true);
    PL_ProfilBar->SetApplicationInfo(&ApplicationInfo());
}

QWidget *TFM_ContactMain::buildSubjectList()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *filterRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(tr("&Složka:"), central);
    ORV_CONTROL(CB_Folder, new QComboBox(central));
    CB_Folder->setMinimumContentsLength(20);
    folderLabel->setBuddy(CB_Folder);
    auto *searchLabel = new QLabel(tr("&Hledat:"), central);
    ORV_CONTROL(ED_Search, new QLineEdit(central));
    ED_Search->setClearButtonEnabled(true);
    ED_Search->setPlaceholderText(tr("název, jméno nebo místo"));
    searchLabel->setBuddy(ED_Search);
    filterRow->addWidget(folderLabel);
    filterRow->addWidget(CB_Folder, 1);
    filterRow->addSpacing(12);
    filterRow->addWidget(searchLabel);
    filterRow->addWidget(ED_Search, 2);
    layout->addLayout(filterRow);

    ORV_CONTROL(LX_Subjects, new QTreeWidget(central));
    LX_Subjects->setRootIsDecorated(false);
    LX_Subjects->setUniformRowHeights(true);
    LX_Subjects->setAlternatingRowColors(true);
    // Several rows can be selected; selectionChanged() publishes the visible ones as the explorer
    // selection.
    LX_Subjects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LX_Subjects->setHeaderLabels({tr("Název"), tr("Druh"), tr("Adresa")});
    // Name and address share the spare width, and the kind column fits its text.
    LX_Subjects->header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    LX_Subjects->header()->setSectionResizeMode(ColKind, QHeaderView::ResizeToContents);
    LX_Subjects->header()->setSectionResizeMode(ColAddress, QHeaderView::Stretch);
    layout->addWidget(LX_Subjects, 1);
    return central;
}

void TFM_ContactMain::buildStatusBar()
{
    ORV_CONTROL(LB_Profil, new QLabel(statusBar()));
    ORV_CONTROL(LB_Selection, new QLabel(statusBar()));
    statusBar()->addPermanentWidget(LB_Selection);
    statusBar()->addPermanentWidget(LB_Profil);
}

void TFM_ContactMain::buildMenus()
{
    QMenu *profileMenu = menuBar()->addMenu(tr("&Profil"));
    ORV_CONTROL(MI_OpenProfile, profileMenu->addAction(QString(_cProfilOpen) + u"…"_s));
    ORV_CONTROL(MI_CloseProfile, profileMenu->addAction(_cProfilClose));
    profileMenu->addSeparator();
    ORV_CONTROL(MI_Close, profileMenu->addAction(tr("&Konec")));

    QMenu *recordMenu = menuBar()->addMenu(tr("&Záznamy"));
    ORV_CONTROL(MI_Refresh, recordMenu->addAction(tr("&Obnovit")));
    MI_Refresh->setShortcut(QKeySequence::Refresh);
    ORV_CONTROL(MI_MailImport, recordMenu->addAction(tr("&Import e-mailů")));

    ORV_CONTROL(MI_Plugins, menuBar()->addMenu(tr("&Moduly")));
    buildPluginMenu();
}

void TFM_ContactMain::connectCommands()
{
    connect(MI_OpenProfile, &QAction::triggered, this, &TFM_ContactMain::openProfileDialog);
    connect(MI_CloseProfile, &QAction::triggered, this, [] { PM().requestCloseProfile(); });
    connect(MI_Close, &QAction::triggered, this, &QWidget::close);
    connect(MI_Refresh, &QAction::triggered, this, &TFM_ContactMain::reloadSubjects);
    connect(MI_MailImport, &QAction::triggered, this, &TFM_ContactMain::startMailImport);
    connect(LX_Subjects, &QTreeWidget::currentItemChanged, this, &TFM_ContactMain::currentRowChanged);
    connect(LX_Subjects, &QTreeWidget::itemSelectionChanged, this, &TFM_ContactMain::selectionChanged);
    connect(ED_Search, &QLineEdit::textChanged, this, &TFM_ContactMain::applySearch);
    connect(CB_Folder, &QComboBox::activated, this, &TFM_ContactMain::folderChosen);
    connect(&PM(), &TProfileManager::AfterChangeProfil, this, &TFM_ContactMain::profileChanged);
    // Redraws the middle panel so its logged markers follow PM()'s logged-profile list.
    connect(&PM(), &TProfileManager::loggedProfilesChanged, this, [this] { PL_ProfilBar->PN_Middle->Draw(true); });
    // The list is filtered again because applySearch() shows only firms or only persons for the
    // caFirm and caPerson applications.
    connect(&PM(), &TProfileManager::applicationChanged, this, [this](int application) {
        PL_ProfilBar->SwitchedTo(application);
        applySearch();
    });
    // A refused switch: the bar folded the open profile up when it asked for it.
    connect(&PM(), &TProfileManager::openFailed, this, [this] { PL_ProfilBar->ProfilChange(); });
    connect(HostActions::profileManager(), &QAction::triggered, this, &TFM_ContactMain::openProfileDialog);
    connect(HostActions::informationBrowser(), &QAction::triggered, this, &TFM_ContactMain::startInformationBrowser);
    connect(HostActions::profileProperties(), &QAction::triggered, this, &TFM_ContactMain::showProfileProperties);
    // RefreshAllData also reloads the tree table and rebuilds the folders, but only with a profile
    // open; every refresh code reloads the subject list.
    connect(&ApplicationInfo(), &TApplicationInfo::refreshed, this, [this](int code) {
        if (code == TApplicationInfo::RefreshAllData && PM().currentProfile()) {
            PM().profil().treeServer().ReloadTable();
            rebuildFolders();
        }
        reloadSubjects();
    });
}

// Rebuilds the plug-in menu from scratch. A plug-in that failed to register gets a disabled entry
// named by its caption, or by its file name when the caption is empty, with the error text as
// tips. A registered one gets a submenu with one action per data source: tree link, selection and
// filter. The class name and kind are captured by value, so each action keeps its own pair.
void TFM_ContactMain::buildPluginMenu()
{
    MI_Plugins->clear();
    const QList<PluginInfo> plugins = m_plugins.plugins();
    for (const PluginInfo &plugin : plugins) {
        if (plugin.state != PluginInfo::State::Registered) {
            QAction *failed = MI_Plugins->addAction(
                tr("%1 (nenačten)")
                    .arg(plugin.caption.isEmpty() ? QFileInfo(plugin.fileName).fileName() : plugin.caption));
            failed->setEnabled(false);
            failed->setToolTip(plugin.errorText);
            failed->setStatusTip(plugin.errorText);
            continue;
        }
        QMenu *sources = MI_Plugins->addMenu(plugin.caption);
        for (const int kind : {int(dsTreeLink), int(dsSelection), int(dsFilter)}) {
            QAction *action = sources->addAction(TPluginSelector::dataSourceName(kind));
            action->setObjectName(u"MI_Plugin_%1_%2"_s.arg(plugin.moduleClass).arg(kind));
            const QString className = plugin.moduleClass;
            connect(action, &QAction::triggered, this, [this, className, kind] { runPlugin(className, kind); });
        }
    }
    // The placeholder appears only for an empty plug-in list; a list holding only failed plug-ins
    // shows just their disabled entries.
    if (plugins.isEmpty()) {
        QAction *none = MI_Plugins->addAction(tr("Žádné moduly nejsou nainstalovány"));
        none->setEnabled(false);
    }
}

// Calling this again returns true at once. On failure the window is deleted, the reason is kept in
// m_listenError and logged, and the status bar tells the user; the shell keeps running without
// messages.
bool TFM_ContactMain::listenAsHost()
{
    if (m_messageWindow)
        return true;
    auto *window = new Ipc::MessageWindow(this);
    if (!window->listen(QLatin1String(ContactMainWindowClass))) {
        m_listenError = window->errorString();
        delete window;
        qCWarning(lcShell).noquote() << "Not listening as TFM_ContactMain:" << m_listenError;
        statusBar()->showMessage(tr("Jiný hostitel už přijímá zprávy importu e-mailů; toto okno je nedostane."));
        return false;
    }
    m_messageWindow = window;
    connect(window, &Ipc::MessageWindow::messageReceived, this, &TFM_ContactMain::handleMessage);
    return true;
}

void TFM_ContactMain::handleMessage(const Ipc::WindowMessage &message)
{
    Orv::guarded([&] {
        // MsgRefresh reloads the list. The open messages carry the subject's two key parts in
        // wParam and lParam, truncated to 32 bits. Any other message is only logged at debug
        // level.
        switch (message.msg) {
        case MsgRefresh:
            reloadSubjects();
            break;
        case MsgOpenFirm:
        case MsgOpenPerson: {
            // A message without a kind gives kind 0, which itemOf() never matches. selectSubject()
            // then reloads once, still fails, and the non-firm text is shown.
            const TContactObject subject{subjectKindOfOpenMessage(message.msg).value_or(0),
                                         {qint32(message.wParam), qint32(message.lParam)}};
            if (!selectSubject(subject)) {
                statusBar()->showMessage(subject.kind == skFirm ? QString(_rNoFirmExists) : QString(_rNoPersonExists));
                return;
            }
            // A minimized window is restored first, so the raised and activated window is visible.
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
            break;
        }
        default:
            qCDebug(lcShell) << "Ignoring window message" << message.msg << message.wParam << message.lParam;
        }
    });
}

// Rebuilds the list from the open profile's database while keeping the user's current row and
// selection. Their keys are taken before clear() and matched back by itemOf(). When the old
// current subject is gone, the first row is used, which is null for an empty list. m_loading keeps
// the row and selection handlers quiet during the rebuild. Afterwards the search, the selection
// and the current row are applied once, explicitly, in that order.
void TFM_ContactMain::reloadSubjects()
{
    const TContactObject current = currentSubject();
    TContactObjectList selected;
    for (const QTreeWidgetItem *item : LX_Subjects->selectedItems())
        selected.append(subjectOf(item));
    m_loading = true;
    LX_Subjects->clear();
    if (TProfil *profile = PM().currentProfile()) {
        Orv::guarded([&] {
            Db::Connection &db = profile->Data().connection();
            addSubjects(LX_Subjects, db, skFirm, tr("Firma"));
            addSubjects(LX_Subjects, db, skPerson, tr("Osoba"));
        });
    }
    // A reload asked for by another program must not take the user's rows away.
    for (const TContactObject &subject : selected) {
        if (QTreeWidgetItem *item = itemOf(subject))
            item->setSelected(true);
    }
    QTreeWidgetItem *item = itemOf(current);
    if (!item)
        item = LX_Subjects->topLevelItem(0);
    // With nothing chosen the current row alone is selected, so the user sees which it is.
    LX_Subjects->setCurrentItem(item, 0,
                                selected.isEmpty() ? QItemSelectionModel::ClearAndSelect
                                                   : QItemSelectionModel::NoUpdate);
    m_loading = false;
    applySearch();
    selectionChanged();
    currentRowChanged();
}

// A linear search over every top-level row, hidden ones included; kind 0 stands for no subject and
// never matches.
QTreeWidgetItem *TFM_ContactMain::itemOf(const TContactObject &subject) const
{
    if (subject.kind == 0)
        return nullptr;
    for (int i = 0; i < LX_Subjects->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LX_Subjects->topLevelItem(i);
        if (subjectOf(item) == subject)
            return item;
    }
    return nullptr;
}

TContactObject TFM_ContactMain::currentSubject() const
{
    return subjectOf(LX_Subjects->currentItem());
}

// A subject missing from the list causes one reload, which picks up rows added since the last
// load. The result is false only if the subject is still missing after it.
bool TFM_ContactMain::selectSubject(const TContactObject &subject)
{
    QTreeWidgetItem *item = itemOf(subject);
    if (!item) {
        reloadSubjects();
        item = itemOf(subject);
    }
    if (!item)
        return false;
    if (item->isHidden())
        ED_Search->clear(); // the search result would hide the subject the user is shown
    LX_Subjects->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    LX_Subjects->scrollToItem(item);
    return true;
}

// With no current subject (kind 0) the profile's current record is left as it was; the context and
// status still update.
void TFM_ContactMain::currentRowChanged()
{
    if (m_loading)
        return;
    if (TProfil *profile = PM().currentProfile()) {
        const TContactObject subject = currentSubject();
        if (subject.kind != 0)
            profile->Data().setCurrentRecord(subject);
    }
    publishContext();
    updateStatus();
}

// Hidden rows are left out even when selected, so the stored selection matches what the search
// shows.
void TFM_ContactMain::selectionChanged()
{
    if (m_loading)
        return;
    TProfil *profile = PM().currentProfile();
    if (!profile)
        return;
    TContactObjectList records;
    for (int i = 0; i < LX_Subjects->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LX_Subjects->topLevelItem(i);
        if (item->isSelected() && !item->isHidden())
            records.append(subjectOf(item));
    }
    profile->selectionServer().setRecords(_cExplorerSelection, records);
    updateStatus();
}

void TFM_ContactMain::applySearch()
{
    if (m_loading)
        return;
    const QString text = ED_Search->text().trimmed();
    const int application = PM().currentApplication();
    // caFirm shows only firms and caPerson only persons; any other application uses kind 0, which
    // shows all.
    const int kindShown = application == caFirm ? skFirm : application == caPerson ? skPerson : 0;
    TContactObjectList found;
    for (int i = 0; i < LX_Subjects->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LX_Subjects->topLevelItem(i);
        // Matches are case-insensitive on name or address. With text "abc" and caFirm, every
        // person is hidden, and so is every firm whose name and address lack "abc".
        const bool match = (kindShown == 0 || item->data(ColName, KindRole).toInt() == kindShown)
                           && (text.isEmpty() || item->text(ColName).contains(text, Qt::CaseInsensitive)
                               || item->text(ColAddress).contains(text, Qt::CaseInsensitive));
        item->setHidden(!match);
        // Matches are collected only while a filter is active. With no text and no kind filter,
        // the search-result server is cleared instead of being given the whole list.
        if (match && (!text.isEmpty() || kindShown != 0))
            found.append(subjectOf(item));
    }
    if (TProfil *profile = PM().currentProfile()) {
        if (text.isEmpty() && kindShown == 0)
            profile->searchResultServer().clear();
        else
            profile->searchResultServer().setRecords(text, found);
    }
    // Hiding rows changes which selected rows are visible, so the selection is published again.
    selectionChanged();
}

// Each folder stores its two key parts as a QVariantList in the combo's data. With no profile or
// no folders, the combo is disabled and shows one placeholder without data, which folderChosen()
// ignores. Otherwise the profile's current folder is preselected by key, falling back to index 0.
void TFM_ContactMain::rebuildFolders()
{
    CB_Folder->clear();
    TProfil *profile = PM().currentProfile();
    const QList<TTreeItemInfo> folders = profile ? profile->treeServer().folders() : QList<TTreeItemInfo>();
    for (const TTreeItemInfo &folder : folders)
        CB_Folder->addItem(folder.name, QVariantList{folder.key.cpc, folder.key.c});
    CB_Folder->setEnabled(!folders.isEmpty());
    if (folders.isEmpty()) {
        CB_Folder->addItem(tr("(strom kategorií je prázdný)"));
        return;
    }
    const TTreeItemInfo *current = profile->treeServer().currentFolder();
    int index = 0;
    for (int i = 0; current && i < folders.size(); ++i) {
        if (folders.at(i).key == current->key)
            index = i;
    }
    CB_Folder->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated, so the chosen folder is passed on explicitly.
    folderChosen();
}

void TFM_ContactMain::folderChosen()
{
    TProfil *profile = PM().currentProfile();
    const QVariantList key = CB_Folder->currentData().toList();
    // Only entries holding both key parts are used; the placeholder carries no data and is
    // skipped.
    if (profile && key.size() == 2)
        profile->treeServer().setCurrentFolder({key.at(0).toInt(), key.at(1).toInt()});
}

void TFM_ContactMain::profileChanged()
{
    // The search box's signals are blocked while it is cleared, so applySearch() does not run on
    // the old list; reloadSubjects() applies the empty search afterwards.
    feedProfileBar();
    ED_Search->blockSignals(true);
    ED_Search->clear();
    ED_Search->blockSignals(false);
    rebuildFolders();
    reloadSubjects();
    // The controls that need a profile are enabled only while one is open.
    const bool open = PM().currentProfile() != nullptr;
    MI_CloseProfile->setEnabled(open);
    MI_Plugins->setEnabled(open);
    ED_Search->setEnabled(open);
}

// A profile counts as listed when some middle-panel profile button carries its number. m_barLogged
// holds the logged list from the previous call, so a number missing from it means a login since
// then. For example, with the previous list [1] and profile 2 now open and listed, ProfilOpen()
// runs; switching back to 1 runs ProfilChange().
void TFM_ContactMain::feedProfileBar()
{
    // Runs from the profile manager's queue, after the handler that asked for the change.
    const TProfil *profile = PM().currentProfile();
    const QList<int> logged = PM().loggedProfiles();
    if (!profile) {
        PL_ProfilBar->ProfilClose();
    } else {
        bool listed = false;
        for (int i = 0; i < PL_ProfilBar->PN_Middle->Count(); ++i) {
            const auto *button = dynamic_cast<ProfilBar::TpbContactButtonProfil *>(PL_ProfilBar->PN_Middle->GetItem(i));
            listed = listed || (button && button->Profil() && button->Profil()->number == profile->number());
        }
        // A profile logged into just now is opened on the bar; anything else (a switch
        // between open profiles, a profile new to the list) reloads it.
        if (listed && !m_barLogged.contains(profile->number()))
            PL_ProfilBar->ProfilOpen();
        else
            PL_ProfilBar->ProfilChange();
    }
    m_barLogged = logged;
}

void TFM_ContactMain::openProfileDialog()
{
    // The dialog starts at the first listed profile's path, or at the home directory when the list
    // is empty.
    const TProfilItem *first = PM().profilList().GetProfil(0);
    const QString path = QFileDialog::getExistingDirectory(this, _cProfilOpenDialog,
                                                           first ? first->path : QDir::homePath());
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(Db::Connection::profileDatabasePath(path))) {
        Orv::showMessage(_cMsgAtention, tr("Ve složce %1 není žádný profil.").arg(QDir::toNativeSeparators(path)),
                         Orv::MsgIcon::Warning);
        return;
    }
    // Only a request is made; the window updates when PM() emits AfterChangeProfil, and openFailed
    // reloads the bar when the switch is refused.
    PM().requestOpenProfile(path);
}

// Does nothing outside interactive mode, so a snapshot writes no context. Without a profile only
// NoSubject is set; the profile fields stay unset. The user name falls back to domName when
// fullName is empty. The subject and its name are filled only for a current row.
void TFM_ContactMain::publishContext()
{
    if (m_mode != Mode::Interactive)
        return;
    ContactInfo info;
    info.subject = ContactInfo::NoSubject;
    if (TProfil *profile = PM().currentProfile()) {
        info.site = profile->site();
        info.profileName = profile->name();
        info.profilePath = profile->profilPath();
        const TUserInfo user = profile->GetUserInProfil();
        info.userName = user.fullName.isEmpty() ? user.domName : user.fullName;
        info.domName = user.domName;
        const TContactObject subject = currentSubject();
        if (subject.kind != 0) {
            info.subject = subject;
            info.subjectName = LX_Subjects->currentItem()->text(ColName);
        }
    }
    // A box on every row change would bury the user; show the first failure, then keep
    // it in the status line until a write succeeds again.
    const bool written = Orv::guarded([&] { info.write(); },
                                      [this](const QString &userText) {
                                          qCWarning(lcShell).noquote() << "ContactInfo.ini not written:" << userText;
                                          statusBar()->showMessage(userText);
                                          if (!m_contextFailureShown)
                                              Orv::showError(userText);
                                          m_contextFailureShown = true;
                                      });
    // The box appears once per run of failures: fail, fail, succeed, fail shows two boxes, while
    // every failure updates the status line.
    if (written)
        m_contextFailureShown = false;
}

void TFM_ContactMain::updateStatus()
{
    TProfil *profile = PM().currentProfile();
    if (!profile) {
        LB_Profil->setText(tr("Není otevřen žádný profil."));
        LB_Selection->clear();
        setWindowTitle(tr("Velmora – kontakty"));
        return;
    }
    LB_Profil->setText(QString(_cProfilInfo).arg(profile->name()).arg(profile->site()));
    // The count is what selectionChanged() last stored in the selection server, so hidden selected
    // rows are not counted.
    LB_Selection->setText(tr("Výběr: %1").arg(profile->selectionServer().records().size()));
    setWindowTitle(tr("Velmora – %1").arg(profile->name()));
}

void TFM_ContactMain::startMailImport()
{
    publishContext(); // the program reads the current subject as it starts
    const QString path = QDir::toNativeSeparators(m_mailImportProgram);
    if (startProgram(
            m_mailImportProgram,
            tr("Program pro import e-mailů nebyl nalezen:\n%1\n\nNainstalujte jej do stejné složky jako tento program.")
                .arg(path),
            tr("Program pro import e-mailů se nepodařilo spustit:\n%1").arg(path)))
        statusBar()->showMessage(tr("Import e-mailů spuštěn."), 5000);
}

void TFM_ContactMain::startInformationBrowser()
{
    const QString path = QDir::toNativeSeparators(m_informationProgram);
    if (startProgram(
            m_informationProgram,
            tr("Program Orvanta plus nebyl nalezen:\n%1\n\nNainstalujte jej do stejné složky jako tento program.")
                .arg(path),
            tr("Program Orvanta plus se nepodařilo spustit:\n%1").arg(path)))
        statusBar()->showMessage(tr("Orvanta plus spuštěna."), 5000);
}

// Missing or non-executable files get the missing text, and a failed start gets the failure text.
// startDetached() makes the program independent of this QProcess object, which is destroyed on
// return.
bool TFM_ContactMain::startProgram(const QString &path, const QString &missingText, const QString &failedText)
{
    const QFileInfo program(path);
    if (!program.exists() || !program.isExecutable()) {
        Orv::showMessage(_cMsgAtention, missingText, Orv::MsgIcon::Warning);
        return false;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    if (!process.startDetached()) {
        Orv::showMessage(_cMsgAtention, failedText, Orv::MsgIcon::Warning);
        return false;
    }
    return true;
}

void TFM_ContactMain::showProfileProperties()
{
    const TProfil *profile = PM().currentProfile();
    if (!profile) {
        Orv::showMessage(_cMsgAtention, tr("Není otevřen žádný profil."), Orv::MsgIcon::Warning);
        return;
    }
    const TUserInfo user = profile->GetUserInProfil();
    Orv::showMessage(HostActions::profileProperties()->text(),
                     tr("Profil: %1\nPobočka: %2\nSložka: %3\nUživatel: %4")
                         .arg(profile->name())
                         .arg(profile->site())
                         .arg(QDir::toNativeSeparators(profile->profilPath()),
                              user.fullName.isEmpty() ? user.domName : user.fullName),
                     Orv::MsgIcon::Information);
}

// Gathers the records of the chosen data source from the open profile: the current folder's
// records, the stored selection, or the last search result. When the source is empty, or there is
// no current folder, its prompt is shown and nothing runs. Otherwise a new PluginRunner on the
// registry runs the class with only the class name and source kind; the gathered records serve
// just this check.
void TFM_ContactMain::runPlugin(const QString &className, int dataSourceKind)
{
    TProfil *profile = PM().currentProfile();
    if (!profile) {
        Orv::showMessage(_cMsgAtention, tr("Není otevřen žádný profil."), Orv::MsgIcon::Warning);
        return;
    }
    TContactObjectList records;
    switch (dataSourceKind) {
    case dsTreeLink:
        if (const TTreeItemInfo *folder = profile->treeServer().currentFolder())
            records = profile->treeServer().records(folder->key);
        break;
    case dsSelection:
        records = profile->selectionServer().records();
        break;
    case dsFilter:
        records = profile->searchResultServer().records();
        break;
    }
    if (records.isEmpty()) {
        Orv::showMessage(_cMsgAtention, TPluginSelector::dataSourcePrompt(dataSourceKind), Orv::MsgIcon::Warning);
        return;
    }
    PluginRunner(m_registry).run(className, dataSourceKind);
}

// Closing is refused while a plug-in runs. The geometry is saved only in interactive mode,
// matching the restore in the constructor.
void TFM_ContactMain::closeEvent(QCloseEvent *event)
{
    if (PM().isPluginRunning()) {
        event->ignore();
        return;
    }
    if (m_mode == Mode::Interactive)
        m_geometry.save();
    QMainWindow::closeEvent(event);
}

} // namespace Host
