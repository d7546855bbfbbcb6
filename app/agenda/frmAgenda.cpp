/*
 * Shows one user's appointments of a day as a grid of time slots, beside a month calendar and, in
 * the user's own agenda, the personal activities. startMe settles rights and owner, then initForm
 * loads the window once; later, calendar clicks and the editors' signals lead back to setDiario
 * and setAttivita, which read the database again. Grid cells hold what the click handlers need,
 * such as RIDs, the private flag and the check picture's key. In textMatrix and cellOf row 0 is
 * the heading and data starts at row 1, while rowAt and setSpan count without the heading.
 */
#include "frmAgenda.h"

#include "AgendaToolBars.h"
#include "MonthView.h"
#include "frmAppuntamento.h"
#include "frmAttivitaPersonali.h"

#include <AgendaSlots.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <ChildGrid.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <PlatformError.h>
#include <Recordset.h>
#include <Settings.h>
#include <ShellIcons.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>
#include <frmUserPicker.h>

#include <QAction>
#include <QBrush>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vb = zelmor::vb;
using namespace zelmor::ui;

namespace {

// The saved width and the column widths are in twips, 15 to a pixel, so a width of 4500 is 300
// pixels.
constexpr int kTwips = 15;
// The grid's left margin and the splitter's width.
constexpr int kMarginTwips = 60;
constexpr int kMinGridTwips = 1000;
const QString kSection = QStringLiteral("Agenda");
const QString kMask = QStringLiteral("************");
const QColor kOlive(192, 192, 0);
// addNote compares a slot's background with this colour to choose the bell picture, so slots must
// be painted with this same constant.
const QColor kLightYellow(255, 255, 192);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// A cell of the grid: its colours, font and picture are kept by the grid beside its text.
class GridCell {
public:
    // Holds a position, not the content: after rows are removed or refilled it names whatever
    // stands there then.
    GridCell(ChildGrid *grid, int row, int col) : m_grid(grid), m_row(row), m_col(col) {}
    // Lets a cell held by value be used with the arrow, as an item pointer would be.
    const GridCell *operator->() const { return this; }

    QVariant data(int role) const { return m_grid->cellData(m_row, m_col, role); }
    // Const because the change goes to the grid and not to this handle.
    void setData(int role, const QVariant &value) const { m_grid->setCellData(m_row, m_col, role, value); }
    QBrush background() const { return qvariant_cast<QBrush>(data(Qt::BackgroundRole)); }
    void setBackground(const QBrush &brush) const { setData(Qt::BackgroundRole, brush); }
    void setForeground(const QBrush &brush) const { setData(Qt::ForegroundRole, brush); }
    QFont font() const { return qvariant_cast<QFont>(data(Qt::FontRole)); }
    void setFont(const QFont &font) const { setData(Qt::FontRole, font); }

private:
    ChildGrid *m_grid;
    int m_row;
    int m_col;
};

GridCell cellOf(ChildGrid *grid, int row, int col)
{
    return {grid, row, col};
}

void setPicture(const GridCell &cell, const QString &key)
{
    // An icon cannot be asked for its key, so the key is stored beside it; flxAttivita_Click reads
    // it back to learn whether an activity is checked.
    cell.setData(Qt::DecorationRole, shellIcon(key));
    cell.setData(frmAgenda::PictureRole, key);
}

QDateTime toDateTime(const QVariant &value)
{
    // A database NULL becomes an invalid QDateTime, which the callers test with isValid.
    return value.isNull() ? QDateTime() : vb::CDate(value);
}

} // namespace

frmAgenda::frmAgenda(QWidget *parent) : ViewForm(QStringLiteral("000000000110"), parent)
{
    setObjectName(m_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Agenda"));
    buildLayout();
    // This comes to 700 by 440 pixels.
    resize(10500 / kTwips, 6600 / kTwips);
}

frmAgenda::~frmAgenda() = default;

void frmAgenda::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tlbApp = new QToolBar(this);
    m_tlbApp->setObjectName(QStringLiteral("tlbApp"));
    m_tlbApp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    outer->addWidget(m_tlbApp);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(kMarginTwips / kTwips, kMarginTwips / kTwips, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);
    m_flxDiario = new ChildGrid(QStringLiteral("flxDiario"), this);
    m_flxDiario->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_flxDiario->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pctSplit = new QFrame(this);
    m_pctSplit->setObjectName(QStringLiteral("pctSplit"));
    m_pctSplit->setFixedWidth(kMarginTwips / kTwips);
    m_pctSplit->setCursor(Qt::SplitHCursor);
    // The splitter and the pane are plain widgets without classes of their own, so eventFilter
    // handles the drag of the one and the resize of the other.
    m_pctSplit->installEventFilter(this);
    m_pctPaneH = new QWidget(this);
    m_pctPaneH->setObjectName(QStringLiteral("pctPaneH"));
    m_pctPaneH->installEventFilter(this);
    body->addWidget(m_flxDiario);
    body->addWidget(m_pctSplit);
    body->addWidget(m_pctPaneH, 1);

    auto *pane = new QVBoxLayout(m_pctPaneH);
    pane->setContentsMargins(0, 0, 0, 0);
    m_pctMonths = new QWidget(m_pctPaneH);
    m_pctMonths->setObjectName(QStringLiteral("pctMonths"));
    auto *months = new QHBoxLayout(m_pctMonths);
    months->setContentsMargins(0, 0, 0, 0);
    m_mvwCalendar = new MonthView(QStringLiteral("mvwCalendar"), m_pctMonths);
    months->addWidget(m_mvwCalendar);
    m_flxAttivita = new ChildGrid(QStringLiteral("flxAttivita"), m_pctPaneH);
    pane->addWidget(m_pctMonths);
    pane->addWidget(m_flxAttivita, 1);

    // This line stays out of the layout, so it can follow the mouse during a drag while the grids
    // keep their size until the button is released.
    m_pctSpiltMove = new QFrame(this);
    m_pctSpiltMove->setObjectName(QStringLiteral("pctSpiltMove"));
    m_pctSpiltMove->setFrameShape(QFrame::VLine);
    m_pctSpiltMove->hide();

    m_tmrCalendar = new QTimer(this);
    m_tmrCalendar->setObjectName(QStringLiteral("tmrCalendar"));
    m_tmrCalendar->setSingleShot(true);
    m_tmrCalendar->setInterval(100);
    // Bold days are read when the timer runs out, not at the moment they are asked for.
    connect(m_tmrCalendar, &QTimer::timeout, this, [this] { setCalendario(); });

    connect(m_flxDiario, &ChildGrid::currentCellChanged, this, [this] { flxDiario_SelChange(); });
    connect(m_flxDiario, &ChildGrid::cellDoubleClicked, this, [this] { flxDiario_DblClick(); });
    connect(m_flxAttivita, &ChildGrid::cellClicked, this, [this] { flxAttivita_Click(); });
    connect(m_flxAttivita, &ChildGrid::cellDoubleClicked, this, [this] { flxAttivita_DblClick(); });
    connect(m_mvwCalendar, &MonthView::dateClicked, this, [this](const QDate &date) { setDiario(date); });
    connect(m_mvwCalendar, &MonthView::boldDaysRequested, this, [this] { requestBoldDays(); });
    connect(m_tlbApp, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tlbApp_ButtonClick(action->objectName()); });
}

QDate frmAgenda::dayShown() const
{
    return m_mvwCalendar->value();
}

// --- starting and loading ---

bool frmAgenda::startMe(const OpenRequest &request)
{
    // The rights are kept because segnaAttivita later asks them for write permission. Without a
    // security object the window does not start.
    m_rights = mSec ? mSec->getPermissions(m_name) : QString();
    if (!mSec || !mSec->getVisualizza(m_rights)) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    // A rid of 0 means the current user's agenda, -1 lets the user pick one, and another value is
    // taken as the owner's RID. If the picker answers -1 too, nobody was chosen and the start
    // fails.
    qint32 owner = request.rid;
    if (owner == 0) {
        owner = IDUtenteCorrente;
    } else if (owner == -1) {
        norv::frmElencoUtenti picker;
        picker.getUtente();
        owner = picker.IDutente();
        if (owner == -1)
            return false;
    }
    m_owner = owner;
    m_ownerIsMe = IDUtenteCorrente == owner;
    setFormState(QStringLiteral("000000000110"));
    // Shown before loading because initForm takes the default grid width and the column widths
    // from the widgets' actual size.
    show();
    if (!m_loaded)
        initForm();
    return true;
}

bool frmAgenda::initForm()
{
    return guarded(m_name, "initForm", [&] {
        // The fallback of 30 minutes goes into the global too. The window then works with its own
        // copy, so the rows and the times computed from them keep one step even if the global
        // changes later.
        if (IntervalloAgenda < 1)
            IntervalloAgenda = 30;
        m_interval = IntervalloAgenda;
        m_mvwCalendar->setValue(vb::Date().date());
        // Asked for outright because setValue asks only when the first visible day changes, and a
        // new calendar already shows the current month.
        requestBoldDays();
        m_pctMonths->setFixedHeight(m_mvwCalendar->sizeHint().height());
        // Without a saved value the day grid gets half the window: 700 pixels give 5250 twips, or
        // 350 pixels.
        m_diarioWidth = int(vb::Val(zelmor::settings::GetSetting(APP_TITLE, kSection, QStringLiteral("DiarioWidth"),
                                                                 QString::number(width() * kTwips / 2))));
        arrange();
        // The order matters. The bar must exist before setAttivita can disable its activity
        // button, and the colours before setDiario, since addNote takes a period outside the
        // colour list for an error.
        setToolBar();
        setColorArray();
        setDiario(dayShown());
        setAttivita();
        m_ownerDescription = getOwnerAgenda();
        setWindowTitle(QStringLiteral("Agenda di [") + m_ownerDescription + QLatin1Char(']'));
        // Set after the loading steps, so a close before this point does not save the width.
        m_loaded = true;
        return true;
    });
}

void frmAgenda::setToolBar()
{
    guarded(m_name, "setToolBar", [&] {
        // A bar that already has its buttons is left alone, so a repeated call adds no duplicates.
        if (!m_tlbApp->actions().isEmpty())
            return true;
        addAgendaButton(m_tlbApp, QStringLiteral("appuntamento"), QStringLiteral("appuntamento"),
                        QStringLiteral("Nuovo appuntamento"));
        m_tlbApp->addSeparator();
        m_attivita = addAgendaButton(m_tlbApp, QStringLiteral("attivita"), QStringLiteral("attivita"),
                                     QStringLiteral("Nuova attività personale"));
        return true;
    });
}

void frmAgenda::setColorArray()
{
    // Entry period - 1 of both lists belongs to one period, so period 2 is black on cyan. addNote
    // checks the range against m_back alone, so the lists must keep the same length.
    m_back = {QColor(255, 255, 255), QColor(0, 255, 255), QColor(0, 0, 192), QColor(128, 0, 128)};
    m_fore = {QColor(0, 0, 0), QColor(0, 0, 0), QColor(255, 255, 255), QColor(255, 255, 255)};
}

QString frmAgenda::getOwnerAgenda()
{
    // Stays empty when no row is found for the owner; the title then shows empty brackets.
    QString description;
    guarded(m_name, "getOwnerAgenda", QStringLiteral("IDUtente=") + QString::number(m_owner), [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT DESCRIZIONE FROM UTENTE WHERE RID = ?"),
                                                      {m_owner}, callerLabel(m_name, "getUtente"));
        if (rs && !rs->eof())
            description = vb::AsText(rs->value(0));
        return true;
    });
    return description;
}

// --- the day grid ---

void frmAgenda::setDiario(const QDate &day)
{
    // While this is set, flxDiario_SelChange ignores the selection changes the rebuild causes.
    // Forgetting the selected row keeps it from later putting an old colour on a row of the new
    // day.
    m_loading = true;
    m_selectedRow = 0;
    // The scroll position is taken before the rows go and restored at the end, so a refresh does
    // not jump back to midnight.
    const int top = m_flxDiario->rowAt(0);
    m_flxDiario->setUpdatesEnabled(false);
    guarded(m_name, "setDiario", [&] {
        // Spans that mergeTexts made for the previous day would otherwise lie over the new rows.
        m_flxDiario->clearSpans();
        m_flxDiario->setRows(1);
        m_flxDiario->setFormatString(QStringLiteral("|||<") +
                                     vb::Format(QDateTime(day, QTime(0, 0)), QStringLiteral("dddd dd mmmm yyyy")) +
                                     QStringLiteral("||"));
        m_flxDiario->setCols(8);
        // Columns of width 0 carry data for the handlers: 1 the RID, 4 the private flag, 5 the
        // creator, 6 the period and 7 the subject. Column 2 shows the time, and the text in column
        // 3 gets the width that is left.
        const int widths[] = {350, 0, 1000, m_flxDiario->width() * kTwips - 1700, 0, 0, 0, 0};
        for (int col = 0; col < 8; ++col)
            m_flxDiario->setColWidth(col, widths[col]);
        const qint16 count = getCountCiclo(m_interval);
        std::vector<QStringList> rows;
        rows.reserve(size_t(count));
        for (qint16 i = 0; i < count; ++i)
            rows.push_back({QString(), QString(), getTimeCiclo(i, m_interval), QString(), QString(), QString(),
                            QString(), QString()});
        m_flxDiario->fillRows(rows);
        for (int row = 1; row < m_flxDiario->rows(); ++row) {
            // Texts are compared here, not times, which relies on two-digit hours with a dot:
            // 09.30 counts as light, 17.00 already as olive.
            const QString time = m_flxDiario->textMatrix(row, 2);
            const QColor back = time < QLatin1String("08.00") || time >= QLatin1String("17.00") ? kOlive : kLightYellow;
            for (int col = 2; col < 8; ++col)
                cellOf(m_flxDiario, row, col)->setBackground(back);
        }
        m_flxDiario->setColWidth(2, 1000);
        m_flxDiario->setColWidth(3, m_flxDiario->width() * kTwips - 1700);
        getDiarioInformation(day);
        // Comes after the appointments are in place, because it compares the final texts.
        mergeTexts();
        return true;
    });
    // The closing steps stand outside the guarded block, so a failure reported there does not
    // leave the grid frozen or deaf to selection.
    m_loading = false;
    if (top >= 0 && top < m_flxDiario->rowCount())
        m_flxDiario->scrollToCell(top + 1, 2, QAbstractItemView::PositionAtTop);
    m_flxDiario->setUpdatesEnabled(true);
}

void frmAgenda::getDiarioInformation(const QDate &day)
{
    const QDateTime dayStart(day, QTime(0, 0));
    const QString extra = QStringLiteral("Data=") + vb::Format(dayStart, QStringLiteral("dd/mm/yyyy"));
    guarded(m_name, "getDiarioInformation", extra, [&] {
        const QDateTime dayEnd(day, QTime(23, 59));
        // Three cases are joined: the appointment starts on this day, ends on it, or began earlier
        // and goes on past it. The values follow the order of the question marks, so dayStart is
        // bound four times.
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral(
                "SELECT RID, DataInizio, DataFine, Oggetto, Testo, Notifica, Private, FK_Creator, FK_Periodo "
                "FROM Diario WHERE FK_Utente = ? AND (DataInizio BETWEEN ? AND ? OR DataFine BETWEEN ? AND ? "
                "OR (? > DataInizio AND ? < DataFine)) ORDER BY DataInizio"),
            {m_owner, dayStart, dayEnd, dayStart, dayEnd, dayStart, dayStart},
            callerLabel(m_name, "getDiarioInformation"));
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const QDateTime start = toDateTime(rs->value(1));
            QDateTime end = toDateTime(rs->value(2));
            if (!end.isValid())
                end = start;
            // Ended at this day's first moment: it belongs to the days before.
            if (end == dayStart && start < dayStart)
                continue;
            Note note;
            // An appointment from an earlier day is drawn from midnight. Seconds are dropped, so
            // the slots are worked out from whole minutes.
            note.start = start.date() < day ? QTime(0, 0) : QTime(start.time().hour(), start.time().minute());
            note.end = QTime(end.time().hour(), end.time().minute());
            // The time alone would mislead: an end at 10:00 on the next day must fill this day to
            // its last slot.
            note.endOfDay = end.date() > day;
            note.text =
                QStringLiteral("(") + vb::AsText(rs->value(3)) + QStringLiteral(") ") + vb::AsText(rs->value(4));
            note.reminder = rs->value(5).toInt() != 0;
            note.rid = rs->value(0).toInt();
            note.privato = rs->value(6).toInt() != 0;
            note.creator = rs->value(7).toInt();
            note.period = qint16(rs->value(8).toInt());
            note.subject = vb::AsText(rs->value(3));
            addNote(note);
        }
        return true;
    });
}

// An appointment without a period keeps the slot's background; one whose period is
// none of the four is reported and keeps only its texts.
void frmAgenda::addNote(const Note &note)
{
    guarded(m_name, "addNote", [&] {
        const QTime start = note.start;
        const QTime lastMinute(23, 59);
        // 23:59 stands for the end of the day. It is used when the appointment goes on to a later
        // day, and also when its end is not after its start, as with 09:00 to 09:00 or no end at
        // all.
        const QTime end = note.endOfDay || !(start < note.end) ? lastMinute : note.end;
        // At 23:59 no minute is added, because QTime would wrap to 00:00 and move the start to the
        // beginning of the day.
        const QTime afterStart = start == lastMinute ? start : start.addSecs(60);
        int first = slotNumber(afterStart, m_interval);
        // The slot that begins at the end time is not part of the appointment, hence one less. An
        // end of 23:59 gets the one back, so the last slot of the day is included.
        int last = slotNumber(end, m_interval) - 1 + (end == lastMinute ? 1 : 0);
        // A short appointment can come out with its last row above its first; it then takes the
        // single slot of its start.
        if (last < first)
            first = last = slotNumber(start, m_interval);
        // Rows past the grid are cut off, and a range that is then empty or starts before row 1
        // draws nothing.
        last = qMin(last, m_flxDiario->rows() - 1);
        if (first < 1 || first > last)
            return true;
        // A private text is shown to its creator and to the agenda's owner; other users see the
        // mask. Columns 4 and 5 keep the flag and the creator so that flxDiario_DblClick can apply
        // the same test.
        const bool masked = IDUtenteCorrente != note.creator && note.privato && !m_ownerIsMe;
        for (int row = first; row <= last; ++row) {
            // Each slot gets a full copy of the data, so a double click works on whichever row of
            // the appointment is hit. Where appointments share a slot, the one that starts later
            // is written over the other.
            m_flxDiario->setTextMatrix(row, 1, QString::number(note.rid));
            m_flxDiario->setTextMatrix(row, 3, masked ? kMask : note.text);
            m_flxDiario->setTextMatrix(row, 4, note.privato ? QStringLiteral("-1") : QStringLiteral("0"));
            m_flxDiario->setTextMatrix(row, 5, QString::number(note.creator));
            m_flxDiario->setTextMatrix(row, 6, QString::number(note.period));
            m_flxDiario->setTextMatrix(row, 7, note.subject);
        }
        const bool coloured = note.period >= 1 && note.period <= m_back.size();
        // With four colours, periods 1 to 4 pass and -1 means none. A 0 or a 5 throws here, which
        // also skips the bold times and the bell.
        if (!coloured && note.period != -1)
            throw zelmor::PlatformError(9, QStringLiteral("Indice non compreso nell'intervallo"), m_name);
        for (int row = first; row <= last; ++row) {
            const GridCell text = cellOf(m_flxDiario, row, 3);
            if (coloured)
                text->setBackground(m_back.at(note.period - 1));
            text->setForeground(coloured ? m_fore.at(note.period - 1) : QColor(Qt::black));
            // The bold time marks a taken slot even when no period colours it.
            const GridCell time = cellOf(m_flxDiario, row, 2);
            QFont bold = time->font();
            bold.setBold(true);
            time->setFont(bold);
        }
        // The bell goes on the first slot alone. Periods paint column 3, so column 2 still has its
        // slot colour and can decide between the two pictures.
        if (note.reminder) {
            const GridCell time = cellOf(m_flxDiario, first, 2);
            setPicture(time, time->background().color() == kLightYellow ? QStringLiteral("bell")
                                                                        : QStringLiteral("bell_dark"));
        }
        return true;
    });
}

// Equal consecutive texts of column 3 show as one cell.
void frmAgenda::mergeTexts()
{
    const int rows = m_flxDiario->rows();
    int from = 1;
    while (from < rows) {
        const QString text = m_flxDiario->textMatrix(from, 3);
        int to = from + 1;
        while (to < rows && m_flxDiario->textMatrix(to, 3) == text)
            ++to;
        // Empty slots stay single. Rows 19 and 20 with the same text become setSpan(18, 3, 2, 1).
        // Only the text counts, so neighbouring appointments with equal texts, masks included, are
        // joined as well.
        if (!text.isEmpty() && to - from > 1)
            m_flxDiario->setSpan(from - 1, 3, to - from, 1);
        from = to;
    }
}

void frmAgenda::flxDiario_SelChange()
{
    if (m_loading)
        return;
    guarded(m_name, "flxDiario_SelChange", [&] {
        const int row = m_flxDiario->row();
        // The selected row is skipped because it is already teal: saving that as m_selectedBack
        // would lose its real colour.
        if (row < 1 || row == m_selectedRow)
            return true;
        m_flxDiario->setUpdatesEnabled(false);
        // The old row gets its colour back before the new row's colour is saved over it. A
        // selected row of 0 means that nothing is highlighted.
        if (m_selectedRow > 0 && m_selectedRow < m_flxDiario->rows())
            cellOf(m_flxDiario, m_selectedRow, 3)->setBackground(m_selectedBack);
        const GridCell text = cellOf(m_flxDiario, row, 3);
        m_selectedBack = text->background().color();
        text->setBackground(kTeal);
        m_selectedRow = row;
        m_flxDiario->setUpdatesEnabled(true);
        m_flxDiario->scrollToCell(row, 3);
        return true;
    });
}

void frmAgenda::flxDiario_DblClick()
{
    guarded(m_name, "flxDiario_DblClick", [&] {
        const int row = m_flxDiario->row();
        if (row < 1)
            return true;
        const qint32 creator = qint32(vb::Val(m_flxDiario->textMatrix(row, 5)));
        const bool otherCreator = creator != IDUtenteCorrente;
        if (m_flxDiario->textMatrix(row, 4) == u"-1" && otherCreator && !m_ownerIsMe) {
            MsgBox(QStringLiteral("Impossibile visualizzare l'appuntamento perchè è nascosto!"), vbInformation,
                   APP_TITLE);
            return true;
        }
        // A LivDisAge of 1 opens an appointment made by someone else as locked, unless the agenda
        // is the current user's own.
        const bool locked = LivDisAge == 1 && otherCreator && !m_ownerIsMe;
        // Row 1 is midnight. With 30 minutes per slot, row 19 gives 18 * 30 * 60 = 32400 seconds,
        // which is 09:00.
        const QTime slot = QTime(0, 0).addSecs(qint64(row - 1) * m_interval * 60);
        openAppointment(qint32(vb::Val(m_flxDiario->textMatrix(row, 1))), QDateTime(dayShown(), slot), locked);
        return true;
    });
}

void frmAgenda::openAppointment(qint32 rid, const QDateTime &startsAt, bool locked)
{
    OpenRequest request;
    request.interval = m_interval;
    request.rid = rid;
    request.startsAt = startsAt;
    request.locked = locked;
    request.ownerRID = m_owner;
    WindowRegistry::instance().open(QStringLiteral("frmAppuntamento"), WindowRegistry::New, request,
                                    [this](QWidget *window) {
                                        // One editor at a time is listened to: the previous one is
                                        // cut off from this window before the new one takes its
                                        // place.
                                        if (m_frmAppuntamento)
                                            disconnect(m_frmAppuntamento, nullptr, this, nullptr);
                                        m_frmAppuntamento = window;
                                        // A window of another type gives null here and stays
                                        // without a connection.
                                        if (auto *editor = qobject_cast<frmAppuntamento *>(window))
                                            connect(editor, &frmAppuntamento::evtRefreshDiario, this,
                                                    &frmAgenda::mFrmAppuntamento_evtRefreshDiario);
                                    });
}

void frmAgenda::openActivity(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    WindowRegistry::instance().open(QStringLiteral("frmAttivitaPersonali"), WindowRegistry::New, request,
                                    [this](QWidget *window) {
                                        // As in openAppointment, an earlier editor no longer
                                        // refreshes the list once a new one is opened.
                                        if (m_frmAttivita)
                                            disconnect(m_frmAttivita, nullptr, this, nullptr);
                                        m_frmAttivita = window;
                                        if (auto *editor = qobject_cast<frmAttivitaPersonali *>(window))
                                            connect(editor, &frmAttivitaPersonali::evtRefreshAttivita, this,
                                                    &frmAgenda::mFrmAttivita_evtRefreshAttivita);
                                    });
}

void frmAgenda::tlbApp_ButtonClick(const QString &key)
{
    guarded(m_name, "tlbApp_ButtonClick", [&] {
        if (key == u"appuntamento") {
            // The new appointment is proposed on the day shown, not today, at the current hour and
            // minute. The -1 stands where an existing appointment would give its RID.
            const QTime now = vb::Now().time();
            openAppointment(-1, QDateTime(dayShown(), QTime(now.hour(), now.minute())), false);
        } else if (key == u"attivita") {
            openActivity(-1);
        }
        return true;
    });
}

void frmAgenda::mFrmAppuntamento_evtRefreshDiario(const QDate &date)
{
    // A change on another day needs no redraw, since setDiario reads that day from the database
    // when it is chosen.
    if (date != dayShown())
        return;
    setDiario(date);
    requestBoldDays();
}

void frmAgenda::mFrmAttivita_evtRefreshAttivita()
{
    setAttivita();
}

void frmAgenda::refreshRecord()
{
    setDiario(dayShown());
    setAttivita();
}

void frmAgenda::printRecord()
{
    OpenRequest request;
    // The request carries a pointer to the live grid, not a copy, so the grid must stay alive
    // while the print window uses it.
    request.grid = m_flxDiario;
    request.startsAt = QDateTime(dayShown(), QTime(0, 0));
    request.ownerRID = m_owner;
    request.caption = m_ownerDescription;
    WindowRegistry::instance().open(QStringLiteral("frmStampaAgenda"), WindowRegistry::Modal, request);
}

// --- bold days ---

void frmAgenda::requestBoldDays()
{
    // Each request restarts the 100 ms wait, so a burst of them, as during a resize, ends in one
    // database read.
    m_tmrCalendar->start(100);
}

void frmAgenda::setCalendario()
{
    guarded(m_name, "setCalendario", [&] {
        ++m_boldDayReads;
        const QDate first = m_mvwCalendar->firstVisibleDay();
        // Neighbouring months share days, so 42 days per column reach past the last one shown: two
        // columns ask for 84 days.
        const QDate last = first.addDays(qint64(m_mvwCalendar->monthColumns()) * MonthView::kDaysPerColumn);
        m_mvwCalendar->clearBold();
        // Start dates alone count, so an appointment over three days makes its first day bold.
        // DISTINCT gives one row per day however many appointments start on it.
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT DISTINCT YEAR(DataInizio), MONTH(DataInizio), DAY(DataInizio) FROM Diario "
                           "WHERE (DataInizio BETWEEN ? AND ?) AND FK_UTENTE = ?"),
            {first, last, m_owner}, callerLabel(m_name, "setCalendario"));
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const QDate day(rs->value(0).toInt(), rs->value(1).toInt(), rs->value(2).toInt());
            if (day.isValid())
                m_mvwCalendar->setBold(day);
        }
        return true;
    });
}

// --- personal activities ---

void frmAgenda::setAttivita()
{
    const int top = m_flxAttivita->rowAt(0);
    m_flxAttivita->setUpdatesEnabled(false);
    guarded(m_name, "setAttivita", [&] {
        m_flxAttivita->setRows(1);
        m_flxAttivita->setFormatString(QStringLiteral("||||Attività personali"));
        // Columns 1 and 3, the RID and the due date, have no width; the due date shows only
        // through the colour of the text.
        const int widths[] = {350, 0, 350, 0, m_flxAttivita->width() * kTwips - 1100};
        for (int col = 0; col < 5; ++col)
            m_flxAttivita->setColWidth(col, widths[col]);
        // For another user's agenda the list keeps just its heading, and the button for new
        // activities is disabled.
        if (m_ownerIsMe)
            getAttivita();
        else if (m_attivita)
            m_attivita->setEnabled(false);
        return true;
    });
    if (m_flxAttivita->row() > 1 && top >= 0 && top < m_flxAttivita->rowCount())
        m_flxAttivita->scrollToCell(top + 1, 4, QAbstractItemView::PositionAtTop);
    m_flxAttivita->setUpdatesEnabled(true);
}

void frmAgenda::getAttivita()
{
    guarded(m_name, "getAttivita", [&] {
        const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, DataScadenza, DataFine, Oggetto FROM AttivitaPersonali WHERE FK_Utente = ? "
                           "ORDER BY ") +
                dialect.orderBy(QStringLiteral("DataFine")) + QStringLiteral(", ") +
                dialect.orderBy(QStringLiteral("DataScadenza")),
            {m_owner}, callerLabel(m_name, "getDiarioInformation"));
        m_flxAttivita->setRows(1);
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const QDateTime due = toDateTime(rs->value(1));
            const QString dueText = due.isValid() ? vb::Format(due, QStringLiteral("dd/mm/yyyy")) : QString();
            // Tabs part the cells: an empty column 0, the RID, an empty column 2 for the check
            // picture, the due date and the subject.
            m_flxAttivita->addItem(QStringLiteral("\t") + vb::AsText(rs->value(0)) + QStringLiteral("\t\t") + dueText +
                                   QStringLiteral("\t") + vb::AsText(rs->value(3)));
            const int row = m_flxAttivita->rows() - 1;
            // Kept as a date so that showActivityState can compare it without parsing text, which
            // means it must be set before that call. Without a due date an invalid date is stored.
            cellOf(m_flxAttivita, row, 3)->setData(Qt::UserRole, due.date());
            // An activity counts as done once DataFine has a value.
            showActivityState(row, !rs->value(2).isNull());
        }
        return true;
    });
}

void frmAgenda::showActivityState(int row, bool done)
{
    setPicture(cellOf(m_flxAttivita, row, 2), done ? QStringLiteral("imgCheck") : QStringLiteral("imgNoCheck"));
    const QDate due = cellOf(m_flxAttivita, row, 3)->data(Qt::UserRole).toDate();
    QColor colour(Qt::black);
    // Done comes before overdue, so a finished activity is grey whatever its date. An open one due
    // today is already red, and one without a due date stays black.
    if (done)
        colour = kGrey;
    else if (due.isValid() && due <= vb::Date().date())
        colour = kRed;
    cellOf(m_flxAttivita, row, 4)->setForeground(colour);
}

bool frmAgenda::segnaAttivita(const QVariant &date, qint32 rid)
{
    // Stays false after a refused permission or a failed update, so flxAttivita_Click then leaves
    // the row as it was.
    bool written = false;
    guarded(m_name, "segnaAttivita", [&] {
        if (!mSec || !mSec->getScrivi(m_rights)) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        written = mAdo->executeSQL(QStringLiteral("UPDATE AttivitaPersonali SET DataFine = ? WHERE RID = ?"),
                                   {dateOrNull(date), rid}, callerLabel(m_name, "segnaAttivita"));
        return written;
    });
    return written;
}

void frmAgenda::flxAttivita_Click()
{
    guarded(m_name, "flxAttivita_Click", [&] {
        const int row = m_flxAttivita->row();
        // Clicks outside the picture column, on the heading or on a row without a RID do nothing.
        if (m_flxAttivita->col() != 2 || row < 1 || m_flxAttivita->textMatrix(row, 1).isEmpty())
            return true;
        const qint32 rid = qint32(vb::Val(m_flxAttivita->textMatrix(row, 1)));
        const bool done = cellOf(m_flxAttivita, row, 2)->data(PictureRole).toString() == u"imgCheck";
        // The click toggles: a checked activity gets a null DataFine, an open one today's date.
        // The row is redrawn only after the update succeeded, so the picture does not run ahead of
        // the database.
        if (segnaAttivita(done ? QVariant() : QVariant(vb::Date().date()), rid))
            showActivityState(row, !done);
        return true;
    });
}

void frmAgenda::flxAttivita_DblClick()
{
    const int row = m_flxAttivita->row();
    // The heading passes 0, unlike the toolbar's new activity, which passes -1.
    openActivity(row < 1 ? 0 : qint32(vb::Val(m_flxAttivita->textMatrix(row, 1))));
}

// --- layout ---

void frmAgenda::arrange()
{
    // The grid keeps at least 1000 twips, which integer division turns into 66 pixels.
    m_flxDiario->setFixedWidth(qMax(m_diarioWidth, kMinGridTwips) / kTwips);
    // A resize can arrive before setDiario has made the columns, so their number is checked first;
    // the activity grid is treated alike.
    if (m_flxDiario->cols() >= 4) {
        m_flxDiario->setColWidth(2, 1000);
        m_flxDiario->setColWidth(3, qMax(m_flxDiario->width() * kTwips - 1700, 0));
    }
    if (m_flxAttivita->cols() >= 5) {
        m_flxAttivita->setColWidth(2, 350);
        m_flxAttivita->setColWidth(4, qMax(m_flxAttivita->width() * kTwips - 1100, 0));
    }
}

void frmAgenda::paneResized()
{
    const int monthWidth = m_mvwCalendar->monthWidth();
    // As many whole months as fit are shown: a pane of 700 pixels with months of 250 gets 2. A
    // pane narrower than one month gives 0, which setMonthColumns raises to 1.
    if (monthWidth > 0)
        m_mvwCalendar->setMonthColumns(m_pctPaneH->width() / monthWidth);
    if (m_flxAttivita->cols() >= 5)
        m_flxAttivita->setColWidth(4, qMax(m_flxAttivita->width() * kTwips - 1100, 0));
}

void frmAgenda::resizeEvent(QResizeEvent *event)
{
    ViewForm::resizeEvent(event);
    arrange();
}

bool frmAgenda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pctPaneH && event->type() == QEvent::Resize) {
        paneResized();
    } else if (watched == m_pctSplit) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The mouse position is relative to the splitter, so the splitter's own x is added to
        // place the moving line, which is a child of the window.
        const int barLeft =
            m_pctSplit->x() + (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                                       event->type() == QEvent::MouseButtonRelease
                                   ? int(mouse->position().x())
                                   : 0);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_pctSpiltMove->setGeometry(m_pctSplit->geometry());
            m_pctSpiltMove->show();
            m_pctSpiltMove->raise();
            m_dragging = true;
            // Answering true keeps the event from the splitter itself; the same holds for the
            // moves and the release of a drag.
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            m_pctSpiltMove->move(barLeft, m_pctSpiltMove->y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_pctSpiltMove->move(barLeft, m_pctSpiltMove->y());
            m_pctSpiltMove->hide();
            m_dragging = false;
            // The left margin of 60 twips is taken off: a line dropped at x 304 gives 4560 - 60 =
            // 4500 twips, a grid of 300 pixels.
            const int width = m_pctSpiltMove->x() * kTwips - kMarginTwips;
            m_diarioWidth = width > kMinGridTwips ? width : kMinGridTwips;
            arrange();
            return true;
        }
    }
    return ViewForm::eventFilter(watched, event);
}

void frmAgenda::closeEvent(QCloseEvent *event)
{
    // A window that was not fully loaded may not have read the saved width yet, and saving then
    // could overwrite it with a value the user did not choose.
    if (m_loaded)
        zelmor::settings::SaveSetting(APP_TITLE, kSection, QStringLiteral("DiarioWidth"),
                                      QString::number(m_diarioWidth));
    event->accept();
}
