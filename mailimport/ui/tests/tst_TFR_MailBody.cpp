/*
 * Tests TFR_MailBody, the frame that shows a mail body, its links and its attachments through
 * Show. Plain text must appear as typed, and HTML must render without loading anything it names.
 * Link lines must turn into subjectActivated signals, and ticked attachments must come back in
 * list order.
 */
#include "mailimport/ui/TFR_MailBody.h"
#include "mailimport/ui/TOrvCheckListBox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

using namespace MailUi;
using namespace Qt::StringLiterals;

class tst_TFR_MailBody : public QObject
{
    Q_OBJECT

private slots:
    void showsBodyByKind();
    void neverLoadsWhatABodyNames_data();
    void neverLoadsWhatABodyNames();
    void linkDoubleClickNamesTheSubject();
    void tickedAttachmentsInListOrder();
};

void tst_TFR_MailBody::showsBodyByKind()
{
    TFR_MailBody view;
    const QString typed = u"<b>ne tučně</b>\r\n  odsazeno & <script>x()</script>"_s;
    // In plain mode tags and the script show up as text, and the only change is CRLF becoming LF.
    view.Show(typed, true, {}, {});
    QVERIFY(view.isPlain());
    QCOMPARE(view.WB_Body->toPlainText(), QString(typed).replace(u"\r\n"_s, u"\n"_s));

    view.Show(u"<p><b>tučně</b></p><script>alert(1)</script>"_s, false, {}, {});
    QVERIFY(!view.isPlain());
    // HTML mode renders the bold text and shows nothing of the script.
    QCOMPARE(view.WB_Body->toPlainText().trimmed(), u"tučně"_s);

    // Back to plain text: nothing of the HTML page is left.
    view.Show(u"prostý"_s, true, {}, {});
    QCOMPARE(view.WB_Body->toPlainText(), u"prostý"_s);
}

void tst_TFR_MailBody::neverLoadsWhatABodyNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("remote image") << u"http://sledovani.example/pixel.gif"_s;
    QTest::newRow("secure remote") << u"https://sledovani.example/a.css"_s;
    QTest::newRow("local file") << u"file:///etc/passwd"_s;
    QTest::newRow("relative") << u"../../etc/passwd"_s;
}

void tst_TFR_MailBody::neverLoadsWhatABodyNames()
{
    QFETCH(QString, url);
    TFR_MailBody view;
    // The URL sits in an img tag, and each resource type is then requested for that URL directly.
    view.Show(u"<p>a<img src=\"%1\"></p>"_s.arg(url), false, {}, {});
    for (const int type : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource),
                           int(QTextDocument::HtmlResource)}) {
        const QVariant loaded = view.WB_Body->loadResource(type, QUrl(url));
        // No bytes may come back for any type, and an image request gets a 1x1 image instead.
        QVERIFY(!loaded.canConvert<QByteArray>() || loaded.toByteArray().isEmpty());
        if (type == QTextDocument::ImageResource)
            QCOMPARE(loaded.value<QImage>().size(), QSize(1, 1));
    }
}

void tst_TFR_MailBody::linkDoubleClickNamesTheSubject()
{
    TFR_MailBody view;
    // Links are quoted, comma-separated entries; the firm line and the person line are split by
    // CRLF.
    const QString firms = u"\"$IC$R11,5,7$R0Alfa s.r.o.\",\"$IC$R11,x,7$R0Vadná\""_s;
    const QString persons = u"\"$IB$R12,9,11$R0Karel Málek\""_s;
    view.Show({}, true, firms + u"\r\n"_s + persons, {});
    // All three entries are listed, even the one with x in its number list.
    QCOMPARE(view.LX_Link->count(), 3);

    QSignalSpy spy(&view, &TFR_MailBody::subjectActivated);
    for (int row = 0; row < 3; ++row) {
        view.LX_Link->setCurrentRow(row);
        emit view.LX_Link->itemDoubleClicked(view.LX_Link->item(row));
    }
    // The entry with x yields no signal, so only the first firm and the person arrive, each as
    // three integers.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0), (QList<QVariant>{1, 5, 7}));
    QCOMPARE(spy.at(1), (QList<QVariant>{2, 9, 11}));
}

void tst_TFR_MailBody::tickedAttachmentsInListOrder()
{
    TFR_MailBody view;
    // Names are quoted and comma separated, and the dollar sign in a name is kept as typed.
    view.Show({}, true, {}, u"\"faktura.pdf\",\"cena $100.txt\",\"foto 1.jpg\""_s);
    TOrvCheckListBox *list = view.LX_Attach;
    QCOMPARE(list->count(), 3);
    QCOMPARE(view.TickedAttachments(), QString());
    list->item(2)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    // Items were ticked in reverse order, yet they are returned in list order.
    QCOMPARE(view.TickedAttachments(), u"\"cena $100.txt\",\"foto 1.jpg\""_s);
    QCOMPARE(view.tickedAttachmentNames(), (QStringList{u"cena $100.txt"_s, u"foto 1.jpg"_s}));

    // Space on the current item ticks it, as in any check list.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(view.tickedAttachmentNames().value(0), u"faktura.pdf"_s);
}

QTEST_MAIN(tst_TFR_MailBody)
#include "tst_TFR_MailBody.moc"
