#pragma once
// The start of Norv: Zelmor.ini, the splash window, the version and folder records,
// the update check, the component objects, and the main window; and the release of
// the objects at the end.

#include "ShellEnvironment.h"

#include <QString>

#include <functional>

class frmMain;

// The main window of this run, created by initObjects.
frmMain *mainForm();
// Called with each main window that initObjects creates, before its load (for tests).
std::function<void(frmMain *)> &mainFormCreated();

// Runs the start-up in env. True when the main window is up and the program runs on
// its events; false when the program ends (update started, login cancelled).
bool Main(const ShellEnvironment &env = {});

// Starts the update program with the folder as its only argument; the program then ends.
void startUpdater(const QString &folder);

// Unloads the splash window.
void closeSplash();

void initObjects();

// Logs the user out when one is logged in, then releases mLog, mAdo and mSec.
void terminateApplication();

// A value of section Zelmor of the settings file of this run.
QString zelmorIniValue(const QString &key, const QString &defaultValue);

// The database password of the installation (never logged nor shown).
QString databasePasswordSetting();
