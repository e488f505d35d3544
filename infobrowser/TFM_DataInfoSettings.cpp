/*
 * Settings dialog for the page directory, the update-list and online addresses, and double-click
 * opening. The caller fills it with setForm, runs it, and reads the edited values back through
 * directory, urlUpdate, urlOnline and dblClickOpen; the dialog itself saves nothing. Paths are
 * shown with native separators and returned with forward slashes, and an empty path falls back to
 * the default directory. Each address box is editable and offers the current value and the
 * built-in default as ready choices.
 */
#include "infobrowser/TFM_DataInfoSettings.h"

#include "infobrowser/DataInfoSettings.h"

#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace InfoBrowser {

namespace {

// The current address first when it is not the default, then the default.
void fillChoices(QComboBox *combo, const QString &current, const QString &defaultValue)
{
    // Clearing first keeps repeated setForm calls from stacking duplicate entries.
    combo->clear();
    // The current value is skipped when it equals the default so the same address is not listed
    // twice: equal values give one entry, different values give two.
    if (current != defaultValue)
        combo->addItem(current);
    combo->addItem(defaultValue);
    // Index 0 is the current address in both cases, so the box opens showing the value in use.
    combo->setCurrentIndex(0);
}

} // namespace

TFM_DataInfoSettings::TFM_DataInfoSettings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_DataInfoSettings"));
    setWindowTitle(tr("Nastavení"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildFields());
    layout->addStretch();
    layout->addWidget(buildButtons());
    connectCommands();
    // The width is fixed at 420 while the height follows the layout's hint, so every row fits
    // without extra space.
    resize(420, sizeHint().height());
}

QGridLayout *TFM_DataInfoSettings::buildFields()
{
    ORV_CONTROL(ED_HtmlPath, new QLineEdit(this));
    ORV_CONTROL(CB_UrlUpdate, new QComboBox(this));
    CB_UrlUpdate->setEditable(true);
    ORV_CONTROL(CB_UrlOnline, new QComboBox(this));
    CB_UrlOnline->setEditable(true);
    ORV_CONTROL(CX_DblClick, new QCheckBox(tr("Otevírat stránky dvojitým &poklepáním "), this));
    ORV_CONTROL(BT_Browse, new QPushButton(QStringLiteral("..."), this));
    // The browse button is sized to four dots plus 16 pixels of padding, which keeps it narrow
    // beside the path field.
    BT_Browse->setFixedWidth(BT_Browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    auto *grid = new QGridLayout;
    // Each label spans both grid columns on its own row and is the buddy of its field, so its &
    // shortcut moves focus to that field.
    const auto addLabel = [&](const QString &text, QWidget *buddy, int row) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        grid->addWidget(label, row, 0, 1, 2);
    };
    addLabel(tr("Adresář se &zdroji:"), ED_HtmlPath, 0);
    grid->addWidget(ED_HtmlPath, 1, 0);
    grid->addWidget(BT_Browse, 1, 1);
    addLabel(tr("URL pro &aktualizaci informací:"), CB_UrlUpdate, 2);
    grid->addWidget(CB_UrlUpdate, 3, 0, 1, 2);
    addLabel(tr("&URL pro online verzi:"), CB_UrlOnline, 4);
    grid->addWidget(CB_UrlOnline, 5, 0, 1, 2);
    grid->addWidget(CX_DblClick, 6, 0, 1, 2);
    return grid;
}

QWidget *TFM_DataInfoSettings::buildButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    ORV_CONTROL(BT_OK, buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole));
    BT_OK->setDefault(true);
    ORV_CONTROL(BT_Storno, buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole));
    ORV_CONTROL(BT_Help, buttons->addButton(tr("&Nápověda"), QDialogButtonBox::HelpRole));
    // OK and Storno only close the dialog; the caller decides whether to read the values back.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void TFM_DataInfoSettings::connectCommands()
{
    connect(BT_Browse, &QPushButton::clicked, this, &TFM_DataInfoSettings::browse);
    connect(BT_Help, &QPushButton::clicked, this, &TFM_DataInfoSettings::showHelp);
}

void TFM_DataInfoSettings::setForm(const QString &directory, const QString &urlUpdate, const QString &urlOnline,
                                   bool dblClickOpen)
{
    ED_HtmlPath->setText(QDir::toNativeSeparators(directory));
    fillChoices(CB_UrlUpdate, urlUpdate, DataInfoSettings::defaultUrlUpdate());
    fillChoices(CB_UrlOnline, urlOnline, DataInfoSettings::defaultUrlOnline());
    CX_DblClick->setChecked(dblClickOpen);
}

QString TFM_DataInfoSettings::directory() const
{
    // Whitespace is trimmed and native separators are turned back into slashes, so a path typed as
    // C:\pages is returned as C:/pages.
    const QString text = QDir::fromNativeSeparators(ED_HtmlPath->text().trimmed());
    // An empty or blank field never yields an empty directory; the default directory is returned
    // instead.
    return text.isEmpty() ? DataInfoSettings::defaultDirectory() : text;
}

QString TFM_DataInfoSettings::urlUpdate() const
{
    // currentText returns the edited text, so an address typed by hand is returned even if it is
    // not one of the listed choices.
    return CB_UrlUpdate->currentText().trimmed();
}

QString TFM_DataInfoSettings::urlOnline() const
{
    return CB_UrlOnline->currentText().trimmed();
}

bool TFM_DataInfoSettings::dblClickOpen() const
{
    return CX_DblClick->isChecked();
}

void TFM_DataInfoSettings::browse()
{
    // The chooser opens at the field's current text; a cancelled chooser returns an empty string
    // and the field is left as it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Adresář se zdroji"), ED_HtmlPath->text(),
                                                             QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        ED_HtmlPath->setText(QDir::toNativeSeparators(chosen));
}

void TFM_DataInfoSettings::showHelp()
{
    Orv::showMessage(tr("Nápověda k Nastavení"),
                     tr("Adresář se zdroji: adresář se stránkami, které program zobrazuje ve stromu.\n"
                        "URL pro aktualizaci informací: adresa seznamu položek, které lze stáhnout "
                        "příkazem Aktualizace.\n"
                        "URL pro online verzi: stránka, kterou program zobrazí v online režimu."),
                     Orv::MsgIcon::Information);
}

} // namespace InfoBrowser
