/*
 * Builds the shared parts of the document search windows: a result list, a row with two dates, and
 * wrappers around the criteria controls. The widgets belong to the parent or frame passed in, so
 * the result list only points to them, while the wrappers are owned by their holder. A window
 * creates these once and then calls show for each search.
 */
#include "DocumentSearch.h"

#include "ListModel.h"
#include "TrovaCriteria.h"

#include <CComboBox.h>
#include <CDTPicker.h>
#include <CTextBox.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeView>

SearchResultList::SearchResultList(QWidget *parent, const std::function<void()> &opened)
    : m_view(new QTreeView(parent)), m_model(new ListModel(parent))
{
    m_view->setObjectName(QStringLiteral("lswRicerca"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setRowIcon(parent->style()->standardIcon(QStyle::SP_FileIcon));
    m_view->setModel(m_model);
    // The parent is the connection's context, so the callback, copied into the lambda, is not
    // called once the parent is gone.
    QObject::connect(m_view, &QTreeView::doubleClicked, parent, [opened] { opened(); });
}

void SearchResultList::show(const ElementListFill &fill)
{
    m_view->hide();
    // The guard runs on every way out, an exception from setFill included, so the view cannot stay
    // hidden. It sets the widths after the fill, when the model has its columns.
    const auto shown = qScopeGuard([this, &fill] {
        // Widths come in twips, 15 to a pixel at 96 dpi: 1200 gives 80 pixels.
        for (int c = 0; c < fill.columns.size(); ++c)
            m_view->setColumnWidth(c, fill.columns.at(c).width / 15);
        m_view->show();
    });
    m_model->setFill(fill, ListModel::allColumns(fill));
}

SearchPeriod searchPeriod(QWidget *frame)
{
    SearchPeriod period;
    // The row has no parent yet; the caller must add it to a layout, which then owns it.
    period.row = new QHBoxLayout;
    const auto date = [frame](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), frame);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        return edit;
    };
    period.row->addWidget(new QLabel(QStringLiteral("Periodo dal"), frame));
    period.from = date("dtpDataDa");
    period.row->addWidget(period.from);
    period.row->addWidget(new QLabel(QStringLiteral("al"), frame));
    period.to = date("dtpDataA");
    period.row->addWidget(period.to);
    period.row->addStretch(1);
    return period;
}

SearchCriteriaWrappers::SearchCriteriaWrappers(const TrovaCriteria &criteria, QComboBox *items, QDateEdit *from,
                                               QDateEdit *to)
    : m_contropartita(std::make_unique<CTextBox>()), m_cantiere(std::make_unique<CTextBox>()),
      m_items(std::make_unique<CComboBox>()), m_from(std::make_unique<CDTPicker>()), m_to(std::make_unique<CDTPicker>())
{
    m_contropartita->setTextBoxRef(criteria.txtContropartita());
    m_cantiere->setTextBoxRef(criteria.txtCantiere());
    m_items->setComboBoxRef(items);
    m_from->setDTPickerRef(from);
    m_to->setDTPickerRef(to);
}

// Defined here because the header only declares the wrapper classes, and unique_ptr needs the
// complete types to delete them.
SearchCriteriaWrappers::~SearchCriteriaWrappers() = default;
