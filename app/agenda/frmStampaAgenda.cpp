/*
 * Offers three prints of one user's agenda along two separate paths. The daily print copies the
 * slots of the caller's grid into scratch rows of DiarioReport under a key of its own, then lets
 * the report filter them by key and hour. The weekly and free prints write nothing: printPeriod
 * hands the dates and the owner to a report that reads v_DiarioSettimanale. startMe has to run
 * first, since it sets the grid, day, owner, slot length and week that the prints use.
 */
#include "frmStampaAgenda.h"

#include <AdoTransaction.h>
#include <AgendaSlots.h>
#include <CAdoSqlServer.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <PrintFilters.h>
#include <ReportFormulas.h>
#include <SqlBatch.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>
#include <WindowRights.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed to the error guard and used as the object name; the rights are asked under the agenda's
// name below.
const QString kName = QStringLiteral("frmStampaAgenda");
// Prints of an agenda need the agenda's print right.
const QString kRights = QStringLiteral("frmAgenda");
// A grid row with this text in column 3 has its subject hidden; preparaStampa then stores the mask
// instead of the real subject.
const QString kMask = QStringLiteral("************");
constexpr int kTwipsPerPixel = 15;

// Doubles single quotes so that a text can stand inside a quoted literal of the selection formula:
// D'Angelo becomes D''Angelo. The caller's text is left unchanged.
QString quoted(const QString &text)
{
    QString value = text;
    value.replace(u'\'', QStringLiteral("''"));
    return value;
}

QString dayText(const QDate &day)
{
    return formattaData(day.startOfDay());
}

QPushButton *printButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Stampa"), parent);
    button->setObjectName(QLatin1String(name));
    // Keeps Enter in a date box from starting one of the three prints.
    button->setAutoDefault(false);
    return button;
}

// A plain text box with a date format, not a picker: it can be empty or hold unfinished text,
// which is why cmdStampaLibera tests both boxes before using them.
QLineEdit *dateBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    auto *wrapper = new CTextBox(box);
    wrapper->setTextBoxRef(box);
    wrapper->setTypeFormat(tfDate);
    return box;
}

} // namespace

frmStampaAgenda::frmStampaAgenda(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Stampa Agenda"));
    resize(4800 / kTwipsPerPixel, 4200 / kTwipsPerPixel);

    auto *frame1 = new QGroupBox(QStringLiteral("Giornaliera"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    cmbOraInizio = new QComboBox(frame1);
    cmbOraInizio->setObjectName(QStringLiteral("cmbOraInizio"));
    cmbOraFine = new QComboBox(frame1);
    cmbOraFine->setObjectName(QStringLiteral("cmbOraFine"));
    QPushButton *giornaliera = printButton("cmdStampaGiornaliera", frame1);
    auto *daily = new QHBoxLayout(frame1);
    daily->addWidget(new QLabel(QStringLiteral("Da ora:"), frame1));
    daily->addWidget(cmbOraInizio);
    daily->addWidget(new QLabel(QStringLiteral("A ora:"), frame1));
    daily->addWidget(cmbOraFine);
    daily->addStretch();
    daily->addWidget(giornaliera);

    auto *frame2 = new QGroupBox(QStringLiteral("Settimanale"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    QPushButton *settimana = printButton("cmdStampaSettimana", frame2);
    auto *weekly = new QHBoxLayout(frame2);
    weekly->addStretch();
    weekly->addWidget(settimana);

    auto *frame3 = new QGroupBox(QStringLiteral("Periodo selezionato dall'utente"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    txtDataIN = dateBox("txtDataIN", frame3);
    txtDataOUT = dateBox("txtDataOUT", frame3);
    QPushButton *libera = printButton("cmdStampaLibera", frame3);
    auto *period = new QHBoxLayout(frame3);
    period->addWidget(new QLabel(QStringLiteral("Dal"), frame3));
    period->addWidget(txtDataIN);
    period->addWidget(new QLabel(QStringLiteral("Al"), frame3));
    period->addWidget(txtDataOUT);
    period->addStretch();
    period->addWidget(libera);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(frame2);
    layout->addWidget(frame3);

    connect(giornaliera, &QPushButton::clicked, this, &frmStampaAgenda::cmdStampaGiornaliera);
    connect(settimana, &QPushButton::clicked, this, &frmStampaAgenda::cmdStampaSettimana);
    connect(libera, &QPushButton::clicked, this, &frmStampaAgenda::cmdStampaLibera);
}

frmStampaAgenda::~frmStampaAgenda() = default;

// Takes all it needs from the request. The two calls at the end depend on the lines above them:
// the hour lists on m_interval, the week on m_day.
bool frmStampaAgenda::startMe(const OpenRequest &request)
{
    // Null when the caller passed no grid or one of another class; the daily print then stops in
    // preparaStampa, while the other two don't need it. The QPointer also turns null if the grid
    // is destroyed.
    m_grid = qobject_cast<ChildGrid *>(request.grid);
    m_day = request.startsAt.date();
    m_owner = request.caption;
    m_ownerRID = request.ownerRID;
    // An unset or negative slot length falls back to 30 minutes, so the hour lists are never built
    // on a zero step.
    m_interval = IntervalloAgenda > 0 ? IntervalloAgenda : qint16(30);
    fillComboHours();
    setWeekData();
    return true;
}

void frmStampaAgenda::fillComboHours()
{
    guarded(kName, "fillComboHours", [&] {
        // Emptied first, so that a second startMe doesn't list the hours twice.
        cmbOraInizio->clear();
        cmbOraFine->clear();
        // Count and times come from the same slot functions with the same interval, so index i
        // names the same slot in both lists.
        const qint16 count = getCountCiclo(m_interval);
        for (qint16 i = 0; i < count; ++i) {
            const QString time = getTimeCiclo(i, m_interval);
            cmbOraInizio->addItem(time, i);
            cmbOraFine->addItem(time, i);
        }
        // The range starts as the whole day, first slot to last. With no slots there is nothing to
        // select.
        if (cmbOraFine->count() > 0) {
            cmbOraInizio->setCurrentIndex(0);
            cmbOraFine->setCurrentIndex(cmbOraFine->count() - 1);
        }
        return true;
    });
}

// Monday to Sunday of the day's week.
void frmStampaAgenda::setWeekData()
{
    guarded(kName, "setWeekData", [&] {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. Wednesday 6 March 2024 moves by 1 - 3
        // = -2 days to Monday the 4th, and the week ends on the 10th; Sunday the 10th moves by -6
        // to the same Monday.
        m_first = m_day.addDays(1 - m_day.dayOfWeek());
        m_last = m_first.addDays(6);
        return true;
    });
}

bool frmStampaAgenda::canPrint() const
{
    return printGranted(kRights);
}

// Replaces the scratch rows of this key with the grid's present slots. All slots are copied
// whatever hours were chosen; the report's selection does the narrowing. Answers true just when
// the commit succeeds.
bool frmStampaAgenda::preparaStampa(const QString &key)
{
    return guarded(kName, "preparaStampa", [&] {
        if (!mAdo || !m_grid)
            return false;
        const QString label = callerLabel(kName, "preparaStampa");
        // Delete and insert share one transaction, so a failed insert isn't committed as an
        // emptied set of rows. Each early return below leaves without a commit.
        AdoTransaction transaction(*mAdo, label);
        if (!transaction)
            return false;
        // Limited to this key: the scratch rows of other keys in the same table stay as they are.
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM DiarioReport WHERE NOMECOMPUTER = ?"), {key}, label))
            return false;
        QList<QVariantList> rows;
        // The same date goes into each row, so it is worked out once before the loop.
        const QVariant day = dateOrNull(QVariant(m_day));
        // Starts at 1 to pass over the grid's row 0.
        for (int r = 1; r < m_grid->rows(); ++r) {
            // Column 3 decides and column 7 supplies the text: a masked slot is printed with the
            // asterisks, so the hidden subject doesn't reach the table.
            const QString subject =
                m_grid->textMatrix(r, 3) == kMask ? kMask : m_grid->textMatrix(r, 7).trimmed();
            // The seven values must keep the order of the INSERT's column list: time, diary ID,
            // period ID, date, subject, owner, key. The two IDs are grid text and pass through Val
            // to become numbers.
            rows.append({m_grid->textMatrix(r, 2), qint32(zelmor::vb::Val(m_grid->textMatrix(r, 1))),
                         qint32(zelmor::vb::Val(m_grid->textMatrix(r, 6))), day, subject, m_owner, key});
        }
        const SqlBatch insert{QStringLiteral("INSERT INTO DiarioReport (ORA, FK_DIARIO, FK_PERIODO, DATA, OGGETTO, "
                                             "PROPRIETARIO, NOMECOMPUTER) VALUES "),
                              QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"), QString(), 0};
        // A grid without slots skips the insert but still commits, which leaves the key with no
        // rows instead of those of an earlier print.
        if (!rows.isEmpty() && !mAdo->executeBatch(insert, rows, label).ok())
            return false;
        return transaction.commit();
    });
}

void frmStampaAgenda::cmdStampaGiornaliera()
{
    // Asked before hiding, so a refused user keeps the dialog.
    if (!canPrint())
        return;
    hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "cmdStampaGiornaliera", [&] {
        const QString key = printScratchKey();
        // The rows must be committed before the preview opens, because the report reads them from
        // the table.
        if (!preparaStampa(key))
            return false;
        OpenRequest request;
        request.text = folderPath(PathReports) + QStringLiteral("/agenda.rpt");
        // The hours are compared as text, which follows the clock as long as they have the same
        // width: '08:30' sorts before '10:00', but '8:30' would sort after it. A start later than
        // the end matches no row.
        request.selection = QStringLiteral("{DiarioReport.NOMECOMPUTER}='") + quoted(key) +
                            QStringLiteral("' AND {DiarioReport.ORA} >= '") + quoted(cmbOraInizio->currentText()) +
                            QStringLiteral("' AND {DiarioReport.ORA} <= '") + quoted(cmbOraFine->currentText()) +
                            u'\'';
        request.caption = QStringLiteral("Stampa Agenda del ") + dayText(m_day);
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
    // Outside the guard, so the wait cursor is undone and the dialog closed when the lambda
    // answers false as well. Qt stacks override cursors: each set needs its own restore.
    QApplication::restoreOverrideCursor();
    accept();
}

// Shared by the weekly and free prints, which differ in dates, report file and caption. The
// callers check the print right beforehand.
void frmStampaAgenda::printPeriod(const QDate &first, const QDate &last, const QString &file, const QString &caption)
{
    hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "cmdStampaSettimana", [&] {
        // One formatted text per date serves the headings, the selection and the caption, so all
        // three show the same period.
        const QString from = dayText(first);
        const QString to = dayText(last);
        OpenRequest request;
        request.text = folderPath(PathReports) + u'/' + file;
        request.formulas = closeFormulaList(formulaItem(QStringLiteral("fNomeAgenda "), m_owner) +
                                            formulaItem(QStringLiteral("fDataIN "), from) +
                                            formulaItem(QStringLiteral("fDataOUT "), to));
        // The report filters the view by owner ID; the owner's description is just for the
        // heading.
        request.selection = QStringLiteral("{v_DiarioSettimanale.DataInizio} IN CDate('") + from +
                            QStringLiteral("') TO CDate('") + to +
                            QStringLiteral("') AND {v_DiarioSettimanale.FK_Utente} = ") + QString::number(m_ownerRID);
        request.caption = caption + from + QStringLiteral(" - ") + to;
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
    QApplication::restoreOverrideCursor();
    accept();
}

void frmStampaAgenda::cmdStampaSettimana()
{
    if (!canPrint())
        return;
    // Uses the week worked out in startMe; neither the hour lists nor the typed dates matter here.
    printPeriod(m_first, m_last, QStringLiteral("settimanale.rpt"), QStringLiteral("Stampa Agenda Settimanale: "));
}

// The typed dates print as "DD/MM/YYYY" whatever form they were typed in.
void frmStampaAgenda::cmdStampaLibera()
{
    // Both dates must be readable before CDate is applied below. If one isn't, the user gets the
    // message and the dialog stays open with the typed text.
    if (!zelmor::vb::IsDate(txtDataIN->text()) || !zelmor::vb::IsDate(txtDataOUT->text())) {
        zelmor::ui::MsgBox(QStringLiteral("Digitare Data inizio e Data fine"), zelmor::ui::vbExclamation);
        return;
    }
    if (!canPrint())
        return;
    // Any time typed along with a date is dropped by date(), and printPeriod then formats both
    // days its own way.
    printPeriod(zelmor::vb::CDate(txtDataIN->text()).date(), zelmor::vb::CDate(txtDataOUT->text()).date(),
                QStringLiteral("AgendaPers.rpt"), QStringLiteral("Stampa Agenda Personalizzata: "));
}
