/*
 * Runs the options window: fills its controls from the global settings, reacts to keys and focus,
 * and passes OK and Apply on to the two saving steps. The constructor fixes the order: controls
 * are built, lists filled and stored values loaded before changes are watched, so loading does not
 * count as an edit. Four lookup fields share one path through parallel lists indexed by Lookup. A
 * typed code, a row picked in the search window or a stored RID goes through validate, which sets
 * code, description and m_storedRID together. One event filter on the child widgets serves the
 * shortcuts and the checks on leaving a field.
 */
#include "frmOptions.h"

#include "GlobalOptions.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CKtWrapper.h>
#include <CSecurity.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <Lookups.h>
#include <UsableSize.h>
#include <VbNumbers.h>
#include <frmRicerca.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSoundEffect>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>

namespace {

// Indexed by Lookup, like kValidators, lookupCode, lookupLabel and m_storedRID, so all must keep
// the enum's order; the last two lookups both search Causali.
const QStringList kSearches{
    QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM CategorieContatti ORDER BY DESCRIZIONE"),
    QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Articoli ORDER BY DESCRIZIONE"),
    QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Causali ORDER BY DESCRIZIONE"),
    QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Causali ORDER BY DESCRIZIONE")};

using Validator = void (*)(QString &, QString &, qint32 &);
const Validator kValidators[] = {validaCategoriaContatto, validaArticolo, validaCausale, validaCausale};

} // namespace

frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(m_name);
    setWindowTitle(QStringLiteral("Opzioni"));
    buildWindow();
    zelmor::ui::keepFieldsUsable(this);
    CFunctions::instance().centerForm(this);
    try {
        // The lists must be filled before getOptions, which can only select items that are there.
        setCmbDiscrezione();
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("setCmbDiscrezione"));
    }
    getOptions();
    bindControls();
    watchChanges();
    // A missing mSec counts as no administrator: the server and global groups are then shown but
    // disabled.
    const bool administrator = mSec && mSec->Administrator();
    fraSample1_1->setEnabled(administrator);
    fraSample1_2->setEnabled(administrator);
    cmdApply->setEnabled(false);
    // Needed because the first tab became current before currentChanged was connected; this
    // enables page 0 and disables the rest.
    selectTab(0);
    // Covers the widgets present now; one created later would need the filter installed
    // separately.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

frmOptions::~frmOptions() = default;

QString frmOptions::notifySoundPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zelmor/Notify.wav");
}

QString frmOptions::storedRID(Lookup lookup) const
{
    return m_storedRID.at(lookup);
}

void frmOptions::getOptions()
{
    try {
        fillAgendaIntervallo();
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("fillAgendaIntervallo"));
    }
    try {
        // A stored value that matches no item leaves the list without a selection.
        cmbIntervalloAgenda->setCurrentIndex(cmbIntervalloAgenda->findText(QString::number(IntervalloAgenda)));
        cmbAvviso->setCurrentIndex(cmbAvviso->findText(AvvisoCruscotto, Qt::MatchFixedString));
        chkModalitaRemota->setChecked(ModalitaRemota != 0);
        chkEmail->setChecked(OEEmail != 0);
        chkNoRegioni->setChecked(NoRegioni != 0);
        const qint32 rids[] = {GrpBanca, RigaLibera, CausaleFattura, CausaleNotaC};
        for (int i = 0; i < 4; ++i) {
            m_storedRID[i] = QString::number(rids[i]);
            // The code fields are still empty here, so the RID just stored is what gets resolved
            // into code and description.
            lookupLostFocus(Lookup(i));
        }
        txtIntervalloCruscotto->setText(QString::number(TimeIdle));
        txtOreCruscotto->setText(QString::number(OrePrecedenti));
        txtAnnoCorrente->setText(QString::number(AnnoCorrente));
        txtLocalPathReports->setText(LocalPathReports);
        txtPathAllegati->setText(PathAllegati);
        txtPathGare->setText(PathGare);
        txtPathLavori->setText(PathLavori);
        txtPathProtocollo->setText(PathProtocollo);
        txtPathCertificati->setText(PathCertificati);
        txtAllegatiVeicoli->setText(AllegatiVeicoli);
        txtAllegatiDocumenti->setText(AllegatiDocumenti);
        txtPathReports->setText(PathReports);
        txtPathModelliWord->setText(PathModelliWord);
        txtScadGare->setText(QString::number(ScadPresGare));
        txtScadSopra->setText(QString::number(ScadSopra));
        txtScadInterv->setText(QString::number(ScadInterv));
        // Levels above 1 match no item and clear the selection.
        cmbLivelloDiscrezioneAgenda->setCurrentIndex(LivDisAge <= 1 ? LivDisAge : -1);
        cmbLivelloDiscrezioneAgenda_Click();
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("getOptions"));
    }
}

void frmOptions::cmbLivelloDiscrezioneAgenda_Click()
{
    const int level = cmbLivelloDiscrezioneAgenda->currentIndex();
    if (level == 0)
        lblDiscrezioneAgenda->setText(QStringLiteral("Consente di modificare gli appuntamenti a tutti gli altri utenti."));
    else if (level == 1)
        lblDiscrezioneAgenda->setText(
            QStringLiteral("Consente di modificare gli appuntamenti solo ai proprietari ed agli assegnatari."));
}

void frmOptions::selectTab(int index)
{
    for (int i = 0; i < picOptions.size(); ++i)
        picOptions.at(i)->setEnabled(i == index);
    m_panels->setCurrentIndex(index);
}

// The offset runs from 60 / 15 = 4 at value 0 to (60 - 1300) / 15 = -82 at 100, truncated towards
// zero; 4 is also the position buildServer gives pctPath.
void frmOptions::scrPath_Change(int value)
{
    // 60 - 13 * p twips, in pixels.
    pctPath->move(pctPath->x(), (60 - value * 1300 / 100) / 15);
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Wraps round: from the last of four tabs, (3 + 1) % 4 gives 0.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
            return true;
        }
        // For a widget that is no line edit the cast gives null, which the list does not hold, so
        // the index is -1.
        const int lookup = int(lookupCode.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (lookup >= 0 && key->key() == Qt::Key_F3) {
            cmdSfoglia_Click(lookup);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtIntervalloCruscotto)
            txtIntervalloCruscotto_Validate();
        const int lookup = int(lookupCode.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (lookup >= 0)
            lookupLostFocus(Lookup(lookup));
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::txtIntervalloCruscotto_Validate()
{
    // An empty field reads as 0 and becomes 10, 75 becomes 60, and 30 is left as typed.
    if (zelmor::vb::Val(txtIntervalloCruscotto->text()) < 10)
        txtIntervalloCruscotto->setText(QStringLiteral("10"));
    if (zelmor::vb::Val(txtIntervalloCruscotto->text()) > 60)
        txtIntervalloCruscotto->setText(QStringLiteral("60"));
}

void frmOptions::validate(Lookup lookup, QString code, qint32 rid)
{
    QString description;
    // Callers pass either a code with RID 0 or an empty code with a RID; the validator gets all
    // three by reference and may change each.
    kValidators[lookup](code, description, rid);
    lookupCode.at(lookup)->setText(code);
    lookupLabel.at(lookup)->setText(description);
    m_storedRID[lookup] = QString::number(rid);
}

void frmOptions::lookupLostFocus(Lookup lookup)
{
    static const char *const procedures[] = {"txtBanca_LostFocus", "txtRigaLibera_LostFocus",
                                             "txtCausaleFattura_LostFocus", "txtCausaleNotaC_LostFocus"};
    try {
        const QString code = lookupCode.at(lookup)->text();
        // A typed code wins over the stored RID; an empty field falls back on it, and below 1 the
        // lookup counts as emptied.
        const qint32 rid = code.isEmpty() ? zelmor::vb::CLng(zelmor::vb::Val(m_storedRID.at(lookup))) : 0;
        if (code.isEmpty() && rid < 1) {
            m_storedRID[lookup] = QStringLiteral("-1");
            lookupLabel.at(lookup)->clear();
            return;
        }
        validate(lookup, code, rid);
        // A stored row that no longer exists keeps its RID.
        if (code.isEmpty() && m_storedRID.at(lookup) == u"0")
            m_storedRID[lookup] = QString::number(rid);
    } catch (const std::exception &error) {
        logError(error, m_name, QString::fromLatin1(procedures[lookup]));
    }
}

void frmOptions::cmdSfoglia_Click(int index)
{
    try {
        frmRicerca search(this);
        QString sql = kSearches.at(index);
        bool filterFirst = false;
        bool showNew = false;
        qint16 filterColumn = 2;
        QString caption;
        search.starMe(sql, 0, filterFirst, showNew, filterColumn, caption);
        const qint32 rid = search.RID();
        // Nothing was chosen, so the field keeps what it had.
        if (rid < 1)
            return;
        validate(Lookup(index), QString(), rid);
        lookupCode.at(index)->setFocus();
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("cmdSfoglia_Click"));
    }
}

void frmOptions::cmdPlay_Click()
{
    // play returns before the sound ends, so the object lives on the heap and deletes itself when
    // playing stops; the dialog, as its parent, deletes it otherwise.
    auto *sound = new QSoundEffect(this);
    sound->setSource(QUrl::fromLocalFile(programFolder() + u'/' + cmbAvviso->currentText() + QStringLiteral(".wav")));
    connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
        if (!sound->isPlaying())
            sound->deleteLater();
    });
    sound->play();
}

void frmOptions::cmdOK_Click()
{
    // setOptions runs only after setRegistryOptions succeeded, and the window stays open if either
    // fails.
    if (setRegistryOptions() && setOptions())
        accept();
}

void frmOptions::cmdApply_Click()
{
    if (setRegistryOptions() && setOptions())
        cmdApply->setEnabled(false);
}
