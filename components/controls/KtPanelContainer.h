#pragma once
// A scrolling frame for a record window's content: the window hands its content panel
// over, the container takes its place and follows the window's size, and scroll bars
// appear whenever the window is smaller than the content was when handed over, or than
// the least its layout needs (fields added later included): fields are never squeezed.
//
// The scroll ranges hold 400 twips (27 pixels) more than the missing size, with steps
// of 100 and 500 twips, as the windows were designed for. A window that grows beyond
// that size stretches the content (its layout decides how); the content is never made
// smaller again. Maximised, the content and the bars go back to 0.

#include <QPointer>
#include <QScrollArea>

class KtPanelContainer : public QScrollArea {
    Q_OBJECT
public:
    explicit KtPanelContainer(QWidget *parent = nullptr);

    QWidget *ContainerPanel() const { return m_content; }
    // Takes the content in: the container moves to its place (into the host's layout
    // when the content was laid out, else from its top left to the host's bottom right
    // edge) and the content becomes the child of the inner panel, at its top left.
    void setContainerPanel(QWidget *mContPan);
    // Gives the content back to its previous parent, where it now stands; throws
    // PlatformError when no content was handed over.
    void unSetContainer();

    // The size that shows the whole content without scrolling.
    QSize neededSize() const;
    QSize sizeHint() const override;

    static int twipsToPixels(int twips);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void takePlaceOf(QWidget *content);
    void followHost();
    void layoutBars();
    void placePanel();
    bool hostMaximised() const;
    void ensureFieldVisible(QWidget *field);

    QWidget *m_panel;
    QWidget *m_corner;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousParent;
    QPoint m_contentPos;
    QSize m_needed;
    bool m_followsHost = false;
};
