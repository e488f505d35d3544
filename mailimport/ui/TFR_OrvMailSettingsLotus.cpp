/*
 * Fills the Notes settings page: a masked password row sits above the shared inbox and outbox
 * rows, whose buttons ask the picker for a view name. LoadSettings and SaveSettings copy the
 * password and both names between the edits and the Notes settings object. For settings of another
 * kind, both touch nothing and return false.
 */
#include "mailimport/ui/TFR_OrvMailSettingsLotus.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailSettingsLotus.h"

#include "base/Errors.h"
#include "base/Guarded.h"
#include "base/NamedControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace MailUi {

TFR_OrvMailSettingsLotus::TFR_OrvMailSettingsLotus(Mail::TOrvMailClient &client, FolderPicker picker, QWidget *parent)
    : TFR_OrvMailSettingsClient(client, std::move(picker), parent)
{
    setObjectName(QStringLiteral("FR_OrvMailSettingsLotus"));
    resize(420, 95);
    auto *grid = static_cast<QGridLayout *>(layout());
    // The password takes grid rows 0 and 1, which is why the folder rows start at pair 1.
    auto *label = Orv::named(new QLabel(tr("Heslo do Lotus Notes"), this), "LB_Pass");
    ORV_CONTROL(ED_Pass, new QLineEdit(this));
    ED_Pass->setEchoMode(QLineEdit::Password);
    label->setBuddy(ED_Pass);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(ED_Pass, 1, 0);
    const FolderButtons buttons = buildFolderRows(1);
    ORV_CONTROL(SB_PickFolderInbox, buttons.inbox);
    ORV_CONTROL(SB_PickFolderOutbox, buttons.outbox);

    // The inbox picker fails quietly (the name can still be typed); the outbox picker
    // tells why it could not list the views.
    connect(SB_PickFolderInbox, &QToolButton::clicked, this, [this] {
        // Only the chosen view's name is copied; unlike on the Outlook page, no identifier is kept
        // with it.
        try {
            if (const std::optional<FolderEntry> view = runPicker())
                ED_Inbox->setText(view->name);
        } catch (const std::exception &) {
        }
    });
    connect(SB_PickFolderOutbox, &QToolButton::clicked, this, [this] {
        Orv::guarded([this] {
            if (const std::optional<FolderEntry> view = runPicker())
                ED_Outbox->setText(view->name);
        });
    });
}

bool TFR_OrvMailSettingsLotus::LoadSettings()
{
    const auto *lotus = dynamic_cast<const Mail::TOrvMailSettingsLotus *>(settings());
    // Settings of another client kind leave the edits as they were.
    if (!lotus)
        return false;
    ED_Pass->setText(lotus->Password);
    ED_Inbox->setText(lotus->InboxName);
    ED_Outbox->setText(lotus->OutboxName);
    return true;
}

bool TFR_OrvMailSettingsLotus::SaveSettings()
{
    auto *lotus = dynamic_cast<Mail::TOrvMailSettingsLotus *>(settings());
    if (!lotus)
        return false;
    lotus->Password = ED_Pass->text();
    lotus->InboxName = ED_Inbox->text();
    lotus->OutboxName = ED_Outbox->text();
    return true;
}

bool TFR_OrvMailSettingsLotus::Validate()
{
    // Only the two names are checked; an empty password passes.
    return foldersDiffer(ED_Inbox->text(), ED_Outbox->text());
}

} // namespace MailUi
