#pragma once

#include "visual/VisualGlobal.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace Visual {

class LightWizardStore;
class TPageControl98;
class TTabSheet98;

// A wizard skeleton to inherit: a picture at the left, the welcome page and the finish page
// (descendants add theirs between them with AddPage) and the buttons First, Back,
// Next/Finish and Cancel, each driven by its action.
//
// Navigation: Next and Back save the current page's parameters, change the page and load
// the new page's parameters. A change of page can be refused by PageChanging; a page that
// becomes active is initialised, announced by PageChanged, and the actions follow it: First
// and Back only off the welcome page, Next and Finish as CheckNavigation decides. Finish
// runs Operation on the finish page with the busy cursor and First, Back and Finish off;
// the cursor, First and Back come back however the operation ends, Finish (and a cleared
// progress display) only when it succeeded.
//
// State: when first shown the wizard reads "HideWelcome" and its position from the host's
// store (see LightHostServices; centred on the screen when nothing is stored) and skips the
// welcome page when told to; closing writes them back. Errors of the operations go through
// lightGuarded. Created per use; GUI thread only.
class ORV_VISUAL_EXPORT TFM_LightWizard : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FormWidth = 440;
    static constexpr int FormHeight = 337;
    static constexpr int PictureWidth = 97;
    static constexpr int ButtonPanelHeight = 40;

    explicit TFM_LightWizard(QWidget *parent = nullptr);
    ~TFM_LightWizard() override;

    // A new page placed before the finish page.
    TTabSheet98 *AddPage();
    void setPicture(const QPixmap &picture);

    void First();
    void Back();
    void Next();
    void Finish();
    void Cancel();

    // Appends a line to the finish information and selects it.
    void AddMonitor(const QString &text);
    // Sets the bar's maximum and position where they are not negative; the label stays.
    void ShowProgress(const QString &text, int max, int position);
    // As ShowProgress, and the label shows the text followed, when both numbers are given,
    // by the host's record counter.
    void ShowSmallProgress(const QString &text, int max, int position);
    // The version line: the host's version word and the module file's version.
    void SetPlugFileName(const QString &file);

    void reject() override;
    void done(int result) override;

    QLabel *IM_Picture = nullptr;
    TPageControl98 *PC_Wizard = nullptr;
    TTabSheet98 *TS_Welcome = nullptr;
    QLabel *LB_PlugName = nullptr;
    QLabel *LB_PlugDescription = nullptr;
    QLabel *LB_PlugVersion = nullptr;
    QCheckBox *CX_HideWelcome = nullptr;
    TTabSheet98 *TS_Finish = nullptr;
    QLabel *LB_Summary = nullptr;
    QLabel *LB_Parameters = nullptr;
    QListWidget *LX_FinishInfo = nullptr;
    QLabel *LB_Progress = nullptr;
    QProgressBar *PB_Progress = nullptr;
    QWidget *PN_Buttons = nullptr;
    QPushButton *BT_First = nullptr;
    QPushButton *BT_Back = nullptr;
    QPushButton *BT_Next = nullptr;
    QPushButton *BT_Cancel = nullptr;
    QAction *AC_First = nullptr;
    QAction *AC_Back = nullptr;
    QAction *AC_Next = nullptr;
    QAction *AC_Finish = nullptr;
    QAction *AC_Cancel = nullptr;

protected:
    // The page order: by default the pages in their order, the finish page last.
    virtual TTabSheet98 *NextPage(TTabSheet98 *page) const;
    virtual TTabSheet98 *PrevPage(TTabSheet98 *page) const;
    virtual void InitPage(TTabSheet98 *page);
    // Whether Next and Finish (`action`) are enabled on the active page; true by default.
    virtual bool CheckNavigation(QAction *action) const;
    virtual void LoadPageParams(TTabSheet98 *page);
    virtual void SavePageParams(TTabSheet98 *page);
    // The wizard's work; true when it succeeded. May throw.
    virtual bool Operation();
    // False refuses the change.
    virtual bool PageChanging(TTabSheet98 *from, TTabSheet98 *to);
    virtual void PageChanged(TTabSheet98 *page);
    virtual void LoadFromRegistry(const LightWizardStore &store);
    virtual void SaveToRegistry(LightWizardStore &store);
    // Fills the head of the finish information before the operation runs.
    virtual void FillFinishInfoHeader();
    // Whether Cancel may close the wizard; true by default.
    virtual bool CanCancel();

    bool ChangePage(TTabSheet98 *page);
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildPicture();
    QWidget *buildPages();
    void buildWelcomePage();
    void buildFinishPage();
    QWidget *buildButtons();
    void buildActions();
    void connectCommands();
    void showNextAction(QAction *action);
    void updateActions();
    void loadState();
    void saveState();

    bool m_stateLoaded = false;
    QAction *m_nextButtonAction = nullptr;
};

} // namespace Visual
