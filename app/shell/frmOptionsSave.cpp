// Saving the options window: the per-user settings, then the folders and the global
// options in one transaction.

#include "frmOptions.h"

#include "GlobalOptions.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <OptionsNotices.h>
#include <PlatformError.h>
#include <Settings.h>
#include <VbDates.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <limits>

using zelmor::PlatformError;
using zelmor::vb::Val;

namespace {

// A database call that failed has reported itself already.
struct AlreadyReported {};

// Range is tested on the double, before any narrowing: "40000" becomes 40000.0, exceeds 32767 and
// throws error 6. checkValues() uses this form for the throw alone.
double int16Value(const QString &text)
{
    const double value = Val(text);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw PlatformError(6, QStringLiteral("Overflow"));
    return value;
}

// CInt receives just values that int16Value() has let through, so the result fits a qint16.
qint16 int16Of(const QString &text)
{
    return zelmor::vb::CInt(int16Value(text));
}

// A year of one or two digits is completed as dates are (00-29 2000-2029, 30-99 1930-1999).
qint16 yearOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Text that is not a number is refused here, before Val reads it, so a bad year ends in a type
    // error and not in a wrong year.
    if (trimmed.isEmpty() || !zelmor::vb::IsNumeric(trimmed))
        throw PlatformError(13, QStringLiteral("Tipo non corrispondente"));
    const qint16 year = int16Of(trimmed);
    // "25" goes through DateSerial(25, 1, 1) and comes back as 2025, "85" as 1985; "2024" skips
    // this step and is returned as typed.
    if (year >= 0 && year < 100)
        return qint16(zelmor::vb::Year(zelmor::vb::DateSerial(year, 1, 1)));
    return year;
}

// Reads the value back after writing it, so a setting that did not arrive turns into an exception.
// setRegistryOptions() catches it and returns false.
void save(const QString &section, const QString &key, const QString &value)
{
    zelmor::settings::SaveSetting(APP_TITLE, section, key, value);
    if (zelmor::settings::GetSetting(APP_TITLE, section, key, QString()) != value)
        throw PlatformError(75, QStringLiteral("Errore di accesso al percorso/file"));
}

} // namespace

// Common failure exit of setOptions(). Qt stacks override cursors, so the one wait cursor set
// there needs exactly one restore on each way out; the success path does its own.
bool frmOptions::failOptions()
{
    QApplication::restoreOverrideCursor();
    return false;
}

// Every value is checked before any global or setting changes.
void frmOptions::checkValues() const
{
    // Results are dropped, since the calls matter for what they throw. Both savers run the full
    // set, so a deadline out of range also stops setRegistryOptions(), which does not store
    // deadlines itself. A new numeric field needs its check here.
    int16Value(cmbIntervalloAgenda->currentText());
    int16Value(txtIntervalloCruscotto->text());
    int16Value(txtOreCruscotto->text());
    yearOf(txtAnnoCorrente->text());
    for (const QLineEdit *field : {txtScadGare, txtScadSopra, txtScadInterv})
        int16Value(field->text());
}

// Copies the chosen .wav from the program folder over the notification sound. Exceptions are
// logged and become false, so a failed copy costs the caller the sound setting and not the other
// options.
bool frmOptions::setFileAvviso(const QString &sound)
{
    try {
        const QString target = notifySoundPath();
        // Creates the target's folder before the copy; mkpath also succeeds when the folder
        // already exists.
        QDir().mkpath(QFileInfo(target).absolutePath());
        return CFunctions::instance().copiaFile(programFolder() + u'/' + sound + QStringLiteral(".wav"), target, false);
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("setFileAvviso"));
        return false;
    }
}

bool frmOptions::setRegistryOptions()
{
    try {
        // Comes first so that a bad number throws while the globals still hold their old values.
        checkValues();
        IntervalloAgenda = int16Of(cmbIntervalloAgenda->currentText());
        AvvisoCruscotto = cmbAvviso->currentText();
        // Flags are kept as 1 or 0, and QString::number writes them to the settings in that form.
        ModalitaRemota = chkModalitaRemota->isChecked() ? 1 : 0;
        OEEmail = chkEmail->isChecked() ? 1 : 0;
        NoRegioni = chkNoRegioni->isChecked() ? 1 : 0;
        LocalPathReports = txtLocalPathReports->text();
        TimeIdle = int16Of(txtIntervalloCruscotto->text());
        // The sound name is saved after a successful copy, so the stored setting does not name a
        // sound whose file was not put in place.
        if (setFileAvviso(cmbAvviso->currentText())) {
            save(QStringLiteral("Cruscotto"), QStringLiteral("AvvisoCruscotto"), cmbAvviso->currentText());
            AvvisoCruscotto = cmbAvviso->currentText();
        }
        OrePrecedenti = int16Of(txtOreCruscotto->text());
        AnnoCorrente = yearOf(txtAnnoCorrente->text());
        // Numbers are written from the converted globals, not from the fields: a year typed as
        // "25" is saved as "2025".
        save(QStringLiteral("LogInfo"), QStringLiteral("ModalitaRemota"), QString::number(ModalitaRemota));
        save(QStringLiteral("LogInfo"), QStringLiteral("LocalPathReports"), txtLocalPathReports->text());
        save(QStringLiteral("Agenda"), QStringLiteral("Intervallo"), QString::number(IntervalloAgenda));
        save(QStringLiteral("Cruscotto"), QStringLiteral("TimeIdle"), QString::number(TimeIdle));
        save(QStringLiteral("Cruscotto"), QStringLiteral("OrePrecedenti"), QString::number(OrePrecedenti));
        save(QStringLiteral("Contabilità"), QStringLiteral("AnnoCorrente"), QString::number(AnnoCorrente));
        save(QStringLiteral("Options"), QStringLiteral("NoRegioni"), QString::number(NoRegioni));
        save(QStringLiteral("Options"), QStringLiteral("OEEmail"), QString::number(OEEmail));
        return true;
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("setRegistryOptions"));
        return false;
    }
}

// Runs in three stages: check the fields, write folders and options inside the transaction, then
// update the globals and notify. Failures before the commit leave through failOptions() with the
// globals unchanged.
bool frmOptions::setOptions()
{
    const QString label = m_name + QStringLiteral(".setOptions");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        checkValues();
        if (!mAdo)
            throw PlatformError(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
        // Declared inside the try block, so a throw from the steps below ends its scope without
        // reaching commit().
        AdoTransaction tx(*mAdo, label);
        if (!tx)
            throw AlreadyReported{};
        // Each pair ties a RID of Cartelle to the field with its path. A folder added here also
        // needs its global assigned after the commit.
        const QList<QPair<int, QLineEdit *>> folders{
            {1, txtPathAllegati}, {7, txtPathCertificati}, {8, txtAllegatiVeicoli}, {11, txtAllegatiDocumenti},
            {4, txtPathGare},     {2, txtPathReports},     {6, txtPathProtocollo},  {9, txtPathLavori},
            {10, txtPathModelliWord}};
        for (const auto &[rid, field] : folders) {
            if (!mAdo->executeSQL(QStringLiteral("UPDATE Cartelle SET Path = ? WHERE RID = ?"), {field->text(), rid},
                                  label))
                throw AlreadyReported{};
        }
        // Values travel as text. An empty combo selection has index -1, which qMax turns into 0;
        // the four RIDs are taken from m_storedRID as they stand.
        const QList<QPair<QString, QString>> options{
            {QStringLiteral("LivDisAge"), QString::number(qMax(0, cmbLivelloDiscrezioneAgenda->currentIndex()))},
            {QStringLiteral("ScadPresGare"), QString::number(int16Of(txtScadGare->text()))},
            {QStringLiteral("ScadSopra"), QString::number(int16Of(txtScadSopra->text()))},
            {QStringLiteral("ScadInterv"), QString::number(int16Of(txtScadInterv->text()))},
            {QStringLiteral("GrpBanca"), m_storedRID.at(Banca)},
            {QStringLiteral("RigaLibera"), m_storedRID.at(RigaLiberaLookup)},
            {QStringLiteral("CausaleFattura"), m_storedRID.at(CausaleFatturaLookup)},
            {QStringLiteral("CausaleNotaC"), m_storedRID.at(CausaleNotaCLookup)}};
        for (const auto &[name, value] : options) {
            if (!setGlobalSetting(name, value))
                throw AlreadyReported{};
        }
        if (!tx.commit())
            throw AlreadyReported{};
    } catch (const AlreadyReported &) {
        // Leaves without logging, because the failed call has reported itself; other exceptions
        // are logged in the next handler.
        return failOptions();
    } catch (const std::exception &error) {
        logError(error, m_name, QStringLiteral("setOptions"));
        return failOptions();
    }
    // Reached just after a successful commit, so the globals follow what the database now holds.
    PathAllegati = txtPathAllegati->text();
    PathCertificati = txtPathCertificati->text();
    AllegatiVeicoli = txtAllegatiVeicoli->text();
    AllegatiDocumenti = txtAllegatiDocumenti->text();
    PathGare = txtPathGare->text();
    PathReports = txtPathReports->text();
    PathProtocollo = txtPathProtocollo->text();
    PathLavori = txtPathLavori->text();
    PathModelliWord = txtPathModelliWord->text();
    LocalPathReports = txtLocalPathReports->text();
    GrpBanca = zelmor::vb::CLng(Val(m_storedRID.at(Banca)));
    RigaLibera = zelmor::vb::CLng(Val(m_storedRID.at(RigaLiberaLookup)));
    CausaleFattura = zelmor::vb::CLng(Val(m_storedRID.at(CausaleFatturaLookup)));
    CausaleNotaC = zelmor::vb::CLng(Val(m_storedRID.at(CausaleNotaCLookup)));
    // Same clamp as in the stored LivDisAge, so the global and the database agree when nothing is
    // selected.
    LivDisAge = quint8(qMax(0, cmbLivelloDiscrezioneAgenda->currentIndex()));
    // These conversions stand outside the try block; checkValues() has already passed the same
    // texts, so they do not overflow here.
    ScadPresGare = int16Of(txtScadGare->text());
    ScadSopra = int16Of(txtScadSopra->text());
    ScadInterv = int16Of(txtScadInterv->text());
    // The cursor is restored and the globals are set before the signals, so directly connected
    // slots run with the normal cursor and read the new values.
    QApplication::restoreOverrideCursor();
    emit evtOpzioniModificate();
    emit OptionsNotices::instance().optionsSaved();
    return true;
}
