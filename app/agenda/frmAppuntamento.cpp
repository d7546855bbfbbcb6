/*
 * Edits one row of the Diario table: a dialog loads it or starts blank, checks it, writes it back
 * and can pass a copy to the installed calendar program. startMe fills the hour, recent-text and
 * period boxes first, because loading a row only selects entries in them. Times exist on screen as
 * a date plus a slot index, and both the collision check and the SQL use the moments rebuilt from
 * those. The current row's key and its calendar id live in two hidden labels, and a key of 0 or
 * less means an appointment not yet stored. Successful saves and deletes emit evtRefreshDiario so
 * that a listening agenda can redraw the day.
 */
#include "frmAppuntamento.h"

#include "AgendaToolBars.h"
#include "AppointmentCalendar.h"

#include <AgendaSlots.h>
#include <CAdoSqlServer.h>
#include <CCheckBox.h>
#include <CComboBox.h>
#include <CDTPicker.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <KtPanelContainer.h>
#include <PlatformError.h>
#include <Recordset.h>
#include <Settings.h>
#include <ShellIcons.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowFrame.h>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace vb = zelmor::vb;
using namespace zelmor::ui;

namespace {

const QString kSection = QStringLiteral("Agenda");
// The period with RID n shows picture n.
const QStringList kPeriodPictures = {QStringLiteral("disponibile"), QStringLiteral("provvisorio"),
                                     QStringLiteral("occupato"), QStringLiteral("fuorisede")};

// A null column becomes an invalid QDateTime and never reaches CDate. Qt date editors ignore an
// invalid date, so the field keeps the day it already showed.
QDateTime asDateTime(const QVariant &value)
{
    return value.isNull() ? QDateTime() : vb::CDate(value);
}

} // namespace

frmAppuntamento::frmAppuntamento(QWidget *parent) : QWidget(parent)
{
    setObjectName(m_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Appuntamento"));
    buildLayout();
    resize(9255 / 15, 6255 / 15);

    // The wrappers hold references to controls created by buildLayout, so they are made after it.
    // All kinds share one list, which owns them until closeEvent clears it.
    auto comboWrapper = [this](QComboBox *box, bool autoMatch) {
        auto wrapper = std::make_unique<CComboBox>();
        wrapper->setComboBoxRef(box);
        wrapper->setautoMatchBox(autoMatch);
        m_wrappers.push_back(std::move(wrapper));
    };
    comboWrapper(m_cmbOggetto, true);
    comboWrapper(m_cmbLuogo, true);
    comboWrapper(m_cmbOraInizio, false);
    comboWrapper(m_cmbOraFine, false);
    for (QLineEdit *box : {m_txtOre, m_txtMinuti}) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(box);
        wrapper->setTypeFormat(tfNumberInt);
        m_wrappers.push_back(std::move(wrapper));
    }
    for (QDateEdit *date : {m_dtpDataInizio, m_dtpDataFine}) {
        auto wrapper = std::make_unique<CDTPicker>();
        wrapper->setDTPickerRef(date);
        m_wrappers.push_back(std::move(wrapper));
    }
    for (QCheckBox *box : {m_chkNotifica, m_chkPrivate}) {
        auto wrapper = std::make_unique<CCheckBox>();
        wrapper->setCheckBoxRef(box);
        m_wrappers.push_back(std::move(wrapper));
    }
    // The choice is remembered between windows: closeEvent writes "1" or "0" and this reads it
    // back, unticked when nothing has been stored yet.
    m_chkSaveOutlook->setChecked(vb::Val(zelmor::settings::GetSetting(
                                     APP_TITLE, kSection, QStringLiteral("SendToOutlook"), QStringLiteral("0"))) != 0);
}

frmAppuntamento::~frmAppuntamento() = default;

void frmAppuntamento::buildLayout()
{
    const EditorFrame frame =
        buildEditorFrame(this, QStringLiteral("Nuovo appuntamento"), QStringLiteral("Salva appuntamento"),
                         QStringLiteral("Elimina appuntamento"));
    m_tlbSave = frame.tlbSave;
    m_tlbApp = frame.tlbApp;
    m_saveClose = frame.saveClose;
    m_save = frame.save;
    m_delete = frame.remove;
    m_picCont = frame.picCont;
    m_container = frame.container;
    auto *grid = new QGridLayout(m_picCont);
    auto label = [this](const QString &text) { return new QLabel(text, m_picCont); };
    auto combo = [this](const char *name, bool editable) {
        auto *box = new QComboBox(m_picCont);
        box->setObjectName(QLatin1String(name));
        box->setEditable(editable);
        // Without this, pressing Enter in an editable box would add the typed text to its list.
        // The list is meant to hold just the values fillRecent read from the table.
        if (editable)
            box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    auto date = [this](const char *name) {
        auto *edit = new QDateEdit(m_picCont);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setCalendarPopup(true);
        edit->setDate(vb::Date().date());
        return edit;
    };
    m_cmbOggetto = combo("cmbOggetto", true);
    m_cmbLuogo = combo("cmbLuogo", true);
    m_dtpDataInizio = date("dtpDataInizio");
    m_dtpDataFine = date("dtpDataFine");
    m_cmbOraInizio = combo("cmbOraInizio", false);
    m_cmbOraFine = combo("cmbOraFine", false);
    m_imcPeriodo = combo("imcPeriodo", false);
    m_txtNote = new QPlainTextEdit(m_picCont);
    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    grid->addWidget(label(QStringLiteral("Oggetto:")), 0, 0);
    grid->addWidget(m_cmbOggetto, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Luogo:")), 1, 0);
    grid->addWidget(m_cmbLuogo, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Data Inizio:")), 2, 0);
    grid->addWidget(m_dtpDataInizio, 2, 1);
    grid->addWidget(label(QStringLiteral("Ora:")), 2, 2);
    grid->addWidget(m_cmbOraInizio, 2, 3);
    grid->addWidget(label(QStringLiteral("Data Fine:")), 3, 0);
    grid->addWidget(m_dtpDataFine, 3, 1);
    grid->addWidget(label(QStringLiteral("Ora:")), 3, 2);
    grid->addWidget(m_cmbOraFine, 3, 3);
    grid->addWidget(label(QStringLiteral("Mostra periodo come:")), 4, 0);
    grid->addWidget(m_imcPeriodo, 4, 1, 1, 3);
    grid->addWidget(m_txtNote, 5, 0, 1, 4);

    auto *flags = new QHBoxLayout;
    m_chkPrivate = new QCheckBox(QStringLiteral("Nascondi ad altri utenti"), m_picCont);
    m_chkPrivate->setObjectName(QStringLiteral("chkPrivate"));
    m_chkTutti = new QCheckBox(QStringLiteral("Tutti i cruscotti"), m_picCont);
    m_chkTutti->setObjectName(QStringLiteral("chkTutti"));
    m_chkNotifica = new QCheckBox(QStringLiteral("Notifica:"), m_picCont);
    m_chkNotifica->setObjectName(QStringLiteral("chkNotifica"));
    flags->addWidget(m_chkPrivate);
    flags->addWidget(m_chkTutti);
    flags->addWidget(m_chkNotifica);
    m_pctNotifica = new QWidget(m_picCont);
    m_pctNotifica->setObjectName(QStringLiteral("pctNotifica"));
    auto *reminder = new QHBoxLayout(m_pctNotifica);
    reminder->setContentsMargins(0, 0, 0, 0);
    m_txtOre = new QLineEdit(m_pctNotifica);
    m_txtOre->setObjectName(QStringLiteral("txtOre"));
    m_txtMinuti = new QLineEdit(m_pctNotifica);
    m_txtMinuti->setObjectName(QStringLiteral("txtMinuti"));
    m_dtpDataNotifica = new QDateTimeEdit(m_pctNotifica);
    m_dtpDataNotifica->setObjectName(QStringLiteral("dtpDataNotifica"));
    m_dtpDataNotifica->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    reminder->addWidget(m_txtOre);
    reminder->addWidget(new QLabel(QStringLiteral("Ore : minuti"), m_pctNotifica));
    reminder->addWidget(m_txtMinuti);
    reminder->addWidget(new QLabel(QStringLiteral("prima"), m_pctNotifica));
    reminder->addWidget(m_dtpDataNotifica);
    flags->addWidget(m_pctNotifica);
    flags->addStretch();
    grid->addLayout(flags, 6, 0, 1, 4);

    auto *frame1 = new QGroupBox(QStringLiteral("Proprietario"), m_picCont);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QHBoxLayout(frame1);
    m_lblProprietario = new QLabel(frame1);
    m_lblProprietario->setObjectName(QStringLiteral("lblProprietario"));
    frameLayout->addWidget(m_lblProprietario);
    grid->addWidget(frame1, 7, 0, 1, 4);

    auto *calendar = new QHBoxLayout;
    m_chkSaveOutlook = new QCheckBox(QStringLiteral("Salva nel programma di posta"), m_picCont);
    m_chkSaveOutlook->setObjectName(QStringLiteral("chkSaveOutlook"));
    m_cmdSendOutlook = new QPushButton(QStringLiteral("invia"), m_picCont);
    m_cmdSendOutlook->setObjectName(QStringLiteral("cmdSendOutlook"));
    m_lblOutlookNotify = new QLabel(QStringLiteral("Appuntamento già inviato al programma di posta"), m_picCont);
    m_lblOutlookNotify->setObjectName(QStringLiteral("lblOutlookNotify"));
    m_lblOutlookNotify->hide();
    calendar->addWidget(m_chkSaveOutlook);
    calendar->addWidget(m_cmdSendOutlook);
    calendar->addWidget(m_lblOutlookNotify);
    calendar->addStretch();
    grid->addLayout(calendar, 8, 0, 1, 4);

    // Hidden label serving as storage for the record key, read and written through recordID and
    // setRecordID. It starts at -1, so a save made before any key is set inserts a new row.
    m_lblRID = new QLabel(QStringLiteral("-1"), m_picCont);
    m_lblRID->setObjectName(QStringLiteral("lblRID"));
    m_lblRID->hide();
    m_lblOutlookGuid = new QLabel(m_picCont);
    m_lblOutlookGuid->setObjectName(QStringLiteral("lblOutlookGuid"));
    m_lblOutlookGuid->hide();

    // Both toolbars dispatch on the action's object name. The name "salva" occurs on each: on this
    // one it saves and closes, on the other it saves and stays open.
    connect(m_tlbSave, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tlbSave_ButtonClick(action->objectName()); });
    connect(m_tlbApp, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tlbApp_ButtonClick(action->objectName()); });
    // toggled fires only when the state really changes, so code that sets the box to a state it
    // may already have must call chkNotifica_Click itself.
    connect(m_chkNotifica, &QCheckBox::toggled, this, [this] { chkNotifica_Click(); });
    // editingFinished comes from the user pressing Enter or leaving the field, not from setText.
    // The handlers can therefore rewrite these same fields without triggering themselves.
    connect(m_txtOre, &QLineEdit::editingFinished, this, [this] { calcolaMinutiOre(); });
    connect(m_txtMinuti, &QLineEdit::editingFinished, this, [this] { calcolaMinutiOre(); });
    connect(m_dtpDataNotifica, &QDateTimeEdit::editingFinished, this, [this] { dtpDataNotifica_LostFocus(); });
    connect(m_cmdSendOutlook, &QPushButton::clicked, this, [this] { cmdSendOutlook_Click(); });
    m_imcPeriodo->installEventFilter(this);
}

bool frmAppuntamento::startMe(const OpenRequest &request)
{
    return guarded(m_name, "startMe", [&] {
        // An owner of -1 stands for the logged-in user. The result is the user whose appointments
        // are checked for collisions and to whom a new row is assigned.
        m_owner = request.ownerRID == -1 ? IDUtenteCorrente : request.ownerRID;
        // The slot length in minutes, 30 when the caller gives none. It must be fixed before
        // fillComboHours, since the lists and every conversion between index and time depend on
        // it.
        m_interval = request.interval > 0 ? qint16(request.interval) : qint16(30);
        show();
        setRecordID(request.rid);
        // A box that is already unticked emits nothing here, so the handler is called directly to
        // hide the reminder fields on a fresh window.
        m_chkNotifica->setChecked(false);
        chkNotifica_Click();
        fillComboHours();
        // The recent values are loaded before the record because fillRecent ends by blanking the
        // edit text, which would wipe a subject or place already loaded.
        caricaCmbOggetto();
        caricaCmbLuogo();
        // Needs the hour lists filled, as an index cannot be selected in an empty box. For an
        // existing record these presets are temporary: getAppuntamento replaces them with the
        // stored times.
        if (request.startsAt.isValid()) {
            m_dtpDataInizio->setDate(request.startsAt.date());
            m_dtpDataFine->setDate(request.startsAt.date());
            presetSlots(request.startsAt);
        }
        // Selects the default period first. getAppuntamento then overrides it through setPeriodo,
        // which can only pick an entry already in the list.
        fillComboPeriodo();
        if (request.rid > 0)
            getAppuntamento(request.rid);
        m_cmdSendOutlook->setEnabled(request.rid > 0);
        // A lock applies only to a stored appointment. Disabling the actions also blocks the
        // methods behind them, because salvaAppuntamento and eliminaAppuntamento test the action's
        // state before doing anything.
        if (request.locked && request.rid > 0) {
            m_saveClose->setEnabled(false);
            m_save->setEnabled(false);
            m_delete->setEnabled(false);
        }
        return true;
    });
}

qint32 frmAppuntamento::recordID() const
{
    return m_lblRID->text().toInt();
}

void frmAppuntamento::setRecordID(qint32 rid)
{
    m_lblRID->setText(QString::number(rid));
}

QTime frmAppuntamento::slotTime(int index) const
{
    // Index 0 is midnight and each step adds one interval: with 30 minutes, index 19 gives 19 * 30
    // * 60 = 34200 seconds, that is 09:30. A box with no selection returns -1, which is treated as
    // midnight.
    return QTime(0, 0).addSecs(qint64(qMax(index, 0)) * m_interval * 60);
}

QDateTime frmAppuntamento::startMoment() const
{
    return QDateTime(m_dtpDataInizio->date(), slotTime(m_cmbOraInizio->currentIndex()));
}

QDateTime frmAppuntamento::endMoment() const
{
    // An appointment lasting until midnight is held as index 0 on the following date, so the end
    // date may be one day after the start date.
    return QDateTime(m_dtpDataFine->date(), slotTime(m_cmbOraFine->currentIndex()));
}

// Proposes an appointment one slot long. Both date fields must already hold the wanted day,
// because the end date is moved relative to what it shows.
void frmAppuntamento::presetSlots(const QDateTime &moment)
{
    // Slot numbers count from 1 and list indexes from 0, so slot - 1 is the slot itself and slot
    // is the one after it. With 48 entries, slot 20 starts at index 19 and ends at index 20.
    int slot = slotNumber(moment.time(), m_interval);
    m_cmbOraInizio->setCurrentIndex(slot - 1);
    // The last slot of the day has no following entry. With 48 entries, slot 48 exceeds 47,
    // becomes 0, and the end moves to midnight of the next day.
    if (slot > m_cmbOraFine->count() - 1) {
        slot -= m_cmbOraFine->count();
        m_dtpDataFine->setDate(m_dtpDataFine->date().addDays(1));
    }
    m_cmbOraFine->setCurrentIndex(slot);
}

void frmAppuntamento::unLockToolbar()
{
    m_saveClose->setEnabled(true);
    m_save->setEnabled(true);
    m_delete->setEnabled(true);
}

void frmAppuntamento::nuovoAppuntamento()
{
    guarded(m_name, "nuovoAppuntamento", [&] {
        // A window opened on a locked appointment becomes writable again here, since the lock
        // concerned that record and not the new one.
        unLockToolbar();
        setRecordID(-1);
        const QDateTime now = vb::Now();
        m_dtpDataInizio->setDate(now.date());
        m_dtpDataFine->setDate(now.date());
        presetSlots(now);
        // Only the edit text is emptied. Clearing the box itself would also lose the recent
        // values, which are loaded by startMe and not here.
        m_cmbLuogo->setEditText(QString());
        m_cmbOggetto->setEditText(QString());
        m_txtNote->clear();
        m_lblOutlookGuid->clear();
        m_txtOre->clear();
        m_txtMinuti->clear();
        m_lblOutlookNotify->hide();
        m_chkTutti->setEnabled(true);
        m_chkNotifica->setChecked(false);
        chkNotifica_Click();
        m_cmdSendOutlook->setEnabled(false);
        m_cmbOggetto->setFocus();
        return true;
    });
}

void frmAppuntamento::getAppuntamento(qint32 rid)
{
    guarded(m_name, "getAppuntamento", [&] {
        // The left join keeps the appointment readable even when its user row is missing; the
        // owner's name is then simply blank.
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT d.Oggetto, d.Luogo, d.DataInizio, d.DataFine, d.Testo, "
                                                 "d.Notifica, d.Minuti, d.FK_Periodo, d.Private, d.Tutti, "
                                                 "u.Descrizione as DescUtente, d.OutlookGUID "
                                                 "FROM Diario d LEFT JOIN Utente u ON d.FK_Utente = u.RID "
                                                 "WHERE d.RID = ?"),
                                  {rid}, callerLabel(m_name, "getAppuntamento"));
        // When the row is not found the window keeps the values startMe prepared, and the record
        // key stays as requested.
        if (!rs || rs->eof())
            return true;
        m_cmbOggetto->setEditText(vb::AsText(rs->value(QStringLiteral("Oggetto"))));
        m_cmbLuogo->setEditText(vb::AsText(rs->value(QStringLiteral("Luogo"))));
        const QString guid = vb::AsText(rs->value(QStringLiteral("OutlookGUID")));
        m_lblOutlookGuid->setText(guid);
        m_lblOutlookNotify->setVisible(!guid.isEmpty());
        const QDateTime start = asDateTime(rs->value(QStringLiteral("DataInizio")));
        const QDateTime end = asDateTime(rs->value(QStringLiteral("DataFine")));
        // The start must be on screen before the reminder is worked out below, because
        // calcolaNotifica subtracts the lead time from startMoment.
        m_dtpDataInizio->setDate(start.date());
        m_cmbOraInizio->setCurrentIndex(slotNumber(start.time(), m_interval) - 1);
        m_dtpDataFine->setDate(end.date());
        m_cmbOraFine->setCurrentIndex(slotNumber(end.time(), m_interval) - 1);
        m_txtNote->setPlainText(vb::AsText(rs->value(QStringLiteral("Testo"))));
        const QVariant notifica = rs->value(QStringLiteral("Notifica"));
        if (!notifica.isNull() && notifica.toInt() != 0) {
            // Ticking the box runs chkNotifica_Click, which resets the lead time to zero. The
            // stored minutes must therefore be written afterwards: 135 becomes 2 hours and 15
            // minutes.
            m_chkNotifica->setChecked(true);
            const int minutes = rs->value(QStringLiteral("Minuti")).toInt();
            m_txtOre->setText(QString::number(minutes / 60));
            m_txtMinuti->setText(QString::number(minutes % 60));
            calcolaNotifica();
        }
        m_chkPrivate->setChecked(rs->value(QStringLiteral("Private")).toInt() != 0);
        m_chkTutti->setChecked(rs->value(QStringLiteral("Tutti")).toInt() != 0);
        m_lblProprietario->setText(vb::AsText(rs->value(QStringLiteral("DescUtente"))));
        // Once the appointment has an id in the calendar program the choice of all dashboards is
        // frozen, matching salvaAppuntamento, which does not send an appointment marked that way.
        m_chkTutti->setEnabled(guid.isEmpty());
        setPeriodo(rs->value(QStringLiteral("FK_Periodo")).toInt());
        return true;
    });
}

void frmAppuntamento::fillComboHours()
{
    guarded(m_name, "fillComboHours", [&] {
        m_cmbOraInizio->clear();
        m_cmbOraFine->clear();
        const qint16 count = getCountCiclo(m_interval);
        // One entry per slot from midnight, the same in both lists. An entry's position is its
        // meaning: slotTime computes the time from the index and the text is only shown, so the
        // lists must not be sorted or filtered.
        for (qint16 i = 0; i < count; ++i) {
            const QString text = getTimeCiclo(i, m_interval);
            m_cmbOraInizio->addItem(text, int(i));
            m_cmbOraFine->addItem(text, int(i));
        }
        return true;
    });
}

void frmAppuntamento::fillComboPeriodo()
{
    guarded(m_name, "fillComboPeriodo", [&] {
        m_imcPeriodo->clear();
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, Descrizione, Predefinito FROM Periodi ORDER BY Descrizione"), SqlValues{},
            callerLabel(m_name, "fillComboPeriodo"));
        QString defaultKey;
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const qint32 rid = rs->value(0).toInt();
            // The picture is found by position, so a RID outside 1 to 4 has none. The fill stops
            // with an error before the list is indexed out of range.
            if (rid < 1 || rid > kPeriodPictures.size())
                throw zelmor::PlatformError(35601, QStringLiteral("Elemento non trovato"), m_name);
            const QString key = QStringLiteral("P_") + QString::number(rid);
            m_imcPeriodo->addItem(shellIcon(kPeriodPictures.at(rid - 1)), vb::AsText(rs->value(1)), key);
            if (rs->value(2).toInt() != 0)
                defaultKey = key;
        }
        // Qt selects the first entry added to an empty box by itself. This replaces that with the
        // default period, or with no selection when none is marked; if several are marked, the
        // last one read wins.
        m_imcPeriodo->setCurrentIndex(defaultKey.isEmpty() ? -1 : m_imcPeriodo->findData(defaultKey));
        return true;
    });
}

void frmAppuntamento::setPeriodo(qint32 periodo)
{
    const int index = m_imcPeriodo->findData(QStringLiteral("P_") + QString::number(periodo));
    // An unknown period leaves the current selection alone, so after startMe the default stays
    // visible.
    if (index >= 0)
        m_imcPeriodo->setCurrentIndex(index);
}

qint32 frmAppuntamento::getPeriodoRID() const
{
    if (m_imcPeriodo->currentIndex() < 0)
        return -1;
    // Drops the two characters of the prefix, so "P_3" gives 3. With nothing selected the method
    // returns -1, and that value is what gets stored.
    return m_imcPeriodo->currentData().toString().mid(2).toInt();
}

void frmAppuntamento::caricaCmbOggetto()
{
    fillRecent(m_cmbOggetto, QStringLiteral("OGGETTO"), "caricaCmbOggetto");
}

void frmAppuntamento::caricaCmbLuogo()
{
    fillRecent(m_cmbLuogo, QStringLiteral("LUOGO"), "caricaCmbLuogo");
}

// The last ten distinct values the logged-in user wrote, newest first; once a window.
void frmAppuntamento::fillRecent(QComboBox *combo, const QString &column, const char *procedure)
{
    if (combo->count() > 0)
        return;
    guarded(m_name, procedure, [&] {
        const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
        // A column name cannot be a bound parameter, so it is placed into the text; the two
        // callers pass fixed names. Grouping removes duplicates, the highest RID of each group
        // stands for its latest use, and the HAVING clause drops empty and null values.
        const QString sql = dialect.top(10, QStringLiteral("SELECT %1 FROM DIARIO WHERE FK_CREATOR = ? GROUP BY %1 "
                                                           "HAVING %1 <> '' ORDER BY MAX(RID) DESC")
                                                .arg(column));
        const AdoRecordset rs = mAdo->getNewRecordset(sql, {IDUtenteCorrente}, callerLabel(m_name, procedure));
        for (; rs && !rs->eof(); rs->MoveNext())
            combo->addItem(vb::AsText(rs->value(0)));
        // Adding the first entry makes Qt select and show it. Blanking the text keeps a new
        // appointment from starting with an old subject or place.
        combo->setEditText(QString());
        return true;
    });
}

void frmAppuntamento::chkNotifica_Click()
{
    guarded(m_name, "chkNotifica_Click", [&] {
        if (!m_chkNotifica->isChecked()) {
            m_pctNotifica->hide();
            return true;
        }
        // Each time the reminder is switched on it begins at zero lead, with the reminder moment
        // equal to the start.
        m_pctNotifica->show();
        m_txtOre->setText(QStringLiteral("0"));
        m_txtMinuti->setText(QStringLiteral("00"));
        m_dtpDataNotifica->setDateTime(startMoment());
        return true;
    });
}

void frmAppuntamento::calcolaMinutiOre()
{
    guarded(m_name, "calcolaMinutiOre", [&] {
        // Surplus minutes are carried into the hours: 1 hour and 135 minutes become 3 and 15. The
        // minutes are read once at the top, so rewriting the fields does not affect the sum.
        const qint64 minutes = qint64(vb::Val(m_txtMinuti->text()));
        m_txtOre->setText(QString::number(qint64(vb::Val(m_txtOre->text())) + minutes / 60));
        m_txtMinuti->setText(QString::number(minutes % 60));
        calcolaNotifica();
        return true;
    });
}

qint32 frmAppuntamento::leadMinutes() const
{
    // This total is what the table and the calendar item receive. The reminder's date and time on
    // screen are only another view of it, derived from the start.
    return qint32(vb::Val(m_txtOre->text())) * 60 + qint32(vb::Val(m_txtMinuti->text()));
}

void frmAppuntamento::calcolaNotifica()
{
    guarded(m_name, "calcolaNotifica", [&] {
        m_dtpDataNotifica->setDateTime(startMoment().addSecs(-qint64(leadMinutes()) * 60));
        return true;
    });
}

void frmAppuntamento::dtpDataNotifica_LostFocus()
{
    guarded(m_name, "dtpDataNotifica_LostFocus", [&] {
        const QDateTime reminder = m_dtpDataNotifica->dateTime();
        const QDateTime start = startMoment();
        // A reminder on a day after the start is refused: the lead time goes back to zero and the
        // focus returns to the date field.
        if (reminder.date() > start.date()) {
            MsgBox(QStringLiteral("Impostare una data valida per la notifica"), vbOKOnly, APP_TITLE);
            m_txtOre->setText(QStringLiteral("0"));
            m_txtMinuti->setText(QStringLiteral("00"));
            m_dtpDataNotifica->setFocus();
            return true;
        }
        // Works backwards from the chosen moment to the lead time, the opposite of
        // calcolaNotifica. A start at 10:00 with a reminder at 08:30 gives 90 minutes, shown as 1
        // and 30.
        const qint64 lead = reminder.secsTo(start) / 60;
        m_txtOre->setText(QString::number(lead / 60));
        m_txtMinuti->setText(QString::number(lead % 60));
        return true;
    });
}

bool frmAppuntamento::allowed(bool toDelete) const
{
    // The rights are those of the agenda form, so the two windows share one permission. Without a
    // security object the action is refused, and the method tells the user itself, so callers just
    // return.
    const QString rights = mSec ? mSec->getPermissions(QStringLiteral("frmAgenda")) : QString();
    if (mSec && (toDelete ? mSec->getElimina(rights) : mSec->getScrivi(rights)))
        return true;
    CFunctions::instance().msgNoAble();
    return false;
}

bool frmAppuntamento::controllaCampi()
{
    // A subject made only of spaces counts as missing.
    if (!m_cmbOggetto->currentText().trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("Attenzione! Dati incompleti.\n\n - Il campo [Oggetto] è obbligatorio."), vbExclamation,
           APP_TITLE);
    return false;
}

// Two appointments of the owner collide when each starts before the other ends.
bool frmAppuntamento::ctrlAppuntamento(const QDateTime &start, const QDateTime &end, qint32 rid)
{
    QString sql =
        QStringLiteral("SELECT COUNT(RID) FROM DIARIO WHERE DataInizio < ? AND DataFine > ? AND FK_UTENTE = ?");
    // The order follows the placeholders: the new end is compared with stored starts and the new
    // start with stored ends. Both comparisons are strict, so 09:00 to 10:00 and 10:00 to 11:00
    // can stand side by side.
    SqlValues values{end, start, m_owner};
    // A stored appointment would otherwise collide with itself whenever it is saved again.
    if (rid > 0) {
        sql += QStringLiteral(" AND RID <> ?");
        values << rid;
    }
    return mAdo->getValueBySQL(sql, values, callerLabel(m_name, "ctrlAppuntamento")) == 0;
}

bool frmAppuntamento::salvaAppuntamento()
{
    return guarded(m_name, "salvaAppuntamento", [&] {
        if (!m_save->isEnabled() || !allowed(false))
            return false;
        if (!controllaCampi())
            return false;
        const QDateTime start = startMoment();
        const QDateTime end = endMoment();
        const qint32 rid = recordID();
        // Equal moments are refused too, so an appointment covers at least one slot.
        if (end <= start) {
            MsgBox(QStringLiteral("Impossibile salvare l'appuntamento!\n"
                                  "La data di fine deve essere successiva alla data di inizio."),
                   vbExclamation, APP_TITLE);
            return false;
        }
        if (!ctrlAppuntamento(start, end, rid)) {
            MsgBox(QStringLiteral("Impossibile salvare l'appuntamento!\n"
                                  "Verificare la presenza di altri appuntamenti nello stesso periodo."),
                   vbExclamation, APP_TITLE);
            return false;
        }
        const int notifica = m_chkNotifica->isChecked() ? 1 : 0;
        const int tutti = m_chkTutti->isChecked() ? 1 : 0;
        const int privato = m_chkPrivate->isChecked() ? 1 : 0;
        qint32 result = 0;
        if (rid <= 0) {
            // The insert returns the new key, which becomes the result. Letto is -1 when users
            // write in their own agenda and 0 when they write in someone else's. The creator and
            // the owner are set only here; the update further down leaves both alone.
            result = mAdo->getIDByInsert(
                QStringLiteral("INSERT INTO Diario (Oggetto, Luogo, DataInizio, DataFine, Testo, Notifica, Minuti, "
                               "FK_Periodo, Hide, FK_Creator, Tutti, Private, Letto, FK_Utente) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                {m_cmbOggetto->currentText(), m_cmbLuogo->currentText(), start, end, m_txtNote->toPlainText(), notifica,
                 leadMinutes(), getPeriodoRID(), IDUtenteCorrente, tutti, privato, IDUtenteCorrente == m_owner ? -1 : 0,
                 m_owner},
                callerLabel(m_name, "salvaAppuntamento"), QStringLiteral("RID"), QStringLiteral("Diario"));
        } else {
            // Another user may have deleted the row while it was open. The key is then reset to
            // -1, so saving again stores the fields on screen as a new appointment.
            const qint32 present = mAdo->getValueBySQL(QStringLiteral("SELECT COUNT(RID) FROM Diario WHERE RID = ?"),
                                                       {rid}, callerLabel(m_name, "salvaAppuntamento"));
            if (present == 0) {
                MsgBox(QStringLiteral("Impossibile salvare l'appuntamento!\n"
                                      "L'appuntamento non è più presente in archivio."),
                       vbExclamation, APP_TITLE);
                setRecordID(-1);
                return false;
            }
            const bool done = mAdo->executeSQL(
                QStringLiteral("UPDATE Diario SET Oggetto = ?, Luogo = ?, DataInizio = ?, DataFine = ?, Testo = ?, "
                               "Notifica = ?, Tutti = ?, Private = ?, Minuti = ?, FK_Periodo = ? WHERE RID = ?"),
                {m_cmbOggetto->currentText(), m_cmbLuogo->currentText(), start, end, m_txtNote->toPlainText(), notifica,
                 tutti, privato, leadMinutes(), getPeriodoRID(), rid},
                callerLabel(m_name, "salvaAppuntamento"));
            // Brings the update's outcome to the same scale as the insert's key, so one test for 0
            // or less covers failure of either.
            result = done ? 1 : 0;
        }
        if (result <= 0)
            return false;
        emit evtRefreshDiario(start.date());
        // The key must be set before the calendar step, because saveToOutlook stores the returned
        // id only when recordID is positive. The local rid still holds the old value, which is how
        // an insert is recognised here.
        if (rid <= 0)
            setRecordID(result);
        if (m_chkSaveOutlook->isChecked() && !m_chkTutti->isChecked())
            saveToOutlook(m_lblOutlookGuid->text(), false);
        return true;
    });
}

void frmAppuntamento::eliminaAppuntamento()
{
    guarded(m_name, "eliminaAppuntamento", [&] {
        if (!m_delete->isEnabled())
            return false;
        const qint32 rid = recordID();
        if (rid <= 0) {
            MsgBox(QStringLiteral("Impossibile eliminare... L'appuntamento corrente non è stato ancora salvato."),
                   vbInformation, APP_TITLE);
            return false;
        }
        if (!allowed(true))
            return false;
        if (MsgBox(QStringLiteral("Eliminare l'appuntamento corrente?"), vbYesNo + vbInformation, APP_TITLE) != vbYes)
            return false;
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM Diario WHERE RID = ?"), {rid},
                              callerLabel(m_name, "eliminaAppuntamento")))
            return false;
        // The calendar entry is removed only after the row is gone. This call and the signal both
        // read the fields, so they must come before nuovoAppuntamento, which clears the id and
        // resets the dates.
        saveToOutlook(m_lblOutlookGuid->text(), true);
        emit evtRefreshDiario(m_dtpDataInizio->date());
        nuovoAppuntamento();
        return true;
    });
}

QString frmAppuntamento::saveToOutlook(const QString &guid, bool elimina)
{
    // With no calendar program installed the copy is skipped and an empty id returned; the
    // appointment in the table is unaffected.
    AppointmentCalendar *calendar = AppointmentCalendar::installed();
    if (!calendar)
        return {};
    // The item is built from what the window shows now, not from the stored row.
    CalendarItem item;
    item.start = startMoment();
    item.end = endMoment();
    item.subject = m_cmbOggetto->currentText();
    item.notes = m_txtNote->toPlainText();
    item.place = m_cmbLuogo->currentText();
    // -1 means no reminder, which keeps it distinct from 0, a reminder at the very start.
    item.reminder = m_chkNotifica->isChecked() ? leadMinutes() : -1;
    item.heldId = guid;
    const QString written = calendar->saveToOutlook(item, elimina);
    const qint32 rid = recordID();
    // The id is kept so that a later send or delete can name the same calendar entry. Nothing is
    // stored after a deletion, for an appointment without a row, or when the calendar returned no
    // id.
    if (!elimina && rid > 0 && !written.isEmpty()) {
        mAdo->executeSQL(QStringLiteral("UPDATE Diario SET OutlookGUID = ? WHERE RID = ?"), {written, rid},
                         callerLabel(m_name, "saveItemID"));
        m_lblOutlookGuid->setText(written);
        m_lblOutlookNotify->show();
        m_chkTutti->setEnabled(false);
    }
    return written;
}

void frmAppuntamento::cmdSendOutlook_Click()
{
    guarded(m_name, "cmdSendOutlook_Click", [&] {
        // Sends on request, whatever the box for saving to the mail program says; passing the held
        // id lets the calendar recognise an entry sent earlier.
        saveToOutlook(m_lblOutlookGuid->text(), false);
        return true;
    });
}

void frmAppuntamento::tlbSave_ButtonClick(const QString &key)
{
    guarded(m_name, "tlbSave_ButtonClick", [&] {
        // The window closes only after a successful save. A refused or failed one leaves it open
        // with the entries intact.
        if (key == u"salva" && salvaAppuntamento())
            closeWithFrame(this);
        return true;
    });
}

void frmAppuntamento::tlbApp_ButtonClick(const QString &key)
{
    guarded(m_name, "tlbApp_ButtonClick", [&] {
        if (key == u"nuovo")
            nuovoAppuntamento();
        else if (key == u"salva")
            salvaAppuntamento();
        else if (key == u"elimina")
            eliminaAppuntamento();
        return true;
    });
}

bool frmAppuntamento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter in the period box moves to the next field. Returning true consumes the key, so the box
    // does not handle it as well.
    if (watched == m_imcPeriodo && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        focusNextPrevChild(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAppuntamento::closeEvent(QCloseEvent *event)
{
    zelmor::settings::SaveSetting(APP_TITLE, kSection, QStringLiteral("SendToOutlook"),
                                  m_chkSaveOutlook->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The wrappers are released while the controls they refer to still exist; the window itself is
    // deleted after the close is accepted.
    m_wrappers.clear();
    m_container->unSetContainer();
    event->accept();
}
