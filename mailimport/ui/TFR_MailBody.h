#pragma once

#include "mailimport/TOrvMailContact.h"

#include <QWidget>

#include <optional>

class QLabel;
class QSplitter;
class QTextBrowser;

namespace MailUi {

class TOrvCheckListBox;
class TOrvListBox;

// The message view: the body (HTML as HTML, plain text as typed), the attachment list with
// a check box per attachment, and the firms and persons the stored copy is linked to.
// Nothing of a body is ever fetched: remote images, style sheets and frames stay out.
// A widget: owned by its parent; GUI thread only.
class TFR_MailBody : public QWidget
{
    Q_OBJECT

public:
    explicit TFR_MailBody(QWidget *parent = nullptr);

    // links: comma text of subject entries (LinkedFirms + CR LF + LinkedPersons);
    // attachments: comma text of file names.
    void Show(const QString &body, bool isPlain, const QString &links, const QString &attachments);
    void showEmpty();

    // The ticked attachments, each in double quotes, joined with ",".
    QString TickedAttachments() const;
    QStringList tickedAttachmentNames() const;
    // Positions of the ticked attachments in the list Show was given.
    QList<int> tickedAttachmentPositions() const;

    // The subject an entry of the link list stands for: the hidden "kind,CPC,C"; nothing
    // unless all three are integers.
    static std::optional<Host::TContactObject> subjectOfEntry(const QString &entry);

    bool isPlain() const { return m_isPlain; }

    // The controls, named as the system names them.
    QLabel *IG_IconBody = nullptr;
    QTextBrowser *WB_Body = nullptr;
    TOrvCheckListBox *LX_Attach = nullptr;
    TOrvListBox *LX_Link = nullptr;

signals:
    // A linked firm (kind 1) or person (kind 2) was double-clicked.
    void subjectActivated(int kind, int cpc, int c);

private:
    QWidget *buildTextPanel(QWidget *parent);
    QWidget *buildAttachPanel(QWidget *parent);
    QWidget *buildLinkPanel(QWidget *parent);
    void activateLink();

    bool m_isPlain = true;
};

} // namespace MailUi
