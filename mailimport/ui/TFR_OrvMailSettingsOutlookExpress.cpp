/*
 * Gives the Outlook Express client the Outlook page unchanged, with the same fields and settings
 * type, under its own object name.
 */
#include "mailimport/ui/TFR_OrvMailSettingsOutlookExpress.h"

namespace MailUi {

TFR_OrvMailSettingsOutlookExpress::TFR_OrvMailSettingsOutlookExpress(Mail::TOrvMailClient &client, FolderPicker picker,
                                                                     QWidget *parent)
    : TFR_OrvMailSettingsOutlook(client, std::move(picker), parent)
{
    setObjectName(QStringLiteral("FR_OrvMailSettingsOutlookExpress"));
}

} // namespace MailUi
