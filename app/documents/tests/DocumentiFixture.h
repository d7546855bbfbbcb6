#pragma once
// The documents of the document window's tests: two types ("Ordine" listing tenders
// and works in award states 1 and 3, "Offerta" listing every one), contacts (12
// "Cliente Uno", 13 "Cliente Due", a bank and a firm's own account, another user's
// private contact), a payment term "0012", a site, VAT 22, "22,00" (a second code of
// the same rate), 4 and 10, two articles ("A1" and "/X"), tenders and works, and three
// orders of 2026 (201-203, numbers 1 to 3; 202 with one line 0,125 x 12,3456 at 22)
// plus one of 2023 (204).

#include <RecordWindowDriver.h>

#include <ChildGrid.h>

#include <Globals.h>
#include <TestWait.h>
#include <frmDocumento.h>

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace zelmor::test {

inline const QString kDocumento = QStringLiteral("frmDocumento");
constexpr qint32 kBankCategory = 9;

inline void addDocuments(TestSession &s)
{
    AnnoCorrente = 2026;
    GrpBanca = kBankCategory;
    s.exec(QStringLiteral("INSERT INTO Causali (RID, CODICE, DESCRIZIONE, GENERASCADENZE) VALUES "
                          "(1, 'VEN', 'Vendite', -1)"));
    s.exec(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_CAUSALE, GARELAVDAAPRIRE, TIPOFORM) "
                          "VALUES (1, 'ORD', 'Ordine', 1, '1,3,', 0), (2, 'OFF', 'Offerta', -1, '', 0)"));
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', 'Clienti'), "
                          "(9, 'BAN', 'Banche')"));
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Categoria, Privato, FK_Utente, "
                          "PartitaIVA) VALUES (101, 12, 'Cliente Uno', 1, 0, 5, '01234567890'), "
                          "(102, 13, 'Cliente Due', 1, 0, 5, NULL), (103, 14, 'Banca Tre', 9, 0, 5, NULL), "
                          "(104, 15, 'Conto Nostro', 9, 0, 5, NULL), (105, 16, 'Conto Altro', 9, 0, 5, NULL), "
                          "(106, 17, 'Privato Altrui', 1, -1, 5, NULL)"));
    s.exec(QStringLiteral("INSERT INTO Banche (RID, FK_CONTATTO, AGENZIA, PERSONALE) VALUES (1, 103, 'Centro', 0), "
                          "(2, 104, 'Sede', -1), (3, 105, 'Filiale', 1)"));
    s.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, '0012', 'Ri.Ba. 30')"));
    s.exec(QStringLiteral("INSERT INTO Cantieri (RID, CODICE, DESCRIZIONE) VALUES (1, 'C1', 'Cantiere Uno')"));
    s.exec(QStringLiteral("INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22%', 22), "
                          "(2, '4', 'Iva 4%', 4), (3, '10', 'Iva 10%', 10), (4, '22B', 'Iva 22% bis', 22)"));
    s.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'PZ', 'Pezzi')"));
    s.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura) VALUES "
                          "(1, 'A1', 'Articolo Uno', 1), (2, '/X', 'Nota', 1)"));
    s.exec(QStringLiteral("INSERT INTO LISTINO (FK_Contatto, FK_Articolo, PREZZO, FK_IVA) VALUES (101, 1, 7.5, 1)"));
    s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, Aggiudicata) VALUES (1, 501, 'Gara Uno', 1), "
                          "(2, 502, 'Gara Due', 2), (3, 503, 'Gara Tre', 3)"));
    s.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto, Aggiudicata) VALUES "
                          "(1, 601, 'Lavoro Uno', 1)"));
    s.exec(QStringLiteral(
        "INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, Fornitura, Posa, "
        "Disdetto, Oggetto, RifAppalto, FK_RifGara, FK_RifLavoriPrivati, DataRifEsterno, Consegna, Penale, "
        "FK_Pagamento) VALUES "
        "(201, 1, 1, '2026', '2026-01-10 00:00:00', 101, 0, 0, 0, 'Primo', 0, 1, NULL, NULL, NULL, NULL, 1), "
        "(202, 1, 2, '2026', '2026-02-10 00:00:00', 102, 1, 0, 0, 'Secondo', 1, NULL, 1, '2031-05-10 00:00:00', "
        "NULL, NULL, NULL), "
        "(203, 1, 3, '2026', '2026-03-10 00:00:00', 101, 0, -1, 0, 'Terzo', 7, NULL, NULL, NULL, 1, 12.5, NULL), "
        "(204, 1, 1, '2023', '2023-03-10 00:00:00', 101, 0, 0, 0, 'Vecchio', 0, NULL, NULL, NULL, NULL, NULL, NULL)"));
    s.exec(QStringLiteral("INSERT INTO CorpoDocumenti (RID, FK_TestataDocumento, FK_Articolo, Codice, Descrizione, "
                          "FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) VALUES "
                          "(301, 202, 1, 'A1', 'Articolo Uno', 1, 1, 0.125, 12.3456, 1.54, 1)"));
}

inline OpenRequest documento(qint32 rid, const QString &type = QStringLiteral("Ordine"), qint16 year = -1)
{
    OpenRequest request;
    request.documentType = type;
    request.rid = rid;
    request.year = year;
    request.startNew = rid == -1 && year < 0;
    return request;
}

using Documento = RecordWindowDriver<frmDocumento>;

// Types into the box and leaves it by Tab, as a user does.
inline void leaveWith(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), kGenerousWaitMs);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// One line: quantity, price and VAT code as typed ("" none).
struct Line {
    QString quantity;
    QString price;
    QString vat;
};

struct Totals {
    QString taxable;
    QString vat;
    QString total;
};

inline const QHash<QString, std::pair<qint32, QString>> kRates{
    {QStringLiteral("22"), {1, QStringLiteral("22")}},
    {QStringLiteral("22B"), {4, QStringLiteral("22,00")}},
    {QStringLiteral("4"), {2, QStringLiteral("4")}},
    {QStringLiteral("10"), {3, QStringLiteral("10")}},
};

// Types a line into the entry and confirms it; the VAT as the lookup leaves it.
inline void typeLine(Documento &w, const Line &line)
{
    w.type("txtDescArticolo", QStringLiteral("Riga"));
    w.type("txtQta", line.quantity);
    w.type("txtPrezzo", line.price);
    if (!line.vat.isEmpty()) {
        const auto [rid, rate] = kRates.value(line.vat);
        w.type("txtIVA", line.vat);
        w.child<QLineEdit>("txtIVA")->setProperty("tag", QString::number(rid));
        w.child<QLabel>("lblIVA")->setProperty("tag", rate);
    }
    w.child<QPushButton>("cmdDett_2")->click();
}

inline ChildGrid *grid(const Documento &w)
{
    return w.child<ChildGrid>("lswElenco");
}

} // namespace zelmor::test
