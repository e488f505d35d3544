/*
 * Builds the message view as a horizontal splitter: the body panel sits on the left, and a
 * vertical splitter on the right holds the attachment panel above the link panel, each panel
 * headed by a bar from makeBar. Show replaces the body, the attachments and the links together,
 * and showEmpty is Show with nothing. subjectOfEntry reads the hidden part of a link entry, and
 * activateLink turns the double-clicked entry into subjectActivated.
 */
#include "mailimport/ui/TFR_MailBody.h"

#include "mailimport/ui/MailIcons.h"
#include "mailimport/ui/TOrvCheckListBox.h"

#include "base/CommaText.h"
#include "base/NamedControl.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace MailUi {

namespace {

// A body comes from anyone: it may name remote images (read receipts, tracking) or local
// files. Nothing it names is loaded; only the text itself is shown.
class MailBodyBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // Every resource request comes back empty except images, which get a 1×1 transparent picture,
    // so neither remote nor local files are read for a body.
    QVariant loadResource(int type, const QUrl &) override
    {
        // An empty picture instead of the "missing image" sign.
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return {};
    }
};

// The selection colour shared by the attachment and link lists.
const QColor SelectedBrush(174, 210, 247);

// A bar of 20 pixels with an icon and a navy caption above a part of the view.
struct Bar
{
    QWidget *bar;
    QLabel *icon;
};

Bar makeBar(const char *name, const char *iconName, const QPixmap &icon, const char *labelName, const QString &caption)
{
    Bar controls;
    controls.bar = Orv::named(new QWidget, name);
    // The bar has a fixed height of 20 and the icon a fixed 16×16, so the bars keep their size
    // when the splitters are dragged.
    controls.bar->setFixedHeight(20);
    auto *layout = new QHBoxLayout(controls.bar);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    controls.icon = Orv::named(new QLabel(controls.bar), iconName);
    controls.icon->setPixmap(icon);
    controls.icon->setFixedSize(16, 16);
    auto *label = Orv::named(new QLabel(caption, controls.bar), labelName);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    layout->addWidget(controls.icon);
    layout->addWidget(label, 1);
    return controls;
}

// A panel of the view: its bar above its contents, no margins.
QVBoxLayout *panelLayout(QWidget *panel, const Bar &bar)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar.bar);
    return layout;
}

} // namespace

TFR_MailBody::TFR_MailBody(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FR_MailBody"));
    auto *vertical = Orv::named(new QSplitter(Qt::Horizontal, this), "ST_Vertical");
    // Panels cannot be dragged down to nothing; together with the minimum sizes this keeps every
    // panel visible.
    vertical->setChildrenCollapsible(false);
    buildTextPanel(vertical);
    auto *doc = Orv::named(new QSplitter(Qt::Vertical, vertical), "PL_Doc");
    doc->setChildrenCollapsible(false);
    buildAttachPanel(doc);
    buildLinkPanel(doc);

    // Attachments start at 200 and links at 99, with the body at 400 beside the right column at
    // 200. The stretch factors send any extra space to the attachments and the body, so the link
    // panel and the right column keep their size on resize.
    doc->setSizes({200, 99});
    doc->setStretchFactor(0, 1);
    doc->setStretchFactor(1, 0);
    vertical->setSizes({400, 200});
    vertical->setStretchFactor(0, 1);
    vertical->setStretchFactor(1, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vertical);
}

QWidget *TFR_MailBody::buildTextPanel(QWidget *parent)
{
    auto *text = Orv::named(new QWidget(parent), "PL_Text");
    text->setMinimumWidth(200);
    const Bar bar = makeBar("PL_TextBar", "IG_IconBody", MailIcons::plainBodyIcon(), "LB_Text", tr("Tělo zprávy"));
    ORV_CONTROL(IG_IconBody, bar.icon);
    QVBoxLayout *layout = panelLayout(text, bar);
    ORV_CONTROL(WB_Body, new MailBodyBrowser(text));
    // Clicking a link must not navigate the browser itself; anchorClicked below decides what
    // happens.
    WB_Body->setOpenLinks(false);
    connect(WB_Body, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        // Links open in the desktop's programs, never inside the view.
        if (url.scheme() == u"http" || url.scheme() == u"https" || url.scheme() == u"mailto")
            QDesktopServices::openUrl(url);
    });
    layout->addWidget(WB_Body, 1);
    return text;
}

QWidget *TFR_MailBody::buildAttachPanel(QWidget *parent)
{
    auto *attach = Orv::named(new QWidget(parent), "PL_Attach");
    QVBoxLayout *layout = panelLayout(attach, makeBar("PL_AttachToolBar", "IG_IconAttach", MailIcons::attachIcon(),
                                                      "LB_Attach", tr("Seznam příloh")));
    ORV_CONTROL(LX_Attach, new TOrvCheckListBox(attach));
    LX_Attach->setSelectedColors(SelectedBrush, Qt::black);
    LX_Attach->setFramedItems(true);
    layout->addWidget(LX_Attach, 1);
    return attach;
}

QWidget *TFR_MailBody::buildLinkPanel(QWidget *parent)
{
    auto *link = Orv::named(new QWidget(parent), "PL_Link");
    link->setMinimumHeight(74);
    QVBoxLayout *layout = panelLayout(link, makeBar("PL_LinkToolBar", "IG_IconLink", MailIcons::linkIcon(), "LB_Link",
                                                    tr("Vazbené subjekty")));
    ORV_CONTROL(LX_Link, new TOrvListBox(link));
    LX_Link->setSelectedColors(SelectedBrush, Qt::black);
    LX_Link->setFramedItems(true);
    ListMarkup::Style linkStyle = LX_Link->markupStyle();
    linkStyle.icons = MailIcons::listIcons();
    LX_Link->setMarkupStyle(linkStyle);
    layout->addWidget(LX_Link, 1);
    connect(LX_Link, &QListWidget::itemDoubleClicked, this, &TFR_MailBody::activateLink);
    return link;
}

void TFR_MailBody::Show(const QString &body, bool isPlain, const QString &links, const QString &attachments)
{
    m_isPlain = isPlain;
    IG_IconBody->setPixmap(isPlain ? MailIcons::plainBodyIcon() : MailIcons::richBodyIcon());
    // Plain text is shown exactly as given and wraps at the view's width; HTML goes through
    // setHtml, and loadResource above stops anything it names from being fetched.
    if (isPlain) {
        WB_Body->setPlainText(body);
        WB_Body->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        WB_Body->setHtml(body);
    }
    // The order of these names is the order behind tickedAttachmentPositions.
    LX_Attach->setNames(Orv::fromCommaText(attachments));
    // The link list is cleared and refilled, one markup line per comma-text entry.
    LX_Link->clear();
    for (const QString &entry : Orv::fromCommaText(links))
        LX_Link->addMarkupItem(entry);
}

void TFR_MailBody::showEmpty()
{
    // An empty plain body also puts the plain-body icon back and empties both lists.
    Show(QString(), true, QString(), QString());
}

QString TFR_MailBody::TickedAttachments() const
{
    QStringList quoted;
    for (const QString &name : tickedAttachmentNames())
        quoted.append(u'"' + name + u'"');
    return quoted.join(u',');
}

QStringList TFR_MailBody::tickedAttachmentNames() const
{
    return LX_Attach->checkedNames();
}

QList<int> TFR_MailBody::tickedAttachmentPositions() const
{
    return LX_Attach->checkedRows();
}

std::optional<Host::TContactObject> TFR_MailBody::subjectOfEntry(const QString &entry)
{
    // The hidden part must split into exactly three parts: "1, 25, 340" gives kind 1, CPC 25 and C
    // 340 after trimming, while "1,25" gives nothing.
    const QStringList parts = ListMarkup::hiddenPart(entry).split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    Host::TContactObject key;
    bool ok[3] = {};
    key.kind = parts.at(0).trimmed().toInt(&ok[0]);
    key.key.cpc = parts.at(1).trimmed().toInt(&ok[1]);
    key.key.c = parts.at(2).trimmed().toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    return key;
}

void TFR_MailBody::activateLink()
{
    // Reads the current item, which the double click has just made current; with none, no signal
    // is emitted.
    const QListWidgetItem *item = LX_Link->currentItem();
    if (!item)
        return;
    if (const std::optional<Host::TContactObject> key = subjectOfEntry(item->text()))
        emit subjectActivated(key->kind, key->key.cpc, key->key.c);
}

} // namespace MailUi
