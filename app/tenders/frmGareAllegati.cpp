// The tender's attachments (page "Allegati", frame 3) and its partner firms (page "ATI",
// frame 7), which share the toolbar tlbGare laid above the pages; the document of a
// subcontract line from a word-processor model.

#include "frmGare.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <BrowseDialog.h>
#include <CAdoSqlServer.h>
#include <ChildGrid.h>
#include <ContractData.h>
#include <Dialogs.h>
#include <Globals.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>
#include <WindowRegistry.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAllegatiFrame = 3;
constexpr int kAtiFrame = 7;
// Goes out with the request that opens the address book and comes back in recordCreated, where it
// marks the contacts meant for this list.
const QString kNewContactKey = QStringLiteral("AggiungiContatto");
// Buttons that serve the attachments only. The toolbar is shared, so refreshAti hides them and
// attachmentPageShown shows them again.
const QStringList kAttachmentOnly{QStringLiteral("sep"), QStringLiteral("word"), QStringLiteral("excel"),
                                  QStringLiteral("newfolder")};

struct AtiColumn {
    const char *caption;
    // Column name in the result set of refreshAti. Categoria is an alias given in that query, so
    // the two must change together.
    const char *field;
    // Width in twips, 1440 to the inch, which makes 15 to a pixel at 96 dpi.
    int twips;
};
// The order here is the order of the list's columns. Denominazione must stay first, because
// rimuoviContatto takes the name for its question from column 0.
const AtiColumn kAtiColumns[] = {{"Denominazione", "Denominazione", 2500},
                                 {"Prog.", "Numero", 800},
                                 {"Categoria", "Categoria", 1200},
                                 {"Tel. Ufficio", "Telefono", 1200},
                                 {"Fax", "Fax", 1200},
                                 {"Cellulare", "cellulare", 1200},
                                 {"E-mail", "Email", 1200},
                                 {"Indirizzo", "Indirizzo", 1200},
                                 {"C.A.P.", "CAP", 1200},
                                 {"Città", "Citta", 1200},
                                 {"Provincia", "Provincia", 800}};
// The item's row of ImpreseATIGare and its contact.
constexpr int kRowRole = Qt::UserRole + 1;
// Kept apart from the row's key because they serve different steps: removing a firm deletes the
// row of ImpreseATIGare, while opening it needs the key of the contact.
constexpr int kContactRole = Qt::UserRole + 2;

// The Delete key of the list.
class DeleteKey : public QObject {
public:
    DeleteKey(QObject *parent, std::function<void()> pressed) : QObject(parent), m_pressed(std::move(pressed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true stops the key here, so the list does not handle it as well; other events
        // take the normal path.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_pressed();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_pressed;
};

} // namespace

void frmGare::buildAttachments()
{
    AttachmentSettings settings = AttachmentSettings::tenders();
    // Callbacks instead of values: the pane is built once, while the record shown and the right to
    // write can change afterwards.
    settings.ownerId = [this] { return shownRID(); };
    settings.canWrite = [this] { return canWrite(); };
    m_allegati = new AttachmentPane(std::move(settings), this);
    addOverlay(kAllegatiFrame, m_allegati);
    setAttachmentPane(m_allegati);
    // Above the pages, for the attachments and the partner firms only.
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(content->indexOf(fraMain()), m_allegati->toolBar());
    // Stays hidden until attachmentPageShown is called for one of the two frames it serves.
    m_allegati->toolBar()->hide();

    lswContatti = findChild<QTreeWidget *>(QStringLiteral("lswContatti"));
    QStringList headers;
    for (const AtiColumn &column : kAtiColumns)
        headers << QString::fromUtf8(column.caption);
    lswContatti->setHeaderLabels(headers);
    // Twips to pixels: 2500 gives 166, 1200 gives 80 and 800 gives 53, the fraction being dropped.
    for (int i = 0; i < int(std::size(kAtiColumns)); ++i)
        lswContatti->header()->resizeSection(i, kAtiColumns[i].twips / 15);
    connect(lswContatti, &QTreeWidget::itemDoubleClicked, this, [this] { visualizzaContatto(); });
    connect(lswContatti, &QTreeWidget::currentItemChanged, this, [this] { ctrltlbGareContatti(); });
    // The key obeys the same rule as the toolbar button: it removes a firm only while "delfile" is
    // enabled. The filter has the window as its parent, which destroys it.
    lswContatti->installEventFilter(new DeleteKey(this, [this] {
        if (QAction *remove = m_allegati->button(QStringLiteral("delfile")); remove && remove->isEnabled())
            rimuoviContatto();
    }));
    // m_frmContatti must have been created before this method runs. Records reported under another
    // key are not for this list and are passed over.
    connect(m_frmContatti, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32 openerId, bool) {
                if (key == kNewContactKey)
                    newContactSaved(id, openerId);
            });
}

// The toolbar serves the page shown: the attachments, or the partner firms.
void frmGare::attachmentPageShown(int n)
{
    m_allegati->toolBar()->setVisible(n == kAllegatiFrame || n == kAtiFrame);
    if (n == kAllegatiFrame) {
        // An empty client hands the toolbar back to the attachments after the partner firms had
        // taken it over.
        m_allegati->setToolbarClient(std::nullopt);
        for (const QString &key : kAttachmentOnly)
            m_allegati->setButtonVisible(key, true);
        m_allegati->refresh();
    } else if (n == kAtiFrame) {
        refreshAti();
    }
}

void frmGare::refreshAti()
{
    guarded("refreshAti", [&] {
        lswContatti->clear();
        // The three shared buttons get a new meaning here: add, remove and open a firm instead of
        // a file. The first function runs a button, the second tells whether it is enabled.
        m_allegati->setToolbarClient(
            AttachmentToolbarClient{{QStringLiteral("addfile"), QStringLiteral("delfile"), QStringLiteral("openfile")},
                                    [this](const QString &key) {
                                        if (key == QLatin1String("addfile"))
                                            aggiungiContatto();
                                        else if (key == QLatin1String("delfile"))
                                            rimuoviContatto();
                                        else
                                            visualizzaContatto();
                                    },
                                    [this](const QString &key) {
                                        const bool items = lswContatti->topLevelItemCount() > 0;
                                        if (key == QLatin1String("openfile"))
                                            return items;
                                        // Adding needs the write right and a saved tender;
                                        // removing needs a firm in the list as well. With two
                                        // firms and no write right, only opening is enabled.
                                        const bool writes = canWrite() && shownRID() > 0;
                                        return key == QLatin1String("addfile") ? writes : writes && items;
                                    }});
        for (const QString &key : kAttachmentOnly)
            m_allegati->setButtonVisible(key, false);
        const qint32 tender = shownRID();
        // A tender not yet saved has no positive key, so its list stays empty and no query is run.
        if (tender > 0 && mAdo) {
            // The condition brings its own parameters. They are appended after the tender's key,
            // in the order of the placeholders in the statement.
            const BoundSql visible = visibleContacts(QStringLiteral("c"));
            const AdoRecordset rs = mAdo->getNewRecordset(
                QStringLiteral("SELECT a.RID AS IDElemento, c.RID, c.Numero, c.Denominazione, k.Descrizione AS "
                               "Categoria, c.Telefono, c.Fax, c.cellulare, c.Email, c.Indirizzo, c.CAP, c.Citta, "
                               "c.Provincia FROM ImpreseATIGare a INNER JOIN Contatti c ON a.FK_Contatto = c.RID "
                               "LEFT JOIN CategorieContatti k ON c.FK_Categoria = k.RID WHERE a.FK_Gara = ? AND ") +
                    visible.sql + QStringLiteral(" ORDER BY c.Denominazione"),
                SqlValues{tender} << visible.values, label("fillContatti"));
            // A query that failed gives no recordset; the test ends the loop at once and leaves
            // the list empty.
            for (; rs && !rs->eof(); rs->MoveNext()) {
                auto *item = new QTreeWidgetItem(lswContatti);
                for (int i = 0; i < int(std::size(kAtiColumns)); ++i) {
                    const QVariant value = rs->value(QLatin1String(kAtiColumns[i].field));
                    item->setText(i, value.isNull() ? QString() : value.toString());
                }
                item->setData(0, kRowRole, rs->value(QStringLiteral("IDElemento")).toInt());
                item->setData(0, kContactRole, rs->value(QStringLiteral("RID")).toInt());
            }
        }
        if (lswContatti->topLevelItemCount() > 0)
            lswContatti->setCurrentItem(lswContatti->topLevelItem(0));
        // Selecting the first firm already updates the buttons through currentItemChanged; this
        // call is for an empty list, where nothing gets selected.
        ctrltlbGareContatti();
        return true;
    });
}

void frmGare::ctrltlbGareContatti()
{
    // On the other frames the toolbar is hidden or belongs to the attachments, so a change in this
    // list must not touch it.
    if (currentFrame() == kAtiFrame)
        m_allegati->updateToolbar();
}

void frmGare::aggiungiContatto()
{
    guarded("aggiungiContatto", [&] {
        if (!canWrite() || shownRID() <= 0)
            return false;
        const BoundSql visible = visibleContacts(QStringLiteral("Contatti"));
        BrowseRequest request;
        request.sql = QStringLiteral("SELECT Contatti.RID, CategorieContatti.Descrizione AS Categoria, "
                                     "Contatti.Denominazione, Contatti.Numero AS Progressivo FROM Contatti LEFT JOIN "
                                     "CategorieContatti ON Contatti.FK_Categoria = CategorieContatti.RID WHERE ") +
                      visible.sql + QStringLiteral(" ORDER BY Contatti.Denominazione");
        request.values = visible.values;
        request.showNew = true;
        request.filterColumn = 2;
        const qint32 id = runBrowseDialog(request);
        // A negative answer asks for a new contact, so the address book opens and the method ends;
        // the firm is added later, by newContactSaved. Zero adds nothing, and a positive answer is
        // the key of the contact picked.
        if (id < 0) {
            OpenRequest contact;
            contact.key = kNewContactKey;
            m_frmContatti->open(QStringLiteral("frmContatti"), contact);
            return true;
        }
        if (id > 0 && addContactToGara(id, shownRID()))
            refreshAti();
        return true;
    });
}

// One row for the firm in the tender, after the duplicate check and the question.
bool frmGare::addContactToGara(qint32 contact, qint32 tender)
{
    if (!mAdo || tender <= 0)
        return false;
    // Both keys are compared, so the same firm may stand in several tenders but only once in each.
    const qint32 listed =
        mAdo->getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM ImpreseATIGare WHERE FK_Gara = ? AND FK_Contatto = ?"),
                            {tender, contact}, label("addContactToGara"));
    if (listed > 0) {
        zelmor::ui::MsgBox(QStringLiteral("Il contatto è gia' presente!"), zelmor::ui::vbInformation, MSG_TITLE);
        return false;
    }
    // Anything but Yes leaves the table as it is. The false returned tells the callers that no row
    // was added and the list needs no refresh.
    if (zelmor::ui::MsgBox(QStringLiteral("Aggiungere il contatto all'elenco?"),
                           zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE) != zelmor::ui::vbYes)
        return false;
    return mAdo->executeSQL(QStringLiteral("INSERT INTO ImpreseATIGare (FK_Gara, FK_Contatto) VALUES (?, ?)"),
                            {tender, contact}, label("addContactToGara"));
}

// A contact saved through "Nuovo" joins the tender shown when the address book opened.
void frmGare::newContactSaved(qint32 contact, qint32 tender)
{
    guarded("m_frmContatti_evtUnloadWithRecord", [&] {
        // The window may have moved on while the address book was open. If it was opened on tender
        // 12 and 15 is shown now, the row goes to 12 and the list of 15 is left alone; the list of
        // 12 is read again when its page is next shown.
        if (addContactToGara(contact, tender) && shownRID() == tender && currentFrame() == kAtiFrame)
            refreshAti();
        return true;
    });
}

void frmGare::rimuoviContatto()
{
    guarded("rimuoviContatto", [&] {
        QTreeWidgetItem *item = lswContatti->currentItem();
        if (!item || !canWrite() || !mAdo)
            return false;
        if (zelmor::ui::MsgBox(QStringLiteral("Eliminare il contatto: ") + item->text(0) + u'?',
                               zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE) == zelmor::ui::vbNo)
            return false;
        // Deletes by the key of the row, so the contact itself stays in the address book.
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM ImpreseATIGare WHERE RID = ?"),
                              {item->data(0, kRowRole).toInt()}, label("rimuoviContatto")))
            return false;
        // Clears the list and with it destroys the item read above, so item must not be used after
        // this call.
        refreshAti();
        return true;
    });
}

void frmGare::visualizzaContatto()
{
    guarded("visualizzaContatto", [&] {
        QTreeWidgetItem *item = lswContatti->currentItem();
        if (!item)
            return false;
        OpenRequest request;
        // The contact's own key, not that of the row in ImpreseATIGare.
        request.rid = item->data(0, kContactRole).toInt();
        return WindowRegistry::instance().open(QStringLiteral("frmContatti"), WindowRegistry::New, request);
    });
}

void frmGare::generaFileDaModello()
{
    guarded("generaFileDaModello", [&] {
        ChildGrid *grid = flxOpereSubappalto;
        const int row = grid->row();
        // Row 0 is the heading: a document needs at least one line in the grid and that line
        // selected.
        if (grid->rows() < 2 || row < 1)
            return false;
        // The cells are passed by column position, and not in column order: 4 as an integer, then
        // 1, 12, 11 and 10 as text. Moving a column of this grid means changing the numbers here
        // too.
        getContrattoGara(grid->textMatrix(row, 4).toInt(), shownRID(), grid->textMatrix(row, 1),
                         grid->textMatrix(row, 12), grid->textMatrix(row, 11), grid->textMatrix(row, 10));
        return true;
    });
}
