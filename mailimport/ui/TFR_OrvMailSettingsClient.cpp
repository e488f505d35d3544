/*
 * Builds the shared part of the mail-client settings pages and registers the concrete pages with
 * the client's frame factory. The base widget creates the grid that subclasses fill. It keeps a
 * reference to the client whose settings object is edited, and holds the picker that runPicker
 * calls for the "..." buttons. buildFolderRows adds the inbox and outbox rows both page kinds use,
 * and foldersDiffer is the check their Validate overrides run.
 */
#include "mailimport/ui/TFR_OrvMailSettingsClient.h"

#include "mailimport/ui/TFR_OrvMailSettingsLotus.h"
#include "mailimport/ui/TFR_OrvMailSettingsOutlookExpress.h"

#include "mailimport/TOrvMailClient.h"

#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace MailUi {

FolderPicker listFolderPicker(FolderLister lister)
{
    // The lister is moved into the picker. Without one, the dialog still opens, only with an empty
    // folder list.
    return [lister = std::move(lister)](Mail::TOrvMailClient &client, QWidget *parent) {
        return TFM_PickFolder::pick(lister ? lister(client) : QList<FolderEntry>(), parent);
    };
}

TFR_OrvMailSettingsClient::TFR_OrvMailSettingsClient(Mail::TOrvMailClient &client, FolderPicker picker, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
    , m_picker(std::move(picker))
{
    // The grid becomes this widget's layout, and subclasses and buildFolderRows reach it through
    // layout() and a static_cast, so it must exist before they run. Column 0 takes all spare
    // width, so the edits stretch while the buttons in column 1 stay narrow.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setColumnStretch(0, 1);
}

bool TFR_OrvMailSettingsClient::LoadSettings()
{
    // The base page accepts no kind of settings; the Lotus and Outlook pages override this and the
    // two methods below.
    return false;
}

bool TFR_OrvMailSettingsClient::SaveSettings()
{
    return false;
}

bool TFR_OrvMailSettingsClient::Validate()
{
    return false;
}

Mail::TOrvMailClientSettings *TFR_OrvMailSettingsClient::settings() const
{
    return m_client.settings();
}

bool TFR_OrvMailSettingsClient::foldersDiffer(const QString &inbox, const QString &outbox)
{
    // Example: "Inbox " and "inbox" both become "inbox", so the warning is shown and false
    // returned; any other difference returns true silently.
    if (inbox.trimmed().toLower() != outbox.trimmed().toLower())
        return true;
    Orv::showMessage(tr("Upozornění"), tr("Složka doručené pošty musí být odlišná od složky odeslané pošty."),
                     Orv::MsgIcon::Warning);
    return false;
}

std::optional<FolderEntry> TFR_OrvMailSettingsClient::runPicker()
{
    // Without a picker this yields nothing, just like a cancelled dialog, and no window is shown.
    return m_picker ? m_picker(m_client, this) : std::nullopt;
}

TFR_OrvMailSettingsClient::FolderButtons TFR_OrvMailSettingsClient::buildFolderRows(int firstRow)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    struct Row
    {
        QLineEdit *edit;
        QToolButton *button;
    };
    // Each logical row takes two grid rows: the caption spans both columns at row*2, and the edit
    // and its button sit at row*2+1. With firstRow 1, as the Lotus page passes, the edits land on
    // grid rows 3 and 5.
    const auto addRow = [&](int row, const char *labelName, const QString &caption) {
        auto *label = Orv::named(new QLabel(caption, this), labelName);
        const Row controls{new QLineEdit(this), new QToolButton(this)};
        label->setBuddy(controls.edit);
        controls.button->setText(QStringLiteral("..."));
        grid->addWidget(label, row * 2, 0, 1, 2);
        grid->addWidget(controls.edit, row * 2 + 1, 0);
        grid->addWidget(controls.button, row * 2 + 1, 1);
        return controls;
    };
    const Row inbox = addRow(firstRow, "LB_Inbox", tr("Název složky doručené pošty"));
    ORV_CONTROL(ED_Inbox, inbox.edit);
    const Row outbox = addRow(firstRow + 1, "LB_Outbox", tr("Název složky odeslané pošty"));
    ORV_CONTROL(ED_Outbox, outbox.edit);
    // rowCount() is one past the last used row, so the expanding spacer goes below every row added
    // so far and pushes them to the top.
    const int stretchRow = grid->rowCount();
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), stretchRow, 0);
    grid->setRowStretch(stretchRow, 1);
    return {inbox.button, outbox.button};
}

void registerSettingsFrames(FolderLister lister)
{
    // Each factory lambda holds its own copy of this one picker and parents the new page to the
    // owner it is given.
    const FolderPicker picker = listFolderPicker(std::move(lister));
    Mail::TOrvMailClient::registerSettingsFrame(QStringLiteral("outlook2k"),
                                                [picker](Mail::TOrvMailClient &client, QWidget *owner) -> QWidget * {
                                                    return new TFR_OrvMailSettingsOutlook(client, picker, owner);
                                                });
    Mail::TOrvMailClient::registerSettingsFrame(QStringLiteral("outlookexpress"),
                                                [picker](Mail::TOrvMailClient &client, QWidget *owner) -> QWidget * {
                                                    return new TFR_OrvMailSettingsOutlookExpress(client, picker, owner);
                                                });
    Mail::TOrvMailClient::registerSettingsFrame(QStringLiteral("notes7"),
                                                [picker](Mail::TOrvMailClient &client, QWidget *owner) -> QWidget * {
                                                    return new TFR_OrvMailSettingsLotus(client, picker, owner);
                                                });
}

} // namespace MailUi
