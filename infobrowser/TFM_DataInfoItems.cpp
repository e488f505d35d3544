/*
 * Dialog that lets the user choose which folders of the tree stay visible. setForm must be called
 * before the dialog is shown: it keeps the folder list and adds one checkable row per folder in
 * the same order, so row i always stands for m_folders[i]. On OK, accept writes each row's hidden
 * state with writeFolderHidden and changes the node only when that write succeeded. It collects
 * the paths whose write threw EOrvError and reports them all in one message before closing the
 * dialog as accepted.
 */
#include "infobrowser/TFM_DataInfoItems.h"

#include "infobrowser/DataInfoTree.h"

#include "base/Errors.h"
#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace InfoBrowser {

TFM_DataInfoItems::TFM_DataInfoItems(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_DataInfoItems"));
    setWindowTitle(tr("Zobrazení položek"));
    ORV_CONTROL(LB_Items, new QListWidget(this));
    auto *label = new QLabel(tr("Vyberte položky zobrazované ve stromu:"), this);
    label->setBuddy(LB_Items);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(LB_Items);
    layout->addWidget(buildButtons());
    connectCommands();
    resize(380, 320);
}

QWidget *TFM_DataInfoItems::buildButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    ORV_CONTROL(BT_All, buttons->addButton(tr("&Vybrat vše"), QDialogButtonBox::ActionRole));
    ORV_CONTROL(BT_OK, buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole));
    BT_OK->setDefault(true);
    ORV_CONTROL(BT_Close, buttons->addButton(tr("&Zavřít"), QDialogButtonBox::RejectRole));
    ORV_CONTROL(BT_Help, buttons->addButton(tr("&Nápověda"), QDialogButtonBox::HelpRole));
    // The accepted signal goes to the overridden accept so that OK saves the choice, while Close
    // only rejects and leaves every folder as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFM_DataInfoItems::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void TFM_DataInfoItems::connectCommands()
{
    connect(BT_All, &QPushButton::clicked, this, [this] {
        // Only sets the check states; nothing is written until OK.
        for (int row = 0; row < LB_Items->count(); ++row)
            LB_Items->item(row)->setCheckState(Qt::Checked);
    });
    connect(BT_Help, &QPushButton::clicked, this, [this] {
        Orv::showMessage(windowTitle(), tr("Zaškrtnutím označte položky, které se budou zobrazovat ve stromu."),
                         Orv::MsgIcon::Information);
    });
}

void TFM_DataInfoItems::setForm(const QList<TDataInfoNode *> &folders)
{
    m_folders = folders;
    LB_Items->clear();
    for (const TDataInfoNode *folder : folders) {
        auto *item = new QListWidgetItem(folder->caption, LB_Items);
        item->setToolTip(QDir::toNativeSeparators(folder->path));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A checked row means the folder is shown, so the box starts as the inverse of the hidden
        // flag.
        item->setCheckState(folder->hidden ? Qt::Unchecked : Qt::Checked);
    }
}

void TFM_DataInfoItems::accept()
{
    QStringList failed;
    // Both bounds are checked so that a list and a folder set of different lengths never index
    // past either one.
    for (int row = 0; row < LB_Items->count() && row < m_folders.size(); ++row) {
        TDataInfoNode *folder = m_folders.at(row);
        const bool hidden = LB_Items->item(row)->checkState() != Qt::Checked;
        try {
            writeFolderHidden(folder->path, hidden);
            // The node changes only after its write succeeded, so a folder that failed keeps its
            // old state in memory too.
            folder->hidden = hidden;
        } catch (const EOrvError &) {
            failed << QDir::toNativeSeparators(folder->path);
        }
    }
    if (!failed.isEmpty()) {
        Orv::showMessage(windowTitle(), tr("Nastavení těchto složek se nepodařilo uložit:\n") + failed.join(u'\n'),
                         Orv::MsgIcon::Error);
    }
    // The dialog closes as accepted even when some folders failed, since those were already
    // reported.
    QDialog::accept();
}

} // namespace InfoBrowser
