/*
 * Lists the litres left in each tank, loads minus drawings, and their sum. calcolaLitri() reads
 * the loads grouped by tank, gets the drawings from getLitriErogati() as a map keyed by the tank's
 * RID, and joins the two in memory. Both statements receive the same tank choice, read once from
 * the lookup, so they cover the same tanks. The list is driven by the loads: a tank that has only
 * drawings gets no row.
 */
#include "frmStatoCisterne.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <VbNumbers.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace {

const QString kName = QStringLiteral("frmStatoCisterne");

// Null counts as 0. In the default rounding mode a half goes to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
qint32 roundedLitres(const QVariant &value)
{
    return value.isNull() ? 0 : qint32(std::nearbyint(value.toDouble()));
}

} // namespace

frmStatoCisterne::frmStatoCisterne(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Stato Cisterne"));
    // 6330 by 5220 twips.
    resize(6330 / 15, 5220 / 15);
    auto *content = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Stato Cisterne"), this);
    frame->setObjectName(QStringLiteral("FraMain"));
    content->addWidget(frame, 1);
    auto *column = new QVBoxLayout(frame);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Cisterna"), frame));
    auto *browse = new QPushButton(QStringLiteral("..."), frame);
    browse->setObjectName(QStringLiteral("cmdSfoglia_1"));
    auto *box = new QLineEdit(frame);
    box->setObjectName(QStringLiteral("txtCisterna"));
    box->setMaxLength(50);
    auto *label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lblCisterna"));
    cmdEsegui = new QPushButton(frame);
    cmdEsegui->setObjectName(QStringLiteral("cmdSfoglia_0"));
    cmdEsegui->setToolTip(QStringLiteral("Esegui"));
    row->addWidget(browse);
    row->addWidget(box, 1);
    row->addWidget(cmdEsegui);
    column->addLayout(row);
    // The description under the code, so that the code keeps a readable width.
    column->addWidget(label);
    // The search lists all tanks and needs no bound values.
    m_cisterna = new LookupField(box, label, browse, validaCisterna, [] {
        BrowseRequest request;
        request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Cisterne");
        return request;
    });
    // Makes the form the owner of the lookup, so Qt deletes it along with the form.
    m_cisterna->setParent(this);
    m_cisterna->setKeepsFocusOnUnknown(true);
    lswElement = new QTreeWidget(frame);
    lswElement->setObjectName(QStringLiteral("lswElement"));
    lswElement->setRootIsDecorated(false);
    column->addWidget(lswElement, 1);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Totale Litri Carburante"), frame));
    lblTotaleLitri = new QLabel(frame);
    lblTotaleLitri->setObjectName(QStringLiteral("lblTotaleLitri"));
    total->addWidget(lblTotaleLitri);
    column->addLayout(total);
    connect(cmdEsegui, &QPushButton::clicked, this, [this] { calcolaLitri(); });
    // Last, because it works on the list widget created above.
    formattaLista();
}

frmStatoCisterne::~frmStatoCisterne() = default;

bool frmStatoCisterne::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    if (!mSec || !mSec->getVisualizza(mSec->getPermissions(QStringLiteral("frmGestioneCisterne")))) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    // The wrapper is made on the first start only; a later start keeps it. It moves into the
    // member once it is bound to the box, which must already exist.
    if (!m_wrapper) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(m_cisterna->box());
        m_wrapper = std::move(wrapper);
    }
    show();
    return true;
}

void frmStatoCisterne::formattaLista()
{
    guarded(kName, "formattaLista", [&] {
        lswElement->clear();
        lswElement->setHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Descrizione"), QStringLiteral("Litri")});
        // Twips at 15 to the pixel: the columns become 60, 233 and 66 pixels wide.
        const int widths[] = {900, 3500, 1000};
        for (int c = 0; c < 3; ++c)
            lswElement->setColumnWidth(c, widths[c] / 15);
        lswElement->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        return true;
    });
}

void frmStatoCisterne::calcolaLitri()
{
    // Empties the list first; the loop below only appends, so rows of an earlier run would
    // otherwise remain.
    formattaLista();
    qint32 sum = 0;
    guarded(kName, "calcolaLitri", [&] {
        if (!mAdo)
            return false;
        const qint32 chosen = m_cisterna->id();
        // The inner join supplies the code and description, and leaves out tanks without any
        // movement.
        QString sql = QStringLiteral("SELECT C.RID, C.CODICE, C.DESCRIZIONE, SUM(M.Valore) AS LITRI FROM "
                                     "MovimentiCarburante M INNER JOIN Cisterne C ON M.FK_CISTERNA = C.RID ");
        SqlValues values;
        if (chosen > 0) {
            sql += QStringLiteral("WHERE M.FK_CISTERNA = ? ");
            values << chosen;
        }
        sql += QStringLiteral("GROUP BY C.RID, C.CODICE, C.DESCRIZIONE ");
        const AdoRecordset rs = mAdo->getNewRecordset(sql, values, kName + QStringLiteral(".calcolaLitri"));
        // Fetched once before the loop, so the number of statements does not grow with the number
        // of tanks.
        const std::map<qint32, qint32> drawn = getLitriErogati(chosen);
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const qint32 rid = zelmor::vb::CLng(rs->value(0));
            const auto given = drawn.find(rid);
            // Both sides are rounded to whole litres before the subtraction: 1000.5 loaded and
            // 200.4 drawn give 1000 - 200 = 800. A tank missing from the map has drawn nothing,
            // and the result is negative when more was drawn than loaded.
            const qint64 left = qint64(roundedLitres(rs->value(3))) - (given == drawn.end() ? 0 : given->second);
            const qint64 total = qint64(sum) + left;
            // A value outside 32 bits changes when it is cast down and so differs from itself: a
            // sum of 2147483000 plus 1000 is 2147484000, above the limit of 2147483647. The test
            // comes before the row is added.
            if (left != qint32(left) || total != qint32(total))
                throw std::overflow_error("Overflow");
            sum = qint32(total);
            auto *item = new QTreeWidgetItem(lswElement);
            item->setText(0, rs->value(1).toString());
            item->setText(1, rs->value(2).toString());
            item->setText(2, formattaIntero(qint32(left)));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            // The row carries its tank as a text key, such as "C_12" for RID 12.
            item->setData(0, Qt::UserRole, QStringLiteral("C_") + QString::number(rid));
        }
        // Reached only when every row has gone through, so the total shown covers the complete
        // list.
        lblTotaleLitri->setText(formattaIntero(sum));
        return true;
    });
}

std::map<qint32, qint32> frmStatoCisterne::getLitriErogati(qint32 tank)
{
    std::map<qint32, qint32> litres;
    guarded(kName, "getLitriErogati", [&] {
        if (!mAdo)
            return false;
        QString sql = QStringLiteral("SELECT FK_CISTERNA, SUM(Litri) FROM MovimentazioneVeicoliCarburante ");
        SqlValues values;
        if (tank > 0) {
            sql += QStringLiteral("WHERE FK_CISTERNA = ? ");
            values << tank;
        } else {
            // Leaves out fuel lines that name no tank; they would otherwise form a group of their
            // own with a Null key.
            sql += QStringLiteral("WHERE FK_CISTERNA IS NOT NULL ");
        }
        sql += QStringLiteral("GROUP BY FK_CISTERNA");
        const AdoRecordset rs = mAdo->getNewRecordset(sql, values, kName + QStringLiteral(".getLitriErogati"));
        // The grouping makes each tank appear once, so no entry overwrites another.
        for (; rs && !rs->eof(); rs->MoveNext())
            litres[zelmor::vb::CLng(rs->value(0))] = roundedLitres(rs->value(1));
        return true;
    });
    return litres;
}
