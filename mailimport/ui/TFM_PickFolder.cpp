/*
 * Builds a modal folder picker. folderMarkup turns each folder into one list line, pick fills a
 * fresh dialog with those lines, each carrying its FolderEntry, and Run returns the selected
 * line's plain text and its entry. Pick then refuses a folder that does not hold mail.
 */
#include "mailimport/ui/TFM_PickFolder.h"

#include "mailimport/ui/TOrvListBox.h"

#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace MailUi {

QString folderMarkup(const FolderEntry &folder)
{
    // A folder inside another starts at the tab stop of its depth (A … F).
    const QString indent = folder.depth > 0 ? QStringLiteral("$T") + QChar(u'A' + qMin(folder.depth, 6) - 1)
                                            : QString();
    // The name is escaped so that markup characters in it appear literally; a negative count shows
    // the name alone, neither bold nor counted.
    if (folder.count < 0)
        return indent + ListMarkup::escape(folder.name);
    // For example, "Inbox" with count 12 at depth 0 becomes "$B1Inbox$B0 [12 zpráv]".
    return indent + QStringLiteral("$B1") + ListMarkup::escape(folder.name) + QStringLiteral("$B0")
           + TFM_PickFolder::tr(" [%1 zpráv]").arg(folder.count);
}

TFM_PickFolder::TFM_PickFolder(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FM_PickFolder"));
    setWindowTitle(tr("Vyberte složku"));
    setFixedSize(298, 336);

    ORV_CONTROL(LX_Folders, new TOrvListBox(this));
    LX_Folders->setFramedItems(true);
    LX_Folders->setSelectedColors(QColor(174, 210, 247), Qt::black);

    auto *buttons = new QDialogButtonBox(this);
    ORV_CONTROL(BT_OK, buttons->addButton(tr("&Vybrat"), QDialogButtonBox::AcceptRole));
    BT_OK->setDefault(true);
    // "Vybrat" starts disabled; the selection handler below keeps it enabled only while an item is
    // selected.
    BT_OK->setEnabled(false);
    Orv::named(buttons->addButton(tr("&Zrušit"), QDialogButtonBox::RejectRole), "BT_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LX_Folders, &QListWidget::itemSelectionChanged, this,
            [this] { BT_OK->setEnabled(!LX_Folders->selectedItems().isEmpty()); });
    connect(LX_Folders, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(LX_Folders, 1);
    layout->addWidget(buttons);
}

bool TFM_PickFolder::Run(QString &name, QVariant &object)
{
    name.clear();
    object.clear();
    // Both outputs were cleared first, so a cancelled run hands back an empty name and an empty
    // object.
    if (exec() != QDialog::Accepted || LX_Folders->selectedItems().isEmpty())
        return false;
    const QListWidgetItem *item = LX_Folders->selectedItems().constFirst();
    // visibleText strips the markup, so the name comes back without tab stops or bold codes.
    name = ListMarkup::visibleText(item->text());
    object = item->data(Qt::UserRole);
    return true;
}

std::optional<FolderEntry> TFM_PickFolder::pick(const QList<FolderEntry> &folders, QWidget *parent)
{
    TFM_PickFolder dialog(parent);
    for (const FolderEntry &folder : folders)
        dialog.LX_Folders->addMarkupItem(folderMarkup(folder), QVariant::fromValue(folder));
    QString name;
    QVariant object;
    if (!dialog.Run(name, object))
        return std::nullopt;
    const FolderEntry chosen = object.value<FolderEntry>();
    // The warning appears after the dialog has closed, and nothing is returned, so the caller gets
    // no folder from this pick.
    if (!chosen.isMailFolder) {
        Orv::showMessage(tr("Upozornění"), tr("Vyberte prosím složku eMailových zpráv"), Orv::MsgIcon::Warning);
        return std::nullopt;
    }
    return chosen;
}

} // namespace MailUi
