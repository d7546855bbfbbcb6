/*
 * Builds a complete record window in its constructor: the controls, then the lookups wrapped
 * around them, then the field list and the SQL source handed to RecordFormBase. startMe() opens it
 * under a fixed rights name. The protected overrides answer from public members, so a test steers
 * the window by setting a member and reads back what happened from newChosen and loadingInShow.
 * The browse requests for the record and for both lookups are built by searchOf().
 */
#pragma once
// A stand-in of the tender window for the framework's tests: the record on Gare with
// its progressive number (resource type 2), the region and province lookups (the
// province search narrowed by the region), two date pickers, a "Nuovo" editor for the
// regions, and the knobs the tests turn (find, navigation, the chooser).

#include <BrowseDialog.h>
#include <DatePicker.h>
#include <LookupField.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <RecordFormBase.h>
#include <RecordNumberField.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <stdexcept>

namespace zelmor::test {

inline const QString kGareRights = QStringLiteral("frmProvaGare");
inline const QString kNumberInUse =
    QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un'altro lavoro pubblico.\n"
                   "Digitare un nuovo progressivo oppure lasciare vuoto il campo per assegnare automaticamente il "
                   "primo progressivo disponibile.");

// The lookups leave current at 0; only browseRequest() passes a RID, that of the record shown.
inline BrowseRequest searchOf(const QString &sql, bool showNew, qint32 current = 0)
{
    BrowseRequest request;
    request.sql = sql;
    request.currentRID = current;
    request.showNew = showNew;
    return request;
}

class GareStandIn : public RecordFormBase {
public:
    GareStandIn()
    {
        setObjectName(QStringLiteral("frmProvaGare"));
        auto *layout = new QFormLayout(fraMain());
        // The name serves as both objectName and row label, so a test can find the box with
        // findChild by the text it sees.
        const auto line = [&](const char *name) {
            auto *edit = new QLineEdit(fraMain());
            edit->setObjectName(QLatin1String(name));
            layout->addRow(QLatin1String(name), edit);
            return edit;
        };
        const auto named = [&](auto *widget, const char *name) {
            widget->setObjectName(QLatin1String(name));
            layout->addRow(widget);
            return widget;
        };
        txtNumero = line("txtNumero");
        txtOggetto = line("txtOggetto");
        auto *txtRegione = line("txtRegione");
        auto *lblRegione = named(new QLabel(fraMain()), "lblRegione");
        auto *cmdRegione = named(new QPushButton(QStringLiteral("..."), fraMain()), "cmdSfoglia_7");
        auto *txtProvincia = line("txtProvincia");
        auto *lblProvincia = named(new QLabel(fraMain()), "lblProvincia");
        auto *cmdProvincia = named(new QPushButton(QStringLiteral("..."), fraMain()), "cmdSfoglia_12");
        scadenza =
            named(new DatePicker(QStringLiteral("dtpDataScedenza"), QStringLiteral("dd/MM/yyyy HH:mm"), fraMain()),
                  "dtpDataScedenza");
        sopralluogo =
            named(new DatePicker(QStringLiteral("dtpDataSopralluogo"), QStringLiteral("dd/MM/yyyy"), fraMain()),
                  "dtpDataSopralluogo");

        regione = new LookupField(txtRegione, lblRegione, cmdRegione, validaRegione, [] {
            return searchOf(QStringLiteral("SELECT RID, CODICE, Descrizione FROM Regioni"), true);
        });
        // The lambda reads regione->id() when the search is requested, not when the window is
        // built, so it follows the region chosen at that moment. With id 7 the SQL ends in "WHERE
        // p.FK_Regione = 7"; with 0 no condition is added and provinces of every region are
        // listed.
        provincia = new LookupField(txtProvincia, lblProvincia, cmdProvincia, validaProvincia, [this] {
            QString sql = QStringLiteral("SELECT p.RID, p.CODICE, p.Descrizione, r.Descrizione AS Regione "
                                         "FROM Province p INNER JOIN Regioni r ON p.FK_Regione = r.RID");
            if (regione->id() > 0)
                sql += QStringLiteral(" WHERE p.FK_Regione = ") + QString::number(regione->id());
            return searchOf(sql, true);
        });
        regioni = new NewRecordEditor(this);
        // fillNew is read when the signal arrives, so a test can change it after construction.
        // When it is false the editor gets a null lookup instead of regione.
        connect(regione, &LookupField::newRequested, this, [this] {
            OpenRequest request;
            request.key = request.table = request.caption = QStringLiteral("Regioni");
            regioni->open(QStringLiteral("frmSimpleForm"), request, fillNew ? regione : nullptr);
        });

        RecordField &numero =
            fields()
                .integer(QStringLiteral("Numero"), QStringLiteral("Progressivo"), txtNumero, QStringLiteral("0000"))
                .key();
        // Takes the field declared just above, so that declaration has to come first.
        number = new RecordNumberField(*this, numero, {QStringLiteral("Gare"), 2, kNumberInUse});
        fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto);
        // The R. and P. prefixes in these column expressions are the aliases set in the key source
        // below; renaming one means changing both places.
        fields()
            .lookup(QStringLiteral("FK_Regione"), QStringLiteral("Regione"), regione,
                    QStringLiteral("R.CODICE AS CodRegione"), QStringLiteral("R.DESCRIZIONE AS DescRegione"))
            .mandatory();
        fields().lookup(QStringLiteral("FK_Provincia"), QStringLiteral("Provincia"), provincia,
                        QStringLiteral("P.CODICE AS CodProvincia"), QStringLiteral("P.DESCRIZIONE AS DescProvincia"));
        fields().dateTime(QStringLiteral("DataScadenza"), QStringLiteral("Scadenza"), scadenza);
        fields().date(QStringLiteral("DataSopralluogo"), QStringLiteral("Sopralluogo"), sopralluogo);
        setTable(QStringLiteral("Gare"));
        // LEFT JOIN keeps a tender whose province is empty, which is allowed because only the
        // region is mandatory. The "G." qualifier matters because RID exists in all three tables
        // and FK_Regione in both Gare and Province, so a bare name would be ambiguous.
        setKeySource(QStringLiteral("Gare G LEFT JOIN Regioni R ON G.FK_Regione = R.RID "
                                    "LEFT JOIN Province P ON G.FK_Provincia = P.RID"),
                     {}, QStringLiteral("G."));
        setKeyOrder(QStringLiteral("G.Numero"));
    }

    bool startMe(const OpenRequest &request) override { return start(kGareRights, request); }

    // These flags are read on each call of their override, so a change counts from the next call
    // on.
    bool finds = true;
    bool news = true;
    bool moves = true;
    bool fillNew = true;
    bool failShow = false;
    // While empty, chooseRecord() falls back to the base class; once set, its return value is used
    // as the chosen record.
    std::function<qint32()> chooser;
    int newChosen = 0;
    // Gets one entry per showRow() call, holding what loading() returned at that moment.
    QList<bool> loadingInShow;

    QLineEdit *txtNumero;
    QLineEdit *txtOggetto;
    LookupField *regione;
    LookupField *provincia;
    DatePicker *scadenza;
    DatePicker *sopralluogo;
    NewRecordEditor *regioni;
    RecordNumberField *number;

    using RecordFormBase::cmdSfoglia;

protected:
    bool editsOnOpen() const override { return true; }
    bool printsRecord() const override { return true; }
    bool offersFind() const override { return finds; }
    bool offersNew() const override { return news; }
    bool navigates() const override { return moves; }
    qint32 chooseRecord() override { return chooser ? chooser() : RecordFormBase::chooseRecord(); }
    // Only counts the call; the base class version is not run.
    void chooseNew() override { ++newChosen; }
    BrowseRequest browseRequest() const override
    {
        return searchOf(QStringLiteral("SELECT G.RID, G.Numero, G.Oggetto FROM Gare G"), false, shownRID());
    }
    void showRow(const AdoRecordset &row) override
    {
        // Recorded before the possible throw, so a failed show leaves an entry too. With failShow
        // set, the base class never receives the row.
        loadingInShow << loading();
        if (failShow)
            throw std::runtime_error("prova");
        RecordFormBase::showRow(row);
    }
};

} // namespace zelmor::test
