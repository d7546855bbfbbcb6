#pragma once
// The list of an attachment pane, lswAllegati: report view, several rows selected at
// once, column clicks sort. Dragging out carries the selected rows' access paths as a
// uri-list and offers only a copy; dropped local files are handed on; Delete and the
// pop-up are raised as signals for the pane to decide.

#include <QStringList>
#include <QTreeWidget>

class AttachmentList : public QTreeWidget {
    Q_OBJECT
public:
    // The column holding an entry's access path.
    explicit AttachmentList(QWidget *parent = nullptr);

    void setPathColumn(int column) { m_pathColumn = column; }
    int pathColumn() const { return m_pathColumn; }
    // The access paths of the selected rows that have one, in list order.
    QStringList selectedPaths() const;

signals:
    void filesDropped(const QStringList &paths);
    void deletePressed();
    void popupRequested(const QPoint &globalPos);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    Qt::DropActions supportedDropActions() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_pathColumn = 2;
};
