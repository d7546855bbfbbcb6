// A row of the element list holds its values itself; everyone else must see it as an
// ordinary tree item: reading, changing, sorting and the view's model.

#include <ElementListItem.h>

#include <QPixmap>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// Checks the row first alone, through the item interface, and then inside a QTreeWidget, where
// changes must also reach the model, the signals and the sorting.
class tst_ElementListItem : public QObject {
    Q_OBJECT
private slots:
    void readsAsAPlainItem()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        // One alignment table, with an entry per column, is shared by pointer instead of being
        // copied into the item. The empty first entry must read back as 0.
        const ElementListItem::Alignments aligned = std::make_shared<const std::vector<Qt::Alignment>>(
            std::vector<Qt::Alignment>{Qt::Alignment(), Qt::AlignHCenter | Qt::AlignVCenter});
        ElementListItem item({QStringLiteral("001"), QStringLiteral("Roma")}, QStringLiteral("GAR_7"), QIcon(picture),
                             aligned);
        QCOMPARE(item.text(0), QStringLiteral("001"));
        QCOMPARE(item.text(1), QStringLiteral("Roma"));
        // A column beyond the values reads as empty text.
        QCOMPARE(item.text(2), QString());
        QCOMPARE(item.data(0, Qt::UserRole).toString(), QStringLiteral("GAR_7"));
        // The key and the icon belong to column 0 alone.
        QVERIFY(!item.data(1, Qt::UserRole).isValid());
        QVERIFY(!item.icon(0).isNull());
        QVERIFY(item.icon(1).isNull());
        QCOMPARE(item.textAlignment(0), 0);
        QCOMPARE(item.textAlignment(1), int(Qt::AlignHCenter | Qt::AlignVCenter));
    }

    void changesReachTheView()
    {
        QTreeWidget tree;
        tree.setColumnCount(3);
        // The item has two values in a tree of three columns and a null alignment table; both must
        // be accepted. The tree owns it once added.
        auto *row = new ElementListItem({QStringLiteral("b"), QStringLiteral("x")}, QStringLiteral("K_1"), QIcon(), {});
        tree.addTopLevelItems({row, new ElementListItem({QStringLiteral("a"), QStringLiteral("y")},
                                                        QStringLiteral("K_2"), QIcon(), {})});
        QSignalSpy changed(&tree, &QTreeWidget::itemChanged);
        row->setText(1, QStringLiteral("z"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tree.model()->data(tree.model()->index(0, 1)).toString(), QStringLiteral("z"));
        row->setText(1, QStringLiteral("z"));
        QCOMPARE(changed.count(), 1); // unchanged text, no signal
        // Writing past the stored values must make room for the new column, not lose the text.
        row->setText(2, QStringLiteral("extra"));
        QCOMPARE(row->text(2), QStringLiteral("extra"));
        row->setData(0, Qt::UserRole, QStringLiteral("K_9"));
        QCOMPARE(row->data(0, Qt::UserRole).toString(), QStringLiteral("K_9"));
        row->setTextAlignment(0, Qt::AlignRight);
        QCOMPARE(row->textAlignment(0), int(Qt::AlignRight));

        // The rows now hold b, z and a, y. Ascending by column 0 puts a first; descending by
        // column 1 puts z first, which proves that sorting uses the changed text.
        tree.sortItems(0, Qt::AscendingOrder);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("a"));
        tree.sortItems(1, Qt::DescendingOrder);
        QCOMPARE(tree.topLevelItem(0)->text(1), QStringLiteral("z"));
    }
};

QTEST_MAIN(tst_ElementListItem)
#include "tst_elementlistitem.moc"
