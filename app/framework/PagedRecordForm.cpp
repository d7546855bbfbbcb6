/*
 * Runs a tab strip over a stack of page frames. m_frames holds the frames by number, while
 * m_pageFrames gives the frame number of each tab position and must change in step with the tabs.
 * Selecting a tab ends in bringUp(), which raises the frame, moves the focus in edit mode, then
 * calls pageShown() and emits pageRaised().
 */
#include "PagedRecordForm.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

PagedRecordForm::PagedRecordForm(const QString &tabBarName, QWidget *parent) : RecordFormBase(parent)
{
    m_tabs = new QTabBar(picCont());
    m_tabs->setObjectName(tabBarName);
    m_clickLabel = (tabBarName + QStringLiteral("_Click")).toUtf8();
    m_tabs->setExpanding(false);
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(fraMain()), m_tabs);
    auto *layout = new QVBoxLayout(fraMain());
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(fraMain());
    layout->addWidget(m_stack);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int position) { bringUp(position); });
    // The frames are disabled in view, so the fields on them look disabled already.
    fields().setViewFrames([this](const QWidget *widget) {
        for (const auto &[n, p] : m_frames)
            if (p.frame->isAncestorOf(widget))
                return true;
        return false;
    });
}

PagedRecordForm::~PagedRecordForm() = default;

PagedRecordForm::Page &PagedRecordForm::page(int n)
{
    // operator[] adds an empty Page for a new number, and its null holder marks it as still to be
    // built. std::map keeps the returned reference valid when more pages are added.
    Page &found = m_frames[n];
    if (!found.holder) {
        found.holder = new QWidget(m_stack);
        found.layout = new QVBoxLayout(found.holder);
        found.layout->setContentsMargins(0, 0, 0, 0);
        found.frame = new QGroupBox(found.holder);
        found.frame->setObjectName(QStringLiteral("FraMain_") + QString::number(n));
        found.frame->setEnabled(isEditing());
        found.layout->addWidget(found.frame, 1);
        m_stack->addWidget(found.holder);
    }
    return found;
}

QGroupBox *PagedRecordForm::frame(int n, const QString &title)
{
    QGroupBox *box = page(n).frame;
    if (!title.isEmpty())
        box->setTitle(title);
    return box;
}

void PagedRecordForm::addOverlay(int n, QWidget *overlay, OverlaySize size)
{
    Page &p = page(n);
    // The holder, not the frame, becomes the parent: setFrames() disables the frame in view mode,
    // and its children with it.
    overlay->setParent(p.holder);
    if (size == OverlaySize::Fixed) {
        p.layout->addWidget(overlay, 0);
        return;
    }
    // The lists and grids take the room the fields leave.
    p.layout->setStretchFactor(p.frame, 0);
    p.layout->addWidget(overlay, 1);
}

int PagedRecordForm::pageCount() const { return m_tabs->count(); }
int PagedRecordForm::currentPage() const { return m_tabs->currentIndex(); }
int PagedRecordForm::currentFrame() const { return pageFrame(m_tabs->currentIndex()); }

int PagedRecordForm::pageFrame(int position) const
{
    return position >= 0 && position < int(m_pageFrames.size()) ? m_pageFrames.at(size_t(position)) : -1;
}

int PagedRecordForm::pagePosition(const QString &key) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabData(i).toString() == key)
            return i;
    }
    return -1;
}

int PagedRecordForm::addPage(const QString &caption, const QString &key, const QString &toolTip, int n,
                             int position)
{
    page(n);
    const bool first = m_tabs->count() == 0;
    if (position < 0 || position > m_tabs->count())
        position = m_tabs->count();
    {
        // The first tab inserted becomes current and signals it before its key and tool tip are
        // set. The signal is held back, and bringUp() is called below instead.
        const QSignalBlocker quiet(m_tabs);
        m_pageFrames.insert(m_pageFrames.begin() + position, n);
        m_tabs->insertTab(position, caption);
        m_tabs->setTabData(position, key);
        m_tabs->setTabToolTip(position, toolTip);
    }
    if (first)
        bringUp(m_tabs->currentIndex());
    return position;
}

bool PagedRecordForm::removePage(int position)
{
    if (position < 0 || position >= m_tabs->count())
        return false;
    const bool selected = position == m_tabs->currentIndex();
    {
        // Removing the selected tab makes the strip select another while m_pageFrames still has
        // the old entry. With frames 0, 16, 20 and position 0 removed, position 0 would still name
        // frame 0 instead of 16.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->removeTab(position);
        m_pageFrames.erase(m_pageFrames.begin() + position);
        if (selected && m_tabs->count() > 0)
            m_tabs->setCurrentIndex(0);
    }
    // After the last page goes nothing is brought up. The frame stays in m_frames, so a later
    // addPage() can bind it again.
    if (selected && m_tabs->count() > 0)
        bringUp(0);
    return true;
}

bool PagedRecordForm::removePage(const QString &key)
{
    // An unknown key gives position -1, which the other overload answers with false.
    return removePage(pagePosition(key));
}

bool PagedRecordForm::selectFrame(int n)
{
    // When several pages share the frame, the first one is taken.
    const auto found = std::find(m_pageFrames.begin(), m_pageFrames.end(), n);
    if (found == m_pageFrames.end())
        return false;
    const int position = int(found - m_pageFrames.begin());
    // setCurrentIndex() on the selected tab emits nothing, so the page is brought up directly and
    // pageShown() runs in both cases.
    if (position == m_tabs->currentIndex())
        bringUp(position);
    else
        m_tabs->setCurrentIndex(position);
    return true;
}

void PagedRecordForm::bringUp(int position)
{
    const int n = pageFrame(position);
    if (n < 0)
        return;
    guarded(m_clickLabel.constData(), [&] {
        const Page &p = page(n);
        m_stack->setCurrentWidget(p.holder);
        if (isEditing()) {
            if (QWidget *field = pageFocusField(n))
                field->setFocus();
        }
        pageShown(n);
        emit pageRaised(n);
        return true;
    });
}

QWidget *PagedRecordForm::pageFocusField(int n) const
{
    const auto found = m_frames.find(n);
    if (found == m_frames.end())
        return nullptr;
    QGroupBox *box = found->second.frame;
    // Walks the window's focus ring from the frame until it comes round to it again.
    // isEnabledTo(box) leaves the frame's own state out, and isHidden() asks only for an explicit
    // hide, so a field on a page not yet on screen still counts.
    for (QWidget *w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
        if (box->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(box)
            && !w->isHidden())
            return w;
    }
    return nullptr;
}

void PagedRecordForm::setFrames(bool enable)
{
    for (auto &[n, p] : m_frames)
        p.frame->setEnabled(enable);
}

void PagedRecordForm::modeChanged(Mode mode)
{
    setFrames(mode != Mode::Browse);
}
