#pragma once

#include "mailimport/ui/TFR_OrvMailSettingsClient.h"

namespace MailUi {

// The Outlook client's page: the inbox and outbox folders, chosen with the picker only
// (the edits are read-only); the identifiers of the chosen folders are saved with them.
class TFR_OrvMailSettingsOutlook : public TFR_OrvMailSettingsClient
{
    Q_OBJECT

public:
    TFR_OrvMailSettingsOutlook(Mail::TOrvMailClient &client, FolderPicker picker, QWidget *parent);

    bool LoadSettings() override;
    bool SaveSettings() override;
    bool Validate() override;

    QToolButton *SB_SelectInbox = nullptr;
    QToolButton *SB_SelectOutbox = nullptr;

private:
    void pick(QLineEdit *edit, QString &id);

    QString m_inboxId;
    QString m_outboxId;
};

} // namespace MailUi
