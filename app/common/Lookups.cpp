#include "Lookups.h"

#include "Globals.h"
#include "LookupsEngine.h"
#include "ErrorReporter.h"

#include <Dialect.h>
#include <PlatformError.h>
#include <VbFormat.h>
#include <VbNumbers.h>

namespace {

QString headOf(const QString &columns, const QString &table)
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ");
}

LookupSpec codeTable(const char *procedure, const QString &table)
{
    LookupSpec spec;
    spec.procedure = QLatin1String(procedure);
    spec.head = headOf(QStringLiteral("RID, CODICE, DESCRIZIONE"), table);
    spec.keyColumn = QStringLiteral("CODICE");
    return spec;
}

void codeLookup(const char *procedure, const QString &table, QString &code, QString &description, qint32 &id)
{
    runLookup(codeTable(procedure, table), code, description, id);
}

LookupSpec numberedRecord(const char *procedure, const QString &table)
{
    LookupSpec spec;
    spec.procedure = QLatin1String(procedure);
    spec.head = headOf(QStringLiteral("RID, NUMERO, OGGETTO"), table);
    spec.keyColumn = QStringLiteral("NUMERO");
    spec.key = LookupKey::Number;
    spec.notFound = QStringLiteral("Numero: ");
    return spec;
}

// Contacts by number; private contacts only for their owner.
LookupSpec contactLookup(const char *procedure, const QString &columns)
{
    LookupSpec spec;
    spec.procedure = QLatin1String(procedure);
    spec.head = headOf(columns, QStringLiteral("Contatti"));
    spec.keyColumn = QStringLiteral("NUMERO");
    spec.key = LookupKey::LeadingNumber;
    spec.restriction = QStringLiteral(" AND (FK_Utente = ") + QString::number(IDUtenteCorrente) +
                       QStringLiteral(" OR Privato = 0)");
    return spec;
}

} // namespace

void validaCategoriaContatto(QString &c, QString &d, qint32 &id) { codeLookup("validaCategoriaContatto", QStringLiteral("CategorieContatti"), c, d, id); }
void validaNazione(QString &c, QString &d, qint32 &id) { codeLookup("validaNazione", QStringLiteral("Nazioni"), c, d, id); }
void validaRegione(QString &c, QString &d, qint32 &id) { codeLookup("validaRegione", QStringLiteral("Regioni"), c, d, id); }
void validaProvincia(QString &c, QString &d, qint32 &id) { codeLookup("validaProvincia", QStringLiteral("Province"), c, d, id); }
void validaTariffa(QString &c, QString &d, qint32 &id) { codeLookup("validaTariffa", QStringLiteral("Tariffe"), c, d, id); }
void validaIntervento(QString &c, QString &d, qint32 &id) { codeLookup("validaIntervento", QStringLiteral("INTERVENTIORDINARI"), c, d, id); }
void validaInterventoTemp(QString &c, QString &d, qint32 &id) { codeLookup("validaInterventoTemp", QStringLiteral("INTERVENTITEMPORALI"), c, d, id); }
void validaArticolo(QString &c, QString &d, qint32 &id) { codeLookup("validaArticolo", QStringLiteral("Articoli"), c, d, id); }
void validaPagamento(QString &c, QString &d, qint32 &id) { codeLookup("validaPagamento", QStringLiteral("Pagamenti"), c, d, id); }
void validaCisterna(QString &c, QString &d, qint32 &id) { codeLookup("validaCisterna", QStringLiteral("Cisterne"), c, d, id); }
void validaCantiere(QString &c, QString &d, qint32 &id) { codeLookup("validaCantiere", QStringLiteral("Cantieri"), c, d, id); }
void validaTipoGara(QString &c, QString &d, qint32 &id) { codeLookup("validaTipoGara", QStringLiteral("TipoGare"), c, d, id); }
void validaCriteriAggiudicazione(QString &c, QString &d, qint32 &id) { codeLookup("validaCriteriAggiudicazione", QStringLiteral("CriteriAggiudicazione"), c, d, id); }
void validaUnitaMisura(QString &c, QString &d, qint32 &id) { codeLookup("validaUnitaMisura", QStringLiteral("UnitaMisura"), c, d, id); }
void validaMarca(QString &c, QString &d, qint32 &id) { codeLookup("validaMarca", QStringLiteral("Marche"), c, d, id); }
void validaCategoriaGara(QString &c, QString &d, qint32 &id) { codeLookup("validaCategoriaGara", QStringLiteral("CategorieGare"), c, d, id); }
void validaCausale(QString &c, QString &d, qint32 &id) { codeLookup("validaCausale", QStringLiteral("Causali"), c, d, id); }

void validaDocumento(QString &c, QString &d, qint32 &id)
{
    LookupSpec spec = codeTable("validaDocumento", QStringLiteral("DocumentiGare"));
    spec.nullSafeCode = true;
    runLookup(spec, c, d, id);
}

void validaDocumentoAfter(QString &c, QString &d, qint32 &id)
{
    LookupSpec spec = codeTable("validaDocumentoAfter", QStringLiteral("DocumentiGareAfter"));
    spec.nullSafeCode = true;
    runLookup(spec, c, d, id);
}

void validaDocumentoEsteso(QString &c, QString &d, qint32 &id, QString &sTabella)
{
    // The table name becomes part of the statement: only the three document lists qualify.
    static const QStringList tables{QStringLiteral("DocumentiForniti"), QStringLiteral("DocumentiDaProdurreOfferta"),
                                    QStringLiteral("DocumentiDaProdurre")};
    if (!tables.contains(sTabella, Qt::CaseInsensitive)) {
        logError(zelmor::PlatformError(5, QStringLiteral("Chiamata di routine o argomento non validi"),
                                       QStringLiteral("BNorv")),
                 QStringLiteral("BNorv"), QStringLiteral("validaDocumentoEsteso"));
        return;
    }
    LookupSpec spec = codeTable("validaDocumentoEsteso", sTabella);
    spec.nullSafeCode = true;
    runLookup(spec, c, d, id);
}

void validaIVA(QString &c, QString &d, qint32 &id, zelmor::vb::Money &cValore)
{
    LookupSpec spec = codeTable("validaIVA", QStringLiteral("IVA"));
    spec.head = headOf(QStringLiteral("RID, CODICE, DESCRIZIONE, VALORE"), QStringLiteral("IVA"));
    spec.extra = [&cValore](const AdoRecordset &rs) {
        const QVariant v = rs->value(QStringLiteral("VALORE"));
        if (v.isNull())
            throw zelmor::PlatformError(94, QStringLiteral("Uso non valido di Null"));
        cValore = zelmor::vb::Money::fromSql(v);
    };
    runLookup(spec, c, d, id);
}

void validaCausaleScadenze(QString &c, QString &d, qint32 &id, bool &bGeneraScadenze)
{
    LookupSpec spec = codeTable("validaCausaleScadenze", QStringLiteral("Causali"));
    spec.head = headOf(QStringLiteral("RID, CODICE, DESCRIZIONE, GeneraScadenze"), QStringLiteral("Causali"));
    spec.waitCursor = true;
    spec.extra = [&bGeneraScadenze](const AdoRecordset &rs) {
        const QVariant v = rs->value(QStringLiteral("GeneraScadenze"));
        if (v.isNull())
            throw zelmor::PlatformError(94, QStringLiteral("Uso non valido di Null"));
        bGeneraScadenze = zelmor::vb::CLng(v) != 0;
    };
    runLookup(spec, c, d, id);
}

void validaGara(QString &c, QString &d, qint32 &id) { runLookup(numberedRecord("validaGara", QStringLiteral("GARE")), c, d, id); }

void validaLavoroPrivato(QString &c, QString &d, qint32 &id)
{
    runLookup(numberedRecord("validaLavoroPrivato", QStringLiteral("LAVORIPRIVATI")), c, d, id);
}

void validaVeicolo(QString &c, QString &d, qint32 &id)
{
    LookupSpec spec;
    spec.procedure = QStringLiteral("validaVeicolo");
    spec.head = headOf(QStringLiteral("RID, TARGA, DESCRIZIONE"), QStringLiteral("VEICOLI"));
    spec.keyColumn = QStringLiteral("TARGA");
    spec.notFound = QStringLiteral("Targa: ");
    runLookup(spec, c, d, id);
}

void validaContatto(QString &c, QString &d, qint32 &id)
{
    runLookup(contactLookup("validaContatto", QStringLiteral("RID, Numero, Denominazione")), c, d, id);
}

void validaContattoEsteso(QString &c, QString &d, qint32 &id, QString &sIndirizzo, QString &sCitta,
                          QString &sProvincia, QString &sCAP, QString &sTelefono, QString &sFax)
{
    LookupSpec spec = contactLookup("validaContattoEsteso", QStringLiteral("RID, Numero, Denominazione, Indirizzo, "
                                                                           "CAP, Citta, Provincia, Telefono, FAX"));
    spec.extra = [&](const AdoRecordset &rs) {
        sIndirizzo = lookupText(rs, QStringLiteral("Indirizzo"), true);
        sCitta = lookupText(rs, QStringLiteral("Citta"), true);
        sProvincia = lookupText(rs, QStringLiteral("Provincia"), true);
        sCAP = lookupText(rs, QStringLiteral("CAP"), true);
        sTelefono = lookupText(rs, QStringLiteral("Telefono"), true);
        sFax = lookupText(rs, QStringLiteral("FAX"), true);
    };
    runLookup(spec, c, d, id);
}

void validaCategoriaBase(QString &c, QString &d, qint32 &id)
{
    LookupSpec spec;
    spec.procedure = QStringLiteral("validaCategoriaBase");
    spec.head = headOf(QStringLiteral("RID, Codice, Descrizione"), QStringLiteral("CategoriePrincipaliGare"));
    spec.keyColumn = QStringLiteral("CODICE");
    spec.key = LookupKey::TrimmedText;
    runLookup(spec, c, d, id);
}

void validaConto(QString &c, QString &d, qint32 &id)
{
    LookupSpec spec;
    spec.procedure = QStringLiteral("validaConto");
    spec.head = headOf(QStringLiteral("RID, Codice, Descrizione"), QStringLiteral("PianoConti"));
    spec.keyColumn = QStringLiteral("CODICE");
    spec.key = LookupKey::PositiveText;
    runLookup(spec, c, d, id);
}

void validaArticoloEsteso(QString &c, QString &d, qint32 &id, QString &sUM, qint32 &lIDIVA, qint32 &lIDUM,
                          QString &sCodIVA, QString &sDescIVA, QString &sValIVA, QString &sPrezzo, qint32 lIDContatto)
{
    LookupSpec spec;
    spec.procedure = QStringLiteral("validaArticoloEsteso");
    spec.head = QStringLiteral(
                    "SELECT Articoli.RID, Articoli.Codice, Articoli.Descrizione, Articoli.FK_UnitaMisura, "
                    "UnitaMisura.Codice as UM, IVA.RID as IDIVA, IVA.Codice as CODIVA, IVA.Descrizione as DESCIVA, "
                    "IVA.Valore as VALIVA, Listino.Prezzo "
                    "FROM ((Articoli LEFT JOIN UnitaMisura ON Articoli.FK_UnitaMisura = UnitaMisura.RID) "
                    "LEFT JOIN Listino ON (Listino.FK_Articolo = Articoli.RID AND (Listino.FK_Contatto = ") +
                QString::number(lIDContatto) +
                QStringLiteral(" OR Listino.FK_Contatto IS NULL))) "
                               "LEFT JOIN IVA ON Listino.FK_IVA = IVA.RID WHERE ");
    spec.keyColumn = QStringLiteral("ARTICOLI.CODICE");
    spec.idColumn = QStringLiteral("ARTICOLI.RID");
    // The contact's own price comes before the general one (null sorts lowest).
    spec.restriction = QStringLiteral(" ORDER BY ") +
                       zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1)
                           .orderBy(QStringLiteral("Listino.FK_Contatto"), true);
    spec.extra = [&](const AdoRecordset &rs) {
        sUM = lookupText(rs, QStringLiteral("UM"), true);
        lIDIVA = lookupIdOrMinusOne(rs, QStringLiteral("IDIVA"));
        lIDUM = lookupIdOrMinusOne(rs, QStringLiteral("FK_UnitaMisura"));
        sCodIVA = lookupText(rs, QStringLiteral("CODIVA"), true);
        sDescIVA = lookupText(rs, QStringLiteral("DESCIVA"), true);
        const QVariant rate = rs->value(QStringLiteral("VALIVA"));
        sValIVA = rate.isNull() ? QString() : zelmor::vb::CStr(zelmor::vb::Money::fromSql(rate).toDouble());
        const QVariant price = rs->value(QStringLiteral("Prezzo"));
        sPrezzo = price.isNull() ? QString() : zelmor::vb::CStr(zelmor::vb::Money::fromSql(price).toDouble());
    };
    runLookup(spec, c, d, id);
}
