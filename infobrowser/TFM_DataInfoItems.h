#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace InfoBrowser {

struct TDataInfoNode;

// "Zobrazení položek": shows or hides the folders of the tree. OK writes the choice into
// each folder's "orvantaplus.ini"; a folder that cannot be written is reported.
class TFM_DataInfoItems : public QDialog
{
    Q_OBJECT

public:
    explicit TFM_DataInfoItems(QWidget *parent = nullptr);

    void setForm(const QList<TDataInfoNode *> &folders);

    // The controls, named as the system names them.
    QListWidget *LB_Items = nullptr;
    QPushButton *BT_All = nullptr;
    QPushButton *BT_OK = nullptr;
    QPushButton *BT_Close = nullptr;
    QPushButton *BT_Help = nullptr;

public slots:
    void accept() override;

private:
    QWidget *buildButtons();
    void connectCommands();

    QList<TDataInfoNode *> m_folders;
};

} // namespace InfoBrowser
