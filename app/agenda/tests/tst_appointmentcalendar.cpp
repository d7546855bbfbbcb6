// The appointment editor's calendar export on both engines, the desktop a recording
// one: the file it opens parsed by libical and checked against the iTIP restrictions;
// start, duration and reminder; the UID kept and reused; escaped and folded texts read
// back whole; the cancel of a delete; "Tutti i cruscotti"; a failing opener; the box's
// state carried to the next editor.

#include "AgendaFixture.h"
#include "ReportedErrors.h"

#include <IcsCalendar.h>
#include <RecordingDesktop.h>
#include <Settings.h>
#include <SettingsLocation.h>
#include <frmAppuntamento.h>

#include <libical/ical.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;
using namespace agendatest;
using Editor = RecordWindowDriver<frmAppuntamento>;
using zelmor::office::OpenResult;
using zelmor::office::RecordingDesktop;

namespace {

// Builds the request by which the tests open an editor on one Diario row. notExported also passes
// -1, at a point where the table is empty.
OpenRequest stored(qint32 rid)
{
    OpenRequest request;
    request.interval = 30;
    request.rid = rid;
    request.ownerRID = -1;
    return request;
}

// Appointment 25: 15/01/2024 09.00 to 10.30, reminder 1:30 when notifica.
void addAppointment25(TestSession &s, const QString &subject = QStringLiteral("Visita"), int notifica = -1)
{
    // A quote in the subject is doubled so that it doesn't end the SQL literal early.
    QString quoted = subject;
    quoted.replace(u'\'', QStringLiteral("''"));
    // The 90 in Minuti equals the 90 minutes from 09:00 to 10:30, so the export shows PT90M twice,
    // in DURATION and in TRIGGER. Keep both in step with the expected lines when changing either.
    s.exec(QStringLiteral("INSERT INTO Diario (RID, Oggetto, Luogo, Testo, DataInizio, DataFine, Notifica, Minuti, "
                          "Private, FK_Creator, FK_Periodo, FK_Utente, Tutti, Hide, Letto) VALUES (25, '%1', 'Sede', "
                          "'Portare i disegni', '2024-01-15 09:00:00', '2024-01-15 10:30:00', %2, 90, 0, 0, 1, 0, 0, "
                          "0, 0)")
               .arg(quoted)
               .arg(notifica));
}

// What parse read from one exported file. When the file can't be opened or parsed, errors stays 0
// and restricted stays false, so a test has to check both to notice it.
struct Parsed {
    QByteArray text;
    QString method;
    QString uid;
    QString summary;
    QString location;
    QString status;
    bool alarm = false;
    int errors = 0;
    // True when the calendar passed the restriction check.
    bool restricted = false;
};

// libical records a problem as an X-LIC-ERROR property on the component where it occurred, so the
// event and the alarm inside it have to be walked as well as the calendar.
int countErrors(icalcomponent *component)
{
    int errors = icalcomponent_count_properties(component, ICAL_XLICERROR_PROPERTY);
    // The position of this walk is kept in component itself. The recursive call moves the one in
    // c, so the outer loop goes on undisturbed.
    for (icalcomponent *c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        errors += countErrors(c);
    return errors;
}

// Reads the file the desktop was asked to open. The raw bytes are kept beside the parsed values,
// because libical undoes folding and escaping and the line checks need the text as written.
Parsed parse(const QUrl &url)
{
    Parsed parsed;
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return parsed;
    parsed.text = file.readAll();
    icalcomponent *calendar = icalparser_parse_string(parsed.text.constData());
    if (!calendar)
        return parsed;
    parsed.errors = countErrors(calendar);
    parsed.restricted = icalrestriction_check(calendar) != 0;
    // Errors from parsing are counted a second time here: one parse error alone gives 1 + 1 = 2.
    // The total is therefore good for comparing with 0, not for telling how many problems there
    // were.
    parsed.errors += countErrors(calendar); // the check adds what it refuses
    parsed.method = QString::fromUtf8(icalproperty_method_to_string(icalcomponent_get_method(calendar)));
    // Without an event the fields below stay empty, while the method and the error count are still
    // filled in.
    icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    if (event) {
        parsed.uid = QString::fromUtf8(icalcomponent_get_uid(event));
        parsed.summary = QString::fromUtf8(icalcomponent_get_summary(event) ? icalcomponent_get_summary(event) : "");
        parsed.location =
            QString::fromUtf8(icalcomponent_get_location(event) ? icalcomponent_get_location(event) : "");
        parsed.status = QString::fromUtf8(icalproperty_status_to_string(icalcomponent_get_status(event)));
        parsed.alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT) != nullptr;
    }
    // The texts taken from the event belong to this tree, so they are copied into QStrings before
    // it is freed.
    icalcomponent_free(calendar);
    return parsed;
}

// Every line ends with CRLF and holds at most 75 octets.
bool wellFolded(const QByteArray &text)
{
    if (!text.endsWith("\r\n"))
        return false;
    // Splitting at LF leaves the CR on each piece, hence the size less 1 below. The piece after
    // the last CRLF is empty and is skipped.
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        // The limit counts octets, not characters. A fold in the middle of a two-byte letter
        // leaves half of it on the line, which decodes to the replacement character.
        if (!line.endsWith('\r') || line.size() - 1 > 75 || QString::fromUtf8(line).contains(QChar::ReplacementCharacter))
            return false;
    }
    return true;
}

void invia(const Editor &w)
{
    QTest::mouseClick(w.child<QPushButton>("cmdSendOutlook"), Qt::LeftButton);
}

} // namespace

// The tests with engine rows drive a real editor window over a fresh session, and the recording
// desktop collects what would have been opened. foldingAndLeads calls icsText directly and needs
// neither window nor database.
class tst_AppointmentCalendar : public QObject {
    Q_OBJECT
private slots:
    void init() { IDUtenteCorrente = 0; }

    void exportAndUpdate_data() { addEngineRows(); }
    // Follows one appointment through export, update and delete. The UID and path of the first
    // export are the expected values for the later steps, so the three can't be reordered.
    void exportAndUpdate()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addAppointment25(session);
        RecordingDesktop desktop;
        Editor w(session);
        QVERIFY(w.open(stored(25)));
        QCOMPARE(w.child<QCheckBox>("chkSaveOutlook")->text(), QStringLiteral("Salva nel calendario"));
        QCOMPARE(w.child<QPushButton>("cmdSendOutlook")->text(), QStringLiteral("invia"));
        // isHidden reads the label's own state, so the check doesn't depend on whether the window
        // around it is on screen.
        QVERIFY(w.child("lblOutlookNotify")->isHidden());
        invia(w);
        QCOMPARE(desktop.opened().size(), 1);
        const QUrl url = desktop.opened().first();
        QVERIFY(url.toLocalFile().startsWith(zelmor::settings::configFolder() + QStringLiteral("/calendario/")));
        // The mask 0x0077 takes the group and other bits of the folder that holds the file. They
        // must all be clear, leaving access to the owner.
        QCOMPARE(QFileInfo(QFileInfo(url.toLocalFile()).path()).permissions() & 0x0077, QFile::Permissions());
        const Parsed first = parse(url);
        QCOMPARE(first.errors, 0);
        QVERIFY(first.restricted);
        QCOMPARE(first.method, QStringLiteral("PUBLISH"));
        // The CRLF on both sides of each text makes it match a whole line, not a part of a longer
        // one.
        for (const char *line : {"\r\nDTSTART:20240115T090000\r\n", "\r\nDURATION:PT90M\r\n", "\r\nTRIGGER:-PT90M\r\n",
                                 "\r\nPRODID:-//Zelmor//Norv//IT\r\n", "\r\nCALSCALE:GREGORIAN\r\n",
                                 "\r\nACTION:DISPLAY\r\n", "\r\nDESCRIPTION:Portare i disegni\r\n"})
            QVERIFY2(first.text.contains(line), first.text.constData());
        // The stamp depends on the clock, so its form is checked: the line before ORGANIZER ends
        // in Z, the mark of UTC.
        QVERIFY(first.text.contains("\r\nDTSTAMP:") && first.text.contains("Z\r\nORGANIZER;CN="));
        QVERIFY(wellFolded(first.text));
        QCOMPARE(first.summary, QStringLiteral("Visita"));
        QCOMPARE(first.location, QStringLiteral("Sede"));
        QVERIFY(first.alarm);
        QVERIFY(!first.uid.isEmpty());
        // The salva button hasn't been pressed, so the export itself must have written the UID to
        // the row.
        QCOMPARE(session.scalar(QStringLiteral("SELECT OutlookGUID FROM Diario WHERE RID = 25")).toString(), first.uid);
        QCOMPARE(w.text("lblOutlookGuid"), first.uid);
        QVERIFY(!w.child("lblOutlookNotify")->isHidden());
        QCOMPARE(w.text("lblOutlookNotify"), QStringLiteral("Appuntamento già inviato al calendario"));
        QVERIFY(!w.child("chkTutti")->isEnabled());

        // A second export updates the same event; unticked, no reminder.
        w.type("chkNotifica", QStringLiteral("0"));
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Riunione; cantiere, via Roma"));
        invia(w);
        QCOMPARE(desktop.opened().size(), 2);
        // The second export goes to the same path as the first. That is why first was parsed
        // before it, while the file still held the first event.
        const Parsed second = parse(desktop.opened().last());
        QCOMPARE(second.errors, 0);
        QVERIFY(second.restricted);
        QCOMPARE(second.uid, first.uid);
        QCOMPARE(desktop.opened().last(), url);
        QVERIFY(!second.alarm);
        // The file holds the semicolon and the comma with a backslash before them; libical takes
        // the backslashes away, so the summary compares equal to the typed text.
        QVERIFY(second.text.contains("\r\nSUMMARY:Riunione\\; cantiere\\, via Roma\r\n"));
        QCOMPARE(second.summary, QStringLiteral("Riunione; cantiere, via Roma"));

        // Deleting it cancels that event.
        w.answers().answer(zelmor::ui::vbYes);
        press(w.window(), "tlbApp", "elimina");
        QCOMPARE(desktop.opened().size(), 3);
        const Parsed cancel = parse(desktop.opened().last());
        QCOMPARE(cancel.errors, 0);
        QVERIFY(cancel.restricted);
        QCOMPARE(cancel.method, QStringLiteral("CANCEL"));
        QCOMPARE(cancel.uid, first.uid);
        QCOMPARE(cancel.status, QStringLiteral("CANCELLED"));
        QVERIFY(wellFolded(cancel.text));
    }

    // A long subject folds between characters and reads back whole; the organizer
    // text and a negative lead.
    void foldingAndLeads()
    {
        CalendarItem item;
        item.start = QDateTime(QDate(2024, 1, 15), QTime(9, 0));
        item.end = item.start.addSecs(45 * 60);
        // Every letter takes two octets. After the 8 of "SUMMARY:" 67 are left on the first line,
        // room for 33 letters and a half, so a fold at exactly 75 octets would cut the 34th in
        // two.
        item.subject = QString(200, QChar(0xE0)).replace(1, 1, QChar(0xE8)).replace(2, 1, QChar(0xEC));
        item.notes = QStringLiteral("riga 1\nriga 2\\fine");
        item.reminderSet = true;
        // A positive lead gives a trigger with a minus, before the start. With -15 the sign drops
        // out and PT15M means a quarter of an hour after it.
        item.reminder = -15;
        // UID and stamp are passed in, so the lines that depend on them can be compared exactly.
        // The quotes inside the organizer's name must go, because the name is itself written
        // between quotes.
        const QByteArray text = icsText(item, QStringLiteral("u-1"), false, {QStringLiteral("Mario \"Rossi\""),
                                                                              QStringLiteral("mario@pc01")},
                                        QDateTime(QDate(2024, 1, 10), QTime(8, 0), Qt::UTC));
        QVERIFY(wellFolded(text));
        QVERIFY(text.contains("\r\nTRIGGER:PT15M\r\n"));
        QVERIFY(text.contains("\r\nDURATION:PT45M\r\n"));
        QVERIFY(text.contains("\r\nDTSTAMP:20240110T080000Z\r\n"));
        QVERIFY(text.contains("\r\nORGANIZER;CN=\"Mario Rossi\":mailto:mario@pc01\r\n"));
        // The expected number equals 8775 days and 8 hours in seconds, the time from the start of
        // 2000 to the stamp, both in UTC.
        QVERIFY(text.contains("\r\nSEQUENCE:758188800\r\n"));
        // The line break in the notes becomes a backslash and an n, and the backslash is doubled.
        QVERIFY(text.contains("DESCRIPTION:riga 1\\nriga 2\\\\fine"));
        icalcomponent *calendar = icalparser_parse_string(text.constData());
        QVERIFY(calendar);
        QVERIFY2(countErrors(calendar) == 0, icalcomponent_as_ical_string(calendar));
        QVERIFY(icalrestriction_check(calendar) != 0);
        icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), item.subject);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)), item.notes);
        icalcomponent_free(calendar);
    }

    // Never exported: a delete opens nothing; "Tutti i cruscotti": no button, no export.
    void notExported_data() { addEngineRows(); }
    void notExported()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addAppointment25(session);
        RecordingDesktop desktop;
        {
            Editor w(session);
            QVERIFY(w.open(stored(25)));
            // This box is ticked first, because ticking chkTutti disables it. It stays ticked
            // through the save below, which still must not export.
            w.type("chkSaveOutlook", QStringLiteral("1"));
            w.type("chkTutti", QStringLiteral("1"));
            QVERIFY(w.child("cmdSendOutlook")->isHidden());
            QVERIFY(!w.child("chkSaveOutlook")->isEnabled());
            press(w.window(), "tlbApp", "salva");
            QCOMPARE(session.scalar(QStringLiteral("SELECT Tutti FROM Diario WHERE RID = 25")).toInt(), 1);
            QVERIFY(desktop.opened().isEmpty());
            w.type("chkTutti", QStringLiteral("0"));
            QVERIFY(!w.child("cmdSendOutlook")->isHidden());
            w.answers().answer(zelmor::ui::vbYes);
            press(w.window(), "tlbApp", "elimina");
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Diario")).toInt(), 0);
            // No UID was stored for this appointment, so the delete has no event to cancel.
            QVERIFY(desktop.opened().isEmpty());
            w.window()->close();
        }
        // The ticked box reaches the next editor.
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Agenda"), QStringLiteral("SendToOutlook")),
                 QStringLiteral("1"));
        Editor next(session);
        QVERIFY(next.open(stored(-1)));
        QCOMPARE(next.text("chkSaveOutlook"), QStringLiteral("1"));
        // The box's state outlives the editor, so it is unticked again for the editors opened
        // after this one.
        next.type("chkSaveOutlook", QStringLiteral("0"));
        next.window()->close();
    }

    // The desktop refuses the file: the error reported, nothing stored, the save done.
    void failingOpener_data() { addEngineRows(); }
    void failingOpener()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addAppointment25(session);
        RecordingDesktop desktop;
        // The result is set before the editor opens, so the export made by the save already meets
        // it.
        desktop.setOpenResult(OpenResult::Failed);
        ReportedErrors reported;
        Editor w(session);
        QVERIFY(w.open(stored(25)));
        w.type("chkSaveOutlook", QStringLiteral("1"));
        w.child<QComboBox>("cmbOggetto")->setEditText(QStringLiteral("Cambiato"));
        press(w.window(), "tlbApp", "salva");
        QCOMPARE(session.scalar(QStringLiteral("SELECT Oggetto FROM Diario WHERE RID = 25")).toString(),
                 QStringLiteral("Cambiato"));
        // The two columns show the order that matters: the subject is saved although the export
        // failed, and no UID is kept, so a later delete would not take the event for a sent one.
        QVERIFY(session.scalar(QStringLiteral("SELECT OutlookGUID FROM Diario WHERE RID = 25")).toString().isEmpty());
        // The recording desktop lists the attempt even when it answers Failed.
        QCOMPARE(desktop.opened().size(), 1);
        QCOMPARE(reported.procedures(), QStringList{QStringLiteral("saveToOutlook")});
        QVERIFY(w.child("lblOutlookNotify")->isHidden());
        w.type("chkSaveOutlook", QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_AppointmentCalendar)
#include "tst_appointmentcalendar.moc"
