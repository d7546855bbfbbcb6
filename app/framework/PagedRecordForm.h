#pragma once
// A record window whose fields lie on pages: a tab strip (named as the window names
// it, "tbsGare") above FraMain, and in FraMain a stack of page frames FraMain_<n>.
// A page is a tab with its caption, key and tool tip, bound to one frame; bringing up
// a page raises its frame together with the widgets laid over it (its lists, grids
// and buttons, addOverlay) and then calls pageShown with the frame's number. Frames
// on no page are never raised; every frame, on a page or not, is enabled exactly in
// edit mode, while the tabs switch in both modes. In edit mode the focus goes to the
// page's first field (pageFocusField); in view mode it stays where it is.
//
//   frame(0, "Generale"); frame(16, "Importi");
//   addPage("&Generale", "generale", "Informazioni generali", 0);
//   addPage("&Importi", "importi", "Importi", 16);

#include "RecordFormBase.h"

#include <map>
#include <vector>

class AttachmentPane;
struct AttachmentSettings;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

class PagedRecordForm : public RecordFormBase {
    Q_OBJECT
public:
    ~PagedRecordForm() override;

    int pageCount() const;
    // The tab position of the selected page (-1: none) and its frame.
    int currentPage() const;
    int currentFrame() const;
    // The frame of a tab position and the position of a key (-1: none).
    int pageFrame(int position) const;
    int pagePosition(const QString &key) const;

    // How an overlay shares the page with its frame.
    enum class OverlaySize { Fills, Fixed };

signals:
    // After every page brought up, once pageShown has run.
    void pageRaised(int frame);

protected:
    explicit PagedRecordForm(const QString &tabBarName, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabs; }
    // The frame FraMain_<n>, made on first use (its title set when given).
    QGroupBox *frame(int n, const QString &title = {});
    // A widget laid over the frame: shown and enabled with its page, whatever the mode.
    // A list or grid takes the room the fields leave; a row of buttons keeps its height.
    void addOverlay(int n, QWidget *overlay, OverlaySize size = OverlaySize::Fills);

    // A row of buttons laid over the frame (objectName `name`, the buttons taken out of
    // the layouts they were in): they work in view as in edit (PagedRecordFormRows.cpp).
    QWidget *addButtonRow(int n, const QString &name, const QList<QPushButton *> &buttons);
    // The attachments page: the preset's pane laid over the frame, its owner the record
    // shown and its writing the user's write right, handed to the base
    // (setAttachmentPane) and read again, its list focused, at every visit of the page
    // (PagedRecordFormRows.cpp).
    AttachmentPane *addAttachmentPage(int n, AttachmentSettings settings);
    // Adds a tab at position (the end when out of range) and answers its position. The
    // first page added is brought up.
    int addPage(const QString &caption, const QString &key, const QString &toolTip, int frame,
                int position = -1);
    // Removes the page; when it was the selected one the first page is brought up.
    bool removePage(int position);
    bool removePage(const QString &key);
    // Brings up the page of the frame; false when no page holds it.
    bool selectFrame(int n);

    // Told at every page brought up, after its frame is raised.
    virtual void pageShown(int frame) { Q_UNUSED(frame) }
    // The field the page's focus goes to in edit mode (default: its first field).
    virtual QWidget *pageFocusField(int frame) const;

    // RecordFormBase: frames follow the mode. A window overriding it calls this one.
    void modeChanged(Mode mode) override;

private:
    struct Page {
        QWidget *holder = nullptr;
        QGroupBox *frame = nullptr;
        QVBoxLayout *layout = nullptr;
    };
    Page &page(int n);
    void bringUp(int position);
    void setFrames(bool enable);

    QTabBar *m_tabs = nullptr;
    QByteArray m_clickLabel;
    QStackedWidget *m_stack = nullptr;
    std::map<int, Page> m_frames;
    std::vector<int> m_pageFrames;
};
