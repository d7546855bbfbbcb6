/*
 * Answers a row's texts, key, icon and alignments from its own members and leaves other values to
 * QTreeWidgetItem's storage. A text or key set later replaces the member, while an icon or
 * alignment set later goes to the base storage, which data() asks first.
 */
#include "ElementListItem.h"

ElementListItem::ElementListItem(QStringList texts, QString key, const QIcon &icon, Alignments alignments)
    : m_texts(std::move(texts)), m_key(std::move(key)), m_icon(icon), m_alignments(std::move(alignments))
{
}

QVariant ElementListItem::data(int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column >= 0 && column < m_texts.size() ? QVariant(m_texts.at(column)) : QTreeWidgetItem::data(column, role);
    // A value set later on this row wins over the fill's.
    const QVariant own = QTreeWidgetItem::data(column, role);
    if (own.isValid())
        return own;
    switch (role) {
    case Qt::UserRole:
        return column == 0 ? QVariant(m_key) : own;
    case Qt::DecorationRole:
        return column == 0 && !m_icon.isNull() ? QVariant(m_icon) : own;
    // The shared vector may be null or shorter than the row; such columns, and those left at
    // Qt::Alignment(), answer the base's value.
    case Qt::TextAlignmentRole:
        if (m_alignments && column >= 0 && column < int(m_alignments->size()) && m_alignments->at(column) != Qt::Alignment())
            return QVariant(int(m_alignments->at(column)));
        return own;
    default:
        return own;
    }
}

void ElementListItem::setData(int column, int role, const QVariant &value)
{
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < m_texts.size()) {
        const QString text = value.toString();
        if (text != m_texts.at(column)) {
            m_texts[column] = text;
            // The base setData is bypassed here, so the view must be told of the change itself; an
            // equal text tells nothing.
            emitDataChanged();
        }
        return;
    }
    if (role == Qt::UserRole && column == 0) {
        if (value.toString() != m_key) {
            m_key = value.toString();
            emitDataChanged();
        }
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}
