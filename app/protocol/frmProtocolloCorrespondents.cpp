// The lookups of the protocol register: the correspondents' nations, the two job
// references and the entries of button 0, and the direction layout.

#include "frmProtocollo.h"
#include "frmElencoIndirizzi.h"

#include <Dialect.h>
#include <Globals.h>
#include <LookupField.h>
#include <MunicipalityPicker.h>
#include <LikeText.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// The index is the block number used throughout the window: 0 for the sender, 1 to 3 for the
// recipients, as in m_names and m_nations. The text is also a suffix: it ends the object names of
// the block's boxes (txtCAPDestinatario2) and the Protocollo column names in nameStatement, so a
// changed spelling breaks both.
const QString kBlockNames[] = {QStringLiteral("Mittente"), QStringLiteral("Destinatario1"),
                               QStringLiteral("Destinatario2"), QStringLiteral("Destinatario3")};

} // namespace

// Needs the pages already built, since it hands over the control pointers and finds other boxes by
// object name. Of the browse buttons, 1 to 4 serve the nations, 5 and 6 the contact searches, 7
// and 8 the job references.
void frmProtocollo::connectLookups()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    for (int n = 0; n < 4; ++n) {
        LookupField *nation = new LookupField(m_nations[n], m_nationNames[n], cmdSfoglia[1 + n], validaNazione, [] {
            BrowseRequest request;
            request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Nazioni");
            request.showNew = true;
            return request;
        });
        // A stored Null nation reads as no nation.
        nation->setNullTag(QStringLiteral("-1"));
        m_nationLookups[n] = nation;
        connect(nation, &LookupField::newRequested, this, [this, n] {
            OpenRequest request;
            // The four nations share one editor, so the key tells the blocks apart, for example
            // "NazioneMittente"; the lookup passed to open is the block's own.
            request.key = QStringLiteral("Nazione") + kBlockNames[n];
            request.caption = request.table = QStringLiteral("Nazioni");
            request.keepCase = false;
            m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, m_nationLookups[n]);
        });
    }
    for (int i = 0; i < 2; ++i) {
        QRadioButton *publicWork = optLavPubblico[i];
        // The option is read at each validation, not when the lookup is made, so one field serves
        // tenders and private works alike.
        const auto validator = [publicWork](QString &code, QString &description, qint32 &id) {
            if (publicWork->isChecked())
                validaGara(code, description, id);
            else
                validaLavoroPrivato(code, description, id);
        };
        m_jobs[i] = new LookupField(txtGara[i], lblGara[i], cmdSfoglia[7 + i], validator,
                                    [this, i] { return jobSearch(i); });
        // A new choice of kind drops the reference of the other kind.
        for (QRadioButton *kind : {optLavPubblico[i], optLavPrivato[i]})
            connect(kind, &QRadioButton::toggled, this, [this, i](bool on) {
                // Changing the kind toggles both buttons, one off and one on; only the one going
                // on clears. Code that checks an option fires this too, so a reference has to be
                // put in after its option is set.
                if (on)
                    m_jobs[i]->clear();
            });
    }
    // getCittaMittente ... getCittaDestinatario3: each block's own city pick.
    for (const QString &block : kBlockNames)
        new MunicipalityPicker(*this, findChild<QLineEdit *>(QStringLiteral("txtCAP") + block),
                               findChild<QLineEdit *>(QStringLiteral("txtCitta") + block),
                               findChild<QLineEdit *>(QStringLiteral("txtProv") + block));
    m_frmContatto = new NewRecordEditor(this);
    for (int k = 0; k < 2; ++k) {
        connect(cmdSfoglia[5 + k], &QPushButton::clicked, this, [this, k] { searchContact(k); });
        m_names[k]->installEventFilter(this);
        addLeaveCheck(
            m_names[k],
            [this, k] {
                nameLeft(k);
                return true;
            },
            false);
    }
    connect(m_frmContatto, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                // A contact created without sameEntry is not read into a block.
                if (!sameEntry)
                    return;
                // The keys are those searchContact sends. The recipient's is "Destinatario"
                // without a number, not kBlockNames[1], so the two places must change together.
                if (key == QLatin1String("Mittente"))
                    fillContact(0, id);
                else if (key == QLatin1String("Destinatario"))
                    fillContact(1, id);
            });
    // Whatever the address book answers, the blocks' searches are over.
    connect(m_frmContatto, &NewRecordEditor::editorClosed, this, [this] { m_inRicerca[0] = m_inRicerca[1] = false; });
    // A recipient's tab puts the focus on its name while the frame is enabled.
    connect(tbsDetinatari, &QTabBar::currentChanged, this, [this](int index) {
        // The tab bar reports -1 when no tab is current. Tab 0 is the first recipient, block 1,
        // hence the shift by one.
        if (index >= 0 && index < 3 && fraDest[index]->isEnabled())
            m_names[1 + index]->setFocus(Qt::OtherFocusReason);
    });
    // After the subject comes the correspondent of the direction.
    addLeaveCheck(
        txtOggetto,
        [this] {
            (optUscita->isChecked() ? m_names[1] : m_names[0])->setFocus(Qt::OtherFocusReason);
            return true;
        },
        false);
    // toggled also fires when code checks the option, so code that has to keep the other
    // direction's texts must block the signal.
    connect(optArrivo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            directionClicked(1);
    });
    connect(optUscita, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            directionClicked(2);
    });
}

// Runs at each opening of the search, so the table follows the option checked at that moment.
// Carriage return and line feed are replaced one by one: a subject broken by both shows two blanks
// there.
BrowseRequest frmProtocollo::jobSearch(int reference) const
{
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1);
    BrowseRequest request;
    // "¥" is the browse dialog's comma inside a column; line breaks show as blanks.
    request.sql = QString::fromUtf8("SELECT RID, NUMERO, REPLACE(REPLACE(OGGETTO¥ %1¥ %2)¥ %3¥ %2) AS OGGETTO FROM %4")
                      .arg(dialect.charFn(13), dialect.charFn(32), dialect.charFn(10),
                           optLavPubblico[reference]->isChecked() ? QStringLiteral("Gare")
                                                                  : QStringLiteral("LavoriPrivati"));
    return request;
}

BrowseRequest frmProtocollo::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID AS \"RID\", Numero AS \"Numero\", Oggetto AS \"Oggetto\", DataOra AS \"Data\", "
                                 "Mittente AS \"Mittente\", Destinatario1 AS \"Destinatario\", "
                                 "Destinatario2 AS \"Destinatario CC\", Destinatario3 AS \"Destinatario BCC\" "
                                 "FROM Protocollo WHERE Anno = ? AND Tipo = ? ORDER BY Numero");
    // Bound in the order of the question marks, year before direction: the outgoing entries of
    // 2024 take 2024 and 2.
    request.values = {int(m_anno), int(m_tipo)};
    return request;
}

void frmProtocollo::getDatiGara(qint32 rid)
{
    // Without a tender, at 0 or below, the first reference stays as it is.
    if (rid > 0)
        m_jobs[0]->showRecordID(rid);
}

void frmProtocollo::directionClicked(qint16 tipo)
{
    // Incoming (1) empties the recipients, blocks 1 to 3, and keeps the sender; outgoing empties
    // only block 0.
    if (tipo == 1)
        for (int n = 1; n < 4; ++n)
            emptyBlock(n);
    else
        emptyBlock(0);
    setFramesByTipo();
}

void frmProtocollo::emptyBlock(int number)
{
    const QString &block = kBlockNames[number];
    // The bare "txt" gives the name box itself, txtMittente for block 0; a box that is not found
    // is passed over.
    for (const char *prefix : {"txt", "txtIndirizzo", "txtCAP", "txtCitta", "txtProv"})
        if (auto *box = findChild<QLineEdit *>(QLatin1String(prefix) + block))
            box->clear();
    if (number == 1)
        txtEmail->clear();
    // Also resets the name's tag. For blocks 0 and 1 the empty name then equals its tag, so
    // nameLeft sees nothing changed.
    clearBlock(number);
}

bool frmProtocollo::eventFilter(QObject *watched, QEvent *event)
{
    // F3 in a name while editing is its contact search; in view it stays the window's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3 && isEditing())
        for (int k = 0; k < 2; ++k)
            if (watched == m_names[k]) {
                // Set before the focus moves: leaving the name can run nameLeft, which would
                // otherwise mark a name search as due and open the address picker ahead of the
                // contact search.
                m_inRicerca[k] = true;
                cmdSfoglia[5 + k]->setFocus(Qt::OtherFocusReason);
                searchContact(k);
                // The key ends here, so the window's own F3 does not run as well.
                return true;
            }
    return PagedRecordForm::eventFilter(watched, event);
}

void frmProtocollo::searchContact(int number)
{
    if (!isEditing() || !browseDialogAvailable())
        return;
    // The name was left by pressing this button. The mark is dropped first so that the search runs
    // once; the contact search follows whatever the picker gave.
    if (m_nameSearchDue[number]) {
        m_nameSearchDue[number] = false;
        nameSearch(number);
    }
    m_inRicerca[number] = true;
    const BoundSql visible = visibleContacts();
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, NUMERO, DENOMINAZIONE FROM Contatti WHERE ") + visible.sql;
    request.values = visible.values;
    request.showNew = true;
    // Above 0 is the ID of the contact chosen, -1 asks for a new one, and any other answer ends
    // the search with the block untouched.
    const qint32 chosen = runBrowseDialog(request);
    if (chosen > 0) {
        fillContact(number, chosen);
    } else if (chosen == -1) {
        // The flag stays until the address book answers.
        OpenRequest open;
        open.key = number == 0 ? QStringLiteral("Mittente") : QStringLiteral("Destinatario");
        m_frmContatto->open(QStringLiteral("frmContatti"), open);
    } else {
        m_inRicerca[number] = false;
    }
}

void frmProtocollo::fillContact(int number, qint32 rid)
{
    // When no contact is read, the name can still differ from its tag; the flag keeps the move to
    // the address from starting a name search.
    m_inRicerca[number] = true;
    readContact(number, rid);
    if (auto *address = findChild<QLineEdit *>(QStringLiteral("txtIndirizzo") + kBlockNames[number]))
        address->setFocus(Qt::OtherFocusReason);
    m_inRicerca[number] = false;
}

void frmProtocollo::readContact(int number, qint32 rid)
{
    guarded(number == 0 ? "getDatiMittente" : "getDatiDestinatario1", [&] {
        const BoundSql visible = visibleContacts(QStringLiteral("C"));
        // The ID comes first because C.RID = ? stands before the visibility condition, whose
        // values follow.
        SqlValues values{rid};
        values << visible.values;
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT C.RID, C.DENOMINAZIONE, C.INDIRIZZO, C.CAP, C.CITTA, C.PROVINCIA, C.FK_NAZIONE, "
                           "N.CODICE AS CODNAZIONE, N.DESCRIZIONE AS DESCNAZIONE, C.EMAIL "
                           "FROM Contatti C LEFT JOIN Nazioni N ON C.FK_NAZIONE = N.RID WHERE C.RID = ? AND ") +
                visible.sql,
            values, label(number == 0 ? "getDatiMittente" : "getDatiDestinatario1"));
        if (!rs || rs->eof())
            return true;
        // A Null column reads as an empty text, so it clears what the box held before.
        const auto text = [&rs](const char *column) {
            const QVariant value = rs->value(rs->fieldIndex(QLatin1String(column)));
            return value.isNull() ? QString() : value.toString();
        };
        const QString &block = kBlockNames[number];
        m_names[number]->setText(text("DENOMINAZIONE"));
        // The tag holds the name last accepted. Setting it with the text makes nameLeft treat the
        // contact's name as unchanged.
        m_names[number]->setProperty("tag", text("DENOMINAZIONE"));
        const char *const columns[][2] = {
            {"txtIndirizzo", "INDIRIZZO"}, {"txtCAP", "CAP"}, {"txtCitta", "CITTA"}, {"txtProv", "PROVINCIA"}};
        for (const auto &c : columns)
            findChild<QLineEdit *>(QLatin1String(c[0]) + block)->setText(text(c[1]));
        // The nation's ID is passed as stored, not as text, so that a Null still reads as no
        // nation.
        m_nationLookups[number]->showStored(rs->value(rs->fieldIndex(QStringLiteral("FK_NAZIONE"))),
                                            text("CODNAZIONE"), text("DESCNAZIONE"));
        if (number == 1)
            txtEmail->setText(text("EMAIL"));
        return true;
    });
}

void frmProtocollo::nameLeft(int number)
{
    // Both sides are trimmed: with the tag "Comune", typing "Comune " counts as unchanged and the
    // block is kept.
    const QString typed = m_names[number]->text().trimmed();
    if (typed == m_names[number]->property("tag").toString().trimmed())
        return;
    // Tested before the search flag, so an emptied name empties its block even while a contact
    // search is under way.
    if (typed.isEmpty()) {
        emptyBlock(number);
        return;
    }
    if (m_inRicerca[number])
        return;
    // Only a press on the block's button gives it the focus: the picker opens from its click.
    if (QApplication::focusWidget() == cmdSfoglia[5 + number]) {
        m_nameSearchDue[number] = true;
        return;
    }
    nameSearch(number);
}

// Both halves of the UNION must give the same nine columns in the same order, because nameSearch
// reads them by position: name, address, postal code, city, province, nation ID, nation code,
// nation description, e-mail. UNION drops equal rows, so a contact and an entry with the same data
// show once.
BoundSql frmProtocollo::nameStatement(int number) const
{
    const bool recipient = number == 1;
    const QString pattern = likeStartsWithValue(m_names[number]->text().trimmed());
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    // Null and empty become the same text, so rows differing only in that merge.
    const auto text = [](const QString &column) { return QStringLiteral("COALESCE(") + column + QStringLiteral(", '')"); };
    QString contacts = QStringLiteral("SELECT ");
    for (const char *column : {"C.DENOMINAZIONE", "C.INDIRIZZO", "C.CAP", "C.CITTA", "C.PROVINCIA"})
        contacts += text(QLatin1String(column)) + QStringLiteral(", ");
    contacts += QStringLiteral("C.FK_NAZIONE, ") + text(QStringLiteral("N.CODICE")) + QStringLiteral(", ") +
                text(QStringLiteral("N.DESCRIZIONE")) + QStringLiteral(", ") +
                (recipient ? text(QStringLiteral("C.EMAIL")) : QStringLiteral("''")) +
                QStringLiteral(" FROM Contatti C LEFT JOIN Nazioni N ON C.FK_NAZIONE = N.RID WHERE ") +
                likeBound(QStringLiteral("C.DENOMINAZIONE")) + QStringLiteral(" AND ") + visible.sql;
    const QString &block = kBlockNames[number];
    QString entries = QStringLiteral("SELECT ");
    // For the first recipient these are P.Destinatario1, P.INDIRIZZODestinatario1 and so on,
    // matching the contact columns one for one.
    for (const QString &column : {block, QStringLiteral("INDIRIZZO") + block, QStringLiteral("CAP") + block,
                                  QStringLiteral("CITTA") + block, QStringLiteral("PROVINCIA") + block})
        entries += text(QStringLiteral("P.") + column) + QStringLiteral(", ");
    entries += QStringLiteral("P.FK_NAZIONE") + block + QStringLiteral(", ") + text(QStringLiteral("NP.CODICE")) +
               QStringLiteral(", ") + text(QStringLiteral("NP.DESCRIZIONE")) + QStringLiteral(", ") +
               (recipient ? text(QStringLiteral("P.EMAILDESTINATARIO1")) : QStringLiteral("''")) +
               QStringLiteral(" FROM Protocollo P LEFT JOIN Nazioni NP ON P.FK_NAZIONE") + block +
               QStringLiteral(" = NP.RID WHERE ") + likeBound(QStringLiteral("P.") + block);
    SqlValues values{pattern};
    // The values follow the question marks: the pattern for the contacts, the visibility values,
    // then the pattern again for the entries.
    values << visible.values << pattern;
    return {contacts + QStringLiteral(" UNION ") + entries + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"), values};
}

void frmProtocollo::nameSearch(int number)
{
    // No picker opens on top of another modal window; the typed name stays and its tag is
    // unchanged.
    if (QApplication::activeModalWidget())
        return;
    guarded(number == 0 ? "getDatiMittenteFromLike" : "getDatiDest1FromLike", [&] {
        frmElencoIndirizzi picker(this);
        picker.startMe(nameStatement(number), QStringLiteral("Seleziona Elenco"));
        const QString result = picker.Risultato();
        // Nothing was taken: the typed name stays with its old tag, so leaving the field again
        // repeats the search.
        if (result.isEmpty())
            return true;
        const QStringList values = result.split(SEP_SQL);
        // Position 8 is read below, so a shorter row is ignored before any box changes.
        if (values.size() < 9)
            return true;
        const QString &block = kBlockNames[number];
        m_names[number]->setText(values.at(0));
        m_names[number]->setProperty("tag", values.at(0));
        const char *const boxes[] = {"txtIndirizzo", "txtCAP", "txtCitta", "txtProv"};
        // Positions 1 to 4 follow the order of the boxes: address, postal code, city, province.
        for (int i = 0; i < 4; ++i)
            findChild<QLineEdit *>(QLatin1String(boxes[i]) + block)->setText(values.at(1 + i));
        const QString nation = values.at(5).trimmed();
        // An empty ID is passed as an invalid variant, which stands for no nation, rather than as
        // 0; "12" becomes the number 12.
        m_nationLookups[number]->showStored(nation.isEmpty() ? QVariant() : QVariant(nation.toInt()), values.at(6),
                                            values.at(7));
        // For the sender position 8 is a constant empty text, so only the first recipient's block
        // writes the e-mail.
        if (number == 1)
            txtEmail->setText(values.at(8));
        return true;
    });
}
