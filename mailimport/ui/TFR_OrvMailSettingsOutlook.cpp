/*
 * Fills the Outlook settings page with the shared folder rows only, made read-only so a folder is
 * set through the picker. Each pick puts the folder's name in the edit and its identifier in the
 * matching member. LoadSettings and SaveSettings move both name and identifier pairs to and from
 * the Outlook settings object, returning false for settings of another kind.
 */
#include "mailimport/ui/TFR_OrvMailSettingsOutlook.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailSettingsOutlook.h"

#include "base/Guarded.h"
#include "base/NamedControl.h"

#include <QLineEdit>
#include <QToolButton>

namespace MailUi {

TFR_OrvMailSettingsOutlook::TFR_OrvMailSettingsOutlook(Mail::TOrvMailClient &client, FolderPicker picker,
                                                       QWidget *parent)
    : TFR_OrvMailSettingsClient(client, std::move(picker), parent)
{
    setObjectName(QStringLiteral("FR_OrvMailSettingsOutlook"));
    resize(420, 143);
    const FolderButtons buttons = buildFolderRows(0);
    ORV_CONTROL(SB_SelectInbox, buttons.inbox);
    ORV_CONTROL(SB_SelectOutbox, buttons.outbox);
    // Read-only edits get the button colour as background, so they look unlike typing fields.
    for (QLineEdit *edit : {ED_Inbox, ED_Outbox}) {
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edit->setPalette(palette);
    }
    connect(SB_SelectInbox, &QToolButton::clicked, this, [this] { pick(ED_Inbox, m_inboxId); });
    connect(SB_SelectOutbox, &QToolButton::clicked, this, [this] { pick(ED_Outbox, m_outboxId); });
}

void TFR_OrvMailSettingsOutlook::pick(QLineEdit *edit, QString &id)
{
    // A cancelled pick leaves both the name and the identifier unchanged, so the two stay paired.
    Orv::guarded([&] {
        if (const std::optional<FolderEntry> folder = runPicker()) {
            edit->setText(folder->name);
            id = folder->id;
        }
    });
}

bool TFR_OrvMailSettingsOutlook::LoadSettings()
{
    const auto *outlook = dynamic_cast<const Mail::TOrvMailSettingsOutlook *>(settings());
    if (!outlook)
        return false;
    ED_Inbox->setText(outlook->InboxName);
    ED_Outbox->setText(outlook->OutboxName);
    m_inboxId = outlook->InboxID;
    m_outboxId = outlook->OutboxID;
    return true;
}

bool TFR_OrvMailSettingsOutlook::SaveSettings()
{
    auto *outlook = dynamic_cast<Mail::TOrvMailSettingsOutlook *>(settings());
    if (!outlook)
        return false;
    outlook->InboxName = ED_Inbox->text();
    outlook->OutboxName = ED_Outbox->text();
    outlook->InboxID = m_inboxId;
    outlook->OutboxID = m_outboxId;
    return true;
}

bool TFR_OrvMailSettingsOutlook::Validate()
{
    // Only names are compared, so two folders of one name but different identifiers are refused.
    return foldersDiffer(ED_Inbox->text(), ED_Outbox->text());
}

} // namespace MailUi
