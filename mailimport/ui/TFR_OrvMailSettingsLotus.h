#pragma once

#include "mailimport/ui/TFR_OrvMailSettingsClient.h"

namespace MailUi {

// The Notes client's page: the password and the names of the inbox and outbox views.
class TFR_OrvMailSettingsLotus : public TFR_OrvMailSettingsClient
{
    Q_OBJECT

public:
    TFR_OrvMailSettingsLotus(Mail::TOrvMailClient &client, FolderPicker picker, QWidget *parent);

    bool LoadSettings() override;
    bool SaveSettings() override;
    bool Validate() override;

    QLineEdit *ED_Pass = nullptr;
    QToolButton *SB_PickFolderInbox = nullptr;
    QToolButton *SB_PickFolderOutbox = nullptr;
};

} // namespace MailUi
