#pragma once
// The program-wide state of Norv: the component objects, the separators, the
// configured folders, the global and personal options, and the logged-in user.
// Whoever writes a global owns it; readers never free it. The object globals are
// created at start-up and released only at shut-down (terminateApplication).

#include <QCoreApplication>
#include <QString>

class CLog;
class CAdoSqlServer;
class CSecurity;

// The program's title: the owner of the main program's per-user settings and the
// title of its message boxes.
inline QString APP_TITLE = QStringLiteral("Norv");

// The program folder (Zelmor.ini, Data/, start.log, the companion programs). Empty
// means the folder of the running program; tests and the start-up set it.
inline QString ProgramFolder;
// True while the main window closes the program's windows: they close without refusing.
inline bool ProgramClosing = false;
inline QString programFolder()
{
    return ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder;
}

// Start-up values (Zelmor.ini and the per-user settings).
inline QString AppName;
inline QString MSG_TITLE;
inline QString LogoAzienda;
inline bool MSAccess = false;
inline QString DataBaseName;
inline QString REPORT_LOGON;

// Component objects.
inline CLog *mLog = nullptr;
inline CAdoSqlServer *mAdo = nullptr;
inline CSecurity *mSec = nullptr;

// Separators.
inline QString SEP_SQL;
inline QString SEP_ERR;

// The logged-in user.
inline qint32 IDUtenteCorrente = 0;
inline QString InfoUtente;

inline bool bPDFMachine = false;

// Configured folders (table Cartelle), each the text as configured ("reports",
// "/srv/gare"): the options window shows and stores that text, and a file is found
// through folderPath (Folders.h).
inline QString PathAllegati;
inline QString PathReports;
inline QString PathGare;
inline QString PathLavori;
inline QString AllegatiVeicoli;
inline QString AllegatiDocumenti;
inline QString PathCertificati;
inline QString PathProtocollo;
inline QString PathModelliWord;

// Global options (table OpzioniGlobali).
inline qint32 GrpBanca = 0;
inline qint32 RigaLibera = 0;
inline qint32 CausaleFattura = 0;
inline qint32 CausaleNotaC = 0;
inline quint8 LivDisAge = 0;
inline qint16 ScadPresGare = 24;
inline qint16 ScadSopra = 24;
inline qint16 ScadInterv = 240;

// Per-user options.
inline quint8 ModalitaRemota = 0;
inline quint8 OEEmail = 0;
inline quint8 NoRegioni = 0;
inline QString LocalPathReports; // as typed; read through folderPath
inline QString AvvisoCruscotto;
inline qint16 IntervalloAgenda = 30;
inline qint16 TimeIdle = 10;
inline qint16 OrePrecedenti = 24;
inline qint16 AnnoCorrente = 0;
