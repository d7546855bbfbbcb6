#include "RecordFormBase.h"

#include "RecordFormHost.h"

#include <CFunctions.h>
#include <CSecurity.h>
#include <Dialogs.h>
#include <Globals.h>
#include <KtPanelContainer.h>
#include <ErrorReporter.h>
#include <VbNumbers.h>
#include <WindowFrame.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum Direction { First, Previous, Next, Last };

} // namespace

RecordFormBase::RecordFormBase(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_picCont = new QWidget(this);
    m_picCont->setObjectName(QStringLiteral("picCont"));
    outer->addWidget(m_picCont);

    auto *content = new QVBoxLayout(m_picCont);
    auto *top = new QHBoxLayout;
    m_cmdSfoglia = new QPushButton(QStringLiteral("..."), m_picCont);
    m_cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia_0"));
    m_cmdSfoglia->setFocusPolicy(Qt::TabFocus);
    m_cmdSfoglia->setEnabled(browseDialogAvailable());
    connect(m_cmdSfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(0); });
    m_lblPosition = new QLabel(m_picCont);
    m_lblPosition->setObjectName(QStringLiteral("lblPosition"));
    m_lblRID = new QLabel(QStringLiteral("-1"), m_picCont);
    m_lblRID->setObjectName(QStringLiteral("lblRID"));
    m_lblRID->hide();
    top->addWidget(m_cmdSfoglia);
    top->addStretch();
    top->addWidget(m_lblPosition);
    content->addLayout(top);
    m_fraMain = new QGroupBox(m_picCont);
    m_fraMain->setObjectName(QStringLiteral("FraMain"));
    m_fraMain->setEnabled(false);
    content->addWidget(m_fraMain);
    content->addStretch();

    m_container = new KtPanelContainer(this);
    m_container->setObjectName(QStringLiteral("KtPanelContainer1"));
    m_container->setContainerPanel(m_picCont);
}

RecordFormBase::~RecordFormBase() = default;

// --- rights and opening ---

bool RecordFormBase::checkRights(const QString &name)
{
    m_name = name;
    m_rights = mSec ? mSec->getPermissions(m_name) : QString();
    if (mSec && mSec->getVisualizza(m_rights))
        return true;
    CFunctions::instance().msgNoAble();
    return false;
}

bool RecordFormBase::canWrite() const { return mSec && mSec->getScrivi(m_rights); }
bool RecordFormBase::canDelete() const { return mSec && mSec->getElimina(m_rights); }
bool RecordFormBase::canPrint() const { return mSec && mSec->getStampa(m_rights); }

void RecordFormBase::openForm(const QString &key, qint32 rid, bool startNew)
{
    m_key = key;
    if (!m_controlsReady) {
        m_controlsReady = true;
        if (RecordFormHost *host = RecordFormHost::current())
            m_keyboard = host->createKeyboardWrapper(*this);
        initControlWrappers();
    }
    m_state.reset();
    m_fraMain->setEnabled(false);
    if (openRcs()) {
        if (rid >= 0)
            gotoSpecID(rid);
    }
    showData();
    if (RecordFormHost *host = RecordFormHost::current())
        host->showRecordWindow(*this);
    else
        show();
    pushToolBarState();
    if (startNew)
        newRecord();
    m_startNew = startNew;
}

// --- record set and display ---

QString RecordFormBase::label(const char *procedure) const
{
    return m_name + u'.' + QLatin1String(procedure);
}

bool RecordFormBase::guarded(const char *procedure, const std::function<bool()> &step)
{
    try {
        return step();
    } catch (const std::exception &e) {
        logError(e, m_name, QLatin1String(procedure));
        return false;
    }
}

bool RecordFormBase::openRcs(const QString &sql)
{
    return guarded("openRcs", [&] {
        m_rs.reset();
        QString text = sql.isEmpty() ? defaultStatement() : sql;
        if (text.isEmpty() || !mAdo)
            return false;
        m_rs = mAdo->getNewRecordset(text, label("openRcs"), 1, 1);
        return m_rs != nullptr;
    });
}

bool RecordFormBase::gotoSpecID(qint32 rid)
{
    return guarded("gotoSpecID", [&] {
        if (!m_rs && !openRcs())
            return false;
        if (m_rs->RecordCount() > 0) {
            m_rs->MoveFirst();
            m_rs->Find(QStringLiteral("RID=") + QString::number(rid));
            if (m_rs->eof())
                m_rs->MoveFirst();
        }
        return true;
    });
}

qint32 RecordFormBase::shownRID() const
{
    return qint32(zelmor::vb::Val(m_lblRID->text()));
}

void RecordFormBase::setShownRID(qint32 rid)
{
    m_lblRID->setText(QString::number(rid));
}

void RecordFormBase::showData()
{
    guarded("showData", [&] {
        m_lblRID->setText(QStringLiteral("-1"));
        m_lblPosition->clear();
        clearFields();
        if (m_rs && !m_rs->eof()) {
            const qint32 rid = zelmor::vb::CLng(m_rs->value(QStringLiteral("RID")));
            setShownRID(rid);
            m_currentRID = rid;
            showRow(m_rs);
        }
        setPositionInfo();
        return true;
    });
}

void RecordFormBase::setPositionInfo()
{
    guarded("setPositionInfo", [&] {
        m_state.reset();
        m_lblPosition->setText(QStringLiteral("0 di 0"));
        if (!m_rs)
            return true;
        if (m_rs->eof() && m_rs->RecordCount() == 0) {
            m_state.set(ButtonState::Nuovo, canWrite());
            return true;
        }
        const int n = m_rs->AbsolutePosition();
        const int m = m_rs->RecordCount();
        if (n < 1)
            return true;
        m_lblPosition->setText(QString::number(n) + QStringLiteral(" di ") + QString::number(m));
        const bool notFirst = n > 1;
        const bool notLast = n < m;
        m_state.set(ButtonState::Primo, notFirst);
        m_state.set(ButtonState::Precedente, notFirst);
        m_state.set(ButtonState::Successivo, notLast);
        m_state.set(ButtonState::Ultimo, notLast);
        m_state.set(ButtonState::Cancella, canDelete());
        m_state.set(ButtonState::Nuovo, canWrite());
        m_state.set(ButtonState::Modifica, canWrite());
        return true;
    });
}

// --- modes ---

bool RecordFormBase::isEditing() const
{
    return m_fraMain->isEnabledTo(const_cast<RecordFormBase *>(this));
}

void RecordFormBase::switchEdit(bool findAllowed)
{
    guarded("switchEdit", [&] {
        m_fraMain->setEnabled(true);
        if (QWidget *field = firstEditField())
            field->setFocus();
        m_state.reset();
        m_state.set(ButtonState::Aggiorna, 0);
        m_state.set(ButtonState::Nuovo, 0);
        m_state.set(ButtonState::Salva, 1);
        m_state.set(ButtonState::Annulla, 1);
        if (findAllowed)
            m_state.set(ButtonState::Trova, 1);
        pushToolBarState();
        return true;
    });
}

void RecordFormBase::switchNormal()
{
    guarded("switchNormal", [&] {
        // The focus stays with the window when its fields lock, so its keys still work.
        if (const QWidget *focus = QApplication::focusWidget(); focus && m_fraMain->isAncestorOf(focus))
            setFocus();
        m_fraMain->setEnabled(false);
        pushToolBarState();
        return true;
    });
}

void RecordFormBase::pushToolBarState()
{
    if (RecordFormHost *host = RecordFormHost::current())
        host->setToolBarState(m_state.text());
}

void RecordFormBase::clearToolBarState()
{
    if (RecordFormHost *host = RecordFormHost::current())
        host->setToolBarState(ButtonState::cleared());
}

void RecordFormBase::formActivated() { pushToolBarState(); }
void RecordFormBase::formDeactivated() { clearToolBarState(); }

QString RecordFormBase::getFormInfoState()
{
    return m_state.text();
}

void RecordFormBase::setButtonState(qint32 lIndex, qint32 lValue)
{
    m_state.set(lIndex, lValue);
}

// --- the protocol's operations ---

bool RecordFormBase::newRecord()
{
    if (!canWrite())
        return false;
    return guarded("newRecord", [&] {
        m_currentRID = shownRID();
        m_lblRID->setText(QStringLiteral("-1"));
        m_lblPosition->clear();
        clearFields();
        lockKeyFields(false);
        switchEdit(true);
        return true;
    });
}

bool RecordFormBase::editRecord()
{
    if (!canWrite())
        return false;
    return guarded("editRecord", [&] {
        m_currentRID = shownRID();
        lockKeyFields(true);
        switchEdit(false);
        return true;
    });
}

bool RecordFormBase::saveRecord()
{
    if (!canWrite())
        return false;
    return guarded("saveRecord", [&] {
        const QString missing = missingFields();
        if (!missing.isEmpty()) {
            zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n") + missing, zelmor::ui::vbExclamation);
            return false;
        }
        const qint32 written = writeRecord(shownRID());
        // A failed write keeps the edit with what was typed.
        if (written <= 0)
            return false;
        if (!openRcs() || !gotoSpecID(written))
            return false;
        showData();
        switchNormal();
        return true;
    });
}

bool RecordFormBase::annullaRecord()
{
    return guarded("annullaRecord", [&] {
        if (gotoSpecID(m_currentRID))
            showData();
        switchNormal();
        return true;
    });
}

bool RecordFormBase::deleteRecord()
{
    if (!canDelete())
        return false;
    return guarded("deleteRecord", [&] {
        const qint32 rid = shownRID();
        if (rid <= 0)
            return true;
        if (zelmor::ui::MsgBox(deleteQuestion(), zelmor::ui::vbYesNo + zelmor::ui::vbInformation) != zelmor::ui::vbYes)
            return false;
        if (mAdo->executeSQL(deleteStatement(rid), label("deleteRecord")) && openRcs()) {
            showData();
            switchNormal();
        }
        return true;
    });
}

bool RecordFormBase::move(int direction)
{
    if (!m_rs)
        return false;
    const int n = m_rs->AbsolutePosition();
    const int m = m_rs->RecordCount();
    switch (direction) {
    case First:
    case Previous:
        if (n <= 1)
            return true;
        direction == First ? m_rs->MoveFirst() : m_rs->MovePrevious();
        break;
    default:
        if (n < 1 || n >= m)
            return true;
        direction == Next ? m_rs->MoveNext() : m_rs->MoveLast();
        break;
    }
    showData();
    switchNormal();
    return true;
}

bool RecordFormBase::setFirstRecord() { return guarded("setFirstRecord", [&] { return move(First); }); }
bool RecordFormBase::setPrevRecord() { return guarded("setPrevRecord", [&] { return move(Previous); }); }
bool RecordFormBase::setNextRecord() { return guarded("setNextRecord", [&] { return move(Next); }); }
bool RecordFormBase::setLastRecord() { return guarded("setLastRecord", [&] { return move(Last); }); }

void RecordFormBase::printRecord()
{
    // Windows that print override this; they check canPrint() first.
}

void RecordFormBase::refreshRecord()
{
    guarded("refreshRecord", [&] {
        const qint32 rid = shownRID();
        if (openRcs() && gotoSpecID(rid)) {
            showData();
            switchNormal();
        }
        return true;
    });
}

bool RecordFormBase::findRecord(bool bFilterMode)
{
    return guarded("findRecord", [&] {
        if (!openRcs(bFilterMode ? findStatement() : QString()))
            return false;
        showData();
        return true;
    });
}

void RecordFormBase::esci()
{
    if (isEditing()) {
        annullaRecord();
        return;
    }
    closeWithFrame(this);
}

// --- browse ---

BrowseRequest RecordFormBase::browseRequest() const
{
    return {};
}

void RecordFormBase::cmdSfoglia_Click(int index)
{
    Q_UNUSED(index)
    guarded("cmdSfoglia_Click", [&] {
        BrowseRequest request = browseRequest();
        if (request.sql.isEmpty() || !browseDialogAvailable())
            return false;
        const qint32 chosen = runBrowseDialog(request);
        if (chosen > 0) {
            setShownRID(chosen);
            refreshRecord();
        }
        return true;
    });
}

void RecordFormBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        QWidget *field = browseKeyField();
        if (!isEditing() || (field && field->hasFocus())) {
            cmdSfoglia_Click(0);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// --- unload ---

void RecordFormBase::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void RecordFormBase::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    clearToolBarState();
    try {
        m_container->unSetContainer();
    } catch (const std::exception &) {
    }
    m_rs.reset();
    unloadForm();
    releaseControlWrappers();
    m_keyboard.reset();
    if (!m_lblRID->text().isEmpty() && m_startNew)
        emit evtUnloadWithRecord(m_key, shownRID());
}
