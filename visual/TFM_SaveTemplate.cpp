/*
 * Extends the shortcut dialog with a name field and a bold heading, placed above the place
 * checkboxes. Typing a name re-checks whether OK is enabled through the base class's updateOk.
 * MyShowModal fills the form, runs it modally and writes the name, places and autoRun back only
 * when the dialog is accepted.
 */
#include "visual/TFM_SaveTemplate.h"

#include "base/NamedControl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Visual {

TFM_SaveTemplate::TFM_SaveTemplate(QWidget *parent)
    : TFM_ShortCut(parent)
{
    setObjectName(QStringLiteral("TFM_SaveTemplate"));
    setWindowTitle(tr("Uložení šablony"));
    ORV_CONTROL(LB_Name, new QLabel(tr("&Jméno:"), this));
    ORV_CONTROL(ED_Name, new QLineEdit(this));
    LB_Name->setBuddy(ED_Name);
    ORV_CONTROL(LB_Heading, new QLabel(tr("Vytvoření zástupce"), this));
    QFont headingFont = LB_Heading->font();
    headingFont.setBold(true);
    LB_Heading->setFont(headingFont);
    // Indices 0 to 2 put the label, the edit and the heading ahead of the checkboxes that the base
    // constructor already added to the same column.
    fields()->insertWidget(0, LB_Name);
    fields()->insertWidget(1, ED_Name);
    fields()->insertWidget(2, LB_Heading);
    connect(ED_Name, &QLineEdit::textChanged, this, &TFM_SaveTemplate::updateOk);
    ED_Name->setFocus();
    // During the base constructor the virtual canConfirm resolved to the base version, so OK is
    // re-evaluated here with the name taken into account.
    updateOk();
}

void TFM_SaveTemplate::SetForm(const QString &name, int places, bool autoRun)
{
    ED_Name->setText(name);
    TFM_ShortCut::SetForm(places, autoRun);
}

int TFM_SaveTemplate::MyShowModal(QString &name, int &places, bool &autoRun)
{
    SetForm(name, places, autoRun);
    const int result = exec();
    if (result == QDialog::Accepted) {
        name = ED_Name->text();
        places = this->places();
        autoRun = this->autoRun();
    }
    return result;
}

bool TFM_SaveTemplate::canConfirm() const
{
    // A non-empty name confirms even with no place checked: name "a" with places 0 still enables
    // OK. Whitespace-only text counts as non-empty.
    return !ED_Name->text().isEmpty() || TFM_ShortCut::canConfirm();
}

} // namespace Visual
