#include "frmTrovaPlus.h"

#include "BrowseDialog.h"
#include "ListModel.h"
#include "TenderPick.h"
#include "frmActivePreview.h"
#include "frmTrovaPlusQuery.h"

#include <CAdoSqlServer.h>
#include <CComboBox.h>
#include <CDTPicker.h>
#include <CTextBox.h>
#include <ComboHelpers.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <Lookups.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kCantiereMessage = QStringLiteral(
    "Impossibile determinate il cantiere. Selezionare Pubblico oppure Privato, altrimenti digitare un numero di "
    "riferiemtno generico.");
const QString kDocKey = QStringLiteral("DOC_");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString numero(const QVariant &value)
{
    return value.isNull() ? QString() : zelmor::vb::Format(value, QStringLiteral("0000"));
}

// A contact's code as the window shows it: a number with at least four digits.
QString codiceContatto(const QString &code)
{
    return zelmor::vb::IsNumeric(code) ? zelmor::vb::Format(zelmor::vb::CDbl(code), QStringLiteral("0000")) : code;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    return b;
}

} // namespace

frmTrovaPlus::frmTrovaPlus(QWidget *parent) : QWidget(parent), m_typeName(QStringLiteral("frmTrovaPlus"))
{
    setObjectName(m_typeName);
    setWindowTitle(QStringLiteral("Cerca Documento"));
    resize(8640 / 15, 5820 / 15);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Criteri di ricerca"), this);
    frame->setObjectName(QStringLiteral("fraCriteri"));
    buildCriteria(frame);
    layout->addWidget(frame);

    m_lswRicerca = new QTreeView(this);
    m_lswRicerca->setObjectName(QStringLiteral("lswRicerca"));
    m_lswRicerca->setRootIsDecorated(false);
    m_lswRicerca->setUniformRowHeights(true);
    m_lswRicerca->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lswRicerca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ListModel(this);
    m_model->setRowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    m_lswRicerca->setModel(m_model);
    layout->addWidget(m_lswRicerca, 1);
    connect(m_lswRicerca, &QTreeView::doubleClicked, this, [this] { lswRicerca_DblClick(); });

    m_contropartitaBox = std::make_unique<CTextBox>();
    m_contropartitaBox->setTextBoxRef(m_txtContropartita);
    m_cantiereBox = std::make_unique<CTextBox>();
    m_cantiereBox->setTextBoxRef(m_txtCantiere);
    m_itemsBox = std::make_unique<CComboBox>();
    m_itemsBox->setComboBoxRef(m_cmbItems);
    m_dataDaBox = std::make_unique<CDTPicker>();
    m_dataDaBox->setDTPickerRef(m_dtpDataDa);
    m_dataABox = std::make_unique<CDTPicker>();
    m_dataABox->setDTPickerRef(m_dtpDataA);
    fillCmbItems();
}

frmTrovaPlus::~frmTrovaPlus() = default;

void frmTrovaPlus::buildCriteria(QWidget *frame)
{
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Documento"), frame), 0, 0);
    m_cmbItems = new QComboBox(frame);
    m_cmbItems->setObjectName(QStringLiteral("cmbItems"));
    grid->addWidget(m_cmbItems, 0, 1, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Contropartita:"), frame), 1, 0);
    m_txtContropartita = new QLineEdit(frame);
    m_txtContropartita->setObjectName(QStringLiteral("txtContropartita"));
    grid->addWidget(m_txtContropartita, 1, 1);
    auto *sfoglia0 = button(frame, "cmdSfoglia_0", QStringLiteral("..."));
    grid->addWidget(sfoglia0, 1, 2);
    m_lblContropartita = new QLabel(frame);
    m_lblContropartita->setObjectName(QStringLiteral("lblContropartita"));
    grid->addWidget(m_lblContropartita, 1, 3);

    auto *cantiere = new QGroupBox(QStringLiteral("Cantiere"), frame);
    cantiere->setObjectName(QStringLiteral("fraCantiere"));
    auto *cgrid = new QGridLayout(cantiere);
    cgrid->addWidget(new QLabel(QStringLiteral("Tipo"), cantiere), 0, 0);
    m_optPubblico = new QRadioButton(QStringLiteral("Pubblico"), cantiere);
    m_optPubblico->setObjectName(QStringLiteral("optPubblico"));
    m_optPrivato = new QRadioButton(QStringLiteral("Privato"), cantiere);
    m_optPrivato->setObjectName(QStringLiteral("optPrivato"));
    m_optTutti = new QRadioButton(QStringLiteral("Tutti"), cantiere);
    m_optTutti->setObjectName(QStringLiteral("optTutti"));
    auto *options = new QHBoxLayout;
    for (QRadioButton *opt : {m_optPubblico, m_optPrivato, m_optTutti}) {
        options->addWidget(opt);
        connect(opt, &QRadioButton::clicked, this, [this] { txtCantiere_Validate(); });
    }
    cgrid->addLayout(options, 0, 1, 1, 3);
    cgrid->addWidget(new QLabel(QStringLiteral("Numero rif."), cantiere), 1, 0);
    m_txtCantiere = new QLineEdit(cantiere);
    m_txtCantiere->setObjectName(QStringLiteral("txtCantiere"));
    cgrid->addWidget(m_txtCantiere, 1, 1);
    auto *sfoglia1 = button(cantiere, "cmdSfoglia_1", QStringLiteral("..."));
    cgrid->addWidget(sfoglia1, 1, 2);
    m_lblCantiere = new QLabel(cantiere);
    m_lblCantiere->setObjectName(QStringLiteral("lblCantiere"));
    cgrid->addWidget(m_lblCantiere, 1, 3);
    grid->addWidget(cantiere, 2, 0, 1, 4);

    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Periodo dal"), frame));
    m_dtpDataDa = new QDateEdit(QDate::currentDate(), frame);
    m_dtpDataDa->setObjectName(QStringLiteral("dtpDataDa"));
    m_dtpDataDa->setCalendarPopup(true);
    dates->addWidget(m_dtpDataDa);
    dates->addWidget(new QLabel(QStringLiteral("al"), frame));
    m_dtpDataA = new QDateEdit(QDate::currentDate(), frame);
    m_dtpDataA->setObjectName(QStringLiteral("dtpDataA"));
    m_dtpDataA->setCalendarPopup(true);
    dates->addWidget(m_dtpDataA);
    dates->addStretch(1);
    auto *start = button(frame, "cmdStart", QStringLiteral("Cerca"));
    auto *nuovo = button(frame, "cmdNuovo", QString(), QStringLiteral("Nuova Ricerca"));
    nuovo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto *stampa = button(frame, "cmdStampa", QString(), QStringLiteral("Stampa"));
    stampa->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    for (QPushButton *b : {start, nuovo, stampa})
        dates->addWidget(b);
    grid->addLayout(dates, 3, 0, 1, 4);

    connect(sfoglia0, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(0); });
    connect(sfoglia1, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(1); });
    connect(start, &QPushButton::clicked, this, &frmTrovaPlus::cmdStart_Click);
    connect(nuovo, &QPushButton::clicked, this, &frmTrovaPlus::cmdNuovo_Click);
    connect(stampa, &QPushButton::clicked, this, &frmTrovaPlus::printRecord);
    m_txtContropartita->installEventFilter(this);
    m_txtCantiere->installEventFilter(this);
    setTag(m_txtContropartita, -1);
    setTag(m_txtCantiere, -1);
    m_optTutti->setChecked(true);
}

QString frmTrovaPlus::tag(const QLineEdit *box)
{
    return box->property("Tag").toString();
}

void frmTrovaPlus::setTag(QLineEdit *box, qint32 rid)
{
    box->setProperty("Tag", QString::number(rid));
}

bool frmTrovaPlus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        cmdSfoglia_Click(watched == m_txtCantiere ? 1 : 0);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_txtContropartita && !txtContropartita_Validate())
            QTimer::singleShot(0, m_txtContropartita, [box = m_txtContropartita] {
                box->setFocus();
                box->selectAll();
            });
        else if (watched == m_txtCantiere)
            txtCantiere_Validate();
    }
    return QWidget::eventFilter(watched, event);
}

void frmTrovaPlus::fillCmbItems()
{
    try {
        QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM TIPODOCUMENTI");
        fillComboBox(sql, m_cmbItems);
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("fillCmbItems"));
    }
}

void frmTrovaPlus::cmdNuovo_Click()
{
    for (QLineEdit *box : {m_txtContropartita, m_txtCantiere}) {
        box->clear();
        setTag(box, -1);
    }
    m_lblContropartita->clear();
    m_lblCantiere->clear();
    m_dtpDataDa->setDate(QDate::currentDate());
    m_dtpDataA->setDate(QDate::currentDate());
    m_model->clearRows();
    m_optTutti->setChecked(true);
}

void frmTrovaPlus::cmdSfoglia_Click(int index)
{
    try {
        if (index == 0)
            pickContropartita();
        else if (m_optTutti->isChecked())
            zelmor::ui::MsgBox(kCantiereMessage, zelmor::ui::vbExclamation, APP_TITLE);
        else if (m_optPubblico->isChecked())
            pickCantiere(true);
        else if (m_optPrivato->isChecked())
            pickCantiere(false);
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("cmdSfoglia_Click"));
    }
}

void frmTrovaPlus::pickCantiere(bool publicWorks)
{
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    BrowseRequest request;
    if (publicWorks) {
        request.sql = tenderPickStatement(dialect);
    } else {
        request.sql = QStringLiteral("SELECT LP.RID, LP.Numero, LP.Oggetto, CC.Denominazione as DescCliente ") +
                      QStringLiteral("FROM LavoriPrivati LP LEFT JOIN Contatti CC ON LP.FK_CLIENTE = CC.RID ORDER BY "
                                     "LP.Oggetto");
    }
    const qint32 key = runBrowseDialog(request);
    if (key < 1)
        return;
    QString code;
    QString description;
    qint32 rid = key;
    if (publicWorks)
        validaGara(code, description, rid);
    else
        validaLavoroPrivato(code, description, rid);
    m_txtCantiere->setText(code);
    m_lblCantiere->setText(description);
    setTag(m_txtCantiere, rid);
    m_txtCantiere->setFocus();
}

void frmTrovaPlus::pickContropartita()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Numero as Codice, Denominazione FROM Contatti WHERE (FK_Utente = ? OR "
                                 "Privato = 0)");
    request.values = {IDUtenteCorrente};
    request.currentRID = qint32(zelmor::vb::Val(tag(m_txtContropartita)));
    request.showNew = true;
    const qint32 key = runBrowseDialog(request);
    if (key < 0) {
        openNewContact();
        return;
    }
    if (key == 0)
        return;
    QString code;
    QString description;
    qint32 rid = key;
    validaContatto(code, description, rid);
    m_txtContropartita->setText(codiceContatto(code));
    m_lblContropartita->setText(description);
    setTag(m_txtContropartita, rid);
    m_txtContropartita->setFocus();
}

void frmTrovaPlus::openNewContact()
{
    OpenRequest request;
    request.rid = -1;
    request.startNew = true;
    WindowRegistry::instance().open(QStringLiteral("frmContatti"), WindowRegistry::New, request,
                                    [this](QWidget *window) { m_newContact = window; });
}

bool frmTrovaPlus::txtContropartita_Validate()
{
    try {
        const QString typed = codiceContatto(m_txtContropartita->text());
        if (typed.isEmpty()) {
            setTag(m_txtContropartita, -1);
            m_lblContropartita->clear();
            return true;
        }
        QString code = typed;
        QString description;
        qint32 rid = 0;
        validaContatto(code, description, rid);
        if (rid >= 1) {
            m_txtContropartita->setText(codiceContatto(code));
            m_lblContropartita->setText(description);
            setTag(m_txtContropartita, rid);
            return true;
        }
        setTag(m_txtContropartita, -1);
        m_lblContropartita->clear();
        m_txtContropartita->setText(typed);
        m_txtContropartita->selectAll();
        return false;
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("txtContropartita_Validate"));
        return true;
    }
}

void frmTrovaPlus::txtCantiere_Validate()
{
    try {
        if (m_txtCantiere->text().isEmpty() || m_optTutti->isChecked()) {
            setTag(m_txtCantiere, -1);
            m_lblCantiere->clear();
            return;
        }
        if (!m_optPubblico->isChecked() && !m_optPrivato->isChecked())
            return;
        QString code = m_txtCantiere->text();
        QString description;
        qint32 rid = 0;
        if (m_optPubblico->isChecked())
            validaGara(code, description, rid);
        else
            validaLavoroPrivato(code, description, rid);
        if (rid >= 1) {
            m_txtCantiere->setText(code);
            m_lblCantiere->setText(description);
            setTag(m_txtCantiere, rid);
        } else {
            m_txtCantiere->clear();
            m_lblCantiere->clear();
            setTag(m_txtCantiere, 0);
        }
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("txtCantiere_Validate"));
    }
}

void frmTrovaPlus::cmdStart_Click()
{
    try {
        if (m_cmbItems->currentIndex() < 0) {
            zelmor::ui::MsgBox(QStringLiteral("Selezionare i criteri di ricerca!"), zelmor::ui::vbInformation,
                               APP_TITLE);
            return;
        }
        m_tipoForm = getTipoForm(getItemData(m_cmbItems));
        fillDocumento();
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("cmdStart_Click"));
    }
}

qint16 frmTrovaPlus::getTipoForm(const QString &typeKey)
{
    try {
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT TIPOFORM FROM TIPODOCUMENTI WHERE RID = ?"), {typeKey.toInt()},
                                  m_typeName + QStringLiteral(".getTipoForm"));
        if (!rs || rs->eof())
            return -1;
        return qint16(rs->value(0).toInt());
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("getTipoForm"));
        return -1;
    }
}

void frmTrovaPlus::fillDocumento()
{
    m_lswRicerca->hide();
    try {
        m_model->clearRows();
        using Column = ElementListColumn;
        ElementListFill fill;
        fill.name = QStringLiteral("fillDocumento");
        fill.columns << Column::computed(
            QStringLiteral("N"), QStringLiteral("Numero Documento"), 1700,
            [](const zelmor::ado::Recordset &rs, int) { return numero(rs.value(QStringLiteral("Numero"))); });
        if (m_tipoForm == 0)
            fill.columns << Column::text(QStringLiteral("O"), QStringLiteral("Oggetto"), 2800,
                                         QStringLiteral("Oggetto"));
        fill.columns << Column::computed(QStringLiteral("CA"), QStringLiteral("Cantiere"), 2300,
                                         [](const zelmor::ado::Recordset &rs, int) {
                                             return text(rs.value(QStringLiteral("DescCantierePubblico"))) +
                                                    text(rs.value(QStringLiteral("DescCantierePrivato")));
                                         })
                     << Column::text(QStringLiteral("CO"), QStringLiteral("Contropartita"), 2000,
                                     QStringLiteral("DescContatto"))
                     << Column::date(QStringLiteral("D"), QStringLiteral("Data"), 1200, QStringLiteral("Data"));
        fill.rowPrefix = kDocKey;

        TrovaPlusCriteria criteria;
        if (m_cmbItems->currentIndex() >= 0) {
            criteria.tipoDocumento = getItemData(m_cmbItems);
            m_tipoDescrizione = m_cmbItems->currentText();
        }
        criteria.contropartita = m_txtContropartita->text();
        criteria.contropartitaRID = qint32(zelmor::vb::Val(tag(m_txtContropartita)));
        criteria.cantiere = m_txtCantiere->text();
        criteria.cantiereRID = qint32(zelmor::vb::Val(tag(m_txtCantiere)));
        criteria.tipoCantiere = m_optTutti->isChecked()      ? TrovaPlusCriteria::Tutti
                                : m_optPubblico->isChecked() ? TrovaPlusCriteria::Pubblico
                                : m_optPrivato->isChecked()  ? TrovaPlusCriteria::Privato
                                                             : TrovaPlusCriteria::Nessuno;
        criteria.dal = m_dtpDataDa->date();
        criteria.al = m_dtpDataA->date();
        m_where = trovaPlusWhere(criteria);

        const BoundSql statement = trovaPlusStatement(m_where);
        fill.sql = statement.sql;
        fill.values = statement.values;
        const auto widths = qScopeGuard([&] {
            for (int c = 0; c < fill.columns.size(); ++c)
                m_lswRicerca->setColumnWidth(c, fill.columns.at(c).width / 15);
        });
        m_model->setFill(fill, ListModel::allColumns(fill));
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("fillDocumento"));
    }
    m_lswRicerca->show();
}

void frmTrovaPlus::lswRicerca_DblClick()
{
    try {
        const int row = m_lswRicerca->currentIndex().row();
        if (m_model->rowCount() == 0 || row < 0)
            return;
        const QString key = m_model->key(row);
        if (!key.startsWith(kDocKey))
            return;
        const qint32 rid = key.mid(kDocKey.size()).toInt();
        const int dataColumn = m_model->columnCount() == 5 ? 4 : 3;
        OpenRequest request;
        request.documentType = m_tipoDescrizione;
        request.rid = rid;
        request.year = qint16(zelmor::vb::Year(m_model->text(row, dataColumn)));
        const QString window = m_tipoForm == 0 ? QStringLiteral("frmDocumento") : QStringLiteral("frmFatture");
        WindowRegistry::instance().open(window, WindowRegistry::New, request);
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("lswRicerca_DblClick"));
    }
}

void frmTrovaPlus::printRecord()
{
    try {
        if (m_model->rowCount() == 0) {
            zelmor::ui::MsgBox(QStringLiteral("Nessun criterio di ricerca da stampare"), zelmor::ui::vbInformation,
                               APP_TITLE);
            return;
        }
        OpenRequest request;
        request.list = m_lswRicerca;
        request.caption = windowTitle();
        request.kind = 1;
        const auto keep = [this](QWidget *w) { m_preview = qobject_cast<frmActivePreview *>(w); };
        if (!WindowRegistry::instance().open(QStringLiteral("frmActivePreview"), WindowRegistry::New, request, keep)) {
            auto *preview = new frmActivePreview;
            preview->setAttribute(Qt::WA_DeleteOnClose);
            keep(preview);
            preview->startMe(request);
        }
    } catch (const std::exception &e) {
        logError(e, m_typeName, QStringLiteral("printRecord"));
    }
}
