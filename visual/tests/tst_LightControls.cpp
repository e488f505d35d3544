/*
 * Tests the light controls. The main part is the combo box history: each case writes an ini file
 * into a fresh test directory, loads the history, sets a text, saves, and reads the file back. The
 * read-back goes through IniFile directly, so the stored layout is checked independently of
 * LoadHistory before the combo reloads it. The other slots cover combo object values, the checked
 * text of a check list box, the WithoutChange setters against the controls' own signals, user-only
 * toggling in the check tree, and deep copying of tree nodes.
 */
#include "visual/TOvCheckBox.h"
#include "visual/TOvCheckListBox.h"
#include "visual/TOvCheckTreeView.h"
#include "visual/TOvComboBox.h"
#include "visual/TOvEdit.h"
#include "visual/TOvRadioButton.h"

#include "base/IniFile.h"
#include "testsupport/TestDirectory.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Visual;

namespace {

struct HistoryCase
{
    // Initial bytes of the ini file; an empty value gives an empty file.
    QByteArray file;
    QString text;
    QStringList history; // the section's values after the save, in order
    QString maxCount;    // [MAIN] MaxCount after the save
};

// For example, numberedValues(2) gives "[H]\r\nCount=2\r\nValue_1=v1\r\nValue_2=v2\r\n".
QByteArray numberedValues(int count)
{
    QByteArray values = "[H]\r\nCount=" + QByteArray::number(count) + "\r\n";
    for (int i = 1; i <= count; ++i)
        values += "Value_" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
    return values;
}

// For example, numberedList("new", 3) gives new, v1, v2: the new text first, then the oldest
// stored values, up to count entries.
QStringList numberedList(const QString &first, int count)
{
    QStringList values{first};
    for (int i = 1; values.size() < count; ++i)
        values.append(u"v"_s + QString::number(i));
    return values;
}

QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

QStringList storedValues(const QString &fileName)
{
    Orv::IniFile ini(fileName);
    QStringList values;
    // Only Value_1 through Value_Count are read, so entries beyond Count are ignored.
    for (int i = 1; i <= ini.readInteger(u"H"_s, u"Count"_s); ++i)
        values.append(ini.readString(u"H"_s, u"Value_"_s + QString::number(i)));
    return values;
}

} // namespace

// Registers the struct as a metatype so it can be a QTest column.
Q_DECLARE_METATYPE(HistoryCase)

class tst_LightControls : public QObject
{
    Q_OBJECT
private slots:
    void saveHistory_data();
    void saveHistory();
    void saveHistoryLeavesFileAlone_data();
    void saveHistoryLeavesFileAlone();
    void objectValues();
    void checkedText_data();
    void checkedText();
    void withoutChangeHoldsOnlyTheFormsHandler();
    void checkTreeTogglesOnUserActionsOnly();
    void assignTreeViewCopiesWholeNodes();
};

void tst_LightControls::saveHistory_data()
{
    QTest::addColumn<HistoryCase>("data");
    QTest::newRow("stored entry moves to the front, MaxCount written") << HistoryCase{
        "[H]\r\nCount=3\r\nValue_1=a\r\nValue_2=b\r\nValue_3=c\r\n", u"b"_s, {u"b"_s, u"a"_s, u"c"_s}, u"20"_s};
    QTest::newRow("comma and semicolon stay one entry")
        << HistoryCase{"", u"Novák, Jan; x@y.cz"_s, {u"Novák, Jan; x@y.cz"_s}, u"20"_s};
    QTest::newRow("empty and missing values are dropped") << HistoryCase{
        "[H]\r\nCount=4\r\nValue_1=a\r\nValue_2=\r\nValue_4=d\r\n", u"x"_s, {u"x"_s, u"a"_s, u"d"_s}, u"20"_s};
    QTest::newRow("missing MaxCount cuts to 20")
        << HistoryCase{numberedValues(22), u"new"_s, numberedList(u"new"_s, 20), u"20"_s};
    QTest::newRow("MaxCount 2 cuts to 2")
        << HistoryCase{"[MAIN]\r\nMaxCount=2\r\n" + numberedValues(3), u"new"_s, {u"new"_s, u"v1"_s}, u"2"_s};
    QTest::newRow("MaxCount 0 does not cut")
        << HistoryCase{"[MAIN]\r\nMaxCount=0\r\n" + numberedValues(22), u"new"_s, numberedList(u"new"_s, 23), u"0"_s};
    QTest::newRow("unreadable MaxCount counts as 20 and stays")
        << HistoryCase{"[MAIN]\r\nMaxCount=many\r\n" + numberedValues(22), u"new"_s, numberedList(u"new"_s, 20),
                       u"many"_s};
}

void tst_LightControls::saveHistory()
{
    QFETCH(HistoryCase, data);
    Orv::Test::TestDirectory directory;
    directory.file(u"history.ini"_s, data.file);
    const QString fileName = directory.filePath(u"history.ini"_s);
    TOvComboBox combo;
    combo.setEditable(true);
    {
        Orv::IniFile ini(fileName);
        combo.LoadHistory(ini, u"H"_s);
        combo.setCurrentText(data.text);
        combo.SaveHistory(ini, u"H"_s);
        // The ini file is saved and released at the end of this scope, before the file is read
        // back from disk.
        ini.save();
    }
    QCOMPARE(storedValues(fileName), data.history);
    QCOMPARE(Orv::IniFile(fileName).readString(u"MAIN"_s, u"MaxCount"_s), data.maxCount);
    // Reloading into the same combo must give exactly the saved entries, so the load replaces the
    // old items.
    combo.LoadHistory(Orv::IniFile(fileName), u"H"_s);
    QCOMPARE(items(combo), data.history);
}

void tst_LightControls::saveHistoryLeavesFileAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text is the newest entry") << u"a"_s;
    QTest::newRow("empty text") << QString();
}

void tst_LightControls::saveHistoryLeavesFileAlone()
{
    QFETCH(QString, text);
    // No MaxCount in the file: a save that went on would add it.
    const QByteArray original = "; history\r\n[H]\r\nCount=2\r\nValue_1=a\r\nValue_2=b\r\n";
    Orv::Test::TestDirectory directory;
    directory.file(u"history.ini"_s, original);
    {
        Orv::IniFile ini(directory.filePath(u"history.ini"_s));
        TOvComboBox combo;
        combo.setEditable(true);
        combo.LoadHistory(ini, u"H"_s);
        combo.setCurrentText(text);
        combo.SaveHistory(ini, u"H"_s);
        // Neither saving an already newest entry nor an empty text marks the ini as modified.
        QVERIFY(!ini.isModified());
    }
    // The bytes are compared, so the comment line and the CRLF endings must also survive.
    QCOMPARE(directory.read(u"history.ini"_s), original);
}

void tst_LightControls::objectValues()
{
    TOvComboBox combo;
    // An empty combo reports -1, and the Def variant returns the given default.
    QCOMPARE(combo.GetObjectValue(), -1);
    QCOMPARE(combo.GetObjectValueDef(7), 7);
    combo.addItem(u"jedna"_s, 1);
    combo.addItem(u"dvě"_s, 2);
    combo.addItem(u"zase dvě"_s, 2);
    // Two items carry 2; the first one, index 1, is selected.
    combo.SetObjectValue(2);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.GetObjectValue(), 2);
    QCOMPARE(combo.GetActualObject(), QVariant(2));
    // A value no item carries clears the selection.
    combo.SetObjectValue(9);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.GetObjectValueDef(7), 7);
    QVERIFY(!combo.GetActualObject().isValid());
}

void tst_LightControls::checkedText_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checked");
    // The result lists the checked items in list order with their own spelling, each joined by the
    // separator.
    QTest::newRow("names each followed by the separator") << u","_s << u"beta,alpha,"_s << u"Alpha,Beta"_s;
    QTest::newRow("case ignored, also beyond A-Z") << u","_s << u"ČTVRTÁ"_s << u"čtvrtá"_s;
    QTest::newRow("unknown names ignored") << u","_s << u"Omega,gama"_s << u"Gama"_s;
    // Every item is added checked, so this row shows that empty text unchecks them all.
    QTest::newRow("empty text unchecks all") << u","_s << QString() << QString();
    QTest::newRow("longer separator") << u"; "_s << u"Gama; Alpha"_s << u"Alpha; Gama"_s;
}

void tst_LightControls::checkedText()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QString, checked);
    TOvCheckListBox list;
    list.setSeparator(separator);
    // The empty item must not be checked by the empty rest after a trailing separator.
    for (const QString &item : {u"Alpha"_s, u"Beta"_s, u"Gama"_s, QString(), u"čtvrtá"_s})
        list.AddItem(item, true);
    list.SetCheckedText(text);
    QCOMPARE(list.GetCheckedText(), checked);
    // The empty item, index 3, must be unchecked after every row, including "beta,alpha," with its
    // trailing separator.
    QVERIFY(!list.isChecked(3));
}

void tst_LightControls::withoutChangeHoldsOnlyTheFormsHandler()
{
    TOvEdit edit;
    QSignalSpy editHandler(&edit, &TOvEdit::changed);
    QSignalSpy editQt(&edit, &QLineEdit::textChanged);
    edit.SetTextWithoutChange(u"ticho"_s);
    QCOMPARE(editHandler.count(), 0);
    // Only the control's own changed signal is held back; Qt's textChanged still fires.
    QCOMPARE(editQt.count(), 1);
    edit.setText(u"změna"_s);
    QCOMPARE(editHandler.count(), 1);

    TOvCheckBox box;
    QSignalSpy boxHandler(&box, &TOvCheckBox::checkClicked);
    QSignalSpy boxQt(&box, &QCheckBox::toggled);
    box.SetCheckedWithoutChange(true);
    QCOMPARE(boxHandler.count(), 0);
    QCOMPARE(boxQt.count(), 1);
    box.setChecked(false);
    QCOMPARE(boxHandler.count(), 1);

    QWidget group;
    auto *first = new TOvRadioButton(u"první"_s, &group);
    auto *second = new TOvRadioButton(u"druhá"_s, &group);
    QSignalSpy firstHandler(first, &TOvRadioButton::checkClicked);
    QSignalSpy secondHandler(second, &TOvRadioButton::checkClicked);
    first->SetCheckedWithoutChange(true);
    QCOMPARE(firstHandler.count(), 0);
    // Checking the second radio button unchecks the first. Only the second one's handler fires;
    // the first, unchecked as a side effect, fires none.
    second->setChecked(true);
    QVERIFY(!first->isChecked());
    QCOMPARE(secondHandler.count(), 1);
    QCOMPARE(firstHandler.count(), 0);
}

void tst_LightControls::checkTreeTogglesOnUserActionsOnly()
{
    TOvCheckTreeView tree;
    auto *root = new QTreeWidgetItem(&tree, {u"Kategorie"_s});
    auto *child = new QTreeWidgetItem(root, {u"Dodavatelé"_s});
    tree.expandAll();
    tree.resize(200, 120);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy changed(&tree, &TOvCheckTreeView::changeChecked);

    // Setting a check state through the static helper raises no changeChecked.
    TOvCheckTreeView::SetChecked(child, true);
    QCOMPARE(changed.count(), 0);

    // The state icon sits at the left of the node's text; a press on the text only selects.
    const QRect row = tree.visualItemRect(root);
    // A click near the right end of the row hits the text, which only selects the node.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.right() - 5, row.center().y()));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!TOvCheckTreeView::GetChecked(root));
    int boxX = row.left();
    // The state icon's place depends on style and indentation, so clicks move right from the row's
    // left edge in 2-pixel steps until one toggles.
    while (boxX < row.right() && changed.isEmpty()) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(boxX, row.center().y()));
        boxX += 2;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QTreeWidgetItem *>(), root);
    QVERIFY(TOvCheckTreeView::GetChecked(root));

    tree.setCurrentItem(child);
    // Ctrl+Space does not toggle, while plain Space toggles the current item and unchecks the
    // child.
    QTest::keyClick(&tree, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&tree, Qt::Key_Space);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!TOvCheckTreeView::GetChecked(child));
}

void tst_LightControls::assignTreeViewCopiesWholeNodes()
{
    QTreeWidget source;
    auto *root = new QTreeWidgetItem(&source, {u"Kořen"_s});
    root->setData(0, Qt::UserRole, 42);
    auto *child = new QTreeWidgetItem(root, {u"Dítě"_s});
    new QTreeWidgetItem(child, {u"Vnouče"_s});
    TOvCheckTreeView::SetChecked(child, true);

    TOvCheckTreeView tree;
    new QTreeWidgetItem(&tree, {u"Staré"_s});
    // AssignTreeView replaces the existing "Staré" node with copies of the source nodes, carrying
    // data, check state and grandchildren. The copies are new items, not the source's own.
    tree.AssignTreeView(source);
    QCOMPARE(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem *copy = tree.topLevelItem(0);
    QVERIFY(copy != root);
    QCOMPARE(copy->data(0, Qt::UserRole), QVariant(42));
    QVERIFY(TOvCheckTreeView::GetChecked(copy->child(0)));
    QCOMPARE(copy->child(0)->child(0)->text(0), u"Vnouče"_s);
}

QTEST_MAIN(tst_LightControls)
#include "tst_LightControls.moc"
