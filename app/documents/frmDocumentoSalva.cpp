// The document's save, delete and print: the mandatory check, the number drawn from
// the type's yearly counter, the price list of the saved lines, the posting to the
// journal with its due dates, the follow-up questions, the delete with the entry and
// the print of the type's report.

#include "frmDocumento.h"

#include <CAdoSqlServer.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <Globals.h>
#include <LookupField.h>
#include <MoneyText.h>
#include <OpenRequest.h>
#include <PrimaNota.h>
#include <PrimaNotaLookups.h>
#include <ReportLists.h>
#include <Scadenze.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using zelmor::vb::IsNumeric;
using zelmor::vb::Money;

namespace {

// The grid columns the save reads (see frmDocumentoRighe.cpp).
constexpr int kIDArticolo = 2;
constexpr int kIDIVA = 3;
constexpr int kFlag = 5;
constexpr int kPrezzo = 10;

qint32 numberIn(const QString &text)
{
    return IsNumeric(text.trimmed()) ? zelmor::vb::CLng(text.trimmed()) : 0;
}

// The contact's price and rate of an article, one row per pair: a pair written again
// takes the new values. Rows: contact, article, price, rate. Sixteen rows a statement:
// fewer statements spare PostgreSQL its round trips, while SQLite looks each of a
// statement's placeholders up among the others (the driver names them), a cost that
// grows with their square.
const SqlBatch kPriceList{QStringLiteral("INSERT INTO LISTINO (FK_Contatto, FK_Articolo, PREZZO, FK_IVA) VALUES "),
                          QStringLiteral("(?, ?, ?, ?)"),
                          QStringLiteral(" ON CONFLICT (FK_Contatto, FK_Articolo) DO UPDATE SET PREZZO = "
                                         "excluded.PREZZO, FK_IVA = excluded.FK_IVA"),
                          16};

} // namespace

QDateTime frmDocumento::documentDate() const
{
    const QVariant day = dtpDataDocumento->value();
    return day.isNull() ? QDateTime(QDate::currentDate(), QTime()) : zelmor::vb::CDate(day);
}

QString frmDocumento::controllaInserimento() const
{
    QString lines;
    if (txtNumero->text().trimmed().isEmpty())
        lines += QStringLiteral(" - Campo [Numero] Obbligatorio.\n");
    if (m_anagrafe->box()->text().trimmed().isEmpty())
        lines += QStringLiteral(" - Campo [Contropartita] Obbligatorio.\n");
    if (m_pagamento->id() <= 0 && m_generaScadenze)
        lines += QStringLiteral(" - Campo [Pagamento] Obbligatorio.\n");
    bool live = false;
    for (int row = 1; row < lswElenco->rows() && !live; ++row)
        live = !lswElenco->isRowDeleted(row);
    if (!live)
        lines += QStringLiteral(" - Inserire almento un articolo.\n");
    return lines;
}

QString frmDocumento::missingFields() const
{
    return controllaInserimento() + RecordFormBase::missingFields();
}

// An existing document without entry whose type posts asks before anything is written.
bool frmDocumento::confirmPosting(qint32 rid)
{
    m_posts = m_causaleID > 0;
    if (m_posts && rid > 0 && m_primaNotaID <= 0)
        m_posts = zelmor::ui::MsgBox(QStringLiteral("Il documento presenta una Causale che richiede l'emissione di un "
                                                    "movimento di prima nota non presente.\nSi desidera generare il "
                                                    "movimento di Prima Nota?"),
                                     zelmor::ui::vbYesNo + zelmor::ui::vbExclamation) == zelmor::ui::vbYes;
    return true;
}

bool frmDocumento::saveRecord()
{
    const bool inserted = shownRID() <= 0;
    const qint32 entryBefore = m_primaNotaID;
    m_postedEntry = 0;
    if (!RecordFormBase::saveRecord())
        return false;
    const qint32 posted = m_postedEntry;
    if (inserted && zelmor::ui::MsgBox(QStringLiteral("Stampare il Documento?"),
                                       zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) == zelmor::ui::vbYes)
        printRecord();
    if (posted > 0 && posted != entryBefore &&
        zelmor::ui::MsgBox(QStringLiteral("E' stato generato movimento di Prima Nota.\nSi desidera visualizzare la "
                                          "maschera del movimento corrispondente?"),
                           zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) == zelmor::ui::vbYes) {
        apriMovimentoPrimaNota(posted, documentDate());
    }
    return true;
}

// Inside the save's transaction, after the header and the lines: the price list, then
// the posting.
bool frmDocumento::writeDetails(qint32 rid)
{
    if (!aggiornaPrezzi())
        return false;
    m_generaScadenze = m_causaleID > 0 && getGeneraScadenze(m_causaleID);
    if (!m_posts)
        return true;
    const QDateTime day = documentDate();
    const QVariant number = mAdo->getValueBySQL(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = ?"),
                                                {rid}, label("saveRecord"));
    const QString description = cmbTipo->currentText() + QStringLiteral(" N.") + zelmor::vb::CStr(number) +
                                QStringLiteral(" del ") + day.date().toString(QStringLiteral("dd/MM/yyyy"));
    const Money total = m_imponibile + m_totaleIva;
    const qint32 entry =
        salvaPrimaNota(m_primaNotaID, m_causaleID, m_anagrafe->id(), description,
                       findChild<QLineEdit *>(QStringLiteral("txtReferente"))->text(), total, day, day, m_totaleIva,
                       m_pagamento->id(), m_bancaAppoggio->id());
    if (entry <= 0)
        return false;
    if (entry != m_primaNotaID &&
        !mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET FK_PrimaNota = ? WHERE RID = ?"), {entry, rid},
                          label("saveRecord")))
        return false;
    if (m_generaScadenze && !generaScadenzePagamento(entry, m_pagamento->id(), total, day))
        return false;
    m_postedEntry = entry;
    return true;
}

// The rows the save inserts and the loaded rows changed in the entry, never grey ones,
// each with an article, for a document with a contact, many rows a statement. Each pair
// is written once (PostgreSQL refuses a statement that reaches a row twice): an article
// on more than one line takes the place of its first line and the values of its last,
// as writing line after line leaves it.
bool frmDocumento::aggiornaPrezzi()
{
    const qint32 contact = m_anagrafe->id();
    if (contact <= 0)
        return true;
    QList<QVariantList> rows;
    QHash<qint32, qsizetype> placeOf;
    for (int row = 1; row < lswElenco->rows(); ++row) {
        if (lswElenco->isRowDeleted(row))
            continue;
        const bool added = lswElenco->rowKey(row).startsWith(u'N');
        if (!added && lswElenco->textMatrix(row, kFlag) != QLatin1String("E"))
            continue;
        const qint32 article = numberIn(lswElenco->textMatrix(row, kIDArticolo));
        if (article <= 0)
            continue;
        const Money price = zelmor::vb::readAmount(lswElenco->textMatrix(row, kPrezzo).trimmed()).value_or(Money());
        QVariantList values{contact, article, price.toVariant(), numberIn(lswElenco->textMatrix(row, kIDIVA))};
        const auto first = placeOf.constFind(article);
        if (first != placeOf.cend()) {
            rows[*first] = std::move(values);
        } else {
            placeOf.insert(article, rows.size());
            rows << std::move(values);
        }
    }
    return mAdo->executeBatch(kPriceList, rows, label("aggiornaPrezzo")).ok();
}

bool frmDocumento::aggiornaPrezzo(qint32 contact, qint32 article, Money price, qint32 vat)
{
    return mAdo->executeBatch(kPriceList, {{contact, article, price.toVariant(), vat}}, label("aggiornaPrezzo")).ok();
}

// The first of the two questions; the base asks the second (deleteQuestion).
bool frmDocumento::deleteRecord()
{
    if (canDelete() && shownRID() > 0 &&
        zelmor::ui::MsgBox(QStringLiteral("Eliminare il Documento ") + documentName() + u'?',
                           zelmor::ui::vbYesNo + zelmor::ui::vbInformation) != zelmor::ui::vbYes)
        return false;
    return RecordFormBase::deleteRecord();
}

QString frmDocumento::deleteQuestion() const
{
    return QStringLiteral("Attenzione! La procedura è irreversibile.\nSiete sicuri di voler eliminare il Documento ") +
           documentName() + u'?';
}

int frmDocumento::deleteQuestionIcon() const
{
    return zelmor::ui::vbExclamation;
}

QString frmDocumento::documentName() const
{
    return cmbTipo->currentText() + QStringLiteral(" N.") + txtNumero->text();
}

// The entry's due dates and lines and the entry, before the lines and the header.
bool frmDocumento::deleteDetails(qint32 rid)
{
    Q_UNUSED(rid)
    const qint32 entry = qMax(m_primaNotaID, 0);
    for (const char *sql : {"DELETE FROM Scadenze WHERE FK_PrimaNota = ?",
                            "DELETE FROM PrimaNotaDettagli WHERE FK_PrimaNota = ?", "DELETE FROM PrimaNota WHERE RID = ?"})
        if (!mAdo->executeSQL(QLatin1String(sql), {entry}, label("deleteRecord")))
            return false;
    return true;
}

// Shown in a preview, or with "Non mostrare Anteprima" printed through the print
// dialog; marked printed once previewed or printed.
void frmDocumento::printRecord()
{
    const qint32 rid = shownRID();
    if (rid <= 0 || !canPrint())
        return;
    OpenRequest request;
    request.text = getNomeReportByTipoDocumento(m_docTypeID, false);
    request.selection = QStringLiteral("{TestataDocumenti.RID} = ") + QString::number(rid);
    request.caption = cmbTipo->currentText();
    request.printOnly = chkPreview->isChecked();
    if (!request.printOnly) {
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        segnaStampato(rid);
        return;
    }
    const std::unique_ptr<QWidget> preview(WindowRegistry::instance().makeWindow(QStringLiteral("frmPreview")));
    auto *printer = dynamic_cast<OpenableWindow *>(preview.get());
    if (printer && printer->startMe(request))
        segnaStampato(rid);
}

void frmDocumento::segnaStampato(qint32 rid)
{
    mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET STAMPATO = 1 WHERE RID = ?"), {rid},
                     label("segnaStampato"));
}
