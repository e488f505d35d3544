/*
 * Supplies the gallery's second set of samples, for the light controls and the light dialogs. Each
 * factory builds a new widget and returns it: either a frame of controls placed at pixel positions
 * with preset values, or a dialog put into one of its states. lightShowcases pairs each factory
 * with the name shown in the list.
 */
#include "Showcase.h"

#include "visual/TFM_LightProgress.h"
#include "visual/TFM_LightWizard.h"
#include "visual/TFM_SaveTemplate.h"
#include "visual/TFM_ShortCut.h"
#include "visual/TOvCheckBox.h"
#include "visual/TOvCheckListBox.h"
#include "visual/TOvCheckTreeView.h"
#include "visual/TOvComboBox.h"
#include "visual/TOvDBGrid.h"
#include "visual/TOvEdit.h"
#include "visual/TOvLabel.h"
#include "visual/TOvListBox.h"
#include "visual/TOvRadioButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>

using namespace Visual;

namespace {

QWidget *lightControls()
{
    QWidget *host = frame(420, 190);
    placed(host, new TOvLabel(QStringLiteral("Průhledný štítek")), 8, 8);
    auto *opaque = placed(host, new TOvLabel(QStringLiteral("Neprůhledný štítek")), 8, 30);
    // The second label is made opaque so it can be compared with the first.
    opaque->setTransparent(false);
    auto *right = placed(host, new TOvEdit(QStringLiteral("1 250,00")), 8, 56, 150);
    right->setAlignment(THorizontalAlignment::haRight);
    auto *centred = placed(host, new TOvEdit(QStringLiteral("Na střed")), 8, 84, 150);
    centred->setAlignment(THorizontalAlignment::haCenter);
    auto *check = placed(host, new TOvCheckBox(QStringLiteral("Zaškrtnuto")), 8, 114, 150);
    check->SetCheckedWithoutChange(true);
    placed(host, new TOvRadioButton(QStringLiteral("První volba")), 8, 138, 150)->SetCheckedWithoutChange(true);
    placed(host, new TOvRadioButton(QStringLiteral("Druhá volba")), 8, 160, 150);
    auto *combo = placed(host, new TOvComboBox, 180, 8, 230);
    // The items carry 1 and 2 as their data, and the box is then set to object value 1.
    combo->addItem(QStringLiteral("Novák, Jan; jan.novak@example.cz"), 1);
    combo->addItem(QStringLiteral("Dvořáková, Eva"), 2);
    combo->SetObjectValue(1);
    auto *list = placed(host, new TOvListBox, 180, 40, 230, 140);
    // The three names get objects 10, 20 and 30, and row 1 then selects the second one.
    list->AddObject(QStringLiteral("Alfa s.r.o."), 10);
    list->AddObject(QStringLiteral("Beta a.s."), 20);
    list->AddObject(QStringLiteral("Gama v.o.s."), 30);
    list->setCurrentRow(1);
    return host;
}

QWidget *checkLists()
{
    QWidget *host = frame(420, 170);
    auto *checks = placed(host, new TOvCheckListBox, 8, 8, 190, 154);
    for (const char *text : {"Alpha", "Beta", "Gama", "Delta"})
        checks->AddItem(QString::fromLatin1(text));
    // The list passed in is lowercase, out of item order, and ends with a comma, unlike the item
    // texts.
    checks->SetCheckedText(QStringLiteral("beta,alpha,"));
    auto *tree = placed(host, new TOvCheckTreeView, 210, 8, 200, 154);
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Kategorie")});
    auto *suppliers = new QTreeWidgetItem(root, {QStringLiteral("Dodavatelé")});
    new QTreeWidgetItem(root, {QStringLiteral("Zákazníci")});
    // The static SetChecked marks one child item, and the tree is expanded so that child is
    // visible.
    TOvCheckTreeView::SetChecked(suppliers, true);
    tree->expandAll();
    return host;
}

QWidget *grid()
{
    // Four rows are allocated but only three are filled, so the last row stays empty.
    auto *model = new QStandardItemModel(4, 4);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Jméno"), QStringLiteral("Firma"), QStringLiteral("Telefon"), QStringLiteral("Město")});
    const QStringList rows[] = {
        {QStringLiteral("Jan Novák"), QStringLiteral("Alfa s.r.o."), QStringLiteral("601 123 456"),
         QStringLiteral("Brno")},
        {QStringLiteral("Eva Dvořáková"), QStringLiteral("Beta a.s."), QStringLiteral("602 654 321"),
         QStringLiteral("Praha")},
        {QStringLiteral("Petr Černý"), QStringLiteral("Gama v.o.s."), QStringLiteral("603 111 222"),
         QStringLiteral("Ostrava")},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            model->setItem(row, column, new QStandardItem(rows[row].at(column)));
    auto *grid = new TOvDBGrid;
    // The grid becomes the model's parent, so the model is destroyed together with the grid.
    model->setParent(grid);
    grid->setModel(model);
    // The grid is sized before proportional resizing is switched on.
    grid->resize(420, 150);
    grid->SetResizeType(TOvDBGrid::TOvGridResizeType::grProportional);
    grid->PaintSortDirection(0, true);
    // The current cell is row 1, column 0.
    grid->setCurrentIndex(model->index(1, 0));
    return grid;
}

// Shared by both wizard samples, which differ only in the state set after this call.
TFM_LightWizard *sampleWizard()
{
    auto *wizard = new TFM_LightWizard;
    wizard->setWindowTitle(QStringLiteral("Průvodce importem"));
    wizard->LB_PlugName->setText(QStringLiteral("Import kontaktů"));
    wizard->LB_PlugDescription->setText(
        QStringLiteral("Průvodce převezme firmy a osoby ze souboru a uloží je do otevřeného profilu."));
    wizard->LB_PlugVersion->setText(QStringLiteral("Verze 1.0.0.0"));
    return wizard;
}

QWidget *wizardWelcome()
{
    return sampleWizard();
}

QWidget *wizardFinish()
{
    TFM_LightWizard *wizard = sampleWizard();
    // Skipping the welcome page opens the wizard on its finish page.
    wizard->CX_HideWelcome->setChecked(true);
    wizard->AddMonitor(QStringLiteral("Zdroj: kontakty.csv"));
    wizard->AddMonitor(QStringLiteral("Cíl: profil Obchod"));
    wizard->ShowSmallProgress(QStringLiteral("Ukládání osob"), 40, 15);
    return wizard;
}

QWidget *progress()
{
    auto *window = new TFM_LightProgress;
    window->ShowProgress(QStringLiteral("Načítání záznamů…"), 100, 35);
    return window;
}

QWidget *shortCut()
{
    auto *dialog = new TFM_ShortCut;
    // Both place flags are passed, combined with |.
    dialog->SetForm(TFM_ShortCut::spDesktop | TFM_ShortCut::spStartMenu, false);
    return dialog;
}

QWidget *saveTemplate()
{
    auto *dialog = new TFM_SaveTemplate;
    dialog->SetForm(QStringLiteral("Obchodní partneři"), 0, true);
    return dialog;
}

} // namespace

QList<Showcase> lightShowcases()
{
    // Listed in the gallery in this order, after the names from showcases().
    return {
        {QStringLiteral("TOvControls"), lightControls},
        {QStringLiteral("TOvCheckListBox"), checkLists},
        {QStringLiteral("TOvDBGrid"), grid},
        {QStringLiteral("TFM_LightWizard"), wizardWelcome},
        {QStringLiteral("TFM_LightWizard-finish"), wizardFinish},
        {QStringLiteral("TFM_LightProgress"), progress},
        {QStringLiteral("TFM_ShortCut"), shortCut},
        {QStringLiteral("TFM_SaveTemplate"), saveTemplate},
    };
}
