/*
 * Asks for a period and, if wanted, a contact, and turns them into the preview of the call
 * register. The constructor wires OK to printRecord, which checks the print right, registers the
 * bar code, builds the request from selectionFormula and formulaValues, opens the preview and
 * closes the dialog. Both builders read the fields at the moment of the call and share contactID,
 * so the filter and the printed heading agree on whether a contact was chosen.
 */
#include "frmRegistroChiamate.h"

#include "CallSearches.h"

#include <BarCode.h>
#include <CDTPicker.h>
#include <CTextBox.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <PrintFilters.h>
#include <ReportFormulas.h>
#include <VbFormat.h>
#include <WindowRegistry.h>
#include <WindowRights.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("frmRegistroChiamate");
constexpr int kTwipsPerPixel = 15;

// Both date boxes start at today, so a dialog confirmed untouched asks for today's date at both
// ends.
QDateEdit *dateBox(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    (new CDTPicker(edit))->setDTPickerRef(edit);
    return edit;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a field
    // would then press one of them, perhaps the "..." button.
    b->setAutoDefault(false);
    return b;
}

// Date(2024,3,5): plain numbers, no leading zeros.
QString formulaDate(const QDate &day)
{
    return QStringLiteral("Date(%1,%2,%3)").arg(day.year()).arg(day.month()).arg(day.day());
}

// The pattern follows the VB Format rules, where "mm" not next to hours means the month: 5 March
// 2024 with "yymmdd" gives "240305". The day is passed as a moment at midnight because Format
// takes a date and time.
QString dayText(const QDate &day, const QString &pattern)
{
    return zelmor::vb::Format(QDateTime(day, QTime(0, 0)), pattern);
}

} // namespace

frmRegistroChiamate::frmRegistroChiamate(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Registro Chiamate"));
    // Twips again: 440 by 160 pixels.
    resize(6600 / kTwipsPerPixel, 2400 / kTwipsPerPixel);

    auto *txtContatto = new QLineEdit(this);
    txtContatto->setObjectName(QStringLiteral("txtContatto"));
    // Wide enough for about twenty average characters of the current font, plus a few pixels for
    // the frame.
    txtContatto->setMinimumWidth(txtContatto->fontMetrics().averageCharWidth() * 20 + 12);
    // The contact is typed by number, so the box is limited to whole numbers.
    auto *numbers = new CTextBox(txtContatto);
    numbers->setTextBoxRef(txtContatto);
    numbers->setTypeFormat(tfNumberInt);
    auto *lblContatto = new QLabel(this);
    lblContatto->setObjectName(QStringLiteral("lblContatto"));
    lblContatto->setFrameShape(QFrame::Panel);
    lblContatto->setFrameShadow(QFrame::Sunken);
    QPushButton *cmdSfoglia = button(QStringLiteral("cmdSfoglia_1"), QStringLiteral("..."), this);
    dtpDataInizio = dateBox("dtpDataInizio", this);
    dtpDataFine = dateBox("dtpDataFine", this);
    QPushButton *cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    QPushButton *cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Annulla"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Contatto"), this), 0, 0);
    grid->addWidget(txtContatto, 0, 1);
    grid->addWidget(cmdSfoglia, 0, 2);
    grid->addWidget(lblContatto, 0, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data Inizio:"), this), 1, 0);
    grid->addWidget(dtpDataInizio, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data Fine:"), this), 1, 3);
    grid->addWidget(dtpDataFine, 1, 4);
    grid->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // Ties box, label and "..." button into one lookup, with the same validation and search
    // functions as the call form.
    m_contatto = new LookupField(txtContatto, lblContatto, cmdSfoglia, validaContatto, callContactSearch);
    // Starts with no contact chosen, which means the calls of all contacts.
    m_contatto->setFromRow({}, {}, {});

    // OK isn't connected to accept: printRecord closes the dialog itself, once the preview has
    // been opened. After a refusal the dialog stays up with what was typed.
    connect(cmdOK, &QPushButton::clicked, this, &frmRegistroChiamate::printRecord);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmRegistroChiamate::~frmRegistroChiamate() = default;

bool frmRegistroChiamate::startMe(const OpenRequest &request)
{
    // Nothing in the request is used; the period and contact come from the fields alone.
    Q_UNUSED(request)
    if (!viewGranted(kName))
        return false;
    setWindowTitle(QStringLiteral("Registro Chiamate"));
    return true;
}

void frmRegistroChiamate::cmdSfoglia_Click(int index)
{
    // The index is the number at the end of the button name cmdSfoglia_1; other values do nothing.
    if (index == 1)
        m_contatto->openSearch();
}

qint32 frmRegistroChiamate::contactID() const
{
    // Brings negative IDs down to 0 too, so callers have one value to test for "all contacts".
    return m_contatto->id() > 0 ? m_contatto->id() : 0;
}

// Contact 12 from 1 to 31 March 2024 gives "{Chiamate.FK_Contatto}=12 AND
// {Chiamate.Data}>=Date(2024,3,1) AND {Chiamate.Data}<=Date(2024,3,31)". With no contact the first
// condition and its AND are left out together, so the formula starts at the dates.
QString frmRegistroChiamate::selectionFormula() const
{
    QString formula;
    if (contactID() > 0)
        formula = QStringLiteral("{Chiamate.FK_Contatto}=") + QString::number(contactID()) + QStringLiteral(" AND ");
    return formula + QStringLiteral("{Chiamate.Data}>=") + formulaDate(dtpDataInizio->date()) +
           QStringLiteral(" AND {Chiamate.Data}<=") + formulaDate(dtpDataFine->date());
}

QString frmRegistroChiamate::formulaValues() const
{
    QString list;
    // CONTATTO is added just for a chosen contact, as number, dash and name; the two dates go in
    // every time. The names must match the formulas in the report.
    if (contactID() > 0)
        list += formulaItem(QStringLiteral("CONTATTO"),
                            m_contatto->box()->text() + QStringLiteral(" - ") + m_contatto->label()->text());
    list += formulaItem(QStringLiteral("DATAIN"), formattaData(dtpDataInizio->date().startOfDay()));
    list += formulaItem(QStringLiteral("DATAOUT"), formattaData(dtpDataFine->date().startOfDay()));
    // Closes the list after the last item has been added.
    return closeFormulaList(list);
}

void frmRegistroChiamate::printRecord()
{
    guarded(kName, "printRecord", [&] {
        // The right is checked first, so a refused user leaves no bar code row behind.
        if (!printGranted(kName))
            return false;
        const QDate first = dtpDataInizio->date();
        const QDate last = dtpDataFine->date();
        const qint32 id = contactID();
        // Contact 12 from 1 to 31 March 2024 gives "REC-12-240301-240331"; all contacts give
        // "REC-0-240301-240331". The code depends on nothing else, so the same choice yields the
        // same code each time.
        const QString code = QStringLiteral("REC-%1-%2-%3")
                                 .arg(id)
                                 .arg(dayText(first, QStringLiteral("yymmdd")), dayText(last, QStringLiteral("yymmdd")));
        // The readable text beside the code; with no contact the name part is simply empty and the
        // dashes stay.
        const QString info = QStringLiteral("Registro Chiamate: ") + m_contatto->label()->text() + u'-' +
                             dayText(first, QStringLiteral("dd/mm/yy")) + u'-' +
                             dayText(last, QStringLiteral("dd/mm/yy"));
        // Without its bar code row the print isn't opened, and the dialog remains for another try.
        if (!setBarCodeToPrint(code, id, info, QString()))
            return false;
        OpenRequest request;
        request.text = folderPath(PathReports) + QStringLiteral("/RegistroChiamate.rpt");
        request.caption = QStringLiteral("Stampa Registro Chiamate");
        request.selection = selectionFormula();
        request.formulas = formulaValues();
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        // Last on purpose: the formulas above read the fields of this dialog, and each failure has
        // returned by now.
        accept();
        return true;
    });
}
