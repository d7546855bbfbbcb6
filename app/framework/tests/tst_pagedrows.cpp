// What a paged record window lays over its pages, on both engines, on a small contact
// window: the attachments page (its owner the record shown, read again with its list
// focused at every visit) and a row of buttons that works in view.

#include "AttachmentFixture.h"
#include "RecordWindowDriver.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <PagedRecordForm.h>

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kRights = QStringLiteral("frmProvaPagine");

class PagedContacts : public PagedRecordForm {
public:
    PagedContacts() : PagedRecordForm(QStringLiteral("tbsProva"))
    {
        setObjectName(kRights);
        auto *generale = new QFormLayout(frame(0, QStringLiteral("Generale")));
        auto *name = new QLineEdit(frame(0));
        name->setObjectName(QStringLiteral("txtDenominazione"));
        generale->addRow(QStringLiteral("Denominazione"), name);
        fields().text(QStringLiteral("Denominazione"), QStringLiteral("Descrizione"), name);
        addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QString(), 0);
        addPage(QStringLiteral("&Allegati"), QStringLiteral("allegati"), QString(), 1);
        pane = addAttachmentPage(1, AttachmentSettings::contacts());
        // The button starts in a layout of its own; the row takes it out.
        auto *holder = new QWidget(frame(0));
        auto *holderLayout = new QHBoxLayout(holder);
        own = new QPushButton(QStringLiteral("Prova"), holder);
        own->setObjectName(QStringLiteral("cmdProva"));
        holderLayout->addWidget(own);
        row = addButtonRow(0, QStringLiteral("picPulsanti_0"), {cmdSfoglia(), own});
        setTable(QStringLiteral("Contatti"));
        resize(500, 400);
    }
    bool startMe(const OpenRequest &request) override { return start(kRights, request); }
    using PagedRecordForm::selectFrame;

    AttachmentPane *pane = nullptr;
    QPushButton *own = nullptr;
    QWidget *row = nullptr;
};

void addFile(TestSession &session, const QString &root, qint32 owner, const char *name)
{
    const QString path = root + QStringLiteral("/%1_%2.pdf").arg(owner).arg(QLatin1String(name));
    QDir().mkpath(root);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("dati");
    session.database().connection().execute(
        QStringLiteral("INSERT INTO AllegatiContatti (FK_Contatto, Descrizione, NomeFile, Percorso, Cartella) "
                       "VALUES (?, ?, ?, ?, 0)"),
        {owner, QString::fromLatin1(name), path, root});
}

} // namespace

class tst_PagedRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void attachmentPage_data() { addEngineRows(); }
    void attachmentPage()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Contacts contacts(session);
        RecordWindowDriver<PagedContacts> w(session, kRights, QStringLiteral("1000"));
        OpenRequest request;
        request.rid = 12;
        QVERIFY(w.open(request));
        AttachmentPane *pane = w.window()->pane;
        QCOMPARE(w.window()->attachmentPane(), pane);
        w.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window()));

        // A file added while another page shows comes with the visit of the page.
        addFile(session, PathAllegati, 12, "a");
        addFile(session, PathAllegati, 13, "b");
        QVERIFY(shownNames(pane).isEmpty());
        QVERIFY(w.window()->selectFrame(1));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("a.pdf")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pane->list()));
        // Read only: the user may not write.
        QAction *add = pane->button(QStringLiteral("addfile"));
        QVERIFY(add);
        QVERIFY(!add->isEnabled());

        addFile(session, PathAllegati, 12, "c");
        QVERIFY(w.window()->selectFrame(0));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("a.pdf")});
        QVERIFY(w.window()->selectFrame(1));
        QCOMPARE(sorted(shownNames(pane)), (QStringList{"a.pdf", "c.pdf"}));
        // The next record's files, the page still shown.
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QStringLiteral("13"));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("b.pdf")});
        QVERIFY(w.messages().isEmpty());
    }

    // The row shows with its page, its buttons taken out of their layouts, enabled in
    // view while the frame is not.
    void buttonRow_data() { addEngineRows(); }
    void buttonRow()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Contacts contacts(session);
        RecordWindowDriver<PagedContacts> w(session, kRights, QStringLiteral("1000"));
        OpenRequest request;
        request.rid = 12;
        QVERIFY(w.open(request));
        QVERIFY(!w.window()->isEditing());
        QWidget *row = w.window()->row;
        QCOMPARE(row->objectName(), QStringLiteral("picPulsanti_0"));
        QCOMPARE(w.window()->own->parentWidget(), row);
        QCOMPARE(w.child<QPushButton>("cmdSfoglia_0")->parentWidget(), row);
        QVERIFY(!w.child("FraMain_0")->isEnabled());
        QVERIFY(w.window()->own->isVisible());
        QVERIFY(w.window()->own->isEnabled());
        QVERIFY(w.window()->selectFrame(1));
        QVERIFY(!w.window()->own->isVisible());
    }
};

QTEST_MAIN(tst_PagedRows)
#include "tst_pagedrows.moc"
