/*
 * Dialog that shows the update list and drives TDataInfoUpdate. A single-shot timer calls loadList
 * shortly after construction; loadList fetches the list and adds one checkable row per visible
 * item, recording in m_itemIndexes which update item each row stands for. startUpdate copies the
 * check states back into the items and runs the blocking download, whose progress signal feeds the
 * bar and the label. Because downloads run in a local event loop, reject can be called while
 * loadList or download is still running. In that case it only requests an abort and sets
 * m_closeRequested, and the dialog closes once that call returns.
 */
#include "infobrowser/TFM_DataInfoUpdate.h"

#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/TDataInfoUpdate.h"

#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace InfoBrowser {

namespace {

// Custom item data roles that carry the description line and the date for the delegate; the title
// stays in the display role.
constexpr int DescriptionRole = Qt::UserRole;
constexpr int DateRole = Qt::UserRole + 1;

// Two lines per item: the title in bold with the date right-aligned, the description below.
class UpdateItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Works on a copy of the option with its text cleared, so the style draws the background,
        // check box and selection but not the title, which is painted below by hand.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString title = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // Indents by half a digit's width on the left and by 2 pixels on the right.
        text.adjust(opt.fontMetrics.horizontalAdvance(u'0') / 2, 0, -2, 0);
        const bool selected = opt.state & QStyle::State_Selected;
        const bool enabled = opt.state & QStyle::State_Enabled;
        const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        // The text colour follows the selection and enabled states, so rows that cannot be toggled
        // are drawn in the disabled colour.
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int lineHeight = opt.fontMetrics.height();
        // The first line starts 2 pixels below the top of the text rectangle; the second line sits
        // one font height lower.
        QRect first(text.left(), text.top() + 2, text.width(), lineHeight);
        QRect second = first.translated(0, lineHeight);
        painter->drawText(first, Qt::AlignRight | Qt::AlignVCenter, index.data(DateRole).toString());
        QFont bold = opt.font;
        bold.setBold(true);
        painter->setFont(bold);
        // The date is measured in the normal font, plus an 8-pixel gap, and the title is elided to
        // the rest. For example, a 300 px row with a 60 px date leaves 300 - 68 = 232 px for the
        // title.
        const int dateWidth = opt.fontMetrics.horizontalAdvance(index.data(DateRole).toString()) + 8;
        painter->drawText(first.adjusted(0, 0, -dateWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(title, Qt::ElideRight, first.width() - dateWidth));
        painter->setFont(opt.font);
        painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(index.data(DescriptionRole).toString(), Qt::ElideRight,
                                                     second.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The row is at least two text lines plus 6 pixels tall, so both painted lines fit
        // whatever the base hint says.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() * 2 + 6));
        return size;
    }
};

} // namespace

TFM_DataInfoUpdate::TFM_DataInfoUpdate(TDataInfoUpdate *update, QWidget *parent)
    : QDialog(parent)
    , m_update(update)
{
    setObjectName(QStringLiteral("TFM_DataInfoUpdate"));
    setWindowTitle(tr("Aktualizace"));
    ORV_CONTROL(LX_Infos, new QListWidget(this));
    // The delegate is parented to the list and is freed with it.
    LX_Infos->setItemDelegate(new UpdateItemDelegate(LX_Infos));
    buildProgress();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LX_Infos, 1);
    layout->addWidget(LB_Progress);
    layout->addWidget(PB_Progress);
    layout->addWidget(buildButtons());
    connectCommands();
    resize(460, 340);

    // Loading is deferred so that the dialog is on screen before loadList blocks in its download.
    QTimer::singleShot(100, this, &TFM_DataInfoUpdate::loadList);
}

void TFM_DataInfoUpdate::buildProgress()
{
    ORV_CONTROL(PB_Progress, new QProgressBar(this));
    PB_Progress->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress report arrives.
    PB_Progress->setRange(0, 1);
    PB_Progress->setValue(0);
    ORV_CONTROL(LB_Progress, new QLabel(this));
    // Plain text format makes file names or messages containing markup characters show as they
    // are.
    LB_Progress->setTextFormat(Qt::PlainText);
    LB_Progress->setMinimumWidth(1);
}

QWidget *TFM_DataInfoUpdate::buildButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    ORV_CONTROL(BT_OK, buttons->addButton(tr("&Aktualizovat"), QDialogButtonBox::ActionRole));
    // Stays disabled until a list has been loaded.
    BT_OK->setEnabled(false);
    ORV_CONTROL(BT_Storno, buttons->addButton(tr("&Zavřít"), QDialogButtonBox::RejectRole));
    ORV_CONTROL(BT_Help, buttons->addButton(tr("&Nápověda"), QDialogButtonBox::HelpRole));
    return buttons;
}

void TFM_DataInfoUpdate::connectCommands()
{
    connect(BT_OK, &QPushButton::clicked, this, &TFM_DataInfoUpdate::startUpdate);
    // Close goes through the overridden reject so that it can abort a running download.
    connect(BT_Storno, &QPushButton::clicked, this, &TFM_DataInfoUpdate::reject);
    connect(BT_Help, &QPushButton::clicked, this, &TFM_DataInfoUpdate::showHelp);
    connect(m_update, &TDataInfoUpdate::progress, this, &TFM_DataInfoUpdate::showProgress);
    // Brings the dialog to the front before TDataInfoUpdate asks about a failure.
    connect(m_update, &TDataInfoUpdate::attentionNeeded, this, [this] {
        raise();
        activateWindow();
    });
}

void TFM_DataInfoUpdate::showProgress(qint64 maximum, qint64 position, const QString &text)
{
    // The bar counts in kilobytes so that large files stay within int.
    PB_Progress->setRange(0, std::max<int>(1, int(maximum / 1024)));
    // The position is clamped to the maximum, so 5,000,000 bytes of 4,000,000 shows 3906 of 3906
    // kB. A maximum of 0 gives a range of 0 to 1 at value 0, which empties the bar.
    PB_Progress->setValue(int(std::min(position, maximum) / 1024));
    LB_Progress->setText(text);
}

void TFM_DataInfoUpdate::loadList()
{
    // Clearing both the rows and the index map keeps them in step when the list is reloaded.
    LX_Infos->clear();
    m_itemIndexes.clear();
    BT_OK->setEnabled(false);
    const bool loaded = m_update->loadList();
    // A close requested while the list was loading is carried out now that the call has returned,
    // before any row is added.
    if (m_closeRequested) {
        QDialog::reject();
        return;
    }
    // On failure the user has already been told, and OK stays disabled.
    if (!loaded)
        return;
    const QList<TDataInfoUpdateItem> &items = m_update->items();
    for (int i = 0; i < items.size(); ++i) {
        const TDataInfoUpdateItem &info = items.at(i);
        // Hidden items get no row, so m_itemIndexes skips their positions: visible, hidden,
        // visible gives indexes 0 and 2.
        if (info.hidden)
            continue;
        auto *item = new QListWidgetItem(info.title, LX_Infos);
        item->setData(DescriptionRole, info.description);
        item->setData(DateRole, info.date);
        item->setCheckState(info.selected || info.always ? Qt::Checked : Qt::Unchecked);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // Items marked always lack ItemIsEnabled, so they stay checked and cannot be toggled.
        if (!info.always)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        m_itemIndexes << i;
    }
    // OK is enabled even when no row was added; startUpdate then warns that nothing is checked.
    LX_Infos->setCurrentRow(0);
    BT_OK->setEnabled(true);
    BT_OK->setDefault(true);
    BT_OK->setFocus();
}

void TFM_DataInfoUpdate::startUpdate()
{
    // Both buttons are disabled for the whole run so that a second update cannot start while one
    // is running.
    BT_OK->setEnabled(false);
    BT_Storno->setEnabled(false);
    QList<TDataInfoUpdateItem> &items = m_update->items();
    bool anyChecked = false;
    for (int row = 0; row < LX_Infos->count(); ++row) {
        const bool checked = LX_Infos->item(row)->checkState() == Qt::Checked;
        // Rows map back through m_itemIndexes, so hidden items keep their own selected flag.
        items[m_itemIndexes.at(row)].selected = checked;
        anyChecked = anyChecked || checked;
    }
    // Only visible rows count here: with none checked, nothing is downloaded even when hidden
    // items exist.
    if (!anyChecked) {
        Orv::showMessage(QLatin1String(ApplicationTitle), tr("Není označena žádná položka pro aktualizaci."),
                         Orv::MsgIcon::Warning);
        BT_OK->setEnabled(true);
        BT_Storno->setEnabled(true);
        return;
    }
    // Blocks in a local event loop until every item is done or the download is aborted.
    const TDataInfoUpdate::Result result = m_update->download();
    BT_OK->setEnabled(true);
    BT_Storno->setEnabled(true);
    // If the user closed the window meanwhile, the dialog closes as rejected without any result
    // message.
    if (m_closeRequested) {
        QDialog::reject();
        return;
    }
    if (result == TDataInfoUpdate::Result::Succeeded) {
        // Clears the bar and the label before the success message is shown.
        showProgress(0, 0, QString());
        Orv::showMessage(QLatin1String(ApplicationTitle), tr("Aktualizace proběhla úspěšně."),
                         Orv::MsgIcon::Information);
    }
    // Failed and aborted runs also end by accepting the dialog; failures were already asked about
    // during the download.
    accept();
}

void TFM_DataInfoUpdate::reject()
{
    // Closing while the list or a file is downloading ends the download first.
    if (m_update->isBusy()) {
        // The flag makes loadList or startUpdate close the dialog once the running call has
        // returned, instead of closing it here mid-download.
        m_closeRequested = true;
        m_update->abort();
        return;
    }
    QDialog::reject();
}

void TFM_DataInfoUpdate::showHelp()
{
    Orv::showMessage(tr("Nápověda k Aktualizaci"),
                     tr("Aktualizace slouží ke stahování nových souborů ORVANTA Plus z Internetu.\n"
                        "Okno stáhne a zobrazí seznam dostupných položek.\n"
                        "Zaškrtnuté položky nebyly v tomto počítači nalezeny.\n"
                        "Po stisku tlačítka Aktualizovat se stáhnou do místního adresáře."),
                     Orv::MsgIcon::Information);
}

} // namespace InfoBrowser
