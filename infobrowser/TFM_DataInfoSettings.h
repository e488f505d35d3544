#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace InfoBrowser {

// "Nastavení": the page directory, the update and online addresses and double-click opening.
class TFM_DataInfoSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TFM_DataInfoSettings(QWidget *parent = nullptr);

    void setForm(const QString &directory, const QString &urlUpdate, const QString &urlOnline, bool dblClickOpen);
    QString directory() const;
    QString urlUpdate() const;
    QString urlOnline() const;
    bool dblClickOpen() const;

    // The controls, named as the system names them.
    QLineEdit *ED_HtmlPath = nullptr;
    QPushButton *BT_Browse = nullptr;
    QComboBox *CB_UrlUpdate = nullptr;
    QComboBox *CB_UrlOnline = nullptr;
    QCheckBox *CX_DblClick = nullptr;
    QPushButton *BT_OK = nullptr;
    QPushButton *BT_Storno = nullptr;
    QPushButton *BT_Help = nullptr;

private:
    QGridLayout *buildFields();
    QWidget *buildButtons();
    void connectCommands();
    void browse();
    void showHelp();
};

} // namespace InfoBrowser
