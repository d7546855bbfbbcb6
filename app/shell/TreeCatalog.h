#pragma once
// The nodes of the tree catalog: each item carries its element key (unique in the
// tree) and is added as the last child of the node named by its parent's key.

#include <QHash>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

class TreeCatalog {
public:
    // The role under which an item keeps its element key.
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit TreeCatalog(QTreeWidget *tree) : m_tree(tree) {}

    QTreeWidget *tree() const { return m_tree; }
    void clear();
    // Throws when the key is already in the tree or the parent is missing.
    QTreeWidgetItem *add(const QString &parentKey, const QString &key, const QString &text,
                         const QString &iconKey);
    QTreeWidgetItem *addRoot(const QString &key, const QString &text, const QString &iconKey);
    QTreeWidgetItem *node(const QString &key) const;

    static QString keyOf(const QTreeWidgetItem *item);
    // The first four characters, which tell the kind of node.
    static QString prefixOf(const QString &key) { return key.left(4); }

private:
    QTreeWidgetItem *make(const QString &key, const QString &text, const QString &iconKey);

    QTreeWidget *m_tree;
    QHash<QString, QTreeWidgetItem *> m_nodes;
};
