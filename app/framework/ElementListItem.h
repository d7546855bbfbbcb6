#pragma once
// One row of the element list. A list holds tens of thousands of rows, so a row keeps
// its texts, key, icon and alignments itself instead of as one stored value per
// column and role: building and dropping rows is then a few allocations each. To
// everyone else it is a plain QTreeWidgetItem: text(), data() and setData() read and
// change what it shows, and sorting sees its texts.

#include <QIcon>
#include <QStringList>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

class ElementListItem : public QTreeWidgetItem {
public:
    // The alignment of every column, shared by all rows of one fill.
    using Alignments = std::shared_ptr<const std::vector<Qt::Alignment>>;

    ElementListItem(QStringList texts, QString key, const QIcon &icon, Alignments alignments);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    QStringList m_texts;
    QString m_key; // column 0, Qt::UserRole
    QIcon m_icon;  // column 0
    Alignments m_alignments;
};
