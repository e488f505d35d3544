#pragma once

#include "visual/VisualGlobal.h"

#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace Visual {

class TOvCheckBox;

// The dialog that chooses where shortcuts are created (desktop, send-to menu, start menu)
// and whether the program starts with the session. OK is enabled while the choice can be
// confirmed (at least one place). Created per use; GUI thread only.
class ORV_VISUAL_EXPORT TFM_ShortCut : public QDialog
{
    Q_OBJECT
public:
    // The place flags, combined in one integer.
    enum ShortCutPlace { spDesktop = 1, spSendTo = 4, spStartMenu = 8 };

    explicit TFM_ShortCut(QWidget *parent = nullptr);

    // Sets the boxes without raising their events.
    void SetForm(int places, bool autoRun);
    int places() const;
    bool autoRun() const;
    // SetForm, then shown modally; on OK the choice is written back. The dialog's result.
    int MyShowModal(int &places, bool &autoRun);

    TOvCheckBox *CX_Desktop = nullptr;
    TOvCheckBox *CX_SendTo = nullptr;
    TOvCheckBox *CX_StartMenu = nullptr;
    TOvCheckBox *CX_AutoRun = nullptr;
    QPushButton *BT_OK = nullptr;
    QPushButton *BT_Storno = nullptr;

protected:
    // True when the choice can be confirmed.
    virtual bool canConfirm() const;
    // Enables OK as canConfirm() says; descendants call it when their own fields change.
    void updateOk();
    // The dialog's column of fields, for descendants that add theirs.
    QBoxLayout *fields() const { return m_fields; }

private:
    void buildBoxes();
    QWidget *buildButtons();
    void connectCommands();

    QBoxLayout *m_fields = nullptr;
};

} // namespace Visual
