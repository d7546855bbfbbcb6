/*
 * Editor window for one row of AttivitaPersonali: it loads, inserts, updates and deletes the row
 * through bound SQL statements. The hidden label m_lblRID holds the state that decides what
 * happens: a value above 0 is the stored row, and 0 or less means the next save inserts. startMe
 * sets that label and loads the row; afterwards the toolbar actions drive everything, dispatched
 * by their object names. A successful save or delete emits evtRefreshAttivita. Rights are checked
 * before each write, not when the window opens.
 */
#include "frmAttivitaPersonali.h"

#include "AgendaToolBars.h"

#include <CAdoSqlServer.h>
#include <CDTPicker.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <KtPanelContainer.h>
#include <Recordset.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <WindowFrame.h>

#include <QAction>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

namespace vb = zelmor::vb;
using namespace zelmor::ui;

frmAttivitaPersonali::frmAttivitaPersonali(QWidget *parent) : QWidget(parent)
{
    // WA_DeleteOnClose makes Qt delete the form once a close is accepted, so it must be created
    // with new and not used after closing.
    setObjectName(m_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Attività personali"));
    buildLayout();
    // Integer division gives 617 by 310 pixels.
    resize(9255 / 15, 4650 / 15);
    CFunctions::instance().centerForm(this);

    // The wrappers need the widgets made by buildLayout, so this must stay after that call.
    // m_wrappers owns them; without it each would be destroyed at the end of its scope.
    auto text = std::make_unique<CTextBox>();
    text->setTextBoxRef(m_txtOggetto);
    m_wrappers.push_back(std::move(text));
    for (DatePicker *picker : {m_dtpDataScadenza, m_dtpDataFine}) {
        auto wrapper = std::make_unique<CDTPicker>();
        wrapper->setDTPickerRef(picker->edit());
        m_wrappers.push_back(std::move(wrapper));
    }
}

frmAttivitaPersonali::~frmAttivitaPersonali() = default;

void frmAttivitaPersonali::buildLayout()
{
    const EditorFrame frame =
        buildEditorFrame(this, QStringLiteral("Nuova attività personale"), QStringLiteral("Salva attività personale"),
                         QStringLiteral("Elimina attività personale"));
    m_tlbSave = frame.tlbSave;
    m_tlbApp = frame.tlbApp;
    m_picCont = frame.picCont;
    m_container = frame.container;
    // The action's object name is the command key, so renaming an action in the frame silently
    // disconnects it from its command.
    connect(m_tlbSave, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tlbSave_ButtonClick(action->objectName()); });
    connect(m_tlbApp, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tlbApp_ButtonClick(action->objectName()); });

    auto *grid = new QGridLayout(m_picCont);
    m_txtOggetto = new QLineEdit(m_picCont);
    m_txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
    m_dtpDataScadenza = new DatePicker(QStringLiteral("dtpDataScadenza"), QStringLiteral("dd/MM/yyyy"), m_picCont);
    m_dtpDataFine = new DatePicker(QStringLiteral("dtpDataFine"), QStringLiteral("dd/MM/yyyy"), m_picCont);
    m_txtNote = new QPlainTextEdit(m_picCont);
    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    // Starts at -1, so a form that has loaded nothing counts as a new activity.
    m_lblRID = new QLabel(QStringLiteral("-1"), m_picCont);
    m_lblRID->setObjectName(QStringLiteral("lblRID"));
    m_lblRID->hide();
    grid->addWidget(new QLabel(QStringLiteral("Oggetto:"), m_picCont), 0, 0);
    grid->addWidget(m_txtOggetto, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data Scadenza:"), m_picCont), 1, 0);
    grid->addWidget(m_dtpDataScadenza, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Chiusura:"), m_picCont), 1, 2);
    grid->addWidget(m_dtpDataFine, 1, 3);
    grid->addWidget(m_txtNote, 2, 0, 1, 4);
}

bool frmAttivitaPersonali::startMe(const OpenRequest &request)
{
    return guarded(m_name, "startMe", [&] {
        show();
        m_lblRID->setText(QString::number(request.rid));
        // Both dates start empty; getAttivita fills them only when it finds the row.
        m_dtpDataScadenza->setValue(QVariant());
        m_dtpDataFine->setValue(QVariant());
        if (request.rid > 0)
            getAttivita(request.rid);
        return true;
    });
}

// Text that is not a number gives 0 from toInt, which callers treat as not stored, just like -1.
qint32 frmAttivitaPersonali::recordID() const
{
    return m_lblRID->text().toInt();
}

void frmAttivitaPersonali::getAttivita(qint32 rid)
{
    guarded(m_name, "getAttivita", [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT Oggetto, Descrizione, DataScadenza, DataFine FROM AttivitaPersonali WHERE RID = ?"),
            {rid}, callerLabel(m_name, "getAttivita"));
        // With no recordset or no row the fields stay as they are.
        if (!rs || rs->eof())
            return true;
        m_txtOggetto->setText(vb::AsText(rs->value(QStringLiteral("Oggetto"))));
        m_dtpDataScadenza->setValue(rs->value(QStringLiteral("DataScadenza")));
        m_dtpDataFine->setValue(rs->value(QStringLiteral("DataFine")));
        m_txtNote->setPlainText(vb::AsText(rs->value(QStringLiteral("Descrizione"))));
        return true;
    });
}

// A new activity is due today and still open: the closing date stays unticked.
void frmAttivitaPersonali::nuovaAttivita()
{
    guarded(m_name, "nuovaAttivita", [&] {
        // Dropping the old RID turns the next save into an INSERT instead of overwriting the
        // activity shown before.
        m_lblRID->setText(QStringLiteral("-1"));
        m_dtpDataScadenza->setValue(vb::Date().date());
        m_dtpDataFine->setValue(QVariant());
        m_txtOggetto->clear();
        m_txtNote->clear();
        m_txtOggetto->setFocus();
        return true;
    });
}

// Uses the rights of "frmAgenda", so activities have none of their own. Without a security object
// the answer is no, and each refusal shows the user a message, so callers need only return.
bool frmAttivitaPersonali::allowed(bool toDelete) const
{
    const QString rights = mSec ? mSec->getPermissions(QStringLiteral("frmAgenda")) : QString();
    if (mSec && (toDelete ? mSec->getElimina(rights) : mSec->getScrivi(rights)))
        return true;
    CFunctions::instance().msgNoAble();
    return false;
}

// Returns true only when the row was written; tlbSave_ButtonClick relies on this to decide whether
// to close.
bool frmAttivitaPersonali::salvaAttivita()
{
    return guarded(m_name, "salvaAttivita", [&] {
        if (!allowed(false))
            return false;
        const qint32 rid = recordID();
        const QVariant due = dateOrNull(m_dtpDataScadenza->value());
        const QVariant closed = dateOrNull(m_dtpDataFine->value());
        qint32 result = 0;
        if (rid <= 0) {
            // The values follow the order of the column list. FK_Utente is written only here, so a
            // later update by another user leaves the owner unchanged.
            result = mAdo->getIDByInsert(
                QStringLiteral(
                    "INSERT INTO AttivitaPersonali (Oggetto, DataScadenza, DataFine, Descrizione, FK_Utente) "
                    "VALUES (?, ?, ?, ?, ?)"),
                {m_txtOggetto->text(), due, closed, m_txtNote->toPlainText(), IDUtenteCorrente},
                callerLabel(m_name, "salvaAttivita"), QStringLiteral("RID"), QStringLiteral("AttivitaPersonali"));
        } else {
            // The 1 is only a success mark that lets both branches share the check below; it is
            // not a RID.
            result = mAdo->executeSQL(QStringLiteral("UPDATE AttivitaPersonali SET Oggetto = ?, DataScadenza = ?, "
                                                     "DataFine = ?, Descrizione = ? WHERE RID = ?"),
                                      {m_txtOggetto->text(), due, closed, m_txtNote->toPlainText(), rid},
                                      callerLabel(m_name, "salvaAttivita"))
                         ? 1
                         : 0;
        }
        // On failure the label keeps its value, so a retry takes the same branch again.
        if (result <= 0)
            return false;
        // Slots connected directly run before the label changes, so after an insert they still
        // read 0 or less from recordID(). Then, if the insert returned 42, the label becomes 42
        // and the next save updates row 42. After an update the label must stay, since result is
        // just 1.
        emit evtRefreshAttivita();
        if (rid <= 0)
            m_lblRID->setText(QString::number(result));
        return true;
    });
}

// The checks run from stored row to rights to confirmation, so the user is asked to confirm only a
// delete that can be tried.
void frmAttivitaPersonali::eliminaAttivita()
{
    guarded(m_name, "eliminaAttivita", [&] {
        const qint32 rid = recordID();
        if (rid <= 0) {
            MsgBox(QStringLiteral("L'attività personale corrente non è stato ancora salvato."), vbInformation,
                   APP_TITLE);
            return false;
        }
        if (!allowed(true))
            return false;
        if (MsgBox(QStringLiteral("Eliminare l'attività personale corrente?"), vbYesNo + vbInformation, APP_TITLE) !=
            vbYes)
            return false;
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM AttivitaPersonali WHERE RID = ?"), {rid},
                              callerLabel(m_name, "eliminaAttivita")))
            return false;
        emit evtRefreshAttivita();
        // Emptying the form also resets the RID to -1, so a following save inserts a new row
        // rather than updating the deleted one.
        nuovaAttivita();
        return true;
    });
}

// The window closes only after a successful save; otherwise it stays open with the typed values.
void frmAttivitaPersonali::tlbSave_ButtonClick(const QString &key)
{
    guarded(m_name, "tlbSave_ButtonClick", [&] {
        if (key == u"salva" && salvaAttivita())
            closeWithFrame(this);
        return true;
    });
}

// Here "salva" leaves the window open, unlike the same key on the other toolbar. Unknown keys do
// nothing.
void frmAttivitaPersonali::tlbApp_ButtonClick(const QString &key)
{
    guarded(m_name, "tlbApp_ButtonClick", [&] {
        if (key == u"nuovo")
            nuovaAttivita();
        else if (key == u"salva")
            salvaAttivita();
        else if (key == u"elimina")
            eliminaAttivita();
        return true;
    });
}

void frmAttivitaPersonali::closeEvent(QCloseEvent *event)
{
    // The wrappers go first, while the widgets they refer to still exist; Qt deletes the form only
    // after this event is accepted.
    m_wrappers.clear();
    m_container->unSetContainer();
    event->accept();
}
