#include "frmPianoConti.h"

#include <Dialogs.h>
#include <Globals.h>
#include <LikeText.h>
#include <WindowRegistry.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kMastro = 2;
constexpr int kConto = 5;
constexpr int kSottoconto = 8;

const QString kFormatMessage =
    QStringLiteral("Formato Codice Errato!\nMASTRO  = 2 Caratteri\nCONTO = 3 Caratteri\nSOTTOCONTO = 3 Caratteri");
const QString kInvalidMessage =
    QStringLiteral("Attenzione! Il codice inserito non è valido: \nMastro e/o Conto non trovati.");
const QString kDependentsMessage =
    QStringLiteral("Impossibile eliminare il conto: esistono conti o sottoconti che ne dipendono.");

bool validLength(qsizetype length)
{
    return length == kMastro || length == kConto || length == kSottoconto;
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

frmPianoConti::frmPianoConti(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmPianoConti"));
    setTable(QStringLiteral("PianoConti"));
    // A blank record keeps the caption of the account shown before.
    setCaption(Caption{
        QStringLiteral("Piano dei Conti"), QStringLiteral("Conto: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    fraMain()->setTitle(QStringLiteral("Piano dei Conti"));
    resize(8970 / 15, 2550 / 15);
    auto *hint = new QLabel(QStringLiteral("00 000 000 (Mastro | Conto | Sottoconto)"), fraMain());
    hint->setObjectName(QStringLiteral("lblFormato"));
    lblMastro = namedLabel("lblMastro", fraMain());
    lblConto = namedLabel("lblConto", fraMain());
    QFormLayout *form = fieldsLayout();
    form->insertRow(1, QString(), hint);
    form->addRow(QStringLiteral("Mastro"), lblMastro);
    form->addRow(QStringLiteral("Conto"), lblConto);
    // The account tree is no search dialog: the button works whether one is installed or not.
    cmdSfoglia()->setEnabled(true);
}

bool frmPianoConti::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmPianoConti"), request);
}

void frmPianoConti::clearFields()
{
    CodeTableForm::clearFields();
    lblMastro->clear();
    lblConto->clear();
}

void frmPianoConti::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    setInformation(txtCodice()->text(), true);
}

// A find lists the matching accounts in the order the server gives.
BoundSql frmPianoConti::findStatement() const
{
    const BoundSql criteria = fields().criteria();
    QString sql = QStringLiteral("SELECT RID FROM PianoConti");
    if (!criteria.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + criteria.sql;
    return {sql, criteria.values};
}

// The code test on every exit from the code, in edit too: false after a message, and
// when a new code that is stored turned the entry into the edit of that account.
bool frmPianoConti::leaveCodice()
{
    const QString code = txtCodice()->text();
    if (code.trimmed().isEmpty())
        return true;
    if (!validLength(code.length())) {
        zelmor::ui::MsgBox(kFormatMessage, zelmor::ui::vbExclamation);
        txtCodice()->setFocus();
        return false;
    }
    if (shownRID() <= 0 && checkCodice())
        return false;
    lblMastro->clear();
    lblConto->clear();
    if (code.length() != kMastro && !setInformation(code, false)) {
        zelmor::ui::MsgBox(kInvalidMessage, zelmor::ui::vbExclamation);
        annullaRecord();
        return false;
    }
    return true;
}

bool frmPianoConti::setInformation(const QString &code, bool requireOwnConto)
{
    bool found = false;
    guarded("setInformation!", [&] {
        if (code.length() >= kMastro) {
            const QVariant mastro = descriptionOf(code.left(kMastro));
            if (mastro.isValid()) {
                lblMastro->setText(mastro.toString());
                found = true;
            }
        }
        if (code.length() >= kConto && found) {
            found = false;
            const QVariant conto = descriptionOf(code.left(kConto));
            if (conto.isValid()) {
                lblConto->setText(conto.toString());
                found = true;
            } else if (code.length() == kConto) {
                found = !requireOwnConto; // a new conto needs only its mastro
            }
        }
        return true;
    });
    return found;
}

// The description of the stored account with that code; invalid when there is none.
QVariant frmPianoConti::descriptionOf(const QString &code)
{
    if (!mAdo)
        return {};
    const AdoRecordset rs = mAdo->getNewRecordset(QStringLiteral("SELECT DESCRIZIONE FROM PianoConti WHERE CODICE = ?"),
                                                  {code}, label("setInformation"));
    if (!rs || rs->eof())
        return {};
    const QVariant description = rs->value(0);
    return description.isNull() ? QVariant(QString()) : description;
}

// The account tree is shown on the account shown; the account it holds when its run
// ends is the one chosen (or still the one passed in).
qint32 frmPianoConti::chooseRecord()
{
    QPointer<QWidget> picker;
    OpenRequest request;
    request.rid = shownRID();
    WindowRegistry::instance().open(QStringLiteral("frmRicercaConto"), WindowRegistry::Modal, request,
                                    [&picker](QWidget *window) { picker = window; });
    const qint32 chosen = picker ? picker->property("RIDConto").toInt() : 0;
    return chosen > 0 ? chosen : 0;
}

// An account that longer codes begin with keeps its sub-accounts able to pass the code test.
bool frmPianoConti::deleteRecord()
{
    if (canDelete() && shownRID() > 0 && hasDependents()) {
        zelmor::ui::MsgBox(kDependentsMessage, zelmor::ui::vbExclamation);
        return false;
    }
    return CodeTableForm::deleteRecord();
}

bool frmPianoConti::hasDependents()
{
    bool dependents = false;
    guarded("deleteRecord", [&] {
        if (!mAdo)
            return false;
        const QString code = txtCodice()->text();
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM PianoConti WHERE ") +
                                      likeBound(QStringLiteral("CODICE")) + QStringLiteral(" AND CODICE <> ?"),
                                  {likeStartsWithValue(code), code}, label("deleteRecord"));
        dependents = rs && !rs->eof();
        return true;
    });
    return dependents;
}
