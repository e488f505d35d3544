/*
 * Builds a dialog with four checkboxes (three shortcut places and autorun) and OK/Storno buttons,
 * and converts between those boxes and one bit-combined place integer. The constructor creates the
 * column, then the boxes, then the buttons, then the connections, because connectCommands and
 * updateOk dereference the boxes and BT_OK. Toggling a place box calls updateOk, which asks the
 * virtual canConfirm, so subclasses can widen the rule. MyShowModal loads the form, runs it and
 * copies the choice back only on Accepted.
 */
#include "visual/TFM_ShortCut.h"

#include "visual/TOvCheckBox.h"

#include "base/NamedControl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace Visual {

TFM_ShortCut::TFM_ShortCut(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_ShortCut"));
    setWindowTitle(tr("Vytvoření zástupce"));
    auto *layout = new QVBoxLayout(this);
    m_fields = new QVBoxLayout;
    // The field column goes into the outer layout before it has rows, so subclasses can later
    // insert rows ahead of the boxes through fields().
    layout->addLayout(m_fields);
    buildBoxes();
    layout->addStretch();
    layout->addWidget(buildButtons());
    connectCommands();
    updateOk();
}

void TFM_ShortCut::buildBoxes()
{
    ORV_CONTROL(CX_Desktop, new TOvCheckBox(tr("Plocha"), this));
    ORV_CONTROL(CX_SendTo, new TOvCheckBox(tr("Odeslat"), this));
    ORV_CONTROL(CX_StartMenu, new TOvCheckBox(tr("Nabídka Start"), this));
    ORV_CONTROL(CX_AutoRun, new TOvCheckBox(tr("Spouštět automaticky"), this));
    for (QWidget *box : {CX_Desktop, CX_SendTo, CX_StartMenu, CX_AutoRun})
        m_fields->addWidget(box);
}

QWidget *TFM_ShortCut::buildButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    ORV_CONTROL(BT_OK, buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole));
    BT_OK->setDefault(true);
    ORV_CONTROL(BT_Storno, buttons->addButton(tr("Storno"), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void TFM_ShortCut::connectCommands()
{
    // CX_AutoRun is not connected, since autorun alone never changes whether OK is enabled.
    for (TOvCheckBox *place : {CX_Desktop, CX_SendTo, CX_StartMenu})
        connect(place, &QCheckBox::toggled, this, &TFM_ShortCut::updateOk);
}

void TFM_ShortCut::SetForm(int places, bool autoRun)
{
    // Each box reads its own bit: places 9 (1|8) checks Desktop and Start menu and leaves Send to
    // unchecked.
    CX_Desktop->SetCheckedWithoutChange(places & spDesktop);
    CX_SendTo->SetCheckedWithoutChange(places & spSendTo);
    CX_StartMenu->SetCheckedWithoutChange(places & spStartMenu);
    CX_AutoRun->SetCheckedWithoutChange(autoRun);
}

int TFM_ShortCut::places() const
{
    // The inverse of SetForm: Desktop and Send to checked gives 1|4 = 5. Bits other than these
    // three, if passed to SetForm, are not returned.
    return (CX_Desktop->isChecked() ? spDesktop : 0) | (CX_SendTo->isChecked() ? spSendTo : 0)
           | (CX_StartMenu->isChecked() ? spStartMenu : 0);
}

bool TFM_ShortCut::autoRun() const
{
    return CX_AutoRun->isChecked();
}

int TFM_ShortCut::MyShowModal(int &places, bool &autoRun)
{
    SetForm(places, autoRun);
    const int result = exec();
    if (result == QDialog::Accepted) {
        places = this->places();
        autoRun = this->autoRun();
    }
    return result;
}

bool TFM_ShortCut::canConfirm() const
{
    // Only the three place boxes count; autorun does not.
    return places() != 0;
}

void TFM_ShortCut::updateOk()
{
    // BT_OK must already exist, so the first call comes after buildButtons.
    BT_OK->setEnabled(canConfirm());
}

} // namespace Visual
