#pragma once

#include "visual/TFM_ShortCut.h"

class QLabel;
class QLineEdit;

namespace Visual {

// The shortcut dialog with a template name: a name alone is enough to confirm it.
// Created per use; GUI thread only.
class ORV_VISUAL_EXPORT TFM_SaveTemplate : public TFM_ShortCut
{
    Q_OBJECT
public:
    explicit TFM_SaveTemplate(QWidget *parent = nullptr);

    void SetForm(const QString &name, int places, bool autoRun);
    // SetForm, then shown modally; on OK the name and the choice are written back.
    int MyShowModal(QString &name, int &places, bool &autoRun);

    QLabel *LB_Name = nullptr;
    QLineEdit *ED_Name = nullptr;
    QLabel *LB_Heading = nullptr;

protected:
    bool canConfirm() const override;
};

} // namespace Visual
