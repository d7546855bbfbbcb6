/*
 * Fills a window from two database reads and the caller's own texts. Both public functions go
 * through contract, which runs fillContact, fillJob and fillRow in that order on one shared
 * ModelForm. The form creates its window only when something is first started or set, so a failure
 * before that point leaves no window behind. A later failure is logged and ends the filling, and
 * the window is returned with what it already holds.
 */
#include "ContractData.h"

#include "ErrorReporter.h"
#include "Globals.h"
#include "NumberWords.h"
#include "WindowRegistry.h"

#include <CAdoSqlServer.h>
#include <PlatformError.h>
#include <Vbrt.h>

#include <QGuiApplication>

namespace {

const QString Module = QStringLiteral("BNorv");
const QString WindowType = QStringLiteral("frmVariabiliModello");

// Selects the table read by fillJob and whether a contract date is available.
enum class Job { Tender, PrivateWork };

// Returns a reference to the one stored factory, so that setModelVariablesFactory can assign to
// it. The static is built on first call and starts out empty, which tests as false in ensure.
std::function<QWidget *()> &modelVariablesFactory()
{
    static std::function<QWidget *()> factory;
    return factory;
}

// The window, created on first use, and its fields.
class ModelForm {
public:
    QWidget *widget() { return m_form; }

    void startMe()
    {
        ensure();
        // The window comes as a plain QWidget, so its OpenableWindow side has to be found at run
        // time; a widget without it raises error 438.
        auto *window = dynamic_cast<OpenableWindow *>(m_form);
        if (!window)
            throw zelmor::PlatformError(438, QStringLiteral("Object doesn't support this property or method"), Module);
        window->startMe(OpenRequest{});
    }

    void set(const char *field, const QString &text)
    {
        ensure();
        QWidget *w = m_form->findChild<QWidget *>(QString::fromLatin1(field));
        // Qt's setProperty answers false when the class doesn't declare the property, even though
        // it then stores a dynamic one. The test therefore catches a child that has no real "text"
        // property as well as a missing child.
        if (!w || !w->setProperty("text", text))
            throw zelmor::PlatformError(424, QStringLiteral("Object required: ") + QString::fromLatin1(field), Module);
    }

private:
    void ensure()
    {
        // Later calls reuse the same window, so all parts of one contract land in it. An installed
        // factory takes precedence over the registry.
        if (m_form)
            return;
        m_form =
            modelVariablesFactory() ? modelVariablesFactory()() : WindowRegistry::instance().makeWindow(WindowType);
        if (!m_form)
            throw zelmor::PlatformError(429, WindowType + QStringLiteral(" is not available"), Module);
    }

    // Not deleted with the ModelForm: the window outlives it and is handed to the caller.
    QWidget *m_form = nullptr;
};

QString text(const AdoRecordset &rs, const char *field)
{
    return zelmor::vb::AsText(rs->value(QString::fromLatin1(field)));
}

// A date column as "DD/MM/YYYY" on every engine (SQLite hands it over as text).
QString dateText(const AdoRecordset &rs, const char *field)
{
    const QVariant value = rs->value(QString::fromLatin1(field));
    // Text that can't be read as a date is passed on as it stands.
    return zelmor::vb::IsDate(value) ? zelmor::vb::CStr(zelmor::vb::CDate(value)) : zelmor::vb::AsText(value);
}

AdoRecordset read(const QString &sql, qint32 id, const QString &label)
{
    // Without a database object the recordset is empty; fillContact and fillJob treat that like a
    // query without rows and skip their fields.
    return mAdo ? mAdo->getNewRecordset(sql, {id}, label) : AdoRecordset();
}

void fillContact(ModelForm &form, qint32 contatto, const QString &label)
{
    // Banks are contacts too, so Contatti is joined a second time as cba, and the branch details
    // in Banche hang on that bank. The LEFT JOINs keep the contact's row when it has no bank or
    // payment terms. Several Banche rows for one bank would give several result rows, of which
    // only the first is used.
    const AdoRecordset rs =
        read(QStringLiteral(
                 "SELECT c.Denominazione, c.Indirizzo, c.Citta, c.Provincia, c.PartitaIVA, "
                 "c.LegaleRappresentante, c.SedeCCIAA, c.NumeroCCIAA, c.ResponsabileLavori, c.ResponsabileSicurezza, "
                 "cba.Denominazione as DescBanca, b.Agenzia, b.ABI, b.CAB, b.CIN, b.CC, "
                 "p.Descrizione as ModPagamento, c.MatrInps1, c.MatrInps2, c.PosCE1, c.PosCE2, c.PosCE3, c.PosCE4 "
                 "FROM (((Contatti c LEFT JOIN "
                 "Contatti cba ON c.FK_Banca = cba.RID) LEFT JOIN "
                 "Banche b ON b.FK_Contatto = cba.RID) LEFT JOIN "
                 "Pagamenti p ON c.FK_Pagamento = p.RID) "
                 "WHERE c.RID = ?"),
             contatto, label);
    if (rs && !rs->eof()) {
        form.startMe();
        const std::pair<const char *, const char *> fields[] = {
            {"txtRSSA", "Denominazione"}, {"txtCTSA", "Citta"}, {"txtPRSA", "Provincia"},
            {"txtINSA", "Indirizzo"}, {"txtPISA", "PartitaIVA"}, {"txtLRSA", "LegaleRappresentante"},
            {"txtSCSA", "SedeCCIAA"}, {"txtNISA", "NumeroCCIAA"}, {"txtRLSA", "ResponsabileLavori"},
            {"txtRESA", "ResponsabileSicurezza"}};
        for (const auto &[field, column] : fields)
            form.set(field, text(rs, column));
        // Bank name and details share one field; the captions are written even where a value is
        // missing.
        form.set("txtCCBA", text(rs, "DescBanca") + QStringLiteral(" - Agenzia: ") + text(rs, "Agenzia")
                                + QStringLiteral(" - ABI: ") + text(rs, "ABI") + QStringLiteral(" - CAB: ")
                                + text(rs, "CAB") + QStringLiteral(" - CIN: ") + text(rs, "CIN")
                                + QStringLiteral(" - C/C: ") + text(rs, "CC"));
        const std::pair<const char *, const char *> more[] = {
            {"txtMPSA", "ModPagamento"}, {"txtMIN1", "MatrInps1"}, {"txtMIN2", "MatrInps2"},
            {"txtCAE1", "PosCE1"}, {"txtCAE2", "PosCE2"}, {"txtCAE3", "PosCE3"}, {"txtCAE4", "PosCE4"}};
        for (const auto &[field, column] : more)
            form.set(field, text(rs, column));
    }
    if (rs)
        rs->Close();
}

void fillJob(ModelForm &form, Job job, qint32 id, const QString &label)
{
    // Each query must supply the columns read below: only Gare is asked for DataStipulaContratto,
    // so for private work the date field is set to the empty text.
    const QString sql = job == Job::Tender
                            ? QStringLiteral("SELECT Oggetto, DataStipulaContratto FROM Gare WHERE RID = ?")
                            : QStringLiteral("SELECT Oggetto FROM LavoriPrivati WHERE RID = ?");
    const AdoRecordset rs = read(sql, id, label);
    if (rs && !rs->eof()) {
        form.startMe();
        form.set("txtOGLA", text(rs, "Oggetto"));
        form.set("txtDCAP", job == Job::Tender ? dateText(rs, "DataStipulaContratto") : QString());
    }
    if (rs)
        rs->Close();
}

void fillRow(ModelForm &form, const QString &descrizione, const QString &importo, const QString &prezzoUnitario,
             const QString &quantita)
{
    // This part needs no database row, so it creates the window if neither query has done so.
    form.set("txtDLSA", descrizione);
    form.set("txtIMLA", importo);
    // The amount in words is written only when there is an amount; otherwise txtILLA is left
    // alone. The figure itself goes in first and so remains if its conversion fails.
    if (!importo.isEmpty())
        form.set("txtILLA", getNumeroLetterale(zelmor::vb::CCur(importo)));
    form.set("txtTQLA", quantita);
    form.set("txtPULA", prezzoUnitario);
    if (!prezzoUnitario.isEmpty())
        form.set("txtPILA", getNumeroLetterale(zelmor::vb::CCur(prezzoUnitario)));
}

QWidget *contract(Job job, const QString &routine, qint32 contatto, qint32 id, const QString &descrizione,
                  const QString &importo, const QString &prezzoUnitario, const QString &quantita)
{
    ModelForm form;
    // Qt stacks override cursors, so this call needs exactly one restore. The handler below falls
    // through to it, which ends the wait cursor after a logged failure too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString label = Module + QLatin1Char('.') + routine;
        fillContact(form, contatto, label);
        fillJob(form, job, id, label);
        fillRow(form, descrizione, importo, prezzoUnitario, quantita);
    } catch (const std::exception &e) {
        logError(e, Module, routine);
    }
    QGuiApplication::restoreOverrideCursor();
    // Null when the window was never created, for example when the first query threw.
    return form.widget();
}

} // namespace

void setModelVariablesFactory(std::function<QWidget *()> factory)
{
    // Replaces any earlier factory; passing an empty function brings back the registry for windows
    // made from then on.
    modelVariablesFactory() = std::move(factory);
}

QWidget *getContrattoGara(qint32 contatto, qint32 gara, const QString &descrizione, const QString &importo,
                          const QString &prezzoUnitario, const QString &quantita)
{
    // The routine name only labels the queries and log entries; the Job value is what makes the
    // two public functions differ.
    return contract(Job::Tender, QStringLiteral("getContrattoGara"), contatto, gara, descrizione, importo,
                    prezzoUnitario, quantita);
}

QWidget *getContrattoLavoroPrivato(qint32 contatto, qint32 lavoro, const QString &descrizione,
                                   const QString &importo, const QString &prezzoUnitario, const QString &quantita)
{
    return contract(Job::PrivateWork, QStringLiteral("getContrattoLavoroPrivato"), contatto, lavoro, descrizione,
                    importo, prezzoUnitario, quantita);
}
