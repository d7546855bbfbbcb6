// The control helpers without a database: selecting by ID, type-ahead in a combo box,
// sorting a list view by clicked columns, keyed collections, record sets closed
// safely and the escaping of typed LIKE text.

#include <ComboAutoComplete.h>
#include <ComboHelpers.h>
#include <LikeText.h>
#include <ListHelpers.h>

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

class tst_ListHelpers : public QObject {
    Q_OBJECT
private slots:
    void controlItem()
    {
        QComboBox combo;
        // A and C share ID 17 on purpose: the first match must win, so index 0 is expected and not
        // 2.
        for (const auto &[text, id] : {std::pair{"A", 17}, std::pair{"B", 5}, std::pair{"C", 17}})
            combo.addItem(QLatin1String(text), id);
        setControlItem(&combo, 17);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(getItemData(&combo), QStringLiteral("17"));
        setControlItem(&combo, 5);
        // An ID that is not in the list leaves the selection alone: B, chosen just before, stays
        // current.
        setControlItem(&combo, 99);
        QCOMPARE(combo.currentIndex(), 1);
        // ID 0 means no choice and clears the selection, after which getItemData gives the text
        // "Null" instead of an ID.
        setControlItem(&combo, 0);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(getItemData(&combo), QStringLiteral("Null"));

        QListWidget list;
        for (int id : {3, 4}) {
            auto *item = new QListWidgetItem(QString::number(id), &list);
            item->setData(Qt::UserRole, id);
        }
        setControlItem(&list, 4);
        QCOMPARE(list.currentRow(), 1);
        // In a list widget, -1 takes the current row away.
        setControlItem(&list, -1);
        QCOMPARE(list.currentRow(), -1);
    }

    void autoComplete()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("Roma"), QStringLiteral("Rovigo")});
        combo.setCurrentIndex(-1);
        combo.show();
        QLineEdit *edit = combo.lineEdit();
        edit->clear();
        // A result of 0 means the key has been dealt with here; any other result is the key handed
        // back for normal handling.
        QCOMPARE(autoCompleteCombo(&combo, 'R'), 0);
        // After 'R' the completed rest is selected, so 'o' replaces it and gives "Ro". The first
        // entry beginning so is Roma, with "ma" selected for the next key to overwrite.
        QCOMPARE(autoCompleteCombo(&combo, 'o'), 0);
        QCOMPARE(edit->text(), QStringLiteral("Roma"));
        QCOMPARE(edit->selectedText(), QStringLiteral("ma"));
        // 'v' takes the place of the selected "ma": "Rov" no longer fits Roma, so the completion
        // moves on to Rovigo.
        QCOMPARE(autoCompleteCombo(&combo, 'v'), 0);
        QCOMPARE(edit->text(), QStringLiteral("Rovigo"));
        QCOMPARE(edit->selectedText(), QStringLiteral("igo"));
        QCOMPARE(combo.currentIndex(), 1);
        // Backspace removes the selected "igo" and does not complete again; otherwise the same
        // ending would come straight back and the text could not be shortened.
        QCOMPARE(autoCompleteCombo(&combo, 8), 0);
        QCOMPARE(edit->text(), QStringLiteral("Rov"));
        QCOMPARE(edit->cursorPosition(), 3);
        combo.hidePopup();

        // No entry begins with the text: the character goes in at the caret.
        edit->setCursorPosition(1);
        // Caret at 1 in "Rov": the x goes in after the R, giving "Rxov" with the caret at 2, and
        // the entry chosen earlier stays current.
        QCOMPARE(autoCompleteCombo(&combo, 'x'), 0);
        QCOMPARE(edit->text(), QStringLiteral("Rxov"));
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(combo.currentIndex(), 1);

        // Escape (27) and Tab (9) are swallowed, while Enter (13) is handed back to the caller.
        // Afterwards the caret stands at 4, the end of "Rxov".
        QCOMPARE(autoCompleteCombo(&combo, 27), 0);
        QCOMPARE(autoCompleteCombo(&combo, 9), 0);
        QCOMPARE(autoCompleteCombo(&combo, 13), 13);
        QCOMPARE(edit->cursorPosition(), 4);
        // Without a combo box the key comes back unchanged.
        QCOMPARE(autoCompleteCombo(nullptr, 'a'), int('a'));
    }

    void orderListView()
    {
        QTreeWidget list;
        list.setColumnCount(2);
        for (const auto &[a, b] : {std::pair{"b", "1"}, std::pair{"a", "3"}, std::pair{"c", "2"}})
            new QTreeWidgetItem(&list, {QLatin1String(a), QLatin1String(b)});
        // Joins the texts of one column from top to bottom, so the order of the rows can be
        // compared as one short word.
        const auto column = [&](int c) {
            QStringList texts;
            for (int i = 0; i < list.topLevelItemCount(); ++i)
                texts << list.topLevelItem(i)->text(c);
            return texts.join(QString());
        };
        ::orderListView(&list, 0);
        // The first call on column 0 already sorts descending, and each repeated call on the same
        // column turns the order round.
        QCOMPARE(column(0), QStringLiteral("cba"));
        ::orderListView(&list, 0);
        QCOMPARE(column(0), QStringLiteral("abc"));
        ::orderListView(&list, 0);
        QCOMPARE(column(0), QStringLiteral("cba"));
        // Another column after a descending sort: ascending.
        ::orderListView(&list, 1);
        QCOMPARE(column(1), QStringLiteral("123"));
        // The header's arrow has to move to the sorted column as well.
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
    }

    void collectionAndRecordset()
    {
        QObject object;
        // Key "b" is present but its pointer is null, as a QPointer becomes once its object is
        // deleted; it must count as missing, just like an unknown key.
        QHash<QString, QPointer<QObject>> items{{QStringLiteral("a"), &object}, {QStringLiteral("b"), nullptr}};
        QVERIFY(existInCollection(items, QStringLiteral("a")));
        QVERIFY(!existInCollection(items, QStringLiteral("b")));
        QVERIFY(!existInCollection(items, QStringLiteral("missing")));

        AdoRecordset unset;
        // A record set that was never assigned must be accepted without a crash.
        closeRecordset(unset);
        auto closed = std::make_shared<zelmor::ado::Recordset>();
        AdoRecordset rs = closed;
        // Closing a set that was never opened is harmless too, and the caller's pointer is kept,
        // not reset.
        closeRecordset(rs);
        QVERIFY(rs);
    }

    void likeEscaping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "AB" << "AB";
        QTest::newRow("wildcards") << "5%_x" << "5!%!_x";
        QTest::newRow("escape char") << "a!b" << "a!!b";
        QTest::newRow("marker removed") << QStringLiteral("a\u00A4b") << "ab";
    }
    void likeEscaping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, escaped);
        QCOMPARE(likeEscaped(typed), escaped);
        // For 5%_x the pattern is 5!%!_x%: the typed signs are escaped, and only the last %, added
        // by the function, acts as a wildcard. The ESCAPE clause has to name the same "!" that
        // likeEscaped writes.
        QCOMPARE(likeStartsWith(QStringLiteral("CODICE"), typed),
                 QStringLiteral("CODICE LIKE \u00A4") + escaped + QStringLiteral("%\u00A4 ESCAPE \u00A4!\u00A4"));
    }
};

QTEST_MAIN(tst_ListHelpers)
#include "tst_listhelpers.moc"
