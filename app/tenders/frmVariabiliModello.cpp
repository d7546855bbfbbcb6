/*
 * Builds a window of labelled text boxes from one table and merges their texts into a chosen
 * word-processor model. The table drives the layout, the tab order, the descriptions shown on
 * focus and the placeholder map, so a variable is added or moved there. startMe fills the model
 * list, and the OK button leads through cmdOK_Click to esegui, which claims a new file, has it
 * filled and opens it. Typing in the amount or rate box recalculates the VAT box on the way. Boxes
 * are found by object name, so the names in the table and in the code must agree.
 */
#include "frmVariabiliModello.h"

#include <CTextBox.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <FileOpen.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <OfficeDocs.h>
#include <PlatformError.h>
#include <SafePath.h>
#include <Vbrt.h>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

const QString kName = QStringLiteral("frmVariabiliModello");

// One box of the form. The row counts from 1 and `right` picks the column pair, so each pair of
// row and side may occur once.
struct Variable {
    const char *placeholder;
    // Becomes the edit's object name, by which box() finds it again.
    const char *box;
    const char *label;
    int row; // 1-14
    bool right;
    const char *description;
};

// In the order of the merge.
const Variable kVariables[] = {
    {"[@RSSA@]", "txtRSSA", "RSSA", 1, false, "Ragione Sociale sup-appaltante"},
    {"[@CTSA@]", "txtCTSA", "CTSA", 1, true, "Città sub-appaltante"},
    {"[@PRSA@]", "txtPRSA", "PRSA", 2, false, "Provincia sub-appaltante"},
    {"[@INSA@]", "txtINSA", "INSA", 2, true, "Indirizzo sub-appaltante"},
    {"[@PISA@]", "txtPISA", "PISA", 3, false, "Part. IVA sub-appaltante"},
    {"[@LRSA@]", "txtLRSA", "LRSA", 3, true, "Legale Rappresentante sub-appaltante"},
    {"[@SCSA@]", "txtSCSA", "SCSA", 4, false, "Sede iscrizione C.C.I.A.A. sub-appaltante"},
    {"[@NISA@]", "txtNISA", "NISA", 4, true, "Numero iscrizione C.C.I.A.A. sub-appaltante"},
    {"[@OGLA@]", "txtOGLA", "OGLA", 5, false, "Oggetto Lavori"},
    {"[@DCAP@]", "txtDCAP", "DCAP", 5, true, "Data Contratto di appalto"},
    {"[@DLSA@]", "txtDLSA", "DLSA", 6, false, "Descrizione lavori in sub-appalto"},
    {"[@IMLA@]", "txtIMLA", "IMLA", 6, true, "Importo Lavori in sub-appalto"},
    {"[@ILLA@]", "txtILLA", "ILLA", 7, false, "Importo Lavori in sub-appalto in lettere"},
    {"[@IVLA@]", "txtIVLA", "IVLA", 7, true, "IVA in % sull'importo dei lavori in sub-appalto"},
    {"[@CCBA@]", "txtCCBA", "CCBA", 10, false, "Coordinate Bancarie sub-appaltante"},
    {"[@RLSA@]", "txtRLSA", "RLSA", 10, true, "Responsabile Lavori del sub-appaltante"},
    {"[@ICLA@]", "txtICLA", "ICLA", 8, false, "IVA calcolata sull'importo dei lavori in sub-appalto"},
    {"[@TQLA@]", "txtTQLA", "TQLA", 8, true, "Totale Quantità"},
    {"[@PULA@]", "txtPULA", "PULA", 9, false, "Prezzo Unitario"},
    {"[@PILA@]", "txtPILA", "PILA", 9, true, "Prezzo Unitario in lettere"},
    {"[@MPSA@]", "txtMPSA", "MPSA", 11, false, "Modalità di pagamento"},
    {"[@RESA@]", "txtRESA", "RESA", 11, true, "Responsabile Sicurezza del sub-appaltante"},
    {"[@MIN1@]", "txtMIN1", "MIN1", 12, false, "Matricola INPS 1"},
    {"[@MIN2@]", "txtMIN2", "MIN2", 12, true, "Matricola INPS 2"},
    {"[@CAE1@]", "txtCAE1", "CAE1", 13, false, "Posizione Cassa Edile 1"},
    {"[@CAE2@]", "txtCAE2", "CAE2", 13, true, "Posizione Cassa Edile 2"},
    {"[@INAI@]", "txtCAE3", "INAI", 14, false, "Posizione INAIL"},
    {"[@ALTR@]", "txtCAE4", "ALTR", 14, true, "Altro"},
};

// The stamp of the merged file's name as the original's pattern "HnNnSn" wrote it: the
// hour, the minute with two digits, then the minute, the second and the minute again
// without leading zero (14:05:09 gives "1405595").
QString stamp(const QTime &time)
{
    // The digits run together without separators and two merges can share a second, so the stamp
    // alone is not unique; esegui appends a number.
    const QString minute = QString::number(time.minute());
    return QString::number(time.hour()) + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + minute +
           QString::number(time.second()) + minute;
}

} // namespace

frmVariabiliModello::frmVariabiliModello(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Genera documento dell'elaboratore di testi da modello/variabili"));
    // Closing deletes the window, so it must live on the heap and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *frame = new QGroupBox(QStringLiteral("Elenco Variabili"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    // One slot for each place on the form. The table must fill all 28, since the tab chain below
    // walks through them without a null check.
    QList<QWidget *> byGrid(28);
    for (const Variable &v : kVariables) {
        auto *label = new QLabel(QString::fromUtf8(v.label), frame);
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromUtf8(v.box));
        label->setBuddy(edit);
        const int column = v.right ? 2 : 0;
        grid->addWidget(label, v.row - 1, column);
        grid->addWidget(edit, v.row - 1, column + 1);
        // Slots run left to right, then down: row 10 on the right is (10 - 1) * 2 + 1 = 19. The
        // tab order thus follows the screen, although the table lists row 10 before row 8.
        byGrid[(v.row - 1) * 2 + (v.right ? 1 : 0)] = edit;
        m_descriptions.insert(edit, QString::fromUtf8(v.description));
        edit->installEventFilter(this);
        auto *wrapper = new CTextBox(this);
        wrapper->setTextBoxRef(edit);
    }
    lblInfo = new QLabel(frame);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
    // Without this a label leaves its background unpainted and the grey set below would not show.
    lblInfo->setAutoFillBackground(true);
    QPalette palette = lblInfo->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    lblInfo->setPalette(palette);
    // Grid row 14 lies just under the last boxes, which sit in grid row 13, and spans both column
    // pairs.
    grid->addWidget(lblInfo, 14, 0, 1, 4);

    auto *modelLabel = new QLabel(QStringLiteral("Modello:"), this);
    cmbModello = new QComboBox(this);
    cmbModello->setObjectName(QStringLiteral("cmbModello"));
    modelLabel->setBuddy(cmbModello);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(modelLabel);
    bottom->addWidget(cmbModello, 1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    QWidget *previous = byGrid.first();
    for (QWidget *next : byGrid.mid(1) + QList<QWidget *>{cmbModello, cmdOK, cmdAnnulla}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // The VAT box itself is connected too, so a VAT typed by hand is replaced at once while amount
    // and rate are numeric.
    for (const char *name : {"txtIMLA", "txtIVLA", "txtICLA", "txtILLA"})
        connect(box(name), &QLineEdit::textChanged, this, &frmVariabiliModello::ricalcolaIVA);
    connect(cmdOK, &QPushButton::clicked, this, &frmVariabiliModello::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QWidget::close);
    // The design size, grown to what the boxes need at the font in use.
    resize(QSize(537, 460).expandedTo(sizeHint()));
}

frmVariabiliModello::~frmVariabiliModello() = default;

// Searches all descendants, as the edits belong to the frame and not to the window. An unknown
// name gives null, which the callers do not check.
QLineEdit *frmVariabiliModello::box(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

bool frmVariabiliModello::startMe(const OpenRequest &request)
{
    Q_UNUSED(request)
    getModelli();
    return true;
}

void frmVariabiliModello::getModelli()
{
    // Cleared before the folder is looked at, so a missing folder leaves an empty list and OK then
    // asks for a model.
    cmbModello->clear();
    guarded(kName, "getModelli", [&] {
        const QDir folder(folderPath(PathModelliWord));
        if (!folder.exists())
            throw zelmor::PlatformError(76, QStringLiteral("Impossibile trovare il percorso"), kName);
        // Bare file names go in; esegui joins them to the same folder again. Filling an empty
        // combo box selects its first entry.
        cmbModello->addItems(folder.entryList(QDir::Files, QDir::Name));
        return true;
    });
}

bool frmVariabiliModello::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_descriptions.contains(watched))
        lblInfo->setText(m_descriptions.value(watched));
    else if (event->type() == QEvent::FocusOut && m_descriptions.contains(watched))
        lblInfo->clear();
    // The base class does not consume the event, so the edit still handles its focus change.
    return QWidget::eventFilter(watched, event);
}

void frmVariabiliModello::ricalcolaIVA()
{
    guarded(kName, "ricalcolaIVA", [&] {
        const QString amount = box("txtIMLA")->text();
        const QString rate = box("txtIVLA")->text();
        // While either box is empty or half typed, the VAT keeps its last value.
        if (!zelmor::vb::IsNumeric(amount) || !zelmor::vb::IsNumeric(rate))
            return false;
        // The rate is a percentage: 1000 at 22 gives 1000 * 22 / 100 = 220, rounded to cents
        // before formatting.
        const Money vat = Money::fromText(amount) * Money::fromText(rate) / 100.0;
        const QString text = formattaImporto(vat.roundToCents().toDouble(), 2);
        // Writing the box fires this slot again; the second pass finds the same text and stops. An
        // equal text is not rewritten, as that would move the cursor.
        if (box("txtICLA")->text() != text)
            box("txtICLA")->setText(text);
        return true;
    });
}

// Reads the boxes as they stand at the call. An empty box yields an empty text, not a missing
// placeholder.
QMap<QString, QString> frmVariabiliModello::values() const
{
    QMap<QString, QString> values;
    for (const Variable &v : kVariables)
        values.insert(QString::fromUtf8(v.placeholder), box(v.box)->text());
    return values;
}

// Gives the path without creating it; esegui does that.
QString frmVariabiliModello::contractsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Contratti");
}

void frmVariabiliModello::cmdOK_Click()
{
    if (cmbModello->currentIndex() < 0) {
        zelmor::ui::MsgBox(QStringLiteral("Specificare un file di Modello!"), zelmor::ui::vbInformation, APP_TITLE);
        return;
    }
    esegui();
}

// Each merge claims a file of its own: the stamp, "_", the first free number.
bool frmVariabiliModello::esegui()
{
    return guarded(kName, "esegui", [&] {
        const QString model = zelmor::office::safeJoin(folderPath(PathModelliWord), cmbModello->currentText());
        if (model.isEmpty())
            throw zelmor::PlatformError(52, QStringLiteral("Nome o numero di file non valido"), kName);
        const QString folder = contractsFolder();
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder))
            throw zelmor::PlatformError(75, QStringLiteral("Errore di accesso al percorso/file"), kName);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString base = stamp(QTime::currentTime()) + QStringLiteral("_");
        // The copy keeps the model's last extension, so "a.b.docx" gives "docx".
        const QString suffix = QFileInfo(model).suffix();
        QString target;
        // Counts up until a name is free: with "1405595_1.docx" taken, the next try is
        // "1405595_2.docx". A failure without an existing file throws, as otherwise an unwritable
        // folder would keep the loop running forever.
        for (int n = 1; target.isEmpty(); ++n) {
            // The object is closed at the end of each pass, so the claimed file is no longer open
            // when the filler writes to it.
            QFile claim(folder + QLatin1Char('/') + base + QString::number(n) + QLatin1Char('.') + suffix);
            // NewOnly creates the file or fails in one step, so two merges cannot claim the same
            // name.
            if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
                target = claim.fileName();
            else if (!claim.exists())
                throw zelmor::PlatformError(75, QStringLiteral("Errore di accesso al percorso/file"), kName);
        }
        // A refused merge removes the claimed empty file and leaves m_lastMerged at the previous
        // one.
        if (!getWordFile(model, target, values())) {
            QFile::remove(target);
            return false;
        }
        // The filler writes the file anew: the contract stays the user's own.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        // Set before the launch, so the path is known even if no application opens it.
        m_lastMerged = target;
        ShellExecLaunchFile(target, folder);
        return true;
    });
}
